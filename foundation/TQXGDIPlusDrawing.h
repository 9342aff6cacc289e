#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPPen.h"

#include <vector>

class IGPGraphics;

// Lines, rectangles, ellipses, fills and the background grid. A hair line is a pen of width
// 0.01 world units: one device pixel on millimetre pages.
class TQXGDIPlusDrawing
{
public:
    TQXGDIPlusDrawing() = delete;

    static constexpr float cHairPenWidth = 0.01f;

    // A pen of the width and colour with the dash pattern (solid, gap) in pen widths.
    static PGPPen CreateDashPen(float APenWidth, TGPColor AColor, float APatternLengthCoef_Solid,
                                float APatternLengthCoef_Gap);

    static void FillRectangle(IGPGraphics* g, const TGPRectF& ARect, TGPColor Color);
    // Fills a rectangle given in device pixels; g's state is left as it was.
    static void FillRect_DeviceUnit(IGPGraphics* g, const TGPRectF& DstRect, TGPColor Color);
    // Fills a world rectangle snapped to device pixels; g's state is left as it was.
    static void FillRect_WorldUnit(IGPGraphics* g, const TGPRectF& DstRect, TGPColor Color);

    static void DrawLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, float LineWidth, TGPColor Color);
    static void DrawLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, const IGPPen* Pen);
    // Drawn without smoothing; g's smoothing mode is restored afterwards.
    static void DrawHairLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, TGPColor Color);
    static void DrawHairLines(IGPGraphics* g, const std::vector<TGPPointF>& PtArray, TGPColor AColor);
    static void DrawDashedLine(IGPGraphics* g, const TGPPointF& Pt1, const TGPPointF& Pt2, TGPColor AColor);
    // Dashed hair lines across the whole page through CenterPt.
    static void DrawCrossDashedLine(IGPGraphics* g, const TGPPointF& CenterPt, TGPColor Color);

    static void DrawRectangle(IGPGraphics* g, const TGPRectF& ARect, const IGPPen* Pen);
    static void DrawRectangle(IGPGraphics* g, const TGPRectF& ARect, float LineWidth, TGPColor Color);
    static void DrawRectangle_Dashed(IGPGraphics* g, const TGPRectF& ARect, TGPColor AColor, float APenWidth);
    static void DrawRectangle_Dashed_Hair(IGPGraphics* g, const TGPRectF& ARect, TGPColor AColor);
    static void DrawEllispe(IGPGraphics* g, const TGPRectF& ARect, const IGPPen* APen);
    static void DrawEllispe_Dashed(IGPGraphics* g, const TGPRectF& ARect, TGPColor AColor, float APenWidth);

    // Grey grid over DstRect: a large-grid line every SmallGridCountPerLargeGrid small squares,
    // starting at the left and top edges; none on the right and bottom edges.
    static void DrawGrid(IGPGraphics* g, const TGPRectF& DstRect, float SmallGridSize, int SmallGridCountPerLargeGrid,
                         bool bSemiTrans);
};
