/*
 * Converts points and rectangles between screen, device pixels, the zoomable view in millimetres
 * and single pages, and works out scrolling, zoom and page placement. FTransform holds the scale
 * and the view position of the top left corner, and changes to it pass through SetTransformInfo,
 * which keeps the graphics, CalcInfo and listeners in step. GetCalcInfo derives the scroll bars,
 * the paint box and the page rectangles from the view size and page count. The page conversions
 * read those rectangles, so it has to run after the page count, paper or view size changes.
 * UpdateHMIFromCalcInfo then copies the results to the bars and their bounds.
 */
#include "layout/TZvk4ScorePanelGeometry.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "platform/IGPGraphics.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Turns dots per inch into pixels per millimetre.
constexpr float cMMPerInch = 25.4f;

// Rounds to the nearest integer, with halves going to the even neighbour in the default rounding
// mode, so 2.5 gives 2. Infinite and NaN values give 0.
int RoundToInt(float V)
{
    if (!std::isfinite(V))
        return 0;
    const float r = std::nearbyint(V);
    // 2147483520 is the largest float below 2^31. Capping from there on keeps the cast in range,
    // since converting a float that does not fit an int is undefined.
    if (r >= 2147483520.0f)
        return 2147483647;
    if (r <= -2147483520.0f)
        return -2147483647;
    return int(r);
}

// Overlap with a positive area, as GDI+ tests it.
bool RectsIntersect(const TGPRectF& A, const TGPRectF& B)
{
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return A.GetLeft() < B.GetRight() && A.GetTop() < B.GetBottom() && A.GetRight() > B.GetLeft()
           && A.GetBottom() > B.GetTop();
}

// The corners are taken as given: if they are swapped, the width or height comes out negative.
TGPRectF RectFromCorners(const TGPPointF& LT, const TGPPointF& RB)
{
    return TGPRectF(LT.X, LT.Y, RB.X - LT.X, RB.Y - LT.Y);
}

} // namespace

TZvk4ScorePanelGeometry::TZvk4ScorePanelGeometry() = default;

void TZvk4ScorePanelGeometry::SetMemGraphics(IGPGraphics* AGraphics)
{
    // Only the pointer is stored. A new graphics gets the current transform at once, which also
    // runs OnTransformChanged although scale and location are the same.
    FMemGraphics = AGraphics;
    if (FMemGraphics)
        SetTransformInfo(FTransform);
}

float TZvk4ScorePanelGeometry::GetDpiX() const
{
    // Falls back to 96 dpi without a graphics or when it reports no positive resolution, so the
    // conversions never divide by a zero resolution.
    return FMemGraphics && FMemGraphics->GetDpiX() > 0.0f ? FMemGraphics->GetDpiX() : 96.0f;
}

float TZvk4ScorePanelGeometry::GetDpiY() const
{
    return FMemGraphics && FMemGraphics->GetDpiY() > 0.0f ? FMemGraphics->GetDpiY() : 96.0f;
}

void TZvk4ScorePanelGeometry::SetPageCount(int APageCount)
{
    // A negative count is ignored. The page rectangles are not touched here and keep their old
    // number until GetCalcInfo runs.
    if (APageCount >= 0)
        CalcInfo.PageCount = APageCount;
}

float TZvk4ScorePanelGeometry::PixelsPerMM_X() const
{
    // The zoom is already included: at 96 dpi, scale 1 gives 96 / 25.4, about 3.78 pixels per
    // millimetre, and scale 2 about 7.56.
    return FTransform.Scale * GetDpiX() / cMMPerInch;
}

float TZvk4ScorePanelGeometry::PixelsPerMM_Y() const
{
    return FTransform.Scale * GetDpiY() / cMMPerInch;
}

TGPSizeF TZvk4ScorePanelGeometry::PaperSize() const
{
    const auto& Paper = DocOptions_Current().Param_Paper;
    return TGPSizeF(Paper.Width, Paper.Height);
}

Qt::KeyboardModifiers TZvk4ScorePanelGeometry::QueryModifiers() const
{
    // A callback, if set, replaces the query to Qt. The cursor position below is obtained in the
    // same way.
    if (OnQueryKeyboardModifiers)
        return OnQueryKeyboardModifiers();
    return QGuiApplication::queryKeyboardModifiers();
}

TGPPoint TZvk4ScorePanelGeometry::ClientToScreen(const TGPPoint& Pt) const
{
    // Without a callback, client and screen coordinates are treated as the same.
    return OnClientToScreen ? OnClientToScreen(Pt) : Pt;
}

// ---- conversions ----

TGPPointF TZvk4ScorePanelGeometry::DevicePosToViewPos(const TGPPoint& Pt) const
{
    return DevicePosFToViewPos(TGPPointF(float(Pt.X), float(Pt.Y)));
}

TGPPointF TZvk4ScorePanelGeometry::DevicePosFToViewPos(const TGPPointF& Pt) const
{
    // Scale first, then shift. At 96 dpi, scale 1 and a location of 10, pixel 378 lies about 100
    // mm into the view and so at about 110.
    return TGPPointF(Pt.X / PixelsPerMM_X() + FTransform.Location.X, Pt.Y / PixelsPerMM_Y() + FTransform.Location.Y);
}

TGPPoint TZvk4ScorePanelGeometry::ViewPosToDevicePos(const TGPPointF& Pt) const
{
    const TGPPointF P = ViewPosToDevicePosF(Pt);
    return TGPPoint(RoundToInt(P.X), RoundToInt(P.Y));
}

TGPPointF TZvk4ScorePanelGeometry::ViewPosToDevicePosF(const TGPPointF& Pt) const
{
    // The exact inverse of DevicePosFToViewPos: the location comes off before scaling, because it
    // is given in view units.
    return TGPPointF((Pt.X - FTransform.Location.X) * PixelsPerMM_X(), (Pt.Y - FTransform.Location.Y) * PixelsPerMM_Y());
}

TGPRectF TZvk4ScorePanelGeometry::DeviceRectToViewRect(const TRect& R) const
{
    // Two corners are enough, as the transform only scales and shifts and does not rotate.
    return RectFromCorners(DevicePosToViewPos(TGPPoint(R.Left, R.Top)), DevicePosToViewPos(TGPPoint(R.Right, R.Bottom)));
}

