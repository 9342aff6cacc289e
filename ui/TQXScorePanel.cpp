/*
 * Shows score pages in a scrollable, zoomable view whose contents the owner draws. Draw requests
 * and mouse events go out as records through Send, while keys and committed input-method text
 * leave as Qt signals. FGeometry keeps sizes and scroll state, converts coordinates and calls back
 * through the handlers set in the constructor. Redraw runs ApplyHMI, Draw and UpdateScreen in that
 * order: layout, memory bitmap, screen. The caret and the drag ghost are painted over the copied
 * bitmap and don't enter it. Fast redraw copies from a prepared backup bitmap instead of having
 * the pages drawn again.
 */
#include "ui/TQXScorePanel.h"

#include "foundation/TQXFineTimer.h"
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXGDIPlusDrawing.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPPen.h"
#include "ui/TQXGDIPlusPaintBox.h"

#include <QApplication>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace
{
constexpr TGPColor cWorkAreaGrey = 0xFF808080u;
constexpr TGPColor cMarginMarkColor = 0xFF808080u;
constexpr TGPColor cMarginFrameColor = 0x80808080u;
constexpr TGPColor cPageFrameColor = 0x800000FFu;
constexpr float cMarginMarkArm = 5.0f;
constexpr float cMMPerInch = 25.4f;

int RoundToInt(double V)
{
    return int(std::nearbyint(V));
}

// The paint box of the panel: its mouse events go to the panel, and the caret is painted
// over the memory bitmap when it is showing.
class TQXScorePanelPaintBox : public TQXGDIPlusPaintBox
{
public:
    TQXScorePanelPaintBox(TQXScorePanel* APanel) : TQXGDIPlusPaintBox(APanel), FPanel(APanel)
    {
        setObjectName(QStringLiteral("GDIPlusPaintBox"));
        // Without tracking, moves would arrive only while a button is held, and the owner is sent
        // hover moves as well.
        setMouseTracking(true);
        // Focus belongs to the panel, which handles the keys; PaintBoxMouseDown passes it there on
        // a click.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        // The base class copies the bitmap first and has closed its painter on return; a widget
        // takes only one active painter at a time. The overlays then go on top.
        TQXGDIPlusPaintBox::paintEvent(AEvent);
        QPainter Painter(this);
        FPanel->PaintCaret(Painter);
        FPanel->PaintDragGhost(Painter);
    }
    void resizeEvent(QResizeEvent* AEvent) override
    {
        // The base class renews the bitmap first, so that the panel picks up the new graphics and
        // not the old one.
        TQXGDIPlusPaintBox::resizeEvent(AEvent);
        FPanel->PaintBoxResized();
    }
    void mousePressEvent(QMouseEvent* AEvent) override
    {
        FPanel->PaintBoxMouseDown(AEvent->button(), AEvent->modifiers(), AEvent->position());
    }
    void mouseMoveEvent(QMouseEvent* AEvent) override
    {
        FPanel->PaintBoxMouseMove(AEvent->modifiers(), AEvent->position());
    }
    void mouseReleaseEvent(QMouseEvent* AEvent) override
    {
        FPanel->PaintBoxMouseUp(AEvent->button(), AEvent->modifiers(), AEvent->position());
    }
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override
    {
        Q_UNUSED(AEvent);
        FPanel->PaintBoxMouseDblClick();
    }

private:
    TQXScorePanel* FPanel;
};

QScrollBar* CreateScrollBar(QWidget* AParent, Qt::Orientation AOrientation, const QString& AName)
{
    auto* Bar = new QScrollBar(AOrientation, AParent);
    Bar->setObjectName(AName);
    Bar->setFocusPolicy(Qt::NoFocus);
    // These numbers hold only until ApplyHMI sets range, steps and value from the geometry's
    // state.
    Bar->setRange(0, 15000);
    Bar->setPageStep(0);
    Bar->setSingleStep(150);
    Bar->setValue(0);
    Bar->hide();
    return Bar;
}
} // namespace

