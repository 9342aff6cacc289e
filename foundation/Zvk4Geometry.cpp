/*
 * Implements the arithmetic on rectangles, points and point arrays that drawing and layout share.
 * A rectangle is kept as an origin plus an extent, so moving one edge means recomputing the
 * extent, and unions and intersections work on edges before converting back. Some functions change
 * their first argument in place, others return a new value and leave the input alone. The array
 * functions apply the point functions to each element, and the digit conversions read the normal
 * digit size at every call.
 */
#include "foundation/Zvk4Geometry.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

void Single_Inc(float& AValue, float ADelta)
{
    AValue += ADelta;
}

void Single_Add(float& AValue, float ADelta)
{
    AValue += ADelta;
}

void Single_Mul(float& AValue, float AFactor)
{
    AValue *= AFactor;
}

float DigitWidthToMM(float ACoef)
{
    return ACoef * GetNormalDigitSize().Width;
}

float DigitHeightToMM(float ACoef)
{
    return ACoef * GetNormalDigitSize().Height;
}

std::int64_t RoundHalfUp(double AValue)
{
    const double whole = std::trunc(AValue);
    std::int64_t result = std::int64_t(whole);
    // A negative input has a negative fraction, which never reaches 0.5, so -2.7 gives -2.
    if (AValue - whole >= 0.5)
        ++result;
    return result;
}

float Transparency_ToCoef(TZvk4Transparency AValue)
{
    // The byte can hold up to 255, so the clamp matters: 150 gives 1.0, not 1.5.
    return std::clamp(float(AValue) / 100.0f, 0.0f, 1.0f);
}

TZvk4Transparency Transparency_FromCoef(float ACoef)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, also ends
    // up as 100.
    if (!(ACoef >= 0.0f && ACoef <= 1.0f))
        return 100;
    return TZvk4Transparency(std::nearbyint(ACoef * 100.0f));
}

// The settings stay on G after the return, and a transform set earlier is lost, so callers apply
// their own transform afterwards.
void PrepareGraphicsForPageDrawing(IGPGraphics& G, float APageScale)
{
    G.SetSmoothingMode(SmoothingModeAntiAlias);
    G.SetTextRenderingHint(TextRenderingHintAntiAlias);
    G.SetPageUnit(UnitMillimeter);
    G.SetPageScale(APageScale);
    G.ResetTransform();
}

void RectF_SetLeft(TGPRectF& R, float AValue)
{
    // Taken before X changes, because the right edge follows from X and Width. With X 10 and Width
    // 20, setting the left to 15 keeps the right at 30 and leaves Width 15. A value beyond the
    // right edge gives a negative width.
    const float right = R.GetRight();
    R.X = AValue;
    R.Width = right - AValue;
}

void RectF_SetTop(TGPRectF& R, float AValue)
{
    const float bottom = R.GetBottom();
    R.Y = AValue;
    R.Height = bottom - AValue;
}

void RectF_SetRight(TGPRectF& R, float AValue)
{
    // The left edge stays put; a value left of X gives a negative width.
    R.Width = AValue - R.X;
}

void RectF_SetBottom(TGPRectF& R, float AValue)
{
    R.Height = AValue - R.Y;
}

TGPPointF RectF_GetCenter(const TGPRectF& R)
{
    return TGPPointF(R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f);
}

TGPPointF RectF_GetRightBottom(const TGPRectF& R)
{
    return TGPPointF(R.GetRight(), R.GetBottom());
}

void RectF_SetToZero(TGPRectF& R)
{
    R = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
}

bool RectF_ContainsPoint(const TGPRectF& R, const TGPPointF& P, float ATolerance)
{
    if (R.Width <= FLT_EPSILON || R.Height <= FLT_EPSILON)
        return false;
    return FloatGreaterOrEqual(P.X, R.X, ATolerance) && FloatLessOrEqual(P.X, R.GetRight(), ATolerance) &&
           FloatGreaterOrEqual(P.Y, R.Y, ATolerance) && FloatLessOrEqual(P.Y, R.GetBottom(), ATolerance);
}