TRect TZvk4ScorePanelGeometry::ViewRectToDeviceRect(const TGPRectF& R) const
{
    // The corners are rounded, not the size, so two rectangles with a common edge also meet on the
    // same pixel column or row.
    const TGPPoint LT = ViewPosToDevicePos(TGPPointF(R.GetLeft(), R.GetTop()));
    const TGPPoint RB = ViewPosToDevicePos(TGPPointF(R.GetRight(), R.GetBottom()));
    return TRect(LT.X, LT.Y, RB.X, RB.Y);
}

TGPRectF TZvk4ScorePanelGeometry::ViewRectToDeviceRectF(const TGPRectF& R) const
{
    return RectFromCorners(ViewPosToDevicePosF(TGPPointF(R.GetLeft(), R.GetTop())),
                           ViewPosToDevicePosF(TGPPointF(R.GetRight(), R.GetBottom())));
}

TrecZvk4PagePos TZvk4ScorePanelGeometry::ViewPosToPagePos(const TGPPointF& Pt) const
{
    // Reads the rectangles left by the last GetCalcInfo.
    return PagePos_FromPoint(std::span<const TGPRectF>(CalcInfo.PageRectArray), Pt);
}

TGPPointF TZvk4ScorePanelGeometry::PagePosToViewPos(const TrecZvk4PagePos& APagePos) const
{
    return PagePos_ToPoint(std::span<const TGPRectF>(CalcInfo.PageRectArray), APagePos);
}

TGPPointF TZvk4ScorePanelGeometry::PagePosToViewPos(int APageIndex, const TGPPointF& Pt) const
{
    return PagePosToViewPos(TrecZvk4PagePos::Create(APageIndex, Pt));
}

float TZvk4ScorePanelGeometry::PagePosXToViewPosX(int APageIndex, float X) const
{
    return PagePosToViewPos(APageIndex, TGPPointF(X, 0.0f)).X;
}

float TZvk4ScorePanelGeometry::PagePosYToViewPosY(int APageIndex, float Y) const
{
    return PagePosToViewPos(APageIndex, TGPPointF(0.0f, Y)).Y;
}

TrecZvk4PagePos TZvk4ScorePanelGeometry::DevicePosToPagePos(const TGPPoint& Pt) const
{
    return ViewPosToPagePos(DevicePosToViewPos(Pt));
}

TGPPoint TZvk4ScorePanelGeometry::PagePosToDevicePos(const TrecZvk4PagePos& APagePos) const
{
    return ViewPosToDevicePos(PagePosToViewPos(APagePos));
}

TGPPoint TZvk4ScorePanelGeometry::PagePosToScreenPos(const TrecZvk4PagePos& APagePos) const
{
    return ClientToScreen(PagePosToDevicePos(APagePos));
}

TGPPoint TZvk4ScorePanelGeometry::PagePosToScreenPos(int APageIndex, const TGPPointF& Pt) const
{
    return PagePosToScreenPos(TrecZvk4PagePos::Create(APageIndex, Pt));
}

TRect TZvk4ScorePanelGeometry::DeviceRectToScreenRect(const TRect& R) const
{
    const TGPPoint LT = ClientToScreen(TGPPoint(R.Left, R.Top));
    const TGPPoint RB = ClientToScreen(TGPPoint(R.Right, R.Bottom));
    return TRect(LT.X, LT.Y, RB.X, RB.Y);
}

TGPPoint TZvk4ScorePanelGeometry::ScreenPosToDevicePos(const TGPPoint& Pt) const
{
    return OnScreenToClient ? OnScreenToClient(Pt) : Pt;
}

TGPPoint TZvk4ScorePanelGeometry::GetCursorPos_Screen() const
{
    if (OnQueryCursorPos)
        return OnQueryCursorPos();
    const QPoint P = QCursor::pos();
    return TGPPoint(P.x(), P.y());
}

TRect TZvk4ScorePanelGeometry::ViewRectToScreenRect(const TGPRectF& R) const
{
    return DeviceRectToScreenRect(ViewRectToDeviceRect(R));
}

TGPRectF TZvk4ScorePanelGeometry::PageRectToViewRect(const TrecZvk4RectAtPage& R) const
{
    // Both corners go through the same page index, so the rectangle keeps its size and is only
    // moved to its page.
    return RectFromCorners(PagePosToViewPos(R.PageIndex, TGPPointF(R.Rect.GetLeft(), R.Rect.GetTop())),
                           PagePosToViewPos(R.PageIndex, TGPPointF(R.Rect.GetRight(), R.Rect.GetBottom())));
}

TRect TZvk4ScorePanelGeometry::PageRectToDeviceRect(const TrecZvk4RectAtPage& R) const
{
    return ViewRectToDeviceRect(PageRectToViewRect(R));
}

TGPRectF TZvk4ScorePanelGeometry::GetViewRectFromTwoPagePos(const TrecZvk4PagePos& ALT, const TrecZvk4PagePos& ARB) const
{
    return RectFromCorners(PagePosToViewPos(ALT), PagePosToViewPos(ARB));
}

TGPPointF TZvk4ScorePanelGeometry::GetViewOffsetFromTwoDevicePts(const TGPPoint& P1, const TGPPoint& P2) const
{
    return GetViewOffsetFromTwoDevicePts(TGPPointF(float(P1.X), float(P1.Y)), TGPPointF(float(P2.X), float(P2.Y)));
}

TGPPointF TZvk4ScorePanelGeometry::GetViewOffsetFromTwoDevicePts(const TGPPointF& P1, const TGPPointF& P2) const
{
    const TGPPointF V1 = DevicePosFToViewPos(P1);
    const TGPPointF V2 = DevicePosFToViewPos(P2);
    // The location cancels out in the difference, so the result depends only on scale and
    // resolution.
    return TGPPointF(V2.X - V1.X, V2.Y - V1.Y);
}

TGPPoint TZvk4ScorePanelGeometry::GetDeviceOffsetFromTwoViewPts(const TGPPointF& P1, const TGPPointF& P2) const
{
    // Each point is rounded before subtracting, so the offset matches the pixels they are drawn
    // at. Points at 0.4 and 1.6 pixels give 0 and 2, an offset of 2, though the distance of 1.2
    // would round to 1.
    const TGPPoint D1 = ViewPosToDevicePos(P1);
    const TGPPoint D2 = ViewPosToDevicePos(P2);
    return TGPPoint(D2.X - D1.X, D2.Y - D1.Y);
}

float TZvk4ScorePanelGeometry::GetViewDistanceFromDeviceDistance(float D) const
{
    // Measured along X, so the horizontal resolution applies even to a distance used vertically.
    return GetViewOffsetFromTwoDevicePts(TGPPointF(0.0f, 0.0f), TGPPointF(D, 0.0f)).X;
}