TQXScorePanel::TQXScorePanel(QWidget* AOwner, TScorePanelEventHandler AScorePanelEventHandler)
    : QWidget(AOwner), FScorePanelEvent(std::move(AScorePanelEventHandler))
{
    FbUseFastRedraw = ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw;
    setObjectName(QStringLiteral("ScorePanel"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    FsbHorz = CreateScrollBar(this, Qt::Horizontal, QStringLiteral("ScrollBar_Horz"));
    FsbVert = CreateScrollBar(this, Qt::Vertical, QStringLiteral("ScrollBar_Vert"));
    // actionTriggered is emitted when the slider position has moved but the value hasn't followed
    // yet, so OnScrollBarAction can still correct the position.
    connect(FsbHorz, &QScrollBar::actionTriggered, this, [this](int A) { OnScrollBarAction(sbHorizontal, A); });
    connect(FsbVert, &QScrollBar::actionTriggered, this, [this](int A) { OnScrollBarAction(sbVertical, A); });

    FPaintBox = new TQXScorePanelPaintBox(this);

    FGeometry.OnTransformChanged = [this](const TrecZvk4GraphicsTransformInfo& ATransform) {
        TrecZvk4ScorePanelEventInfo Info;
        Info.aType = spetTransformChanged;
        Info.TransformChanged_NewTransform = ATransform;
        Send(Info);
    };
    // Zero pages means that the present page count is kept.
    FGeometry.OnRequestRedraw = [this]() { Redraw(0); };
    FGeometry.OnFastRedrawAll = [this]() { FastRedraw_DrawAll(); };
    FGeometry.OnFastRedrawPlayingIndicator = [this]() { FastRedraw_DrawPlayingIndicator(); };
    FGeometry.OnRequestDraw = [this]() {
        ApplyHMI();
        Draw();
        UpdateScreen();
    };
    // Geometry works in device pixels and Qt in logical ones. At a ratio of 2, device point (100,
    // 40) is mapped as (50, 20) and the global result is doubled again. The next two handlers must
    // keep the same convention, or cursor and client positions would no longer agree.
    FGeometry.OnClientToScreen = [this](const TGPPoint& Pt) {
        const qreal R = PixelRatio();
        const QPoint S = FPaintBox->mapToGlobal(QPointF(Pt.X / R, Pt.Y / R)).toPoint();
        return TGPPoint(RoundToInt(S.x() * R), RoundToInt(S.y() * R));
    };
    FGeometry.OnScreenToClient = [this](const TGPPoint& Pt) {
        const qreal R = PixelRatio();
        const QPointF C = FPaintBox->mapFromGlobal(QPointF(Pt.X / R, Pt.Y / R));
        return TGPPoint(RoundToInt(C.x() * R), RoundToInt(C.y() * R));
    };
    FGeometry.OnQueryCursorPos = [this]() {
        const qreal R = PixelRatio();
        const QPoint P = QCursor::pos();
        return TGPPoint(RoundToInt(P.x() * R), RoundToInt(P.y() * R));
    };
    FGeometry.OnQueryShowCaret = [this]() { return FShowCaret; };
    // The paint box made its first bitmap in its own constructor, so its graphics has to be handed
    // to FGeometry here.
    PaintBoxResized();

    FTimer_Caret = new QTimer(this);
    FTimer_Caret->setInterval(cCaretInterval_ms);
    connect(FTimer_Caret, &QTimer::timeout, this, &TQXScorePanel::OnCaretTimer);
}

TQXScorePanel::~TQXScorePanel()
{
    // The handlers capture this, and FGeometry outlives the destructor's body, so they are cleared
    // before the members go. The memory graphics comes from the paint box's buffer and is let go
    // for the same reason.
    FTimer_Caret->stop();
    FGeometry.OnTransformChanged = nullptr;
    FGeometry.OnRequestRedraw = nullptr;
    FGeometry.OnFastRedrawAll = nullptr;
    FGeometry.OnFastRedrawPlayingIndicator = nullptr;
    FGeometry.OnRequestDraw = nullptr;
    FGeometry.OnClientToScreen = nullptr;
    FGeometry.OnScreenToClient = nullptr;
    FGeometry.OnQueryCursorPos = nullptr;
    FGeometry.OnQueryShowCaret = nullptr;
    FGeometry.SetMemGraphics(nullptr);
}

qreal TQXScorePanel::PixelRatio() const
{
    // Uses the ratio the bitmap was made with, not the widget's present one, so that converted
    // positions match what has been drawn. It is 1.0 until the paint box exists.
    return FPaintBox ? FPaintBox->Buffer().GetDevicePixelRatio() : 1.0;
}

QPoint TQXScorePanel::ToDevice(const QPointF& APos) const
{
    const qreal R = PixelRatio();
    // floor and not truncation, because a drag can leave the box: at a ratio of 1, -0.5 becomes -1
    // instead of falling on pixel 0.
    return QPoint(int(std::floor(APos.x() * R)), int(std::floor(APos.y() * R)));
}

void TQXScorePanel::Send(TrecZvk4ScorePanelEventInfo& AInfo)
{
    // The handler runs synchronously and gets a pointer to a record on the caller's stack, so it
    // must not keep that pointer after returning.
    if (FScorePanelEvent)
        FScorePanelEvent(this, &AInfo);
}

void TQXScorePanel::Send(TZvk4ScorePanelEventType AType)
{
    TrecZvk4ScorePanelEventInfo Info;
    Info.aType = AType;
    Send(Info);
}

// ---- memory bitmap and view ----

IGPGraphics* TQXScorePanel::GetMemGraphics() const
{
    return FPaintBox ? FPaintBox->MemBitmapGraphics() : nullptr;
}

QPainter* TQXScorePanel::GetMemCanvas() const
{
    return FPaintBox ? FPaintBox->MemBitmapCanvas() : nullptr;
}

void TQXScorePanel::PaintBoxResized()
{
    // The paint box makes a new memory graphics whenever its bitmap changes size.
    IGPGraphics* g = GetMemGraphics();
    // Runs before each draw as well as on a resize, so nothing is done when the geometry already
    // holds this graphics.
    if (g && g != FGeometry.GetMemGraphics())
    {
        PrepareGraphicsForPageDrawing(*g, 1.0f);
        FGeometry.SetMemGraphics(g);
    }
}

void TQXScorePanel::SyncPaintBoxBuffer()
{
    // A hidden paint box gets its resize event only when shown; its bitmap follows now.
    const qreal R = FPaintBox->devicePixelRatioF();
    // Rounded up so that a partly covered last pixel has room: 101 logical pixels at a ratio of
    // 1.5 need 152. An empty box is compared as 1 by 1.
    const int W = int(std::ceil(FPaintBox->width() * R));
    const int H = int(std::ceil(FPaintBox->height() * R));
    TQXGDIPlusPaintBuffer& Buffer = FPaintBox->Buffer();
    if (Buffer.GetClientWidth() != std::max(W, 1) || Buffer.GetClientHeight() != std::max(H, 1) ||
        Buffer.GetDevicePixelRatio() != R)
        Buffer.Resize(FPaintBox->width(), FPaintBox->height(), R, FPaintBox->logicalDpiX());
    PaintBoxResized();
}

void TQXScorePanel::ApplyHMI()
{
    // Panel size and scroll-bar thickness in device pixels go in; bounds and bars come out.
    const qreal R = devicePixelRatioF();
    FGeometry.SetViewSize_Pixel(QSize(RoundToInt(width() * R), RoundToInt(height() * R)));
    FGeometry.SetHorzScrollBarHeight_Pixel(RoundToInt(style()->pixelMetric(QStyle::PM_ScrollBarExtent) * R));
    // On false the bars and the paint box keep their last state.
    if (!FGeometry.GetCalcInfoAndUpdateHMI())
        return;
    // While the flag is set, OnScrollBarAction ignores whatever the bar updates below raise, so a
    // layout isn't mistaken for scrolling by the user. It must be cleared on each way out.
    FbInHMIUpdate = true;
    const TrecZvk4ScorePanelHMIBounds& B = FGeometry.GetHMIBounds();
    auto ToLogical = [R](const TGPRect& A) {
        return QRect(RoundToInt(A.X / R), RoundToInt(A.Y / R), RoundToInt(A.Width / R), RoundToInt(A.Height / R));
    };
    FPaintBox->setGeometry(ToLogical(B.PaintBox));
    const TScrollBarKind Kinds[2] = {sbHorizontal, sbVertical};
    QScrollBar* Bars[2] = {FsbHorz, FsbVert};
    const TGPRect BarBounds[2] = {B.HorzScrollBar, B.VertScrollBar};
    for (int i = 0; i < 2; ++i)
    {
        const TrecZvk4ScrollBarState& S = FGeometry.GetScrollBar(Kinds[i]);
        Bars[i]->setVisible(S.bVisible);
        if (!S.bVisible)
            continue;
        Bars[i]->setGeometry(ToLogical(BarBounds[i]));
        // A Qt scroll bar's maximum is the highest position it can reach, so the page size is
        // taken into account first. std::max keeps the range from turning over when the result
        // falls below Min. The range goes in before the value, because setValue clamps to it.
        Bars[i]->setRange(S.Min, std::max(S.Min, TZvk4ScorePanelGeometry::ScrollBar_GetMaxPosFromPageSize(S.Max, S.PageSize)));
        Bars[i]->setPageStep(S.PageSize);
        Bars[i]->setSingleStep(S.SmallChange);
        Bars[i]->setValue(S.Position);
    }
    FbInHMIUpdate = false;
    SyncPaintBoxBuffer();
}

void TQXScorePanel::OnScrollBarAction(TScrollBarKind AKind, int AAction)
{
    if (FbInHMIUpdate)
        return;
    QScrollBar* Bar = AKind == sbHorizontal ? FsbHorz : FsbVert;
    // Already the position the action leads to, while value() would still give the old one.
    int Pos = Bar->sliderPosition();
    TScrollCode Code;
    switch (AAction)
    {
    case QAbstractSlider::SliderSingleStepAdd: Code = scLineDown; break;
    case QAbstractSlider::SliderSingleStepSub: Code = scLineUp; break;
    case QAbstractSlider::SliderPageStepAdd: Code = scPageDown; break;
    case QAbstractSlider::SliderPageStepSub: Code = scPageUp; break;
    // The jumps to either end have no scroll code of their own here; they are passed on as
    // tracking to the bar's limit.
    case QAbstractSlider::SliderToMinimum: Code = scTrack; Pos = Bar->minimum(); break;
    case QAbstractSlider::SliderToMaximum: Code = scTrack; Pos = Bar->maximum(); break;
    case QAbstractSlider::SliderMove: Code = scTrack; break;
    default: return;
    }
    // The value is taken from the slider position after this handler returns, so setting the
    // position here decides where the bar ends up.
    if (FGeometry.ScrollBarScroll(AKind, Code, Pos))
        Bar->setSliderPosition(Pos);
}

void TQXScorePanel::GetViewPortRectAndSetClip()
{
    IGPGraphics* g = GetMemGraphics();
    if (!g)
        return;
    // This clip lasts only through DrawPagesBackground, which resets it on both of its drawing
    // paths; the owner's drawing that follows is not limited by it.
    IGPGraphicsPath Clip;
    Clip.AddRectangle(FGeometry.GetWorldRect_PaintBox());
    g->SetClip(Clip);
}

// ---- drawing cycle ----

void TQXScorePanel::Draw()
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-ScorePanel.Draw"));
    // Comes before the graphics is fetched, since a resized buffer may bring a new graphics
    // object.
    SyncPaintBoxBuffer();
    IGPGraphics* g = GetMemGraphics();
    if (g)
    {
        // The owner draws into the memory graphics for the whole cycle.
        TZvk4DestGraphicsGuard Dest(g);
        const TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
        Send(spetBeforeDraw);

        // The order of the steps from here is the stacking order: background and grid, highlight,
        // foreground, inverted selection, markers, and the playing indicator on top.
        GetViewPortRectAndSetClip();
        DrawPagesBackground();
        if (Aux.bShowGrid)
            for (const TGPRectF& R : FGeometry.CalcInfo.PageRectArray)
                TQXGDIPlusDrawing::DrawGrid(g, R, 2.5f, 4, true);

        Send(spetRequestDrawHighlight);
        Send(spetRequestDrawForeGround);

        // Sent just before the rectangles are read, so a selection the owner sets in response is
        // the one drawn.
        Send(spetRequestSelectionRectArray);
        if (QPainter* Canvas = GetMemCanvas())
            for (const TRect& R : _GetRectArray_View())
            {
                // The rectangles are in device pixels, so transform and clip are put aside and
                // restored afterwards. NotDestination inverts the pixels already there and ignores
                // the brush colour, so two overlapping rectangles would cancel each other where
                // they meet.
                Canvas->save();
                Canvas->resetTransform();
                Canvas->setClipping(false);
                Canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
                // QRect includes both corner points while the right and bottom of a TRect lie
                // outside, hence the - 1. A selection from 10 to 20 across covers pixels 8 to 21,
                // its width of 10 plus 2 on each side.
                Canvas->fillRect(QRect(QPoint(R.Left - 2, R.Top - 3), QPoint(R.Right + 2 - 1, R.Bottom + 3 - 1)),
                                 Qt::black);
                Canvas->restore();
            }

        if (Aux.SymbolAttachIndicator_bDraw)
            Send(spetRequestDrawHighlightSymbolIndicator);
        if (Aux.bShowReturn)
            Send(spetRequestDrawPageBreakMarker);
        Send(spetRequestDrawWithinSymbolEditStatusIndicator);

        // Must precede the playing indicator: FastRedraw_DrawPlayingIndicator restores this copy
        // to remove the indicator from its old place, and an indicator inside the copy would stay
        // on screen.
        FastRedraw_PlayIndicator_CopyMemBitmapToBackupMemBitmap();
        Send(spetRequestDrawPlayingIndicator);
    }
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-ScorePanel.Draw"));
}

void TQXScorePanel::DrawPagesBackground()
{
    IGPGraphics* g = GetMemGraphics();
    if (!g)
        return;
    const TrecZvk4References& Refs = References_Current();
    const TrecZvk4ApplicationOptions_Page_Color& Colors = ApplicationOptions_Current().Page.Color;
    const TGPColor BackColor = Colors.GetColor_BackGnd();
    // With a single colour, no page images, page edges or margin marks are drawn.
    if (Refs.bSingleColorForWorkArea)
    {
        g->Clear(BackColor);
        g->ResetClip();
        return;
    }
    g->Clear(cWorkAreaGrey);
    const auto& Rects = FGeometry.CalcInfo.PageRectArray;
    // The smaller of the two counts keeps the index within the rectangle array.
    const int Count = std::min(FGeometry.CalcInfo.PageCount, int(Rects.size()));
    const PGPBrush Black = IGPBrush::CreateSolid(aclBlack);
    for (int i = 0; i < Count; ++i)
    {
        const TGPRectF& R = Rects[std::size_t(i)];
        if (Refs.bHighlightedMode && Colors.HighlightedMode_GetBackGndIsGradientFill())
            TQXGDIPlusCommon::FillRectWithGradientFill(g, R, BackColor, 0);
        else
            g->FillRectangle(*IGPBrush::CreateSolid(BackColor), R);
        // Lies over the plain or gradient fill, which shows through where the image is transparent
        // or when there is none.
        if (!FPageImages.PageBmp.isNull())
            g->DrawImage(FPageImages.PageBmp, R);
        // Two strips one unit wide and shifted by one unit form a shadow. For a page of 210 by 297
        // at the origin, the right one starts at (210, 1) and the lower one at (1, 297).
        g->FillRectangle(*Black, TGPRectF(R.GetRight(), R.Y + 1.0f, 1.0f, R.Height));
        g->FillRectangle(*Black, TGPRectF(R.X + 1.0f, R.GetBottom(), R.Width, 1.0f));
        if (Refs.AuxInfo.PageMarginMarker_bDraw)
        {
            // The layout rectangle is relative to its page and is moved to the page's place in the
            // view.
            TGPRectF L = DocOptions_Current().GetLayoutRect();
            L.X += R.X;
            L.Y += R.Y;
            const float Lf = L.GetLeft(), Tp = L.GetTop(), Rt = L.GetRight(), Bt = L.GetBottom();
            const float A = cMarginMarkArm;
            const IGPPen Pen(cMarginMarkColor, 0.0f);
            // Each mark is an angle pointing outwards from a corner. For a corner at (20, 25) this
            // one runs from (15, 25) to (20, 25) and up to (20, 20).
            g->DrawLines(Pen, {TGPPointF(Lf - A, Tp), TGPPointF(Lf, Tp), TGPPointF(Lf, Tp - A)});
            g->DrawLines(Pen, {TGPPointF(Rt + A, Tp), TGPPointF(Rt, Tp), TGPPointF(Rt, Tp - A)});
            g->DrawLines(Pen, {TGPPointF(Rt + A, Bt), TGPPointF(Rt, Bt), TGPPointF(Rt, Bt + A)});
            g->DrawLines(Pen, {TGPPointF(Lf - A, Bt), TGPPointF(Lf, Bt), TGPPointF(Lf, Bt + A)});
            IGPPen Dashed(cMarginFrameColor, 0.0f);
            Dashed.SetDashStyle(DashStyleDash);
            g->DrawRectangle(Dashed, L);
        }
    }
    g->ResetClip();
}

void TQXScorePanel::UpdateScreen()
{
    // Only schedules the repaint. With the flag cleared, PaintCaret draws nothing until DrawCaret
    // switches the caret on again.
    FPaintBox->UpdateToScreen();
    // The copy covers the caret.
    FCaretIsShowing = false;
}

void TQXScorePanel::Redraw(int APagesCount)
{
    TQXFineTimer::Pause_Enter(0, QStringLiteral("Enter-ScorePanel.Redraw"));
    // Zero or less keeps the page count as it is, which is what the internal callers ask for.
    if (APagesCount > 0)
        FGeometry.SetPageCount(APagesCount);
    ApplyHMI();
    Draw();
    UpdateScreen();
    TQXFineTimer::Pause_Exit(0, QStringLiteral("Exit-ScorePanel.Redraw"));
}

void TQXScorePanel::DrawPageFrameForPageMode(int APageIndex)
{
    IGPGraphics* g = GetMemGraphics();
    const auto& Rects = FGeometry.CalcInfo.PageRectArray;
    // An index outside the laid-out pages is ignored. The frame goes into the memory bitmap, so it
    // needs an UpdateScreen to be seen and is gone after the next Draw.
    if (!g || APageIndex < 0 || APageIndex >= int(Rects.size()))
        return;
    TQXGDIPlusPath::PathStroke_Solid(g, TQXGDIPlusPath::CreateRect(Rects[std::size_t(APageIndex)]), cPageFrameColor,
                                     2.0f);
}

void TQXScorePanel::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // With the flag off, the bars and the bitmap keep their old layout until the next redraw.
    if (FbRedrawOnResize)
        Redraw(0);
}

