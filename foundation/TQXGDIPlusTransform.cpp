/*
 * Sets a graphics context's page and world transforms and converts points, sizes and rectangles
 * between world units and device pixels. Going to the device, a point passes through the world
 * matrix and is then multiplied by a page factor per axis; the way back undoes these steps in
 * reverse. Rectangle conversions map two opposite corners through the point conversions. Nothing
 * is cached: page unit, page scale, DPI and matrix are read from the context at each conversion,
 * so both transforms must be set beforehand.
 */
#include "foundation/TQXGDIPlusTransform.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "platform/IGPGraphics.h"

#include <algorithm>
#include <cmath>

namespace
{
// A zero divisor yields 0, so a degenerate scale cannot spread infinities or NaN into coordinates.
float SafeDiv(float a, float b)
{
    return b != 0.0f ? a / b : 0.0f;
}

// Device pixels per page unit, page scale included. The context is dereferenced unchecked, so
// callers test it first.
float PageFactorX(IGPGraphics* g)
{
    return TQXGDIPlusCommon::GetUnitConverRatio(g->GetPageUnit(), UnitPixel, g->GetDpiX()) * g->GetPageScale();
}

float PageFactorY(IGPGraphics* g)
{
    return TQXGDIPlusCommon::GetUnitConverRatio(g->GetPageUnit(), UnitPixel, g->GetDpiY()) * g->GetPageScale();
}

// The rectangle spanned by two corners.
TGPRectF RectBetween(const TGPPointF& a, const TGPPointF& b)
{
    // Taking minimum and absolute difference keeps width and height non-negative even when a
    // negative scale swaps the corners.
    return TGPRectF(std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y));
}
}

void TQXGDIPlusTransform::SetPageTransform(IGPGraphics* g, TGPUnit PageUnit, float PageScale)
{
    if (!g)
        return;
    g->SetPageUnit(PageUnit);
    g->SetPageScale(PageScale);
}

void TQXGDIPlusTransform::SetWorldTransform(IGPGraphics* g, float ScaleX, float ScaleY, float OffsetX, float OffsetY)
{
    if (!g)
        return;
    // Without the reset, repeated calls would accumulate on the previous matrix.
    g->ResetTransform();
    // Prepending makes the later call act first on a point: the offset is added, then scaled. With
    // scale 2 and offset 10, world 5 becomes 30.
    g->ScaleTransform(ScaleX, ScaleY, MatrixOrderPrepend);
    g->TranslateTransform(OffsetX, OffsetY, MatrixOrderPrepend);
}

void TQXGDIPlusTransform::GetInfoFromMatrix(const IGPMatrix* m, float& ScaleX, float& ScaleY, float& OffsetX,
                                            float& OffsetY)
{
    if (!m)
    {
        ScaleX = ScaleY = 1.0f;
        OffsetX = OffsetY = 0.0f;
        return;
    }
    ScaleX = m->M11();
    ScaleY = m->M22();
    // The matrix holds the offset already scaled, so it is divided back: scale 2 and offset 10 are
    // stored as 20, and 20 / 2 gives 10.
    OffsetX = SafeDiv(m->OffsetX(), ScaleX);
    OffsetY = SafeDiv(m->OffsetY(), ScaleY);
}

void TQXGDIPlusTransform::GetWorldTransformInfo(IGPGraphics* g, float& ScaleX, float& ScaleY, float& OffsetX,
                                                float& OffsetY)
{
    // Without a context the null matrix makes the call below report scale 1 and offset 0.
    const PGPMatrix m = g ? g->GetTransform() : nullptr;
    GetInfoFromMatrix(m.get(), ScaleX, ScaleY, OffsetX, OffsetY);
}

PGPMatrix TQXGDIPlusTransform::GetMatrix_ScaleAt(const TGPPointF& CenterPt, float ZoomX, float ZoomY)
{
    PGPMatrix m = IGPMatrix::Create();
    // Prepended steps act on a point in reverse: centre to origin, zoom, then back. With centre 10
    // and zoom 2, 12 goes to 2, 4 and finally 14.
    m->Translate(CenterPt.X, CenterPt.Y, MatrixOrderPrepend);
    m->Scale(ZoomX, ZoomY, MatrixOrderPrepend);
    m->Translate(-CenterPt.X, -CenterPt.Y, MatrixOrderPrepend);
    return m;
}

PGPMatrix TQXGDIPlusTransform::GetMatrix_RotateAt(const TGPPointF& CenterPt, float RotateAngle)
{
    PGPMatrix m = IGPMatrix::Create();
    m->RotateAt(RotateAngle, CenterPt, MatrixOrderPrepend);
    return m;
}

TGPRectF TQXGDIPlusTransform::Rect_ScaleAt(const TGPRectF& ARect, const TGPPointF& CenterPt, float ZoomX, float ZoomY)
{
    // Same mapping as GetMatrix_ScaleAt without a matrix. A negative zoom gives a negative width
    // or height, as nothing is normalised here.
    return TGPRectF(CenterPt.X - ZoomX * (CenterPt.X - ARect.X), CenterPt.Y - ZoomY * (CenterPt.Y - ARect.Y),
                    ZoomX * ARect.Width, ZoomY * ARect.Height);
}

