#pragma once

#include "foundation/TZvk4ViewScaleLevel.h"
#include "foundation/TrecApplicationOptions_Play.h"
#include "foundation/TrecZvk4CaretPos_PtAndSize.h"
#include "foundation/TrecZvk4PagePos.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TrecZvk4GraphicsTransformInfo.h"
#include "platform/GPTypes.h"

#include <QSize>
#include <Qt>

#include <functional>
#include <vector>

class IGPGraphics;

// Scroll-bar events, in the platform's order.
enum TScrollCode : int
{
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

enum TScrollBarKind : int
{
    sbHorizontal,
    sbVertical
};

// The state of one scroll bar of the panel; the control shows it.
struct TrecZvk4ScrollBarState
{
    bool bVisible = false;
    int Min = 0;
    int Max = 15000;
    int PageSize = 0;
    int Position = 0;
    int SmallChange = 150;
    int LargeChange = 750;
};

// Where the control places its paint box and scroll bars, in panel client pixels.
struct TrecZvk4ScorePanelHMIBounds
{
    TGPRect PaintBox;
    TGPRect HorzScrollBar;
    TGPRect VertScrollBar;
};

// The page grid, scroll bars and paint box worked out for the current panel size and zoom.
struct TrecCalcInfo_ScrollBarAndPaintBox
{
    int PageCount = 0;
    QSize ViewSize_Pixel{0, 0};
    int HorzScrollBarHeight_Pixel = 0;
    TGPSizeF MinTotalSize_World;
    float HorzScrollBarHeight_World = 0.0f;
    TGPSizeF ViewSize_World;
    bool bScrollBarVisible_Horz = false;
    bool bScrollBarVisible_Vert = false;
    QSize PaintBoxSize_Pixel{0, 0};
    TGPSizeF PaintBoxSize_World;
    TGPPointF ViewLocation_World;
    int ScrollBarPageSize_Horz = 0;
    int ScrollBarPageSize_Vert = 0;
    int ScrollBarPosition_Horz = 0;
    int ScrollBarPosition_Vert = 0;
    int PageColumnCount = 0;
    std::vector<TGPRectF> PageRectArray;
};

// The geometry of the score panel without the control: page, view, device and screen
// coordinates, the page grid, the scroll bars, the view transform with its zoom, the
// visibility tests and the scrolling computations. View units are millimetres; device units
// are the pixels of the memory graphics (the DPI and every pixel size given here share them).
// Paper size, page gaps, column count and the one-column mode are read from the current
// document options, shared state and program options.
class TZvk4ScorePanelGeometry
{
public:
    static constexpr float cMinScale = 0.0625f;
    static constexpr float cMaxScale = 16.0f;

    TZvk4ScorePanelGeometry();

    // The memory graphics of the paint box; null means no paint box (nothing is computed).
    // When set, every transform change is applied to its world transform and its DPI is used.
    void SetMemGraphics(IGPGraphics* AGraphics);
    IGPGraphics* GetMemGraphics() const { return FMemGraphics; }
    bool HasPaintBox() const { return FMemGraphics != nullptr; }
    float GetDpiX() const;
    float GetDpiY() const;

    // Inputs from the control.
    void SetViewSize_Pixel(const QSize& ASize) { FViewSize_Pixel = ASize; }
    QSize GetViewSize_Pixel() const { return FViewSize_Pixel; }
    void SetHorzScrollBarHeight_Pixel(int AHeight) { FHorzScrollBarHeight_Pixel = AHeight > 0 ? AHeight : 0; }
    // Negative counts are ignored.
    void SetPageCount(int APageCount);
    int GetPageCount() const { return CalcInfo.PageCount; }

    // Hooks to the control; each may be left unset.
    std::function<void(const TrecZvk4GraphicsTransformInfo&)> OnTransformChanged;
    std::function<void()> OnRequestRedraw;  // recompute the view, draw and show
    std::function<void()> OnRequestDraw;    // draw and show
    // While the score plays: the backup bitmaps and the indicator, or the indicator alone.
    std::function<void()> OnFastRedrawAll;
    std::function<void()> OnFastRedrawPlayingIndicator;
    std::function<TGPPoint(const TGPPoint&)> OnClientToScreen;  // identity when unset
    std::function<TGPPoint(const TGPPoint&)> OnScreenToClient;  // identity when unset
    std::function<TGPPoint()> OnQueryCursorPos;                 // the pointer's screen place; QCursor when unset
    std::function<Qt::KeyboardModifiers()> OnQueryKeyboardModifiers;  // the application's when unset
    std::function<bool()> OnQueryShowCaret;                           // whether the control shows its caret; false when unset

    TrecCalcInfo_ScrollBarAndPaintBox CalcInfo;

