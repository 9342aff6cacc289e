#pragma once

#include "foundation/TrecZvk4CaretPos_PtAndSize.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "layout/ZvkPageDecorations.h"

#include <QRegion>
#include <QWidget>

#include <functional>

class IGPGraphics;
class QPainter;
class QScrollBar;
class QTimer;
class TQXGDIPlusPaintBox;
class TQXScorePanel;

enum TZvk4ScorePanelEventType : int
{
    spetTransformChanged,
    spetPaintBoxMouseMove,
    spetPaintBoxMouseDown,
    spetPaintBoxMouseUp,
    spetPaintBoxMouseDblClick,
    spetBeforeDraw,
    spetRequestSelectionRectArray,
    spetRequestDrawForeGround,
    spetRequestDrawHighlight,
    spetRequestDrawHighlightSymbolIndicator,
    spetRequestDrawAWCoefLockedIndicator,
    spetRequestDrawPageBreakMarker,
    spetRequestDrawWithinSymbolEditStatusIndicator,
    spetRequestDrawPlayingIndicator,
    spetRequestWatch,
    spedReserved
};

// What the panel tells its owner. Shift states are the bits of ShiftStateFromModifiers;
// positions are pixels of the paint box's memory bitmap.
struct TrecZvk4ScorePanelEventInfo
{
    TZvk4ScorePanelEventType aType = spedReserved;
    TrecZvk4GraphicsTransformInfo TransformChanged_NewTransform;
    int MouseMove_Shift = 0;
    int MouseMove_X = 0;
    int MouseMove_Y = 0;
    bool bStartDragging = false;
    bool bDragging = false;
    Qt::MouseButton MouseDown_Button = Qt::NoButton;
    int MouseDown_Shift = 0;
    int MouseDown_X = 0;
    int MouseDown_Y = 0;
    Qt::MouseButton MouseUp_Button = Qt::NoButton;
    int MouseUp_Shift = 0;
    int MouseUp_X = 0;
    int MouseUp_Y = 0;
    bool ChangeViewScaleLevel_bOut = false;
    bool ChangeViewScaleLevel_bFine = false;
};

using TScorePanelEventHandler = std::function<void(TQXScorePanel* Sender, TrecZvk4ScorePanelEventInfo* APEventInfo)>;