// ---- areas ----

TGPSizeF TZvk4ScorePanelGeometry::GetViewSize_World() const
{
    // The size of the whole view, scroll bars included, unlike GetWorldRect_PaintBox, which uses
    // the bounds set by the last UpdateHMIFromCalcInfo.
    return TGPSizeF(float(FViewSize_Pixel.width()) / PixelsPerMM_X(), float(FViewSize_Pixel.height()) / PixelsPerMM_Y());
}

TGPRectF TZvk4ScorePanelGeometry::GetWorldRect_Panel() const
{
    const TGPSizeF S = GetViewSize_World();
    return TGPRectF(FTransform.Location.X, FTransform.Location.Y, S.Width, S.Height);
}

TGPRectF TZvk4ScorePanelGeometry::GetWorldRect_PaintBox() const
{
    return TGPRectF(FTransform.Location.X, FTransform.Location.Y, float(FHMIBounds.PaintBox.Width) / PixelsPerMM_X(),
                    float(FHMIBounds.PaintBox.Height) / PixelsPerMM_Y());
}

TGPPointF TZvk4ScorePanelGeometry::GetViewPortPosFactorFromViewPos(const TGPPointF& Pt) const
{
    const TGPRectF Port = GetViewPortRect();
    // 0 is the left or top edge of the port and 1 the right or bottom. With a port at 100 and a
    // width of 200, position 150 gives 0.25. A port without extent gives 0 instead of a division
    // by zero.
    return TGPPointF(Port.Width > 0.0f ? (Pt.X - Port.X) / Port.Width : 0.0f,
                     Port.Height > 0.0f ? (Pt.Y - Port.Y) / Port.Height : 0.0f);
}

TGPPointF TZvk4ScorePanelGeometry::GetViewPosFromPortPosFactor(const TGPPointF& Factor) const
{
    const TGPRectF Port = GetViewPortRect();
    // The way back: 0.25 of 200 plus 100 gives 150 again.
    return TGPPointF(Factor.X * Port.Width + Port.X, Factor.Y * Port.Height + Port.Y);
}

TGPRectF TZvk4ScorePanelGeometry::GetPageRect(int APageIndex) const
{
    // The array size is checked besides the count, because SetPageCount can change the count
    // alone. The empty rectangle returned here is what the callers test to recognise a page that
    // does not exist.
    if (CalcInfo.PageCount <= 0 || APageIndex < 0 || APageIndex >= int(CalcInfo.PageRectArray.size()))
        return TGPRectF();
    return CalcInfo.PageRectArray[std::size_t(APageIndex)];
}

TGPSizeF TZvk4ScorePanelGeometry::GetPageSize_Device(bool bAssumeViewScaleIsOne) const
{
    const TGPSizeF Paper = PaperSize();
    TGPSizeF R(Paper.Width * PixelsPerMM_X(), Paper.Height * PixelsPerMM_Y());
    if (bAssumeViewScaleIsOne)
    {
        // PixelsPerMM_X and PixelsPerMM_Y contain the scale, so it is divided out again for the
        // size at 100%.
        R.Width /= FTransform.Scale;
        R.Height /= FTransform.Scale;
    }
    return R;
}

TGPRectF TZvk4ScorePanelGeometry::GetScrollPageRect_Page() const
{
    return DocOptions_Current().Param_Paper.GetCenterRect();
}

TGPRectF TZvk4ScorePanelGeometry::GetScrollPageRect_View(int APageIndex) const
{
    const TGPRectF Page = GetPageRect(APageIndex);
    if (Page.IsEmptyArea())
        return TGPRectF();
    const TGPRectF R = GetScrollPageRect_Page();
    // The centre rectangle is relative to the paper, so the page's origin is added to bring it
    // into the view.
    return TGPRectF(Page.X + R.X, Page.Y + R.Y, R.Width, R.Height);
}

TGPRectF TZvk4ScorePanelGeometry::GetScrollPageRect_AllPage_View() const
{
    TGPRectF U;
    bool bHave = false;
    for (int i = 0; i < CalcInfo.PageCount; ++i)
    {
        const TGPRectF R = GetScrollPageRect_View(i);
        if (R.IsEmptyArea())
            continue;
        // The first real rectangle is taken over as it is. Uniting it with the initial empty one
        // would stretch the result to the origin.
        if (!bHave)
        {
            U = R;
            bHave = true;
            continue;
        }
        const float L = std::min(U.GetLeft(), R.GetLeft());
        const float T = std::min(U.GetTop(), R.GetTop());
        const float Rt = std::max(U.GetRight(), R.GetRight());
        const float B = std::max(U.GetBottom(), R.GetBottom());
        U = TGPRectF(L, T, Rt - L, B - T);
    }
    return U;
}

// ---- transform and zoom ----

bool TZvk4ScorePanelGeometry::SetTransformInfo(const TrecZvk4GraphicsTransformInfo& Value)
{
    // A rejected value leaves the old transform, the graphics and the scroll step as they were,
    // and no callback runs.
    if (!Value.IsValid())
        return false;
    FTransform = Value;
    if (FMemGraphics)
    {
        // Scaling and translating add to the matrix already there, so it is reset first. The
        // result must agree with ViewPosToDevicePosF, or the drawing and the mouse positions would
        // drift apart.
        FMemGraphics->ResetTransform();
        FMemGraphics->ScaleTransform(Value.Scale, Value.Scale);
        FMemGraphics->TranslateTransform(-Value.Location.X, -Value.Location.Y);
    }
    CalcInfo.ViewLocation_World = Value.Location;
    // Must follow the assignment to FTransform, because the step may depend on the scale.
    UpdateScrollBarSmallChange();
    if (OnTransformChanged)
        OnTransformChanged(Value);
    return true;
}

void TZvk4ScorePanelGeometry::SetTransformInfo_Location(const TGPPointF& NewLocation)
{
    TrecZvk4GraphicsTransformInfo T = FTransform;
    T.Location = NewLocation;
    SetTransformInfo(T);
}

void TZvk4ScorePanelGeometry::SetTransformInfo_Location_X(float NewLocation_X)
{
    SetTransformInfo_Location(TGPPointF(NewLocation_X, FTransform.Location.Y));
}

void TZvk4ScorePanelGeometry::SetTransformInfo_Location_Y(float NewLocation_Y)
{
    SetTransformInfo_Location(TGPPointF(FTransform.Location.X, NewLocation_Y));
}