// Two opposite corners suffice as long as AInner has no negative extent. Only AOuter needs an
// area, so a zero-sized AInner can still be contained.
bool RectF_ContainsRect(const TGPRectF& AOuter, const TGPRectF& AInner, float ATolerance)
{
    return RectF_ContainsPoint(AOuter, TGPPointF(AInner.X, AInner.Y), ATolerance) &&
           RectF_ContainsPoint(AOuter, RectF_GetRightBottom(AInner), ATolerance);
}

// Compares extents rather than far edges, so the right or bottom edges may differ by the position
// and size deviations added together.
bool RectF_SameWith(const TGPRectF& A, const TGPRectF& B, float ATolerance)
{
    return FloatEqual(A.X, B.X, ATolerance) && FloatEqual(A.Y, B.Y, ATolerance) &&
           FloatEqual(A.Width, B.Width, ATolerance) && FloatEqual(A.Height, B.Height, ATolerance);
}

float RectF_HorzGapToPoint(const TGPRectF& R, const TGPPointF& P)
{
    if (P.X < R.X)
        return R.X - P.X;
    if (P.X > R.GetRight())
        return P.X - R.GetRight();
    return 0.0f;
}

float RectF_VertGapToPoint(const TGPRectF& R, const TGPPointF& P)
{
    if (P.Y < R.Y)
        return R.Y - P.Y;
    if (P.Y > R.GetBottom())
        return P.Y - R.GetBottom();
    return 0.0f;
}

float RectF_DistanceToPoint(const TGPRectF& R, const TGPPointF& P)
{
    const float h = RectF_HorzGapToPoint(R, P);
    const float v = RectF_VertGapToPoint(R, P);
    // Beside or above the rectangle one gap is 0 and the other is the distance; off a corner both
    // count, so gaps of 3 and 4 give 5.
    return std::sqrt(h * h + v * v);
}

float RectF_GetMaxMargin(const TGPRectF& AOuter, const TGPRectF& AInner)
{
    if (AOuter.IsEmptyArea() || AInner.IsEmptyArea())
        return 0.0f;
    // A side where AInner sticks out gives a negative margin, so the result is negative only when
    // it sticks out on all four. Margins of 10, 30, 5 and 10 give 30.
    return std::max({AInner.X - AOuter.X, AOuter.GetRight() - AInner.GetRight(), AInner.Y - AOuter.Y,
                     AOuter.GetBottom() - AInner.GetBottom()});
}

TGPRectF RectF_FromTwoPoints(const TGPPointF& P1, const TGPPointF& P2)
{
    // The points may be any two opposite corners in any order; a shared coordinate gives an extent
    // of 0.
    return TGPRectF(std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::fabs(P1.X - P2.X), std::fabs(P1.Y - P2.Y));
}

bool RectF_IsVert(const TGPRectF& R)
{
    return FloatLess(R.Width, R.Height, 0.01f);
}

TGPRectF RectF_Offset(const TGPRectF& R, const TGPPointF& AOffset)
{
    return TGPRectF(R.X + AOffset.X, R.Y + AOffset.Y, R.Width, R.Height);
}

TGPRectF RectF_RelativeTo(const TGPRectF& R, const TGPRectF& AOrigin)
{
    // Only the position of AOrigin counts, not its size.
    return TGPRectF(R.X - AOrigin.X, R.Y - AOrigin.Y, R.Width, R.Height);
}