TGPPointF TQXGDIPlusTransform::WorldToDevice_Point(IGPGraphics* g, const TGPPointF& WorldPt)
{
    if (!g)
        return TGPPointF();
    const TGPPointF page = g->GetTransform()->TransformPoint(WorldPt);
    return TGPPointF(page.X * PageFactorX(g), page.Y * PageFactorY(g));
}

TGPRectF TQXGDIPlusTransform::WorldToDevice_Rect_GP(IGPGraphics* g, const TGPRectF& WorldRect)
{
    if (!g)
        return TGPRectF();
    // Two corners describe the result fully only while the world matrix does not rotate or shear.
    return RectBetween(WorldToDevice_Point(g, TGPPointF(WorldRect.X, WorldRect.Y)),
                       WorldToDevice_Point(g, TGPPointF(WorldRect.GetRight(), WorldRect.GetBottom())));
}

TRect TQXGDIPlusTransform::WorldToDevice_Rect_VCL(IGPGraphics* g, const TGPRectF& WorldRect)
{
    const TGPRectF r = WorldToDevice_Rect_GP(g, WorldRect);
    const int left = int(std::nearbyint(r.X));
    const int top = int(std::nearbyint(r.Y));
    // Width and height are rounded on their own, so the pixel size does not vary with position: X
    // 0.4 and width 10.4 give 0 to 10, whereas rounding the right edge 10.8 would give 11.
    return TRect(left, top, left + int(std::nearbyint(r.Width)), top + int(std::nearbyint(r.Height)));
}

TGPSizeF TQXGDIPlusTransform::WorldToDevice_Size(IGPGraphics* g, const TGPSizeF& WorldSize)
{
    // Measuring a rectangle at the origin cancels the matrix offset in the corner difference; the
    // result is never negative.
    const TGPRectF r = WorldToDevice_Rect_GP(g, TGPRectF(0.0f, 0.0f, WorldSize.Width, WorldSize.Height));
    return TGPSizeF(r.Width, r.Height);
}

float TQXGDIPlusTransform::WorldToDevice_Height(IGPGraphics* g, float WorldHeight)
{
    return WorldToDevice_Size(g, TGPSizeF(0.0f, WorldHeight)).Height;
}

TGPPointF TQXGDIPlusTransform::DeviceToWorld_Point(IGPGraphics* g, const TGPPointF& DevicePt)
{
    if (!g)
        return TGPPointF();
    const float xPage = SafeDiv(DevicePt.X, PageFactorX(g));
    const float yPage = SafeDiv(DevicePt.Y, PageFactorY(g));
    const PGPMatrix m = g->GetTransform();
    // The offset goes before the division because it is stored scaled: with M11 2 and offset 20,
    // page 30 gives 5. Only the diagonal is used, so rotation is not undone.
    return TGPPointF(SafeDiv(xPage - m->OffsetX(), m->M11()), SafeDiv(yPage - m->OffsetY(), m->M22()));
}

TGPPointF TQXGDIPlusTransform::DeviceToWorld_Point(IGPGraphics* g, float X, float Y)
{
    return DeviceToWorld_Point(g, TGPPointF(X, Y));
}

TGPRectF TQXGDIPlusTransform::DeviceToWorld_Rect(IGPGraphics* g, const TGPRectF& DeviceRect)
{
    if (!g)
        return TGPRectF();
    return RectBetween(DeviceToWorld_Point(g, TGPPointF(DeviceRect.X, DeviceRect.Y)),
                       DeviceToWorld_Point(g, TGPPointF(DeviceRect.GetRight(), DeviceRect.GetBottom())));
}

TGPSizeF TQXGDIPlusTransform::DeviceToWorld_Size(IGPGraphics* g, const TGPSizeF& DeviceSize)
{
    if (!g)
        return TGPSizeF();
    const PGPMatrix m = g->GetTransform();
    const float fx = TQXGDIPlusCommon::GetUnitConverRatio(UnitPixel, g->GetPageUnit(), g->GetDpiX());
    const float fy = TQXGDIPlusCommon::GetUnitConverRatio(UnitPixel, g->GetPageUnit(), g->GetDpiY());
    // Offsets play no part in a size. Unlike the rectangle conversion, this keeps the sign, so a
    // negative scale gives a negative size.
    return TGPSizeF(SafeDiv(SafeDiv(DeviceSize.Width * fx, m->M11()), g->GetPageScale()),
                    SafeDiv(SafeDiv(DeviceSize.Height * fy, m->M22()), g->GetPageScale()));
}

float TQXGDIPlusTransform::DeviceToWorld_Width(IGPGraphics* g, float DeviceWidth)
{
    return DeviceToWorld_Size(g, TGPSizeF(DeviceWidth, 0.0f)).Width;
}