bool TZvk4ScorePanelGeometry::SetTransformInfo_Scale(float NewScale)
{
    // The location is kept, so the point at the top left corner of the view stays put while the
    // rest moves away from it or towards it. The ZoomAtCenter methods fix another point instead.
    TrecZvk4GraphicsTransformInfo T = FTransform;
    T.Scale = NewScale;
    return SetTransformInfo(T);
}

bool TZvk4ScorePanelGeometry::SetTransformInfo_Location_CenterPt(const TrecZvk4PagePos& CenterPt)
{
    if (GetPageRect(CenterPt.PageIndex).IsEmptyArea())
        return false;
    const TGPPointF P = PagePosToViewPos(CenterPt);
    const TGPSizeF S = GetViewSize_World();
    // Half a view is taken off: a point at 300 in a view 200 wide gives a location of 200 and ends
    // up in the middle.
    SetTransformInfo_Location(TGPPointF(P.X - S.Width / 2.0f, P.Y - S.Height / 2.0f));
    return true;
}

bool TZvk4ScorePanelGeometry::SetTransformInfo_Location_AnyPt(const TrecZvk4PagePos& APagePos, float DevicePosX,
                                                             float DevicePosY)
{
    if (GetPageRect(APagePos.PageIndex).IsEmptyArea())
        return false;
    const TGPPointF P = PagePosToViewPos(APagePos);
    const TGPSizeF S = GetViewSize_World();
    // Despite their names, DevicePosX and DevicePosY are fractions of the view size, not pixels. 0
    // puts the point at the left or top edge, and 0.5 gives the same result as the centring method
    // above.
    SetTransformInfo_Location(TGPPointF(P.X - S.Width * DevicePosX, P.Y - S.Height * DevicePosY));
    return true;
}

bool TZvk4ScorePanelGeometry::SetTransformInfo_ZoomAtCenterPt(const TGPPointF& ACenterPt, float NewScale)
{
    TrecZvk4GraphicsTransformInfo T = FTransform;
    // ZoomAtCenter works on a copy, so a failure leaves the current transform unchanged.
    if (!T.ZoomAtCenter(ACenterPt, NewScale))
        return false;
    return SetTransformInfo(T);
}

float TZvk4ScorePanelGeometry::ClampScale(float AScale)
{
    // The stepwise and factor zooms go through this limit, while SetViewScale passes its scale on
    // without it.
    return std::clamp(AScale, cMinScale, cMaxScale);
}

void TZvk4ScorePanelGeometry::SetTransformInfo_ZoomAtCenterPt2(const TGPPointF& ACenterPt, bool bOut, bool bFine)
{
    const float Factor = bFine ? 1.01f : 1.1f;
    // Zooming out divides by the same factor, so one step in and one step out lead back from 1.0
    // through 1.1 to 1.0 unless a limit was hit.
    const float NewScale = bOut ? FTransform.Scale / Factor : FTransform.Scale * Factor;
    SetTransformInfo_ZoomAtCenterPt(ACenterPt, ClampScale(NewScale));
}

void TZvk4ScorePanelGeometry::SetTransformInfo_ZoomAtCenterPt3(float ZoomFactor)
{
    const float NewScale = FTransform.Scale * ZoomFactor;
    // Checked before clamping, because std::clamp would let NaN through and would turn a negative
    // scale into the minimum.
    if (!std::isfinite(NewScale) || NewScale <= 0.0f)
        return;
    // The middle of the view is found under the old scale, so it has to be computed before the
    // zoom changes FTransform.
    const TGPPointF Center = DevicePosFToViewPos(
        TGPPointF(float(FViewSize_Pixel.width()) / 2.0f, float(FViewSize_Pixel.height()) / 2.0f));
    SetTransformInfo_ZoomAtCenterPt(Center, ClampScale(NewScale));
    if (OnRequestRedraw)
        OnRequestRedraw();
}

bool TZvk4ScorePanelGeometry::SetViewScale(float NewScale)
{
    if (!SetTransformInfo_Scale(NewScale))
        return false;
    if (OnRequestRedraw)
        OnRequestRedraw();
    return true;
}

void TZvk4ScorePanelGeometry::SetViewScaleLevel(TZvk4ViewScaleLevel Value)
{
    SetViewScale(GetViewScaleFromScaleLevel(Value));
}

float TZvk4ScorePanelGeometry::GetViewScaleFromScaleLevel(TZvk4ViewScaleLevel AScaleLevel)
{
    return ViewScaleLevel_ToScale(AScaleLevel);
}

void TZvk4ScorePanelGeometry::UpdateScrollBarSmallChange()
{
    const float hd = GetNormalDigitSize().Height;
    const float T = CalcInfo.MinTotalSize_World.Height;
    const float Max = float(FScrollBars[sbHorizontal].Max);
    int Step;
    // One step covers about three digit heights of the total height. With Max 10000, a total of
    // 600 and a digit of 4, the step is 10000 / (600 / 12) = 200. Both bars get the same step,
    // reckoned from the horizontal Max.
    if (hd > 0.0f && T > 0.0f)
        Step = RoundToInt(Max / (T / (3.0f * hd)));
    else
        Step = RoundToInt(Max / 100.0f / FTransform.Scale);
    // Other modifiers are masked off, and the comparison is exact: Shift together with Ctrl leaves
    // the step as it is. Shift alone turns 200 into 1000, Alt alone into 66.
    const Qt::KeyboardModifiers M = QueryModifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (M == Qt::ShiftModifier)
        Step *= 5;
    else if (M == Qt::AltModifier)
        Step /= 3;
    // A step of 0 would leave the line buttons and the wheel without effect.
    Step = std::max(Step, 1);
    FScrollBars[sbHorizontal].SmallChange = Step;
    FScrollBars[sbVertical].SmallChange = Step;
}

// ---- visibility ----

bool TZvk4ScorePanelGeometry::IsVisibile_Point_FromViewPos(const TGPPointF& Pt_ViewPos) const
{
    const TGPRectF Port = GetViewPortRect();
    // Needed because an empty port yields factors of 0, which the test below would take for
    // visible.
    if (Port.IsEmptyArea())
        return false;
    const TGPPointF F = GetViewPortPosFactorFromViewPos(Pt_ViewPos);
    // The tolerance is 1% of the port on each side, so 2 mm for a port 200 mm wide.
    return F.X >= -0.01f && F.X <= 1.01f && F.Y >= -0.01f && F.Y <= 1.01f;
}