    // Device, view and page conversions.
    TGPPointF DevicePosToViewPos(const TGPPoint& Pt) const;
    TGPPointF DevicePosFToViewPos(const TGPPointF& Pt) const;
    TGPPoint ViewPosToDevicePos(const TGPPointF& Pt) const;
    TGPPointF ViewPosToDevicePosF(const TGPPointF& Pt) const;
    TGPRectF DeviceRectToViewRect(const TRect& R) const;
    TRect ViewRectToDeviceRect(const TGPRectF& R) const;
    TGPRectF ViewRectToDeviceRectF(const TGPRectF& R) const;
    TrecZvk4PagePos ViewPosToPagePos(const TGPPointF& Pt) const;
    TGPPointF PagePosToViewPos(const TrecZvk4PagePos& APagePos) const;
    TGPPointF PagePosToViewPos(int APageIndex, const TGPPointF& Pt) const;
    float PagePosXToViewPosX(int APageIndex, float X) const;
    float PagePosYToViewPosY(int APageIndex, float Y) const;
    TrecZvk4PagePos DevicePosToPagePos(const TGPPoint& Pt) const;
    TGPPoint PagePosToDevicePos(const TrecZvk4PagePos& APagePos) const;
    TGPPoint PagePosToScreenPos(const TrecZvk4PagePos& APagePos) const;
    TGPPoint PagePosToScreenPos(int APageIndex, const TGPPointF& Pt) const;
    TRect DeviceRectToScreenRect(const TRect& R) const;
    TGPPoint ScreenPosToDevicePos(const TGPPoint& Pt) const;
    // The mouse pointer in screen coordinates.
    TGPPoint GetCursorPos_Screen() const;
    TRect ViewRectToScreenRect(const TGPRectF& R) const;
    TGPRectF PageRectToViewRect(const TrecZvk4RectAtPage& R) const;
    TRect PageRectToDeviceRect(const TrecZvk4RectAtPage& R) const;
    TGPRectF GetViewRectFromTwoPagePos(const TrecZvk4PagePos& ALT, const TrecZvk4PagePos& ARB) const;
    TGPPointF GetViewOffsetFromTwoDevicePts(const TGPPoint& P1, const TGPPoint& P2) const;
    TGPPointF GetViewOffsetFromTwoDevicePts(const TGPPointF& P1, const TGPPointF& P2) const;
    TGPPoint GetDeviceOffsetFromTwoViewPts(const TGPPointF& P1, const TGPPointF& P2) const;
    float GetViewDistanceFromDeviceDistance(float D) const;

    // Areas in view units.
    TGPPointF GetViewLocation_World() const { return FTransform.Location; }
    TGPSizeF GetViewSize_World() const;
    TGPRectF GetWorldRect_Panel() const;
    TGPRectF GetWorldRect_PaintBox() const;
    TGPRectF GetViewPortRect() const { return GetWorldRect_PaintBox(); }
    // An axis of an empty viewport gives factor 0.
    TGPPointF GetViewPortPosFactorFromViewPos(const TGPPointF& Pt) const;
    TGPPointF GetViewPosFromPortPosFactor(const TGPPointF& Factor) const;
    TGPRectF GetPageRect(int APageIndex) const;
    TGPSizeF GetPageSize_Device(bool bAssumeViewScaleIsOne) const;
    TGPRectF GetScrollPageRect_Page() const;
    // Empty for a page that is not shown.
    TGPRectF GetScrollPageRect_View(int APageIndex) const;
    TGPRectF GetScrollPageRect_AllPage_View() const;
    int GetPageColumnCount_fromCalcInfo() const { return CalcInfo.PageColumnCount; }
    bool ScrollBarIsVisible_Horz() const { return FScrollBars[sbHorizontal].bVisible; }
    bool ScrollBarIsVisible_Vert() const { return FScrollBars[sbVertical].bVisible; }
    TGPSizeF GetTotalSize() const { return CalcInfo.MinTotalSize_World; }
    void SetTotalSize(const TGPSizeF& ASize) { CalcInfo.MinTotalSize_World = ASize; }
    const TrecZvk4ScrollBarState& GetScrollBar(TScrollBarKind AKind) const { return FScrollBars[AKind]; }
    TrecZvk4ScrollBarState& ScrollBar(TScrollBarKind AKind) { return FScrollBars[AKind]; }
    const TrecZvk4ScorePanelHMIBounds& GetHMIBounds() const { return FHMIBounds; }