void TQXScorePanel::paintEvent(QPaintEvent* AEvent)
{
    Q_UNUSED(AEvent);
    // The square between the two scroll bars.
    if (!FsbHorz->isVisible() || !FsbVert->isVisible())
        return;
    QPainter Painter(this);
    // right() and bottom() of a QRect are the last pixels inside it, so the square starts one past
    // them and ends exactly on them.
    Painter.fillRect(QRect(QPoint(FsbHorz->geometry().right() + 1, FsbVert->geometry().bottom() + 1),
                           QPoint(FsbVert->geometry().right(), FsbHorz->geometry().bottom())),
                     palette().button());
}

// ---- caret ----

TGPPoint TQXScorePanel::GetCaretPt_Device() const
{
    return FGeometry.PagePosToDevicePos(FCaretPos_PtAndSize.PtLT);
}

TRect TQXScorePanel::GetCaretRect_Device() const
{
    const TGPPoint P = GetCaretPt_Device();
    // The height is the distance between two converted points, so the view's offset cancels out
    // and only the scale remains. The caret is two device pixels wide, one on each side of its
    // position.
    const TGPPoint Top = FGeometry.ViewPosToDevicePos(TGPPointF(0.0f, 0.0f));
    const TGPPoint Bottom = FGeometry.ViewPosToDevicePos(TGPPointF(0.0f, FCaretPos_PtAndSize.Height));
    const int H = Bottom.Y - Top.Y;
    return TRect(P.X - 1, P.Y, P.X + 1, P.Y + H);
}