bool TZvk4ScorePanelGeometry::IsVisibile_Rect_FromViewPos(const TGPRectF& Rect_ViewPos) const
{
    if (Rect_ViewPos.IsEmptyArea())
        return false;
    // Two opposite corners inside the port put the whole rectangle inside. One clearly larger than
    // the port therefore never counts as visible.
    return IsVisibile_Point_FromViewPos(TGPPointF(Rect_ViewPos.GetLeft(), Rect_ViewPos.GetTop()))
           && IsVisibile_Point_FromViewPos(TGPPointF(Rect_ViewPos.GetRight(), Rect_ViewPos.GetBottom()));
}

bool TZvk4ScorePanelGeometry::PagePosIsVisible(const TrecZvk4PagePos& APagePos) const
{
    if (GetPageRect(APagePos.PageIndex).IsEmptyArea())
        return false;
    const TGPPointF P = PagePosToViewPos(APagePos);
    const TGPRectF Port = GetViewPortRect();
    // A fixed tolerance in view units, independent of the port's size, unlike
    // IsVisibile_Point_FromViewPos.
    const float d = 0.1f;
    return P.X >= Port.GetLeft() - d && P.X <= Port.GetRight() + d && P.Y >= Port.GetTop() - d
           && P.Y <= Port.GetBottom() + d;
}

bool TZvk4ScorePanelGeometry::PageIsInvisible(int APageIndex) const
{
    const TGPRectF R = GetPageRect(APageIndex);
    // A page that does not exist counts as invisible.
    if (R.IsEmptyArea())
        return true;
    return !RectsIntersect(R, GetViewPortRect());
}

bool TZvk4ScorePanelGeometry::RectIsInvisible(const TGPRectF& AViewRect) const
{
    return !RectsIntersect(AViewRect, GetViewPortRect());
}

bool TZvk4ScorePanelGeometry::RectIsInvisible2(int APageIndex, const TGPRectF& ARectWithinPage,
                                              const TGPRectF& AViewPort) const
{
    return !RectsIntersect(PageRectToViewRect(TrecZvk4RectAtPage::Create(APageIndex, ARectWithinPage)), AViewPort);
}

void TZvk4ScorePanelGeometry::RectIsVisible2(const TGPRectF& ARect, const TGPRectF& AViewPort, bool& IsVisibleLeft,
                                             bool& IsVisibleRight, bool& IsVisibleTop, bool& IsVisibleBottom)
{
    IsVisibleLeft = IsVisibleRight = IsVisibleTop = IsVisibleBottom = false;
    if (ARect.IsEmptyArea() || AViewPort.IsEmptyArea())
        return;
    const float t = 0.2f;
    // Each edge is judged on its own axis alone, so a rectangle far above the port can still have
    // visible left and right edges. With a port from 0 to 100, a left edge at -0.1 is visible and
    // one at -0.3 is not.
    IsVisibleLeft = AViewPort.GetLeft() < ARect.GetLeft() + t && AViewPort.GetRight() > ARect.GetLeft() - t;
    IsVisibleRight = AViewPort.GetLeft() < ARect.GetRight() + t && AViewPort.GetRight() > ARect.GetRight() - t;
    IsVisibleTop = AViewPort.GetTop() < ARect.GetTop() + t && AViewPort.GetBottom() > ARect.GetTop() - t;
    IsVisibleBottom = AViewPort.GetTop() < ARect.GetBottom() + t && AViewPort.GetBottom() > ARect.GetBottom() - t;
}

// ---- scrolling ----

bool TZvk4ScorePanelGeometry::ScrollToVisible_Point_FromViewPos_WithCondition(bool bWithCondition,
                                                                             const TGPPointF& OldViewPos,
                                                                             const TGPPointF& NewViewPortPosFactor)
{
    // With the condition set, a point already in view is left alone. False means that no scroll
    // was made.
    if (bWithCondition && IsVisibile_Point_FromViewPos(OldViewPos))
        return false;
    const TGPPointF Target = GetViewPosFromPortPosFactor(NewViewPortPosFactor);
    const TGPPointF L = FTransform.Location;
    // Target is the view position now at the wanted place in the port, so the view moves by the
    // difference. With a location of 100, a target of 150 and a point at 400, the new location is
    // 350.
    SetTransformInfo_Location(TGPPointF(L.X + OldViewPos.X - Target.X, L.Y + OldViewPos.Y - Target.Y));
    return true;
}

bool TZvk4ScorePanelGeometry::ScrollToVisible_Rect_FromViewPos_WithCondition(
    bool bWithCondition, const TGPRectF& Rect_ViewPos, const TGPPointF& NewViewPortPosFactor_ForRectLT)
{
    if (bWithCondition && IsVisibile_Rect_FromViewPos(Rect_ViewPos))
        return false;
    // The visibility of the whole rectangle has just been decided, so the condition is switched
    // off here. Otherwise a visible top left corner would stop the scroll although the rest is
    // hidden.
    return ScrollToVisible_Point_FromViewPos_WithCondition(false, TGPPointF(Rect_ViewPos.X, Rect_ViewPos.Y),
                                                           NewViewPortPosFactor_ForRectLT);
}

bool TZvk4ScorePanelGeometry::ScrollToVisible_Rect_FromPagePos_WithCondition(
    bool bWithCondition, const TrecZvk4PagePos& RectLT_PagePos, const TrecZvk4PagePos& RectRB_PagePos,
    const TGPPointF& NewViewPortPosFactor_ForRectLT)
{
    return ScrollToVisible_Rect_FromViewPos_WithCondition(
        bWithCondition, GetViewRectFromTwoPagePos(RectLT_PagePos, RectRB_PagePos), NewViewPortPosFactor_ForRectLT);
}

bool TZvk4ScorePanelGeometry::ScrollToPageVisible_2(int APageIndex)
{
    const TGPRectF R = GetPageRect(APageIndex);
    if (R.IsEmptyArea())
        return false;
    // Brings the page's top left corner to that of the view, even if the page was already visible.
    SetTransformInfo_Location(TGPPointF(R.X, R.Y));
    return true;
}