// The control that shows the score: a paint box with a memory bitmap, two scroll bars and a
// blinking caret. It knows nothing of the score: every drawing phase and every mouse event goes
// to the owner's callback, keys and input-method text to the signals, and the owner draws into
// the memory graphics (the destination graphics while a drawing cycle runs).
class TQXScorePanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int cCaretInterval_ms = 400;
    static constexpr int cDragThreshold = 3;

    TQXScorePanel(QWidget* AOwner, TScorePanelEventHandler AScorePanelEventHandler = {});
    ~TQXScorePanel() override;

    void SetScorePanelEvent(TScorePanelEventHandler AHandler) { FScorePanelEvent = std::move(AHandler); }

    TZvk4ScorePanelGeometry& Geometry() { return FGeometry; }
    const TZvk4ScorePanelGeometry& Geometry() const { return FGeometry; }
    TQXGDIPlusPaintBox* PaintBox() const { return FPaintBox; }
    QScrollBar* ScrollBar_Horz() const { return FsbHorz; }
    QScrollBar* ScrollBar_Vert() const { return FsbVert; }

    // Drawing cycle.
    void Draw();
    void UpdateScreen();
    // A page count above 0 becomes the panel's; then view, draw and show.
    void Redraw(int APagesCount);
    IGPGraphics* GetMemGraphics() const;
    QPainter* GetMemCanvas() const;
    // Clips the memory graphics to the paint box's view rectangle.
    void GetViewPortRectAndSetClip();
    void DrawPageFrameForPageMode(int APageIndex);
    // Until set, resizing the panel does not redraw (the owner's window is not up yet).
    void SetRedrawOnResize(bool Value) { FbRedrawOnResize = Value; }

    // Caret.
    bool ShowCaret() const { return FShowCaret; }
    void SetShowCaret(bool Value);
    void SetCaretPos_PtAndSize(const TrecZvk4CaretPos_PtAndSize& Value);
    TrecZvk4CaretPos_PtAndSize CaretPos_PtAndSize() const { return FCaretPos_PtAndSize; }
    bool CaretIsShowing() const { return FCaretIsShowing; }
    TGPPoint GetCaretPt_Device() const;
    // The caret's rectangle in memory-bitmap pixels.
    TRect GetCaretRect_Device() const;
    void EnableCaret();
    void DisableCaret();
    void EnableCaretTimer();
    void DisableCaretTimer();
    bool CaretTimerIsActive() const;
    void OnCaretTimer();
    void DrawCaret();

    // Selection: the owner answers spetRequestSelectionRectArray with SetSelectionRectArray.
    void SetSelectionRectArray(const QList<TrecZvk4RectAtPage>& AArray) { FSelectionRectArray = AArray; }
    const QList<TrecZvk4RectAtPage>& SelectionRectArray() const { return FSelectionRectArray; }
    TRect GetSelectionRect() const;
    bool PtInSelection(const TGPPoint& Pt) const;
    // Every selection rectangle as a device rectangle.
    QList<TRect> _GetRectArray_View() const;

    // Focus and input method.
    void MySetFocus();
    void MySetImeMode();

    // Page background and page images.
    void UpdatePageBkGndImage();
    void ForAnyImage_UpdatePageBmpArray();
    const TrecZvk4PageImages& PageImages() const { return FPageImages; }
    TrecZvk4PageImages& PageImages() { return FPageImages; }

    // Mouse state.
    bool MouseIsDown() const { return FbMouseDown; }
    bool IsDragging() const { return FbDragging; }
    TGPPoint Pos_MouseDown() const { return FPos_MouseDown; }

    // Fast redraw while the score plays.
    bool UseFastRedraw() const { return FbUseFastRedraw; }
    void FastRedraw_UpdateEnableFromApplicationOptions();
    bool FastRedraw_CreateBackupMemBitmap(QSize& BimtapTotalSize_WhenError);
    void FastRedraw_DrawAll();
    void FastRedraw_DrawPlayingIndicator();
    void FastRedraw_ChangeViewLocation(const TGPPointF& Value) { FGeometry.SetViewLocation(Value); }
    bool FastRedraw_PlayIndicator_CreateBackupMemBitmap();
    void FastRedraw_PlayIndicator_CopyMemBitmapToBackupMemBitmap();
    QSize FastRedraw_GetViewTotalSize_Pixel() const;
    TGPPointF FastRedraw_DeviceToView_Point(const QPoint& Pt) const;
    QPoint FastRedraw_ViewToDevice_Point(const TGPPointF& Pt) const;
    QSize FastRedraw_ViewToDevice_Size(const TGPSizeF& ASize) const;
    void FastRedraw_SetViewLocationFromPixel(int X, int Y);

    // The paint box's events, in its logical coordinates.
    void PaintBoxMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers, const QPointF& APos);
    void PaintBoxMouseMove(Qt::KeyboardModifiers AModifiers, const QPointF& APos);
    void PaintBoxMouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers, const QPointF& APos);
    void PaintBoxMouseDblClick();
    void PaintBoxResized();
    void PaintCaret(QPainter& APainter);

    // The drag ghost, in memory-bitmap pixels: a dashed rectangle, a plus sign left of its top-left
    // corner while duplicating, and a dashed attach line, drawn over the image like the caret.
    // Changing it repaints only the old and the new ghost; the score image is not redrawn.
    void SetDragGhost(const TRect& ARect, bool bPlusSign, const QPoint& ALineFrom, const QPoint& ALineTo);
    void ClearDragGhost();
    bool HasDragGhost() const { return FbDragGhost; }
    TRect DragGhostRect() const { return FDragGhostRect; }
    // The paint box area the last ghost change asked to repaint (logical pixels).
    QRegion DragGhostRepaintRegion() const { return FDragGhostRepaint; }
    void PaintDragGhost(QPainter& APainter);

signals:
    void keyDown(const TrecZvkKeyMessage& AMsg);
    void keyUp(const TrecZvkKeyMessage& AMsg);
    // The characters a key press typed, after its keyDown.
    void keyPress(const QString& AText);
    void inputMethodText(const QString& AText);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    void inputMethodEvent(QInputMethodEvent* AEvent) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery AQuery) const override;
    // Tab stays with the panel.
    bool focusNextPrevChild(bool bNext) override;

private:
    void Send(TrecZvk4ScorePanelEventInfo& AInfo);
    void Send(TZvk4ScorePanelEventType AType);
    void DrawPagesBackground();
    void SyncPaintBoxBuffer();
    void ApplyHMI();
    void OnScrollBarAction(TScrollBarKind AKind, int AAction);
    qreal PixelRatio() const;
    QPoint ToDevice(const QPointF& APos) const;

    QRect DragGhostBounds() const;
    bool FbMouseDown = false;
    bool FbDragging = false;
    bool FbDragGhost = false;
    bool FbDragGhostPlus = false;
    TRect FDragGhostRect;
    QPoint FDragGhostLineFrom;
    QPoint FDragGhostLineTo;
    QRegion FDragGhostRepaint;
    TGPPoint FPos_MouseDown;
    TScorePanelEventHandler FScorePanelEvent;
    QScrollBar* FsbHorz = nullptr;
    QScrollBar* FsbVert = nullptr;
    TZvk4ScorePanelGeometry FGeometry;
    TQXGDIPlusPaintBox* FPaintBox = nullptr;
    TrecZvk4PageImages FPageImages;
    bool FCaretIsShowing = false;
    bool FShowCaret = false;
    QTimer* FTimer_Caret = nullptr;
    TrecZvk4CaretPos_PtAndSize FCaretPos_PtAndSize;
    QList<TrecZvk4RectAtPage> FSelectionRectArray;
    bool FbUseFastRedraw = false;
    bool FbRedrawOnResize = true;
    bool FbInHMIUpdate = false;
};