void TQXScorePanel::PaintCaret(QPainter& APainter)
{
    if (!FCaretIsShowing)
        return;
    const TRect R = GetCaretRect_Device();
    const qreal Ratio = PixelRatio();
    // The painter counts in logical pixels, so the device rectangle is divided by the ratio.
    APainter.fillRect(QRectF(R.Left / Ratio, R.Top / Ratio, R.Width() / Ratio, R.Height() / Ratio), Qt::blue);
}

QRect TQXScorePanel::DragGhostBounds() const
{
    if (!FbDragGhost)
        return QRect();
    QRect Bounds(FDragGhostRect.Left, FDragGhostRect.Top, FDragGhostRect.Width(), FDragGhostRect.Height());
    // A drag upwards or to the left gives negative sizes; normalized() swaps the edges.
    Bounds = Bounds.normalized();
    // The plus sign's centre is 4 pixels left of and above the corner, with arms of 4, so it spans
    // 9 pixels from left - 8 to left.
    if (FbDragGhostPlus)
        Bounds |= QRect(Bounds.left() - 8, Bounds.top() - 8, 9, 9);
    if (FDragGhostLineFrom != FDragGhostLineTo)
        Bounds |= QRect(FDragGhostLineFrom, FDragGhostLineTo).normalized();
    // Rounded outwards and widened by one pixel on each side, because a repaint area that is too
    // small would leave traces of the ghost behind.
    const qreal Ratio = PixelRatio();
    return QRectF(Bounds.left() / Ratio, Bounds.top() / Ratio, (Bounds.width() + 1) / Ratio, (Bounds.height() + 1) / Ratio)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void TQXScorePanel::SetDragGhost(const TRect& ARect, bool bPlusSign, const QPoint& ALineFrom, const QPoint& ALineTo)
{
    // Taken before the fields change: the old area must be repainted as well, or the ghost would
    // remain at its former place.
    const QRect Old = DragGhostBounds();
    FbDragGhost = true;
    FDragGhostRect = ARect;
    FbDragGhostPlus = bPlusSign;
    FDragGhostLineFrom = ALineFrom;
    FDragGhostLineTo = ALineTo;
    FDragGhostRepaint = QRegion(Old) | QRegion(DragGhostBounds());
    FPaintBox->update(FDragGhostRepaint);
}

void TQXScorePanel::ClearDragGhost()
{
    if (!FbDragGhost)
        return;
    // Computed while the flag is still set, since DragGhostBounds gives an empty rectangle without
    // it.
    FDragGhostRepaint = QRegion(DragGhostBounds());
    FbDragGhost = false;
    FPaintBox->update(FDragGhostRepaint);
}

void TQXScorePanel::PaintDragGhost(QPainter& APainter)
{
    if (!FbDragGhost)
        return;
    const qreal Ratio = PixelRatio();
    APainter.save();
    // Undoes the painter's own scaling, so the ghost's device coordinates can be used as they are.
    APainter.scale(1 / Ratio, 1 / Ratio);
    // White drawn with XOR shows dark on the paper and light over the notes.
    APainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QRect R = QRect(FDragGhostRect.Left, FDragGhostRect.Top, FDragGhostRect.Width(), FDragGhostRect.Height()).normalized();
    TQXMyUtilsVCL::Canvas_DrawDashedRect(&APainter, R, Qt::white);
    if (FbDragGhostPlus)
    {
        const QPoint C(R.left() - 4, R.top() - 4);
        TQXMyUtilsVCL::Canvas_DrawLine(&APainter, Qt::white, C - QPoint(4, 0), C + QPoint(4, 0));
        TQXMyUtilsVCL::Canvas_DrawLine(&APainter, Qt::white, C - QPoint(0, 4), C + QPoint(0, 4));
    }
    if (FDragGhostLineFrom != FDragGhostLineTo)
        TQXMyUtilsVCL::Canvas_DrawDashLine(&APainter, Qt::white, FDragGhostLineFrom, FDragGhostLineTo);
    APainter.restore();
}

void TQXScorePanel::DrawCaret()
{
    // Each call flips the caret and repaints only its surroundings, so the same method shows and
    // removes it, and a caller has to know the present state.
    FCaretIsShowing = !FCaretIsShowing;
    const TRect R = GetCaretRect_Device();
    const qreal Ratio = PixelRatio();
    FPaintBox->update(QRectF(R.Left / Ratio, R.Top / Ratio, R.Width() / Ratio, R.Height() / Ratio)
                          .toAlignedRect()
                          .adjusted(-1, -1, 1, 1));
}

void TQXScorePanel::OnCaretTimer()
{
    DrawCaret();
}

void TQXScorePanel::EnableCaretTimer()
{
    FTimer_Caret->start();
}

void TQXScorePanel::DisableCaretTimer()
{
    FTimer_Caret->stop();
}

bool TQXScorePanel::CaretTimerIsActive() const
{
    return FTimer_Caret->isActive();
}

void TQXScorePanel::DisableCaret()
{
    DisableCaretTimer();
    // A showing caret is flipped off through DrawCaret so that its area is repainted; clearing the
    // flag alone would leave it on the screen until some other paint.
    if (FCaretIsShowing)
        DrawCaret();
    FCaretIsShowing = false;
}

void TQXScorePanel::EnableCaret()
{
    // Brings the caret to a known hidden state first, so the flip that follows certainly shows it,
    // and restarts the timer for a full interval.
    DisableCaret();
    DrawCaret();
    EnableCaretTimer();
}

void TQXScorePanel::SetShowCaret(bool Value)
{
    FShowCaret = Value;
    if (Value)
        EnableCaret();
    else
        DisableCaret();
}

void TQXScorePanel::SetCaretPos_PtAndSize(const TrecZvk4CaretPos_PtAndSize& Value)
{
    // The caret must be removed before the position changes, because DrawCaret works out the area
    // to repaint from the stored position.
    DisableCaret();
    FCaretPos_PtAndSize = Value;
    // Only the timer starts here, so the caret appears at its new place after one interval, not at
    // once.
    if (FShowCaret)
        EnableCaretTimer();
}

// ---- selection ----

QList<TRect> TQXScorePanel::_GetRectArray_View() const
{
    QList<TRect> Result;
    for (const TrecZvk4RectAtPage& R : FSelectionRectArray)
        Result.append(FGeometry.PageRectToDeviceRect(R));
    return Result;
}

TRect TQXScorePanel::GetSelectionRect() const
{
    if (FSelectionRectArray.isEmpty())
        return TRect();
    return FGeometry.PageRectToDeviceRect(FSelectionRectArray.first());
}

bool TQXScorePanel::PtInSelection(const TGPPoint& Pt) const
{
    // Only the first selection rectangle counts. The right and bottom edges lie outside: a
    // rectangle from 10 to 20 contains 10 but not 20.
    const TRect R = GetSelectionRect();
    if (R.Width() <= 0 || R.Height() <= 0)
        return false;
    return Pt.X >= R.Left && Pt.X < R.Right && Pt.Y >= R.Top && Pt.Y < R.Bottom;
}

// ---- focus and input method ----

void TQXScorePanel::MySetFocus()
{
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TQXScorePanel::MySetImeMode()
{
    switch (ApplicationOptions_Current().ImeModeWhenStartup.Value)
    {
    case 1:
    case 5:
        setAttribute(Qt::WA_InputMethodEnabled, true);
        break;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
        setAttribute(Qt::WA_InputMethodEnabled, false);
        break;
    // For other values the attribute stays as the widget already has it.
    default:
        break;
    }
}

void TQXScorePanel::inputMethodEvent(QInputMethodEvent* AEvent)
{
    // Only committed text is passed on; text still being composed is not.
    if (!AEvent->commitString().isEmpty())
        emit inputMethodText(AEvent->commitString());
    AEvent->accept();
}

QVariant TQXScorePanel::inputMethodQuery(Qt::InputMethodQuery AQuery) const
{
    // Tells the input method where the caret is, so it can put its window there. At least one
    // device pixel each way is reported, even for a caret without height.
    if (AQuery == Qt::ImCursorRectangle || AQuery == Qt::ImInputItemClipRectangle)
    {
        const TRect R = GetCaretRect_Device();
        const qreal Ratio = PixelRatio();
        return QRectF(R.Left / Ratio, R.Top / Ratio, std::max(R.Width(), 1) / Ratio, std::max(R.Height(), 1) / Ratio)
            .toAlignedRect();
    }
    return QWidget::inputMethodQuery(AQuery);
}

// ---- keys and wheel ----

void TQXScorePanel::keyPressEvent(QKeyEvent* AEvent)
{
    TrecZvkKeyMessage Msg;
    // One key press can emit both signals: keyDown for a key that translates, and keyPress for the
    // text it produces.
    if (TranslateNumPadKey(*AEvent, Msg))
        emit keyDown(Msg);
    if (!AEvent->text().isEmpty())
        emit keyPress(AEvent->text());
    // Accepted in either case, so the parent widget doesn't handle the key as well.
    AEvent->accept();
}

void TQXScorePanel::keyReleaseEvent(QKeyEvent* AEvent)
{
    TrecZvkKeyMessage Msg;
    if (TranslateNumPadKey(*AEvent, Msg))
        emit keyUp(Msg);
    AEvent->accept();
}

bool TQXScorePanel::focusNextPrevChild(bool bNext)
{
    Q_UNUSED(bNext);
    // Refusing the focus change lets Tab and Shift+Tab arrive in keyPressEvent as ordinary keys.
    return false;
}

void TQXScorePanel::wheelEvent(QWheelEvent* AEvent)
{
    AEvent->accept();
    const int Delta = AEvent->angleDelta().y();
    if (Delta == 0)
        return;
    // A step is 120 units: a delta of 240 counts as 2 notches, and a small touchpad delta of 30
    // still counts as 1.
    const int Notches = std::max(1, std::abs(Delta) / QWheelEvent::DefaultDeltasPerStep);
    const int Shift = ShiftStateFromModifiers(AEvent->modifiers());
    // An exact comparison: with Shift held in addition, the wheel scrolls instead of changing the
    // scale.
    if (Shift == cZvkShiftState_Ctrl || Shift == (cZvkShiftState_Ctrl | cZvkShiftState_Alt))
    {
        for (int i = 0; i < Notches; ++i)
        {
            TrecZvk4ScorePanelEventInfo Info;
            Info.aType = spetRequestWatch;
            // One request goes out per notch, so a quick turn changes the scale by several levels.
            Info.ChangeViewScaleLevel_bOut = Delta < 0;
            Info.ChangeViewScaleLevel_bFine = (Shift & cZvkShiftState_Alt) != 0;
            Send(Info);
        }
        return;
    }
    if (!FsbVert->isVisible() || !FGeometry.ScrollBarIsVisible_Vert())
        return;
    for (int i = 0; i < Notches; ++i)
    {
        // Read again for each notch, so each step starts from where the last one ended.
        int Pos = FsbVert->value();
        if (FGeometry.ScrollBarScroll(sbVertical, Delta > 0 ? scLineUp : scLineDown, Pos))
        {
            // The geometry has already scrolled; the flag keeps OnScrollBarAction from acting on
            // this update as well.
            FbInHMIUpdate = true;
            FsbVert->setValue(Pos);
            FbInHMIUpdate = false;
        }
    }
}

// ---- mouse ----

void TQXScorePanel::PaintBoxMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers, const QPointF& APos)
{
    if (AButton != Qt::LeftButton && AButton != Qt::RightButton && AButton != Qt::MiddleButton)
        return;
    const QPoint P = ToDevice(APos);
    // The press state is complete before the event goes out, so a handler that causes further
    // mouse events finds it consistent. The position is kept in device pixels as the origin for
    // the drag threshold.
    FbDragging = false;
    FbMouseDown = true;
    FPos_MouseDown = TGPPoint(P.x(), P.y());
    MySetFocus();
    TrecZvk4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseDown;
    Info.MouseDown_Button = AButton;
    Info.MouseDown_Shift = ShiftStateFromModifiers(AModifiers);
    Info.MouseDown_X = P.x();
    Info.MouseDown_Y = P.y();
    Send(Info);
}

void TQXScorePanel::PaintBoxMouseMove(Qt::KeyboardModifiers AModifiers, const QPointF& APos)
{
    const QPoint P = ToDevice(APos);
    bool bStart = false;
    // Reaching the threshold on one axis is enough. bStartDragging is true for that single move,
    // while bDragging stays true until the button is released or pressed anew.
    if (FbMouseDown && !FbDragging &&
        (std::abs(P.x() - FPos_MouseDown.X) >= cDragThreshold || std::abs(P.y() - FPos_MouseDown.Y) >= cDragThreshold))
    {
        FbDragging = true;
        bStart = true;
    }
    TrecZvk4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseMove;
    Info.MouseMove_Shift = ShiftStateFromModifiers(AModifiers);
    Info.MouseMove_X = P.x();
    Info.MouseMove_Y = P.y();
    Info.bStartDragging = bStart;
    Info.bDragging = FbDragging;
    Send(Info);
}

void TQXScorePanel::PaintBoxMouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers, const QPointF& APos)
{
    FbDragging = false;
    // A release without a recorded press is dropped. The second press of a double click arrives as
    // PaintBoxMouseDblClick, which doesn't set the flag, so the release after it sends nothing.
    if (!FbMouseDown)
        return;
    FbMouseDown = false;
    const QPoint P = ToDevice(APos);
    TrecZvk4ScorePanelEventInfo Info;
    Info.aType = spetPaintBoxMouseUp;
    Info.MouseUp_Button = AButton;
    Info.MouseUp_Shift = ShiftStateFromModifiers(AModifiers);
    Info.MouseUp_X = P.x();
    Info.MouseUp_Y = P.y();
    Send(Info);
}