bool TZvk4ScorePanelGeometry::_ScrollToCaretVisible_Calc(const TrecZvk4CaretPos_PtAndSize& NewCaretPos_PtAndSize,
                                                        TGPPointF& NewViewLocation) const
{
    if (GetPageRect(NewCaretPos_PtAndSize.PtLT.PageIndex).IsEmptyArea())
        return false;
    const TGPPointF LT = PagePosToViewPos(NewCaretPos_PtAndSize.PtLT);
    // The caret is two pixels wide at any zoom, hence the conversion of its width to view units.
    const TGPRectF Caret(LT.X, LT.Y, GetViewDistanceFromDeviceDistance(2.0f), NewCaretPos_PtAndSize.Height);
    const TGPRectF Port = GetViewPortRect();
    const float m = 5.0f;
    const float e = 0.01f;
    float dx = 0.0f;
    // Keeps 5 view units free around the caret and moves no further than needed. In a port from 0
    // to 200, a right edge at 198 gives 198 + 5 - 200 = 3. The left side is tested first and wins
    // if the port is too narrow for both margins.
    if (FloatLess(Caret.GetLeft(), Port.GetLeft() + m, e))
        dx = Caret.GetLeft() - Port.GetLeft() - m;
    else if (FloatGreater(Caret.GetRight() + m, Port.GetRight(), e))
        dx = Caret.GetRight() + m - Port.GetRight();
    float dy = 0.0f;
    if (FloatLess(Caret.GetTop(), Port.GetTop() + m, e))
        dy = Caret.GetTop() - Port.GetTop() - m;
    else if (FloatGreater(Caret.GetBottom() + m, Port.GetBottom(), e))
        dy = Caret.GetBottom() + m - Port.GetBottom();
    if (std::fabs(dx) < e && std::fabs(dy) < e)
        return false;
    // The new location is only reported and the caller has to apply it. It is left unset when the
    // function returns false.
    NewViewLocation = TGPPointF(FTransform.Location.X + dx, FTransform.Location.Y + dy);
    return true;
}

bool TZvk4ScorePanelGeometry::_ScrollToVisible(const TGPPointF& CurrViewLocation, const TGPRectF& ARectNeedVisible,
                                               const TGPRectF& AViewPort, const TGPRectF& TotalLineRectOfPage,
                                               const TrecApplicationOptions_PlayIndicator& APlayIndicatorOptions,
                                               TGPPointF& NewViewLocation)
{
    const bool bKeepCenter = APlayIndicatorOptions.bKeepIndicatorCenterAsPossible;
    const bool bScrollUpSlowly = APlayIndicatorOptions.bScrollUpSlowly;
    bool bStrictX = APlayIndicatorOptions.Others.bStrictCenterX;
    const bool bStrictY = APlayIndicatorOptions.Others.bStrictCenterY;
    const TGPRectF& Port = AViewPort;
    const TGPRectF& Line = TotalLineRectOfPage;

    // Starts as the current location, so the output is usable even if no move is needed.
    NewViewLocation = CurrViewLocation;
    TGPPointF Offset(0.0f, 0.0f);
    TGPRectF Target = Port;

    if (bKeepCenter)
    {
        // With centring, the rectangle has to lie in the middle half of the port, or in a strip of
        // 0.1% when strict. For a port from 0 to 200 that is 50 to 150, or 99.9 to 100.1.
        const float fx = bStrictX ? 0.001f : 0.5f;
        const float fy = bStrictY ? 0.001f : 0.5f;
        Target.X = (0.5f - fx / 2.0f) * Port.Width + Port.X;
        Target.Width = Port.Width * fx;
        Target.Y = (0.5f - fy / 2.0f) * Port.Height + Port.Y;
        Target.Height = Port.Height * fy;
    }

    const TGPPointF CenterOffset(
        (ARectNeedVisible.X + ARectNeedVisible.Width / 2.0f) - (Target.X + Target.Width / 2.0f),
        (ARectNeedVisible.Y + ARectNeedVisible.Height / 2.0f) - (Target.Y + Target.Height / 2.0f));
    bool bL, bR, bT, bB;
    // Tested against the narrowed target, not the port, so centring can start a move for a
    // rectangle that is still in view.
    RectIsVisible2(ARectNeedVisible, Target, bL, bR, bT, bB);

    if (!(bL && bR))
    {
        if (!bKeepCenter)
        {
            Target = Port;
            bStrictX = false;
        }
        Offset.X = bStrictX ? CenterOffset.X : ARectNeedVisible.X - Target.X;
        // Keeps the view within the total line rectangle. With a right edge of 500 and a port 200
        // wide the location may reach 300, so from 250 an offset of 100 is cut to 50. The left
        // limit is applied last and wins when the lines are narrower than the port.
        if (Line.GetRight() - Port.Width < CurrViewLocation.X + Offset.X)
            Offset.X = (Line.GetRight() - Port.Width) - CurrViewLocation.X;
        if (Line.X > CurrViewLocation.X + Offset.X)
            Offset.X = Line.X - CurrViewLocation.X;
    }

    if (!(bT && bB))
    {
        if (bKeepCenter)
            Offset.Y = bStrictY ? CenterOffset.Y : ARectNeedVisible.Y - Target.Y;
        else if (bScrollUpSlowly && ARectNeedVisible.GetBottom() > Port.GetBottom())
            Offset.Y = ARectNeedVisible.GetBottom() - Port.GetBottom();
        else
            Offset.Y = ARectNeedVisible.Y - Port.Y;
        // Only slow scrolling together with the reference flag may run past the total rectangle.
        if (!(bScrollUpSlowly && References_Current().ForPlayIndicator_EnableAllowOverPage_WhenScrollUpSlowly))
        {
            if (Line.GetBottom() - Port.Height < CurrViewLocation.Y + Offset.Y)
                Offset.Y = (Line.GetBottom() - Port.Height) - CurrViewLocation.Y;
            if (Line.Y > CurrViewLocation.Y + Offset.Y)
                Offset.Y = Line.Y - CurrViewLocation.Y;
        }
    }

    bool bLineL, bLineR, bLineT, bLineB;
    RectIsVisible2(Line, Port, bLineL, bLineR, bLineT, bLineB);
    // If the whole extent fits on an axis, that axis does not move, whatever was worked out above.
    if (bLineL && bLineR)
        Offset.X = 0.0f;
    if (bLineT && bLineB)
        Offset.Y = 0.0f;

    // Moves under 0.05 are dropped. After this an offset is exactly 0 or at least 0.05 in size,
    // which makes the exact comparison with 0 below valid.
    if (std::fabs(Offset.X) < 0.05f)
        Offset.X = 0.0f;
    if (std::fabs(Offset.Y) < 0.05f)
        Offset.Y = 0.0f;

    if (Offset.X == 0.0f && Offset.Y == 0.0f)
        return false;
    NewViewLocation = TGPPointF(CurrViewLocation.X + Offset.X, CurrViewLocation.Y + Offset.Y);
    return true;
}