void RectF_UnionWith(TGPRectF& R, const TGPRectF& R2, bool bIgnoreHorz, bool bIgnoreVert)
{
    // With nothing to add, or both directions ignored, R stays as it is, even when it is empty.
    if (R2.IsEmptyArea() || (bIgnoreHorz && bIgnoreVert))
        return;
    if (!R.IsEmptyArea())
    {
        if (!bIgnoreHorz)
        {
            const float left = std::min(R.X, R2.X);
            const float right = std::max(R.GetRight(), R2.GetRight());
            R.X = left;
            R.Width = right - left;
        }
        if (!bIgnoreVert)
        {
            const float top = std::min(R.Y, R2.Y);
            const float bottom = std::max(R.GetBottom(), R2.GetBottom());
            R.Y = top;
            R.Height = bottom - top;
        }
        return;
    }
    R = R2;
    // The centre comes from R2, before either axis of R is collapsed. With R2 at X 10 and Width 4,
    // ignoring the horizontal gives X 12 and Width 0.01; later calls that ignore the same
    // direction leave that axis alone as long as R counts as having an area.
    const TGPPointF c = RectF_GetCenter(R2);
    if (bIgnoreHorz)
    {
        R.X = c.X;
        R.Width = 0.01f;
    }
    if (bIgnoreVert)
    {
        R.Y = c.Y;
        R.Height = 0.01f;
    }
}

TGPRectF RectF_Intersect(const TGPRectF& A, const TGPRectF& B)
{
    const float Left = std::max(A.X, B.X);
    const float Top = std::max(A.Y, B.Y);
    const float Right = std::min(A.GetRight(), B.GetRight());
    const float Bottom = std::min(A.GetBottom(), B.GetBottom());
    // Rectangles that merely touch along an edge count as not overlapping.
    if (Right <= Left || Bottom <= Top)
        return {};
    return TGPRectF(Left, Top, Right - Left, Bottom - Top);
}

void RectF_Union(const TGPRectF& R1, const TGPRectF& R2, TGPRectF& R3)
{
    const bool b1 = !R1.IsEmptyArea();
    const bool b2 = !R2.IsEmptyArea();
    if (b1 && b2)
    {
        // All four edges are worked out before R3 is written, so R3 may be the same object as R1
        // or R2.
        const float left = std::min(R1.X, R2.X);
        const float top = std::min(R1.Y, R2.Y);
        const float right = std::max(R1.GetRight(), R2.GetRight());
        const float bottom = std::max(R1.GetBottom(), R2.GetBottom());
        R3 = TGPRectF(left, top, right - left, bottom - top);
    }
    else if (b1)
        R3 = R1;
    else if (b2)
        R3 = R2;
    else
        RectF_SetToZero(R3);
}

TGPPointF PointF_Add(const TGPPointF& A, const TGPPointF& B)
{
    return TGPPointF(A.X + B.X, A.Y + B.Y);
}

TGPPointF PointF_Sum(const TGPPointF& A, const TGPPointF& B)
{
    return PointF_Add(A, B);
}

void PointF_Offset(TGPPointF& P, const TGPPointF& AOffset)
{
    P.X += AOffset.X;
    P.Y += AOffset.Y;
}

void PointF_OffsetXY(TGPPointF& P, float ADX, float ADY)
{
    P.X += ADX;
    P.Y += ADY;
}

void PointF_OffsetY(TGPPointF& P, float ADY)
{
    P.Y += ADY;
}

TGPPointF PointF_OffsetXCopy(const TGPPointF& P, float ADX)
{
    return TGPPointF(P.X + ADX, P.Y);
}

void PointF_Scale(TGPPointF& P, float AFactor)
{
    P.X *= AFactor;
    P.Y *= AFactor;
}

TGPPointF PointF_ScaleXYCopy(const TGPPointF& P, float AFactorX, float AFactorY)
{
    return TGPPointF(P.X * AFactorX, P.Y * AFactorY);
}

TGPPointF PointF_ScaleBySize(const TGPPointF& P, const TGPSizeF& ASize)
{
    // Treats P as fractions of ASize: (0.5, 1) of a 20 by 10 size gives (10, 10).
    return TGPPointF(P.X * ASize.Width, P.Y * ASize.Height);
}

TGPPointF PointF_DigitUnitsToMM(const TGPPointF& P)
{
    return TGPPointF(DigitWidthToMM(P.X), DigitHeightToMM(P.Y));
}

