/*
 * Draws lines, rectangles, ellipses, grids and solid fills on an IGPGraphics. Variants that take a
 * colour and width build a pen and pass it to the pen overloads, where a null graphics or pen ends
 * the call without drawing. Methods that switch smoothing, transform or page settings record the
 * old state first and put it back before returning, so the caller's settings survive.
 */
#include "foundation/TQXGDIPlusDrawing.h"

#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"

#include <cmath>

PGPPen TQXGDIPlusDrawing::CreateDashPen(float APenWidth, TGPColor AColor, float APatternLengthCoef_Solid,
                                        float APatternLengthCoef_Gap)
{
    PGPPen pen = IGPPen::Create(AColor, APenWidth);
    pen->SetDashStyle(DashStyleCustom);
    pen->SetDashPattern({APatternLengthCoef_Solid, APatternLengthCoef_Gap});
    return pen;
}

void TQXGDIPlusDrawing::FillRectangle(IGPGraphics* g, const TGPRectF& ARect, TGPColor Color)
{
    if (!g)
        return;
    g->FillRectangle(*IGPBrush::CreateSolid(Color), ARect);
}

void TQXGDIPlusDrawing::FillRect_DeviceUnit(IGPGraphics* g, const TGPRectF& DstRect, TGPColor Color)
{
    if (!g)
        return;
    // Must come before the changes below. With no transform, scale 1 and pixel units, DstRect is
    // measured in device pixels, and without smoothing its edges are not blended.
    const TGPGraphicsState state = g->Save();
    g->SetSmoothingMode(SmoothingModeNone);
    g->ResetTransform();
    g->SetPageScale(1.0f);
    g->SetPageUnit(UnitPixel);
    g->FillRectangle(*IGPBrush::CreateSolid(Color), DstRect);
    g->Restore(state);
}

void TQXGDIPlusDrawing::FillRect_WorldUnit(IGPGraphics* g, const TGPRectF& DstRect, TGPColor Color)
{
    if (!g)
        return;
    // The conversion is evaluated as an argument, thus before FillRect_DeviceUnit resets the
    // transform and page settings of g.
    FillRect_DeviceUnit(g, TQXGDIPlusTransform::WorldToDevice_Rect_GP(g, DstRect), Color);
}

void TQXGDIPlusDrawing::DrawLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, float LineWidth,
                                 TGPColor Color)
{
    const IGPPen pen(Color, LineWidth);
    DrawLine(g, Pt1, Pt2, &pen);
}

void TQXGDIPlusDrawing::DrawLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, const IGPPen* Pen)
{
    if (!g || !Pen)
        return;
    g->DrawLine(*Pen, Pt1, Pt2);
}

void TQXGDIPlusDrawing::DrawHairLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, TGPColor Color)
{
    // Needed here as well as in DrawLine, since g is used before that call.
    if (!g)
        return;
    const TGPSmoothingMode old = g->GetSmoothingMode();
    g->SetSmoothingMode(SmoothingModeNone);
    DrawLine(g, Pt1, Pt2, cHairPenWidth, Color);
    g->SetSmoothingMode(old);
}

void TQXGDIPlusDrawing::DrawHairLines(IGPGraphics* g, const std::vector<TGPPointF>& PtArray, TGPColor AColor)
{
    // Fewer than two points make no line. The points are joined as one polyline under the current
    // smoothing mode, whereas DrawHairLine switches smoothing off.
    if (!g || PtArray.size() < 2)
        return;
    g->DrawLines(IGPPen(AColor, cHairPenWidth), PtArray);
}

void TQXGDIPlusDrawing::DrawDashedLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, TGPColor AColor)
{
    const PGPPen pen = CreateDashPen(cHairPenWidth, AColor, 3.0f, 3.0f);
    DrawLine(g, Pt1, Pt2, pen.get());
}

void TQXGDIPlusDrawing::DrawCrossDashedLine(IGPGraphics* g, const TGPPointF& CenterPt, TGPColor Color)
{
    // The ends are fixed coordinates, not offsets from the centre: for 50, 20 the horizontal line
    // lies at y 20 from x -1000 to 1000, and the vertical one at x 50.
    DrawDashedLine(g, TGPPointF(-1000.0f, CenterPt.Y), TGPPointF(1000.0f, CenterPt.Y), Color);
    DrawDashedLine(g, TGPPointF(CenterPt.X, -1000.0f), TGPPointF(CenterPt.X, 1000.0f), Color);
}

