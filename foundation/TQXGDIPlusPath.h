#pragma once

#include "foundation/TQXGDIPlusCommon.h"
#include "platform/GPTypes.h"
#include "platform/IGPBrush.h"
#include "platform/IGPFont.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPMatrix.h"
#include "platform/IGPPen.h"

#include <QList>
#include <QRect>
#include <QString>

class IGPGraphics;

// Building, combining, transforming, filling and stroking of vector paths. Created paths
// start empty with fill mode alternate. A missing path or one without points is empty:
// operations on it do nothing or return nullptr unless said otherwise.
class TQXGDIPlusPath
{
public:
    TQXGDIPlusPath() = delete;

    // Shapes
    static PGPGraphicsPath CreateRect(const TGPRectF& Rect);
    static PGPGraphicsPath CreateEllispe(const TGPRectF& Rect);
    static PGPGraphicsPath CreateCircle(const TGPPointF& Pt_Center, float Size);
    static PGPGraphicsPath CreateLineWithThickness(const TGPPointF& Pt_Start, float Length, float Thickness, bool bVert);
    // Frames and rings of width Thickness centred on the outline; the plain shape for 0.
    static PGPGraphicsPath CreateRectWithThickness(const TGPRectF& Rect, float Thickness);
    static PGPGraphicsPath CreateEllispeWithThickness(const TGPRectF& Rect, float Thickness);
    static PGPGraphicsPath CreateCircleWithThickness(const TGPPointF& CenterPt, float Radius, float Thickness);
    // Quarter-circle corners (the radius is not clamped); the plain rectangle for Radius <= 0.
    static PGPGraphicsPath CreateRoundedRect(const TGPRectF& Rect, float Radius);
    static PGPGraphicsPath CreateRoundedRectWithThickness(const TGPRectF& Rect, float Radius, float Thickness);
    // Frame types: 0 rectangle, 1 small rounded corners, 2 rounded corners, 3 capsule,
    // 4 ellipse, 5 circle of the rectangle's height, 6 rounded with Radius. nullptr otherwise.
    static PGPGraphicsPath CreateRoundedRectWithThickness(const TGPRectF& Rect, float Thickness, int FrameType,
                                                          float Radius);
    // Filled outline of frame types 0 to 5; nullptr otherwise.
    static PGPGraphicsPath CreateRoundedRectWithoutThickness(const TGPRectF& Rect, int FrameType);
    // Corner radius of frame types 1 to 3 for a rectangle; 0 for other types.
    static float GetFrameTypeRadius(const TGPRectF& Rect, int FrameType);
    static PGPGraphicsPath CreateRoundedLine_Vert(float X, float Y1, float Y2, float Width);
    static PGPGraphicsPath CreateArrow_Down_FromMiddleBottom(const TGPPointF& Pt_MiddleBottom, float Size);
    static PGPGraphicsPath CreateArrow_45Degree_FromRightBottom(const TGPPointF& Pt_RightBottom, float Size);

    // Text paths
    static PGPGraphicsPath CreateTextPath(IGPGraphics* g, const PGPFont& Font, const QString& Text, const TGPPointF& Pt,
                                          TTextRectPos PtPos);
    // Nothing (Bounds empty) when g's page unit differs from the font's unit.
    static PGPGraphicsPath CreateTextPath_2(IGPGraphics* g, const PGPFont& Font, const QString& Text,
                                            const TGPPointF& Pt, TTextRectPos PtPos, TGPRectF& Bounds);
    static PGPGraphicsPath CreateTextPath_AtLT(const PGPFont& Font, const QString& Text, const TGPPointF& Pt_LT,
                                               const PGPFontFamily& AFontFamily = nullptr);
    static PGPGraphicsPath CreateTextPath_MultiLines(IGPGraphics* g, const PGPFont& Font, const QString& Text,
                                                     const TGPPointF& Pt_LT, float LayoutWidth,
                                                     TGPStringAlignment Alignment, TGPRectF& Bounds, bool bOnlyCalc);
    static PGPGraphicsPath CreateTextPath_MultiLines_WithLineSpacing(IGPGraphics* g, const PGPFont& Font,
                                                                     const QString& Text, const TGPPointF& Pt_LT,
                                                                     float LayoutWidth, TGPStringAlignment Alignment,
                                                                     float LineSpacingCoef, TGPRectF& Bounds,
                                                                     bool bOnlyCalc);
    static PGPGraphicsPath CreateTextPath_Horz_WithLimitRect(IGPGraphics* g, const PGPFont& Font, const QString& Text,
                                                             const TGPRectF& LimitRect);
    static PGPGraphicsPath CreateTextPath_Vert_WithLimitRect(IGPGraphics* g, const PGPFont& Font, const QString& Text,
                                                             const TGPRectF& LimitRect, bool bRotate90);
    static PGPGraphicsPath CreateWaterMarker(IGPGraphics* g, const PGPFont& AFont, const TGPRectF& PageRect,
                                             const QString& AText, float Scale);
    static PGPGraphicsPath CreateYinZhangFrame(const TGPRectF& ALimitRectForText, bool bEllispe);
    static PGPGraphicsPath CreateYinZhangFrame_Ellispe(const TGPRectF& ALimitRectForText);
    static PGPGraphicsPath CreateYinZhangFrame_Rectangle(const TGPRectF& ALimitRectForText);

