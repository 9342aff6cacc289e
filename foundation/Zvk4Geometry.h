#pragma once

#include "platform/GPTypes.h"

#include <cstdint>
#include <vector>

class IGPGraphics;

// Small geometry shared by symbols, layout and the score view: tolerant rectangle and point
// operations (single precision, millimetres, y down), point arrays, scalar helpers,
// transparency percentages and the page-drawing set-up.

// --- scalars and units ----------------------------------------------------
void Single_Inc(float& AValue, float ADelta);
void Single_Add(float& AValue, float ADelta);
void Single_Mul(float& AValue, float AFactor);
// A length in normal digit widths (heights) of the current document, in millimetres.
float DigitWidthToMM(float ACoef);
float DigitHeightToMM(float ACoef);
// Integer part (towards zero) plus 1 when the signed fraction is 0.5 or more: 2.5 -> 3, -2.5 -> -2.
std::int64_t RoundHalfUp(double AValue);

// Percent 0..100.
using TZvk4Transparency = std::uint8_t;
// Value / 100 clamped to 0..1.
float Transparency_ToCoef(TZvk4Transparency AValue);
// Coefficient 0..1 times 100 to the nearest integer (ties to even); outside 0..1 gives 100.
TZvk4Transparency Transparency_FromCoef(float ACoef);

// Anti-aliased drawing, millimetre page unit at APageScale, world transform reset.
void PrepareGraphicsForPageDrawing(IGPGraphics& G, float APageScale);

// --- rectangles -----------------------------------------------------------
void RectF_SetLeft(TGPRectF& R, float AValue);
void RectF_SetTop(TGPRectF& R, float AValue);
void RectF_SetRight(TGPRectF& R, float AValue);
void RectF_SetBottom(TGPRectF& R, float AValue);
TGPPointF RectF_GetCenter(const TGPRectF& R);
TGPPointF RectF_GetRightBottom(const TGPRectF& R);
void RectF_SetToZero(TGPRectF& R);
// False for a rectangle without area; else inside with every edge widened by ATolerance.
bool RectF_ContainsPoint(const TGPRectF& R, const TGPPointF& P, float ATolerance);
bool RectF_ContainsRect(const TGPRectF& AOuter, const TGPRectF& AInner, float ATolerance);
bool RectF_SameWith(const TGPRectF& A, const TGPRectF& B, float ATolerance);
// How far the point lies outside the rectangle horizontally (vertically); 0 when between.
float RectF_HorzGapToPoint(const TGPRectF& R, const TGPPointF& P);
float RectF_VertGapToPoint(const TGPRectF& R, const TGPPointF& P);
float RectF_DistanceToPoint(const TGPRectF& R, const TGPPointF& P);
// The largest of the four margins of AInner within AOuter; 0 when either has no area.
float RectF_GetMaxMargin(const TGPRectF& AOuter, const TGPRectF& AInner);
TGPRectF RectF_FromTwoPoints(const TGPPointF& P1, const TGPPointF& P2);
bool RectF_IsVert(const TGPRectF& R);
TGPRectF RectF_Offset(const TGPRectF& R, const TGPPointF& AOffset);
TGPRectF RectF_RelativeTo(const TGPRectF& R, const TGPRectF& AOrigin);
// Grows R to take in R2 in each direction not ignored; an empty R takes R2, collapsed to
// R2's centre (extent 0.01) in an ignored direction.
void RectF_UnionWith(TGPRectF& R, const TGPRectF& R2, bool bIgnoreHorz, bool bIgnoreVert);
// The union of the rectangles with area; all zeros when neither has one.
void RectF_Union(const TGPRectF& R1, const TGPRectF& R2, TGPRectF& R3);
// The common part of two rectangles; empty when they do not overlap.
TGPRectF RectF_Intersect(const TGPRectF& A, const TGPRectF& B);

// --- points ---------------------------------------------------------------
TGPPointF PointF_Add(const TGPPointF& A, const TGPPointF& B);
TGPPointF PointF_Sum(const TGPPointF& A, const TGPPointF& B);
void PointF_Offset(TGPPointF& P, const TGPPointF& AOffset);
void PointF_OffsetXY(TGPPointF& P, float ADX, float ADY);
void PointF_OffsetY(TGPPointF& P, float ADY);
TGPPointF PointF_OffsetXCopy(const TGPPointF& P, float ADX);
void PointF_Scale(TGPPointF& P, float AFactor);
TGPPointF PointF_ScaleXYCopy(const TGPPointF& P, float AFactorX, float AFactorY);
TGPPointF PointF_ScaleBySize(const TGPPointF& P, const TGPSizeF& ASize);
TGPPointF PointF_DigitUnitsToMM(const TGPPointF& P);
// Each coordinate to the nearest integer, ties to even.
TGPPoint PointF_ToPoint(const TGPPointF& P);
float PointF_Length(const TGPPointF& P);
float PointF_Distance(const TGPPointF& A, const TGPPointF& B);
// Direction in degrees, 0 up to 360; 90 points down the page.
float PointF_VectorAngle(const TGPPointF& V);
float PointF_GetAngle(const TGPPointF& AFrom, const TGPPointF& ATo);
// Rotates about ACenter by AAngle radians (clockwise on the page for a positive angle).
void PointF_RotateAround(TGPPointF& P, const TGPPointF& ACenter, float AAngle);

// --- point arrays ---------------------------------------------------------
using TZvk4PointFArray = std::vector<TGPPointF>;
// From the smallest to the largest X and Y; an empty array gives (9999, 9999, -19998, -19998).
TGPRectF PointFArray_GetBounds(const TZvk4PointFArray& AArray);
void PointFArray_Offset(TZvk4PointFArray& AArray, const TGPPointF& AOffset);
void PointFArray_Scale(TZvk4PointFArray& AArray, float AFactorX, float AFactorY);
void PointFArray_Reverse(TZvk4PointFArray& AArray);
void PointFArray_MoveCenterToOrigin(TZvk4PointFArray& AArray);
void PointFArray_RoundToGrid(TZvk4PointFArray& AArray, float AGrid);