void TQXScorePanel::PaintBoxMouseDblClick()
{
    Send(spetPaintBoxMouseDblClick);
}

// ---- page background and page images ----

void TQXScorePanel::UpdatePageBkGndImage()
{
    // Cleared first, so when no image can be made the pages fall back to the plain or gradient
    // fill and don't show an outdated picture.
    FPageImages.PageBmp = QImage();
    const TGPSizeF Size = FGeometry.GetPageSize_Device(true);
    QImage Bmp;
    if (CreatePageBkGndImage(RoundToInt(Size.Width), RoundToInt(Size.Height), ApplicationOptions_Current().Page, Bmp))
        FPageImages.PageBmp = Bmp;
    ForAnyImage_UpdatePageBmpArray();
}

void TQXScorePanel::ForAnyImage_UpdatePageBmpArray()
{
    ::ForAnyImage_UpdatePageBmpArray(FPageImages.ForAnyImage_CachedPageBmpArray,
                                     ApplicationOptions_Current().Page.AnyImages, DocOptions_Current().Param_Paper);
}

// ---- fast redraw ----

void TQXScorePanel::FastRedraw_UpdateEnableFromApplicationOptions()
{
    FbUseFastRedraw = ApplicationOptions_Current().Play.AdvancedOptions.Indicator.Others.bUseFastRedraw;
}