    // Combination and queries
    static void PathAdd(PGPGraphicsPath& dstPath, const PGPGraphicsPath& srcPath, bool bConnect, bool bAlternate);
    static void PathAdd_Reverse(PGPGraphicsPath& dstPath, const PGPGraphicsPath& srcPath);
    static void Path_ReverseAndAddAndClose(const PGPGraphicsPath& dstPath, const PGPGraphicsPath& srcPath,
                                           bool bConnect);
    static PGPGraphicsPath PathMerge(const PGPGraphicsPath& PathA, const PGPGraphicsPath& PathB, bool bReversePathB);
    static PGPGraphicsPath PathClone(const PGPGraphicsPath& APath);
    static void PathRevese(const PGPGraphicsPath& APath);
    static bool PathIsEmpty(const PGPGraphicsPath& APath);
    static PGPGraphicsPath GetSubPath(const PGPGraphicsPath& srcPath, int SubPathIndex);
    // Inside the bounds: left and top edges in, right and bottom edges out.
    static bool MyIsVisible(const PGPGraphicsPath& APath, const TGPPointF& APt);
    static TGPRectF GetNewBoundsAfterTransform(const TGPRectF& OldBounds, const IGPMatrix* AMatrix);

    // Transforms, in place
    static void PathTranslate(const PGPGraphicsPath& APath, float Dx, float Dy);
    static void PathTranslate(const PGPGraphicsPath& APath, const TGPPointF& DeltaPt);
    static void PathTranslate_WithBounds(const PGPGraphicsPath& APath, const TGPPointF& DeltaPt, TGPRectF& ABounds);
    static void PathScale(const PGPGraphicsPath& APath, float Sx, float Sy);
    static void PathScaleAt(const PGPGraphicsPath& APath, float Sx, float Sy, const TGPPointF& CenterPt);
    static void PathScaleAt_WithBounds(const PGPGraphicsPath& APath, float Sx, float Sy, const TGPPointF& CenterPt,
                                       TGPRectF& ABounds);
    static void PathRotate(const PGPGraphicsPath& APath, float Angle_deg);
    static void PathRotateAt(const PGPGraphicsPath& APath, float Angle, const TGPPointF& CenterPt);
    // x' = 2 AxleX - x
    static void PathMirrorY(const PGPGraphicsPath& APath, float AxleX);
    // x' = x - tan(Angle) y
    static void PathItalic(const PGPGraphicsPath& APath, float Angle_deg);
    static void PathTransform(const PGPGraphicsPath& APath, const IGPMatrix* AMatrix);

    // Fill, stroke and widen
    static void PathFill(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor, bool bFillModeIsWind);
    static void PathFill(IGPGraphics* g, const PGPGraphicsPath& APath, const IGPBrush* ABrush, bool bFillModeIsWind);
    static void PathFill_Rectangle(IGPGraphics* g, const TGPRectF& ARectangle, TGPColor AColor);
    // The rectangles of a path made only of axis-aligned rectangle figures (as AddRectangle
    // adds them); false for an empty path or any other figure.
    static bool PathGetRectangles(const PGPGraphicsPath& APath, QList<TGPRectF>& ARects);
    // Thin bars given in device pixels, snapped to whole pixels: each at least one pixel wide
    // and high (its height rounded about its middle), and moved down until a clear pixel row
    // separates it from any bar above it in the same columns.
    static QList<QRect> SnapBarsToPixels(const QList<QRectF>& ADeviceRects);
    // Fills bars (underlines) given in world units snapped as above, without anti-aliasing, on
    // a raster device (screen bitmap, image). AColors holds one colour for all or one per bar.
    // False, with nothing drawn, on other devices (printer, picture) or under a turned transform.
    static bool PathFill_BarsSnappedToPixels(IGPGraphics* g, const QList<TGPRectF>& ARects,
                                             const QList<TGPColor>& AColors);
    static void PathFillAndStroke(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor ColorFill,
                                  TGPColor ColorStroke, float APenWidth);
    static void PathStrokeAndFill(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor ColorFill,
                                  TGPColor ColorStroke, float APenWidth, bool bFill, bool bStroke);
    // Direction is a linear gradient mode.
    static void PathFillGradient_2Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                         TGPColor AColor2, int Direction);
    static void PathFillGradient_3Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                         TGPColor AColor2, TGPColor AColor3, int Direction);
    static void PathFillGradient_4Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                         TGPColor AColor2, TGPColor AColor3, TGPColor AColor4, int Direction);
    static void PathFillGradient_5Colors(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor1,
                                         TGPColor AColor2, TGPColor AColor3, TGPColor AColor4, TGPColor AColor5,
                                         int Direction);
    static void PathFillHatch(IGPGraphics* g, const PGPGraphicsPath& APath, TGPHatchStyle AHatchStyle,
                              TGPColor AForeColor, TGPColor ABackColor);
    // Sets the pen's line join to bevel and draws.
    static void PathStroke(IGPGraphics* g, const PGPGraphicsPath& APath, IGPPen* APen);
    static void PathStroke_Solid(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor, float APenWidth);
    static void PathStroke_Solid_RoundJoin(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor,
                                           float APenWidth, bool bPenAlignmentIsInset);
    static void PathStroke_Rectangle(IGPGraphics* g, const TGPRectF& ARectangle, TGPColor AColor, float APenWidth);
    // Dashes are filled outlines of the widened copy; the path is unchanged.
    static void PathStroke_Dashed(IGPGraphics* g, const PGPGraphicsPath& APath, TGPColor AColor, float APenWidth,
                                  float ADashPatternLengthCoef_Solid, float ADashPatternLengthCoef_Gap);
    // Replaces the path by the band the pen covers along it (filled with the winding rule).
    static void PathWiden(const PGPGraphicsPath& APath, const IGPPen* APen);
    static void PathWiden_Solid(const PGPGraphicsPath& APath, float AThickness);
    static void PathWiden_Dashed(const PGPGraphicsPath& APath, float AThickness, IGPGraphics* g,
                                 float ADashPattern_LengthCoef_Solid, float ADashPattern_LengthCoef_Gap);
};