bool TZvk4ScorePanelGeometry::ScrollBarScroll(TScrollBarKind AKind, TScrollCode ScrollCode, int& ScrollPos)
{
    if (!HasPaintBox())
        return false;
    TrecZvk4ScrollBarState& Bar = FScrollBars[AKind];
    switch (ScrollCode)
    {
    // ScrollPos is an output for the line and page codes. For scTrack it is the input, the
    // position dragged to, and is then merely clamped.
    case scLineUp:
        ScrollPos = Bar.Position - Bar.SmallChange;
        break;
    case scLineDown:
        ScrollPos = Bar.Position + Bar.SmallChange;
        break;
    case scPageUp:
        ScrollPos = Bar.Position - Bar.PageSize;
        break;
    case scPageDown:
        ScrollPos = Bar.Position + Bar.PageSize;
        break;
    case scTrack:
        break;
    default:
        return false;
    }
    // The inner max keeps the upper limit from falling below Bar.Min, as std::clamp requires its
    // limits in order.
    ScrollPos = std::clamp(ScrollPos, Bar.Min, std::max(Bar.Min, ScrollBar_GetMaxPosFromPageSize(Bar.Max, Bar.PageSize)));
    Bar.Position = ScrollPos;
    // The position is a share of the total size: 2500 of 10000 on a total width of 800 gives a
    // location of 200.
    const float Ratio = Bar.Max > 0 ? float(ScrollPos) / float(Bar.Max) : 0.0f;
    if (AKind == sbHorizontal)
        SetTransformInfo_Location_X(Ratio * CalcInfo.MinTotalSize_World.Width);
    else
        SetTransformInfo_Location_Y(Ratio * CalcInfo.MinTotalSize_World.Height);
    if (OnRequestDraw)
        OnRequestDraw();
    return true;
}

// ---- layout of the view ----

int TZvk4ScorePanelGeometry::GetRealColumnCount(float ViewWidth, int APageCount)
{
    int Count;
    const int Fixed = References_Current().ColumnCount;
    if (ApplicationOptions_Current().General.MultiPageOneColumn_GetIsOneColumn())
        Count = 1;
    else if (Fixed > 0)
        Count = Fixed;
    else
    {
        const float PaperWidth = DocOptions_Current().Param_Paper.Width;
        // The added 0.1 grants a further column once 90% of its paper width is there. With paper
        // 210 wide, a view of 400 gives 1.90 + 0.1 and so two columns, while 390 gives one.
        Count = PaperWidth > 0.0f ? int(std::floor(ViewWidth / PaperWidth + 0.1f)) : 1;
        Count = std::max(Count, 1);
    }
    // There are never more columns than pages. No pages would give 0 columns, which
    // GetMinTotalSize avoids by returning early, as it divides by the result.
    return std::min(Count, APageCount);
}

TGPSizeF TZvk4ScorePanelGeometry::GetMinTotalSize(int APageCount, int& ColumnCount) const
{
    if (APageCount <= 0)
        return TGPSizeF(0.0f, 0.0f);
    ColumnCount = GetRealColumnCount(GetViewSize_World().Width, APageCount);
    // Division rounded up: five pages in two columns need (5 - 1) / 2 + 1 = 3 rows. The one extra
    // gap in each direction is the border around the grid.
    const int Rows = (APageCount - 1) / ColumnCount + 1;
    const TGPSizeF Paper = PaperSize();
    const auto& Refs = References_Current();
    return TGPSizeF(float(ColumnCount) * Paper.Width + float(ColumnCount + 1) * Refs.PageGapX,
                    float(Rows) * Paper.Height + float(Rows + 1) * Refs.PageGapY);
}

void TZvk4ScorePanelGeometry::GetScrollBarVisibleFromViewSizeAndRealSize(const TGPSizeF& ViewSize,
                                                                        const TGPSizeF& TotalSize,
                                                                        bool& bScrollBarVisible_Horz,
                                                                        bool& bScrollBarVisible_Vert) const
{
    const float h = CalcInfo.HorzScrollBarHeight_World;
    // The bars take room from each other's axis, and h stands for the thickness of either. Here
    // the width fits even beside a vertical bar.
    if (ViewSize.Width >= TotalSize.Width + h)
    {
        bScrollBarVisible_Horz = false;
        bScrollBarVisible_Vert = TotalSize.Height > ViewSize.Height;
    }
    else if (ViewSize.Width >= TotalSize.Width)
    {
        // The width fits only without a vertical bar, so both bars appear or neither. With a view
        // of 205, a total of 200 and h of 6, a vertical bar would leave just 199.
        bScrollBarVisible_Horz = bScrollBarVisible_Vert = TotalSize.Height > ViewSize.Height;
    }
    else
    {
        bScrollBarVisible_Horz = true;
        bScrollBarVisible_Vert = TotalSize.Height > ViewSize.Height - h;
    }
}

TGPPointF TZvk4ScorePanelGeometry::GetViewLocationFromScrollBar() const
{
    const int MaxH = FScrollBars[sbHorizontal].Max;
    const int MaxV = FScrollBars[sbVertical].Max;
    TGPPointF R(0.0f, 0.0f);
    // Reverses the position computed in GetCalcInfo. A hidden bar gives 0, so a view that needs no
    // bar is set back to the start on that axis.
    if (CalcInfo.bScrollBarVisible_Horz && MaxH > 0)
        R.X = float(CalcInfo.ScrollBarPosition_Horz) * CalcInfo.MinTotalSize_World.Width / float(MaxH);
    if (CalcInfo.bScrollBarVisible_Vert && MaxV > 0)
        R.Y = float(CalcInfo.ScrollBarPosition_Vert) * CalcInfo.MinTotalSize_World.Height / float(MaxV);
    return R;
}