bool TQXScorePanel::FastRedraw_PlayIndicator_CreateBackupMemBitmap()
{
    return FPaintBox->CreateBackupMemBitmapForPlayIndicator();
}

void TQXScorePanel::FastRedraw_PlayIndicator_CopyMemBitmapToBackupMemBitmap()
{
    // Needed only without fast redraw; with it, FastRedraw_DrawAll restores the picture from the
    // large backup.
    if (!FbUseFastRedraw)
        FPaintBox->CopyMemBitmapToBackupMemBitmapForPlayIndicator();
}

QSize TQXScorePanel::FastRedraw_ViewToDevice_Size(const TGPSizeF& ASize) const
{
    IGPGraphics* g = GetMemGraphics();
    if (!g)
        return QSize(0, 0);
    const float Scale = FGeometry.GetViewScale();
    // Millimetres to pixels: 210 mm at 96 dpi and a scale of 1 give 793.7, rounded to 794.
    return QSize(RoundToInt(ASize.Width * g->GetDpiX() * Scale / cMMPerInch),
                 RoundToInt(ASize.Height * g->GetDpiY() * Scale / cMMPerInch));
}

QPoint TQXScorePanel::FastRedraw_ViewToDevice_Point(const TGPPointF& Pt) const
{
    // Treats the point as a distance from the view's origin, so the present scroll position plays
    // no part.
    const QSize S = FastRedraw_ViewToDevice_Size(TGPSizeF(Pt.X, Pt.Y));
    return QPoint(S.width(), S.height());
}