TGPPoint PointF_ToPoint(const TGPPointF& P)
{
    // Ties differ from RoundHalfUp: 2.5 becomes 2 here and 3 there.
    return TGPPoint(int(std::nearbyint(P.X)), int(std::nearbyint(P.Y)));
}

float PointF_Length(const TGPPointF& P)
{
    return std::sqrt(P.X * P.X + P.Y * P.Y);
}

float PointF_Distance(const TGPPointF& A, const TGPPointF& B)
{
    return PointF_Length(TGPPointF(A.X - B.X, A.Y - B.Y));
}

float PointF_VectorAngle(const TGPPointF& V)
{
    // Handled first to keep the division below from dividing by zero; the zero vector also lands
    // here and gives 90.
    if (V.X == 0.0f)
        return V.Y >= 0.0f ? 90.0f : 270.0f;
    if (V.Y == 0.0f)
        return V.X >= 0.0f ? 0.0f : 180.0f;
    // The acute angle to the horizontal axis, from absolute values; the signs then pick the
    // quadrant. For (-1, 1) it is 45 and the result 180 - 45 = 135; for (1, -1) the result is 360
    // - 45 = 315.
    const float t = float(std::atan(std::fabs(V.Y / V.X)) * 180.0 / std::numbers::pi);
    if (V.X > 0.0f)
        return V.Y > 0.0f ? t : 360.0f - t;
    return V.Y > 0.0f ? 180.0f - t : 180.0f + t;
}

float PointF_GetAngle(const TGPPointF& AFrom, const TGPPointF& ATo)
{
    return PointF_VectorAngle(TGPPointF(ATo.X - AFrom.X, ATo.Y - AFrom.Y));
}

// Takes radians, whereas PointF_VectorAngle and PointF_GetAngle return degrees, so their results
// need converting before being passed here.
void PointF_RotateAround(TGPPointF& P, const TGPPointF& ACenter, float AAngle)
{
    const float c = std::cos(AAngle);
    const float s = std::sin(AAngle);
    // Both offsets are saved first, because the new Y also depends on the old X.
    const float dx = P.X - ACenter.X;
    const float dy = P.Y - ACenter.Y;
    P.X = ACenter.X + c * dx - s * dy;
    P.Y = ACenter.Y + s * dx + c * dy;
}

TGPRectF PointFArray_GetBounds(const TZvk4PointFArray& AArray)
{
    float minX = 9999.0f, minY = 9999.0f, maxX = -9999.0f, maxY = -9999.0f;
    for (const TGPPointF& p : AArray)
    {
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    return TGPRectF(minX, minY, maxX - minX, maxY - minY);
}

void PointFArray_Offset(TZvk4PointFArray& AArray, const TGPPointF& AOffset)
{
    for (TGPPointF& p : AArray)
        PointF_Offset(p, AOffset);
}

void PointFArray_Scale(TZvk4PointFArray& AArray, float AFactorX, float AFactorY)
{
    for (TGPPointF& p : AArray)
        p = PointF_ScaleXYCopy(p, AFactorX, AFactorY);
}

void PointFArray_Reverse(TZvk4PointFArray& AArray)
{
    std::reverse(AArray.begin(), AArray.end());
}

void PointFArray_MoveCenterToOrigin(TZvk4PointFArray& AArray)
{
    if (AArray.empty())
        return;
    // Uses the middle of the bounds, not the mean of the points: X values 0, 0 and 9 shift by
    // -4.5, not -3.
    const TGPPointF c = RectF_GetCenter(PointFArray_GetBounds(AArray));
    PointFArray_Offset(AArray, TGPPointF(-c.X, -c.Y));
}

void PointFArray_RoundToGrid(TZvk4PointFArray& AArray, float AGrid)
{
    for (TGPPointF& p : AArray)
    {
        p.X = FloatRoundToGrid(p.X, AGrid, 0.01f);
        p.Y = FloatRoundToGrid(p.Y, AGrid, 0.01f);
    }
}