    // Transform and zoom. A transform whose scale is not finite and above 0 is refused (false).
    TrecZvk4GraphicsTransformInfo GetTransformInfo() const { return FTransform; }
    bool SetTransformInfo(const TrecZvk4GraphicsTransformInfo& Value);
    void SetTransformInfo_Location(const TGPPointF& NewLocation);
    void SetTransformInfo_Location_X(float NewLocation_X);
    void SetTransformInfo_Location_Y(float NewLocation_Y);
    bool SetTransformInfo_Scale(float NewScale);
    // Both ignore a page that is not shown (false).
    bool SetTransformInfo_Location_CenterPt(const TrecZvk4PagePos& CenterPt);
    bool SetTransformInfo_Location_AnyPt(const TrecZvk4PagePos& APagePos, float DevicePosX, float DevicePosY);
    bool SetTransformInfo_ZoomAtCenterPt(const TGPPointF& ACenterPt, float NewScale);
    // One zoom step (1.1, or 1.01 when fine) around a view point, within the scale limits.
    void SetTransformInfo_ZoomAtCenterPt2(const TGPPointF& ACenterPt, bool bOut, bool bFine);
    // Multiplies the scale around the view centre of the panel, then asks for a redraw.
    void SetTransformInfo_ZoomAtCenterPt3(float ZoomFactor);
    void SetViewLocation(const TGPPointF& Value) { SetTransformInfo_Location(Value); }
    bool SetViewScale(float NewScale);
    void SetViewScaleLevel(TZvk4ViewScaleLevel Value);
    float GetViewScale() const { return FTransform.Scale; }
    static float GetViewScaleFromScaleLevel(TZvk4ViewScaleLevel AScaleLevel);
    static float ClampScale(float AScale);
    // Line step of both bars from the digit height, the grid height and the held modifiers.
    void UpdateScrollBarSmallChange();

    // Visibility.
    bool IsVisibile_Point_FromViewPos(const TGPPointF& Pt_ViewPos) const;
    bool IsVisibile_Rect_FromViewPos(const TGPRectF& Rect_ViewPos) const;
    bool PagePosIsVisible(const TrecZvk4PagePos& APagePos) const;
    bool PageIsInvisible(int APageIndex) const;
    bool RectIsInvisible(const TGPRectF& AViewRect) const;
    bool RectIsInvisible2(int APageIndex, const TGPRectF& ARectWithinPage, const TGPRectF& AViewPort) const;
    static void RectIsVisible2(const TGPRectF& ARect, const TGPRectF& AViewPort, bool& IsVisibleLeft,
                               bool& IsVisibleRight, bool& IsVisibleTop, bool& IsVisibleBottom);

    // Scrolling.
    bool ScrollToVisible_Point_FromViewPos_WithCondition(bool bWithCondition, const TGPPointF& OldViewPos,
                                                         const TGPPointF& NewViewPortPosFactor);
    bool ScrollToVisible_Rect_FromViewPos_WithCondition(bool bWithCondition, const TGPRectF& Rect_ViewPos,
                                                        const TGPPointF& NewViewPortPosFactor_ForRectLT);
    bool ScrollToVisible_Rect_FromPagePos_WithCondition(bool bWithCondition, const TrecZvk4PagePos& RectLT_PagePos,
                                                        const TrecZvk4PagePos& RectRB_PagePos,
                                                        const TGPPointF& NewViewPortPosFactor_ForRectLT);
    // False (nothing moves) for a page that is not shown.
    bool ScrollToPageVisible_2(int APageIndex);
    // The location that brings the caret within 5 mm of the viewport edges; false when the
    // caret is already there or its page is not shown. The caller applies the location.
    bool _ScrollToCaretVisible_Calc(const TrecZvk4CaretPos_PtAndSize& NewCaretPos_PtAndSize,
                                    TGPPointF& NewViewLocation) const;
    // The location that brings the playing indicator's rectangle into view.
    static bool _ScrollToVisible(const TGPPointF& CurrViewLocation, const TGPRectF& ARectNeedVisible,
                                 const TGPRectF& AViewPort, const TGPRectF& TotalLineRectOfPage,
                                 const TrecApplicationOptions_PlayIndicator& APlayIndicatorOptions,
                                 TGPPointF& NewViewLocation);
    // The scroll bars' event; false when the code is not handled or there is no paint box.
    bool ScrollBarScroll(TScrollBarKind AKind, TScrollCode ScrollCode, int& ScrollPos);

    // Layout of the view.
    bool GetCalcInfo();
    void UpdateHMIFromCalcInfo();
    bool GetCalcInfoAndUpdateHMI();
    TGPSizeF GetMinTotalSize(int APageCount, int& ColumnCount) const;
    static int GetRealColumnCount(float ViewWidth, int APageCount);
    void GetScrollBarVisibleFromViewSizeAndRealSize(const TGPSizeF& ViewSize, const TGPSizeF& TotalSize,
                                                    bool& bScrollBarVisible_Horz, bool& bScrollBarVisible_Vert) const;
    TGPPointF GetViewLocationFromScrollBar() const;
    static int ScrollBar_GetMaxPosFromPageSize(int Max, int PageSize) { return Max - PageSize + 1; }

private:
    float PixelsPerMM_X() const;
    float PixelsPerMM_Y() const;
    TGPSizeF PaperSize() const;
    Qt::KeyboardModifiers QueryModifiers() const;
    TGPPoint ClientToScreen(const TGPPoint& Pt) const;

    IGPGraphics* FMemGraphics = nullptr;
    TrecZvk4GraphicsTransformInfo FTransform;
    QSize FViewSize_Pixel{0, 0};
    int FHorzScrollBarHeight_Pixel = 0;
    TrecZvk4ScrollBarState FScrollBars[2];
    TrecZvk4ScorePanelHMIBounds FHMIBounds;
};