TGPPointF TQXScorePanel::FastRedraw_DeviceToView_Point(const QPoint& Pt) const
{
    IGPGraphics* g = GetMemGraphics();
    const float Scale = FGeometry.GetViewScale();
    // Both are divisors or needed for one below; a view without graphics or scale maps to the
    // origin. Otherwise 192 pixels at 96 dpi and a scale of 2 are 25.4 mm.
    if (!g || Scale <= 0.0f)
        return TGPPointF(0.0f, 0.0f);
    return TGPPointF(float(Pt.x()) * cMMPerInch / g->GetDpiX() / Scale,
                     float(Pt.y()) * cMMPerInch / g->GetDpiY() / Scale);
}

QSize TQXScorePanel::FastRedraw_GetViewTotalSize_Pixel() const
{
    const QSize Grid = FastRedraw_ViewToDevice_Size(FGeometry.GetTotalSize());
    const QSize Client = FGeometry.CalcInfo.PaintBoxSize_Pixel;
    // Decided for each axis by itself: where nothing scrolls, the client size is the whole extent.
    return QSize(FGeometry.ScrollBarIsVisible_Horz() ? Grid.width() : Client.width(),
                 FGeometry.ScrollBarIsVisible_Vert() ? Grid.height() : Client.height());
}

void TQXScorePanel::FastRedraw_SetViewLocationFromPixel(int X, int Y)
{
    FGeometry.SetViewLocation(FastRedraw_DeviceToView_Point(QPoint(X, Y)));
}