bool TZvk4ScorePanelGeometry::GetCalcInfo()
{
    // The steps below build on one another and must keep their order. Step 5 runs
    // SetTransformInfo, so its listeners are called while the page rectangles are still those of
    // the previous run.
    if (!HasPaintBox())
        return false;
    TrecCalcInfo_ScrollBarAndPaintBox& C = CalcInfo;
    const auto& Refs = References_Current();

    // 1. sizes
    C.HorzScrollBarHeight_Pixel = FHorzScrollBarHeight_Pixel;
    C.ViewSize_Pixel = FViewSize_Pixel;
    // Starts from the old column count, because GetMinTotalSize leaves it unchanged when there are
    // no pages.
    int Columns = C.PageColumnCount;
    C.MinTotalSize_World = GetMinTotalSize(C.PageCount, Columns);
    C.PageColumnCount = Columns;
    // Has to be set before step 2, where the bar decision reads it from CalcInfo.
    C.HorzScrollBarHeight_World = GetViewDistanceFromDeviceDistance(float(C.HorzScrollBarHeight_Pixel));
    C.ViewLocation_World = GetViewLocation_World();
    C.ViewSize_World = GetViewSize_World();
    const TGPSizeF Total = C.MinTotalSize_World;

    // 2. bars
    GetScrollBarVisibleFromViewSizeAndRealSize(C.ViewSize_World, Total, C.bScrollBarVisible_Horz,
                                               C.bScrollBarVisible_Vert);

    // 3. paint box
    C.PaintBoxSize_Pixel = C.ViewSize_Pixel;
    // Both bars are equally thick, so the same height serves for the width too. The paint box
    // shrinks to 0 at the least in a tiny view.
    if (C.bScrollBarVisible_Horz)
        C.PaintBoxSize_Pixel.setHeight(std::max(C.ViewSize_Pixel.height() - C.HorzScrollBarHeight_Pixel, 0));
    if (C.bScrollBarVisible_Vert)
        C.PaintBoxSize_Pixel.setWidth(std::max(C.ViewSize_Pixel.width() - C.HorzScrollBarHeight_Pixel, 0));
    C.PaintBoxSize_World = TGPSizeF(float(C.PaintBoxSize_Pixel.width()) / PixelsPerMM_X(),
                                    float(C.PaintBoxSize_Pixel.height()) / PixelsPerMM_Y());

    // 4. page sizes and positions of the bars
    const TrecZvk4ScrollBarState& H = FScrollBars[sbHorizontal];
    const TrecZvk4ScrollBarState& V = FScrollBars[sbVertical];
    C.ScrollBarPageSize_Horz = C.ScrollBarPosition_Horz = 0;
    C.ScrollBarPageSize_Vert = C.ScrollBarPosition_Vert = 0;
    if (C.bScrollBarVisible_Horz && Total.Width > 0.0f)
    {
        // The page size is the visible share of the total: with Max 10000, a paint box of 200 in a
        // total of 800 gives 2500. It is needed first, as it limits how far the position may go.
        C.ScrollBarPageSize_Horz = std::clamp(RoundToInt(float(H.Max) * C.PaintBoxSize_World.Width / Total.Width), H.Min, H.Max);
        C.ScrollBarPosition_Horz = std::clamp(RoundToInt(float(H.Max) * C.ViewLocation_World.X / Total.Width), H.Min,
                                              ScrollBar_GetMaxPosFromPageSize(H.Max, C.ScrollBarPageSize_Horz));
    }
    if (C.bScrollBarVisible_Vert && Total.Height > 0.0f)
    {
        C.ScrollBarPageSize_Vert = std::clamp(RoundToInt(float(V.Max) * C.PaintBoxSize_World.Height / Total.Height), V.Min, V.Max);
        C.ScrollBarPosition_Vert = std::clamp(RoundToInt(float(V.Max) * C.ViewLocation_World.Y / Total.Height), V.Min,
                                              ScrollBar_GetMaxPosFromPageSize(V.Max, C.ScrollBarPageSize_Vert));
    }

    // 5. the location snaps to the bars
    SetTransformInfo_Location(GetViewLocationFromScrollBar());

    // 6. origin of the grid, centred when smaller than the paint box
    const float StartX = Total.Width >= C.PaintBoxSize_World.Width
                             ? Refs.PageGapX
                             : (C.PaintBoxSize_World.Width - Total.Width) / 2.0f + Refs.PageGapX;
    const float StartY = Total.Height >= C.PaintBoxSize_World.Height
                             ? Refs.PageGapY
                             : (C.PaintBoxSize_World.Height - Total.Height) / 2.0f + Refs.PageGapY;

    // 7. page rectangles
    const TGPSizeF Paper = PaperSize();
    // Refilled from scratch, so a smaller page count leaves no rectangles of former pages behind.
    C.PageRectArray.assign(std::size_t(std::max(C.PageCount, 0)), TGPRectF());
    for (int i = 0; i < C.PageCount; ++i)
    {
        // Pages run from left to right, then down. With two columns, page index 3 stands in column
        // 1 of row 1.
        const int Col = i % C.PageColumnCount;
        const int Row = i / C.PageColumnCount;
        C.PageRectArray[std::size_t(i)] = TGPRectF(float(Col) * (Refs.PageGapX + Paper.Width) + StartX,
                                                   float(Row) * (Refs.PageGapY + Paper.Height) + StartY,
                                                   Paper.Width, Paper.Height);
    }
    return true;
}

void TZvk4ScorePanelGeometry::UpdateHMIFromCalcInfo()
{
    const TrecCalcInfo_ScrollBarAndPaintBox& C = CalcInfo;
    const int W = C.PaintBoxSize_Pixel.width();
    const int H = C.PaintBoxSize_Pixel.height();
    const int BarH = C.HorzScrollBarHeight_Pixel;
    // The paint box sits at the top left, with the bars directly below and to the right of it, so
    // the corner between the two bars stays free.
    FHMIBounds.PaintBox = TGPRect(0, 0, W, H);

    TrecZvk4ScrollBarState& HBar = FScrollBars[sbHorizontal];
    HBar.bVisible = C.bScrollBarVisible_Horz;
    // A hidden bar keeps its former bounds, page size and position, so bVisible has to be checked
    // before they are used.
    if (HBar.bVisible)
    {
        FHMIBounds.HorzScrollBar = TGPRect(0, H, W, BarH);
        HBar.PageSize = C.ScrollBarPageSize_Horz;
        HBar.Position = C.ScrollBarPosition_Horz;
    }
    TrecZvk4ScrollBarState& VBar = FScrollBars[sbVertical];
    VBar.bVisible = C.bScrollBarVisible_Vert;
    if (VBar.bVisible)
    {
        FHMIBounds.VertScrollBar = TGPRect(W, 0, BarH, H);
        VBar.PageSize = C.ScrollBarPageSize_Vert;
        VBar.Position = C.ScrollBarPosition_Vert;
    }
}

bool TZvk4ScorePanelGeometry::GetCalcInfoAndUpdateHMI()
{
    // If the calculation cannot run, the bars and bounds stay as they were.
    if (!GetCalcInfo())
        return false;
    UpdateHMIFromCalcInfo();
    return true;
}