void TQXGDIPlusDrawing::DrawRectangle(IGPGraphics* g, const TGPRectF& ARect, const IGPPen* Pen)
{
    if (!g || !Pen)
        return;
    g->DrawRectangle(*Pen, ARect);
}

void TQXGDIPlusDrawing::DrawRectangle(IGPGraphics* g, const TGPRectF& ARect, float LineWidth, TGPColor Color)
{
    const IGPPen pen(Color, LineWidth);
    DrawRectangle(g, ARect, &pen);
}

void TQXGDIPlusDrawing::DrawRectangle_Dashed(IGPGraphics* g, const TGPRectF& ARect, TGPColor AColor, float APenWidth)
{
    const PGPPen pen = CreateDashPen(APenWidth, AColor, 4.0f * APenWidth, 2.0f * APenWidth);
    DrawRectangle(g, ARect, pen.get());
}

void TQXGDIPlusDrawing::DrawRectangle_Dashed_Hair(IGPGraphics* g, const TGPRectF& ARect, TGPColor AColor)
{
    const PGPPen pen = CreateDashPen(cHairPenWidth, AColor, 3.0f, 3.0f);
    DrawRectangle(g, ARect, pen.get());
}

void TQXGDIPlusDrawing::DrawEllispe(IGPGraphics* g, const TGPRectF& ARect, const IGPPen* APen)
{
    if (!g || !APen)
        return;
    g->DrawEllipse(*APen, ARect);
}

void TQXGDIPlusDrawing::DrawEllispe_Dashed(IGPGraphics* g, const TGPRectF& ARect, TGPColor AColor, float APenWidth)
{
    const PGPPen pen = CreateDashPen(APenWidth, AColor, 4.0f * APenWidth, 2.0f * APenWidth);
    DrawEllispe(g, ARect, pen.get());
}

namespace
{
bool IsLargeGridLine(float AOffset, float ASmallGridSize, int ACountPerLarge)
{
    // The offset measured in large cells; close to a whole number means a large line. With size 5
    // and count 4, offset 20 gives 1 and is large, while 15 gives 0.75 and is small. The tolerance
    // absorbs float error in the offset.
    const float q = AOffset / ASmallGridSize / float(ACountPerLarge);
    return std::fabs(q - std::nearbyint(q)) <= 0.01f;
}
} // namespace

void TQXGDIPlusDrawing::DrawGrid(IGPGraphics* g, const TGPRectF& DstRect, float SmallGridSize,
                                 int SmallGridCountPerLargeGrid, bool bSemiTrans)
{
    // A step that would never advance, or a count that cannot divide, draws nothing.
    if (!g || !(SmallGridSize > 0.0f) || SmallGridCountPerLargeGrid <= 0)
        return;
    // This alpha byte is joined to each grey by OR; 0x40 is about a quarter of full opacity.
    const TGPColor alpha = bSemiTrans ? 0x40000000u : 0xFF000000u;
    const IGPPen largePen(alpha | 0x808080u, cHairPenWidth);
    const IGPPen smallPen(alpha | 0xE0E0E0u, cHairPenWidth);
    const TGPGraphicsState state = g->Save();
    g->SetSmoothingMode(SmoothingModeNone);
    const float right = DstRect.GetRight();
    const float bottom = DstRect.GetBottom();
    for (int i = 0;; ++i)
    {
        // Computed from the index each time, so rounding errors do not build up over many steps.
        const float x = DstRect.X + float(i) * SmallGridSize;
        // The negated test also ends the loop on a NaN. The 0.01 leaves out a line on the right
        // edge: width 20 with size 5 draws at offsets 0, 5, 10 and 15.
        if (!(x < right - 0.01f))
            break;
        const bool large = IsLargeGridLine(x - DstRect.X, SmallGridSize, SmallGridCountPerLargeGrid);
        g->DrawLine(large ? largePen : smallPen, TGPPointF(x, DstRect.Y), TGPPointF(x, bottom));
    }
    // The horizontal lines follow the same rules down to the bottom edge. Drawn second, they lie
    // over the vertical ones where they cross.
    for (int i = 0;; ++i)
    {
        const float y = DstRect.Y + float(i) * SmallGridSize;
        if (!(y < bottom - 0.01f))
            break;
        const bool large = IsLargeGridLine(y - DstRect.Y, SmallGridSize, SmallGridCountPerLargeGrid);
        g->DrawLine(large ? largePen : smallPen, TGPPointF(DstRect.X, y), TGPPointF(right, y));
    }
    g->Restore(state);
}