bool TQXScorePanel::FastRedraw_CreateBackupMemBitmap(QSize& BimtapTotalSize_WhenError)
{
    // BimtapTotalSize_WhenError is written only when the large backup below can't be made, not on
    // this path.
    if (!FbUseFastRedraw)
        return FastRedraw_PlayIndicator_CreateBackupMemBitmap();
    // The loop below moves the view through the whole score, and without this the user would see
    // it jump. Both ways out must switch updates on again.
    setUpdatesEnabled(false);
    const TGPPointF OldLocation = FGeometry.GetViewLocation_World();
    const QSize Total = FastRedraw_GetViewTotalSize_Pixel();
    const QSize Tile = FGeometry.CalcInfo.PaintBoxSize_Pixel;
    // An empty tile size must stop here, since the loops below advance by it and would not end.
    if (Tile.isEmpty() || !FPaintBox->CreateBackupMemBitmap(Total))
    {
        setUpdatesEnabled(true);
        BimtapTotalSize_WhenError = Total;
        return false;
    }
    for (int Y = 0; Y < Total.height(); Y += Tile.height())
    {
        // The last tile is moved back to end at the edge: with a total of 2500 and tiles of 1000,
        // they start at 0, 1000 and 1500. When the total is smaller than a tile, it starts at 0.
        const int TileY = std::max(0, std::min(Y, Total.height() - Tile.height()));
        for (int X = 0; X < Total.width(); X += Tile.width())
        {
            const int TileX = std::max(0, std::min(X, Total.width() - Tile.width()));
            FastRedraw_SetViewLocationFromPixel(TileX, TileY);
            // Each tile is a normal redraw at that location, copied from the memory bitmap to the
            // same pixel position in the backup.
            Redraw(0);
            FPaintBox->CopyMemBitmapToBackupMemBitmap(0, 0, Tile.width(), Tile.height(), TileX, TileY);
        }
    }
    // Returns to the location the user was looking at before the tiles were drawn.
    FGeometry.SetViewLocation(OldLocation);
    setUpdatesEnabled(true);
    return true;
}

void TQXScorePanel::FastRedraw_DrawAll()
{
    if (!FbUseFastRedraw)
    {
        Redraw(0);
        return;
    }
    ApplyHMI();
    FGeometry.UpdateHMIFromCalcInfo();
    // The pages aren't drawn again: the visible part is cut from the backup at the view's pixel
    // offset, and the owner adds only the playing indicator. FastRedraw_CreateBackupMemBitmap must
    // have filled the backup for the present score and scale.
    FPaintBox->CopyRectToMemBitmapFromBackupMemBitmap(FastRedraw_ViewToDevice_Point(FGeometry.GetViewLocation_World()));
    {
        TZvk4DestGraphicsGuard Dest(GetMemGraphics());
        Send(spetRequestDrawPlayingIndicator);
    }
    UpdateScreen();
}

void TQXScorePanel::FastRedraw_DrawPlayingIndicator()
{
    if (FbUseFastRedraw)
    {
        FastRedraw_DrawAll();
        return;
    }
    // Puts back the picture saved during the last Draw, which removes the indicator from its old
    // place before it is drawn at the new one.
    FPaintBox->CopyBackupMemBitmapForPlayIndicatorToMemBitmap();
    {
        TZvk4DestGraphicsGuard Dest(GetMemGraphics());
        Send(spetRequestDrawPlayingIndicator);
    }
    UpdateScreen();
}
