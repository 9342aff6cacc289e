/*
 * Checks the page geometry helpers with tables of inputs and expected results: rounding,
 * rectangles, points, point arrays, conversion from digit units, preparation of a graphics and the
 * view zoom levels. Coordinates have y pointing down, which decides the sense of angles and
 * rotations. Most helpers are pure; the digit unit test alone changes the shared document options
 * and has to restore them. Several cases pin results at ties, on empty rectangles and outside the
 * valid range, where a rewrite would most easily differ.
 */
#include "foundation/TZvk4ViewScaleLevel.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"

#include "platform/IGPGraphics.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Compares field by field, so a failure names the field that differs, and allows for float
// rounding where operator== would not.
void ExpectRect(const TGPRectF& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.X, x);
    EXPECT_FLOAT_EQ(r.Y, y);
    EXPECT_FLOAT_EQ(r.Width, w);
    EXPECT_FLOAT_EQ(r.Height, h);
}

TEST(GeometryTest, RoundHalfUpAndTransparency)
{
    const struct
    {
        double V;
        // The results are those of adding 0.5 and dropping the fraction toward zero: 2.5 becomes
        // 3.0 and gives 3, while -2.7 becomes -2.2 and gives -2. The last row exceeds 32 bits, so
        // the result has to be 64 bits wide.
        std::int64_t Expected;
    } rounds[] = {{2.4999, 2}, {2.5, 3}, {-2.7, -2}, {-2.5, -2}, {0.5, 1}, {-0.4, 0}, {3.0, 3}, {5e12 + 0.5, 5000000000001}};
    for (const auto& c : rounds)
        EXPECT_EQ(RoundHalfUp(c.V), c.Expected) << c.V;

    const struct
    {
        float Coef;
        // Anything outside 0 to 1, NaN included, gives 100, even a value just below 0. Ties go to
        // the even number, unlike RoundHalfUp: 0.125 is 12.5 percent and gives 12, 0.135 gives 14.
        int Expected;
    } coefs[] = {{0.5f, 50}, {1.2f, 100}, {-0.1f, 100}, {0.0f, 0}, {1.0f, 100}, {0.125f, 12}, {0.135f, 14},
                 {std::numeric_limits<float>::quiet_NaN(), 100}};
    for (const auto& c : coefs)
        EXPECT_EQ(int(Transparency_FromCoef(c.Coef)), c.Expected) << c.Coef;
    EXPECT_FLOAT_EQ(Transparency_ToCoef(35), 0.35f);
    // A percentage above 100 is capped, so 150 gives 1.0 and not 1.5.
    EXPECT_FLOAT_EQ(Transparency_ToCoef(150), 1.0f);
}

TEST(GeometryTest, ContainsPointWithTolerance)
{
    const TGPRectF r(0, 0, 10, 10);
    const struct
    {
        TGPPointF P;
        // The tolerance widens the rectangle on its sides: with 0.01 the right edge at 10 accepts
        // 10.005 but not 10.02.
        bool Inside;
    } cases[] = {
        {{10.005f, 5}, true}, {{10.02f, 5}, false}, {{-0.005f, 5}, true}, {{5, -0.02f}, false},
        {{5, 10.009f}, true}, {{0, 0}, true},       {{11, 11}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RectF_ContainsPoint(r, c.P, 0.01f), c.Inside) << c.P.X << "," << c.P.Y;
    // A rectangle without a positive width and height contains nothing, even though these points
    // lie on its edge and within the tolerance.
    EXPECT_FALSE(RectF_ContainsPoint(TGPRectF(0, 0, 0, 10), TGPPointF(0, 5), 0.01f));
    EXPECT_FALSE(RectF_ContainsPoint(TGPRectF(0, 0, 10, -1), TGPPointF(5, 0), 0.01f));

    // The right edge is what counts: 1 + 9.005 = 10.005 lies within the tolerance, 1 + 9.5 = 10.5
    // does not.
    EXPECT_TRUE(RectF_ContainsRect(r, TGPRectF(1, 1, 9.005f, 2), 0.01f));
    EXPECT_FALSE(RectF_ContainsRect(r, TGPRectF(1, 1, 9.5f, 2), 0.01f));
}

TEST(GeometryTest, GapsDistanceAndMargins)
{
    const TGPRectF r(0, 0, 10, 10);
    const struct
    {
        TGPPointF P;
        float Horz;
        float Vert;
        // The distance combines both gaps: 3 and 4 give 5. A gap is 0 while the point lies within
        // the span of that axis.
        float Distance;
    } cases[] = {
        {{13, 14}, 3, 4, 5}, {{5, 5}, 0, 0, 0}, {{-3, 5}, 3, 0, 3}, {{5, -2}, 0, 2, 2}, {{-3, -4}, 3, 4, 5},
    };
    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ(RectF_HorzGapToPoint(r, c.P), c.Horz);
        EXPECT_FLOAT_EQ(RectF_VertGapToPoint(r, c.P), c.Vert);
        EXPECT_FLOAT_EQ(RectF_DistanceToPoint(r, c.P), c.Distance);
    }
    // The largest of the four margins: left 1, top 2, right 10 - 4 = 6 and bottom 10 - 6 = 4, so
    // 6. If either rectangle is empty the result is 0.
    EXPECT_FLOAT_EQ(RectF_GetMaxMargin(r, TGPRectF(1, 2, 3, 4)), 6.0f);
    EXPECT_FLOAT_EQ(RectF_GetMaxMargin(r, TGPRectF(-5, 1, 12, 1)), 8.0f);
    EXPECT_FLOAT_EQ(RectF_GetMaxMargin(r, TGPRectF(1, 2, 0, 4)), 0.0f);
    EXPECT_FLOAT_EQ(RectF_GetMaxMargin(TGPRectF(), TGPRectF(1, 2, 3, 4)), 0.0f);
}

TEST(GeometryTest, EdgesAndSmallRectHelpers)
{
    TGPRectF r(2, 3, 10, 20);
    // Setting an edge keeps the opposite one: the right edge stays at 12, so the width drops from
    // 10 to 8. The steps below build on each other, as r carries over from one to the next.
    RectF_SetLeft(r, 4);
    ExpectRect(r, 4, 3, 8, 20);
    RectF_SetTop(r, 13);
    ExpectRect(r, 4, 13, 8, 10);
    RectF_SetRight(r, 6);
    RectF_SetBottom(r, 14);
    ExpectRect(r, 4, 13, 2, 1);
    EXPECT_EQ(RectF_GetCenter(r), TGPPointF(5, 13.5f));
    EXPECT_EQ(RectF_GetRightBottom(r), TGPPointF(6, 14));
    ExpectRect(RectF_FromTwoPoints(TGPPointF(5, 1), TGPPointF(2, 4)), 2, 1, 3, 3);
    ExpectRect(RectF_Offset(r, TGPPointF(1, -1)), 5, 12, 2, 1);
    // Only the origin of the second rectangle is used: 4 - 1 = 3 and 13 - 10 = 3. Its size of 99
    // has no influence.
    ExpectRect(RectF_RelativeTo(r, TGPRectF(1, 10, 99, 99)), 3, 3, 2, 1);
    EXPECT_TRUE(RectF_IsVert(TGPRectF(0, 0, 1, 2)));
    // The height has to exceed the width by a clear amount; a difference of 0.005 is not enough.
    EXPECT_FALSE(RectF_IsVert(TGPRectF(0, 0, 1.995f, 2)));
    EXPECT_TRUE(RectF_SameWith(TGPRectF(0, 0, 1, 2), TGPRectF(0.005f, 0, 1, 2.005f), 0.01f));
    EXPECT_FALSE(RectF_SameWith(TGPRectF(0, 0, 1, 2), TGPRectF(0, 0.02f, 1, 2), 0.01f));
    RectF_SetToZero(r);
    ExpectRect(r, 0, 0, 0, 0);
}

TEST(GeometryTest, UnionWith)
{
    const TGPRectF base(0, 0, 2, 2);
    const TGPRectF other(5, 6, 1, 2);
    const struct
    {
        TGPRectF R;
        TGPRectF R2;
        // An ignored axis keeps the extent of R. If R is empty there is no extent to keep, so the
        // result is a strip 0.01 thick through the centre of R2: ignoring vertical gives y = 6 + 2
        // / 2 = 7.
        bool bIgnoreHorz;
        bool bIgnoreVert;
        TGPRectF Expected;
    } cases[] = {
        {base, other, false, false, {0, 0, 6, 8}},
        {base, other, true, false, {0, 0, 2, 8}},
        {base, other, false, true, {0, 0, 6, 2}},
        {base, other, true, true, base},
        {base, TGPRectF(5, 6, 0, 2), false, false, base},
        {TGPRectF(), other, false, false, other},
        {TGPRectF(), other, false, true, {5, 7, 1, 0.01f}},
        {TGPRectF(), other, true, false, {5.5f, 6, 0.01f, 2}},
    };
    for (const auto& c : cases)
    {
        TGPRectF r = c.R;
        RectF_UnionWith(r, c.R2, c.bIgnoreHorz, c.bIgnoreVert);
        ExpectRect(r, c.Expected.X, c.Expected.Y, c.Expected.Width, c.Expected.Height);
    }

    // Filled with values that belong to no result, since the function has to overwrite its output
    // completely.
    TGPRectF u(9, 9, 9, 9);
    RectF_Union(base, other, u);
    ExpectRect(u, 0, 0, 6, 8);
    RectF_Union(TGPRectF(0, 0, -1, 5), other, u);
    ExpectRect(u, 5, 6, 1, 2);
    RectF_Union(base, TGPRectF(), u);
    ExpectRect(u, 0, 0, 2, 2);
    // Two empty rectangles give a zero rectangle; the position 1, 1 of the first is not kept.
    RectF_Union(TGPRectF(1, 1, 0, 0), TGPRectF(), u);
    ExpectRect(u, 0, 0, 0, 0);
}

TEST(GeometryTest, VectorAngles)
{
    const struct
    {
        TGPPointF V;
        // Degrees from 0 up to 360, growing from right toward down, so straight up is 270. The
        // zero vector has no direction and is defined as 90.
        float Angle;
    } cases[] = {
        {{0, -1}, 270}, {{-1, 1}, 135}, {{1, -1}, 315}, {{1, 1}, 45},  {{-1, -1}, 225},
        {{0, 0}, 90},   {{0, 2}, 90},   {{-2, 0}, 180}, {{3, 0}, 0},   {{1, std::sqrt(3.0f)}, 60},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PointF_VectorAngle(c.V), c.Angle, 1e-4) << c.V.X << "," << c.V.Y;
    // The angle is that of the vector from the first point to the second: (0, 2) - (1, 1) = (-1,
    // 1), hence 135.
    EXPECT_NEAR(PointF_GetAngle(TGPPointF(1, 1), TGPPointF(0, 2)), 135.0f, 1e-4);
}

TEST(GeometryTest, PointOperations)
{
    TGPPointF p(1, 0);
    // The rotation takes radians, whereas the vector angles above are in degrees.
    PointF_RotateAround(p, TGPPointF(0, 0), float(std::numbers::pi / 2));
    EXPECT_NEAR(p.X, 0.0f, 1e-6);
    EXPECT_NEAR(p.Y, 1.0f, 1e-6); // clockwise on the page: right turns to down
    p = TGPPointF(3, 2);
    PointF_RotateAround(p, TGPPointF(2, 2), float(std::numbers::pi));
    EXPECT_NEAR(p.X, 1.0f, 1e-6);
    EXPECT_NEAR(p.Y, 2.0f, 1e-6);

    // Ties go to the even number: 2.5 gives 2 and 3.5 gives 4. RoundHalfUp would turn 2.5 into 3,
    // so the two cannot be exchanged.
    EXPECT_EQ(PointF_ToPoint(TGPPointF(2.5f, 3.5f)), TGPPoint(2, 4));
    EXPECT_EQ(PointF_ToPoint(TGPPointF(-2.5f, -2.6f)), TGPPoint(-2, -3));
    EXPECT_FLOAT_EQ(PointF_Length(TGPPointF(3, 4)), 5.0f);
    EXPECT_FLOAT_EQ(PointF_Distance(TGPPointF(1, 1), TGPPointF(4, 5)), 5.0f);

    TGPPointF q(1, 2);
    PointF_Offset(q, TGPPointF(1, 1));
    PointF_OffsetXY(q, 1, 1);
    PointF_OffsetY(q, 1);
    EXPECT_EQ(q, TGPPointF(3, 5));
    PointF_Scale(q, 2);
    EXPECT_EQ(q, TGPPointF(6, 10));
    // The Copy functions, like the ones after them, leave q at (6, 10), so each expected value
    // starts from there.
    EXPECT_EQ(PointF_OffsetXCopy(q, -6), TGPPointF(0, 10));
    EXPECT_EQ(PointF_ScaleXYCopy(q, 0.5f, 0.1f), TGPPointF(3, 1));
    EXPECT_EQ(PointF_ScaleBySize(q, TGPSizeF(2, 3)), TGPPointF(12, 30));
    EXPECT_EQ(PointF_Sum(q, PointF_Add(q, q)), TGPPointF(18, 30));
}

TEST(GeometryTest, PointArrays)
{
    // For an empty array the search limits are never replaced: the minimum stays at 9999 and the
    // maximum at -9999, so the size is -19998. Callers have to expect a negative size here, not a
    // zero rectangle.
    ExpectRect(PointFArray_GetBounds({}), 9999, 9999, -19998, -19998);

    TZvk4PointFArray a = {{2, 2}, {4, 6}, {3, -1}};
    ExpectRect(PointFArray_GetBounds(a), 2, -1, 2, 7);
    // The centre is that of the bounds, (3, 2.5), not the mean of the points. The last point (3,
    // -1) moves to (0, -3.5) and comes first after the reversal.
    PointFArray_MoveCenterToOrigin(a);
    ExpectRect(PointFArray_GetBounds(a), -1, -3.5f, 2, 7);
    PointFArray_Reverse(a);
    EXPECT_EQ(a.front(), TGPPointF(0, -3.5f));
    PointFArray_Scale(a, 2, -1);
    EXPECT_EQ(a.front(), TGPPointF(0, 3.5f));
    PointFArray_Offset(a, TGPPointF(1, 1));
    EXPECT_EQ(a.front(), TGPPointF(1, 4.5f));

    TZvk4PointFArray g = {{1.26f, 0.74f}, {-0.3f, 0.25f}};
    // Each coordinate goes to the nearest multiple of 0.5: 1.26 / 0.5 = 2.52 gives 3 steps, or
    // 1.5. The tie 0.25 / 0.5 = 0.5 goes to 0.
    PointFArray_RoundToGrid(g, 0.5f);
    EXPECT_EQ(g[0], TGPPointF(1.5f, 0.5f));
    EXPECT_EQ(g[1], TGPPointF(-0.5f, 0.0f));
}

TEST(GeometryTest, DigitUnitsFollowTheDocumentDigit)
{
    TrecZvk4DocOptions& options = DocOptions_Current();
    options.SetToDefault();
    EXPECT_FLOAT_EQ(DigitWidthToMM(2), 4.8f);
    EXPECT_FLOAT_EQ(DigitHeightToMM(2), 6.0f);
    options.Param_MainDigit.Height = 4.0f;
    options.Param_MainDigit.WHRatio = 0.5f;
    // One unit is now 4 mm high and 4 * 0.5 = 2 mm wide, so 1.5 units across are 3 mm and -1 unit
    // down is -4 mm.
    EXPECT_EQ(PointF_DigitUnitsToMM(TGPPointF(1.5f, -1)), TGPPointF(3, -4));
    options.SetToDefault();
}

TEST(GeometryTest, PrepareGraphicsForPageDrawing)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    IGPGraphics g(&image);
    // A leftover transform, so that the identity check at the end proves that it was reset.
    g.TranslateTransform(5, 7);
    PrepareGraphicsForPageDrawing(g, 2.5f);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_EQ(g.GetTextRenderingHint(), TextRenderingHintAntiAlias);
    EXPECT_EQ(g.GetPageUnit(), UnitMillimeter);
    EXPECT_FLOAT_EQ(g.GetPageScale(), 2.5f);
    EXPECT_TRUE(g.GetTransform()->IsIdentity());
}

TEST(ViewScaleLevelTest, ZoomSteps)
{
    const struct
    {
        float Scale;
        TZvk4ViewScaleLevel In;
        TZvk4ViewScaleLevel Out;
    } cases[] = {
        {1.0f, vslPercent150, vslPercent75},  {1.2f, vslPercent150, vslPercent100}, {1.6f, vslPercent200, vslPercent150},
        {0.25f, vslPercent50, vslPercent25},  {0.1f, vslPercent25, vslPercent25},   {5.0f, vslPercent500, vslPercent200},
        {8.0f, vslPercent500, vslPercent200}, {1.02f, vslPercent150, vslPercent75}, {3.0f, vslPercent500, vslPercent200},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ViewScaleLevel_ZoomIn(c.Scale), c.In) << c.Scale;
        EXPECT_EQ(ViewScaleLevel_ZoomOut(c.Scale), c.Out) << c.Scale;
    }
}

TEST(ViewScaleLevelTest, LevelsAndScales)
{
    const float scales[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};
    for (int i = vslPercent25; i <= vslPercent500; ++i)
    {
        EXPECT_EQ(ViewScaleLevel_ToScale(TZvk4ViewScaleLevel(i)), scales[i]);
        TZvk4ViewScaleLevel level = vslPercent100;
        // The level starts out as 100 percent, so a call that writes nothing would fail in the
        // other rounds. Despite the name, a deviation of 0.02 still matches.
        EXPECT_TRUE(ViewScaleLevel_FromScaleExact(scales[i] + 0.02f, level));
        EXPECT_EQ(level, i);
    }
    // 7 lies behind the last level; an unknown level falls back to the scale 1.
    EXPECT_EQ(ViewScaleLevel_ToScale(TZvk4ViewScaleLevel(7)), 1.0f);
    TZvk4ViewScaleLevel level = vslPercent200;
    // On failure the output keeps its earlier value, so callers have to look at the return value.
    EXPECT_FALSE(ViewScaleLevel_FromScaleExact(0.8f, level));
    EXPECT_EQ(level, vslPercent200);
    ViewScaleLevel_FromScaleNearest(0.255f, level);
    EXPECT_EQ(level, vslPercent25);
    // A scale barely above a level keeps it, as 0.255 does, but 0.27 already moves up to 50
    // percent although 25 is closer in number.
    ViewScaleLevel_FromScaleNearest(0.27f, level);
    EXPECT_EQ(level, vslPercent50);
    ViewScaleLevel_FromScaleNearest(1.505f, level);
    EXPECT_EQ(level, vslPercent150);
    EXPECT_EQ(ViewScaleLevel_Next(vslPercent500), vslPercent500);
    EXPECT_EQ(ViewScaleLevel_Prev(vslPercent25), vslPercent25);
}

} // namespace
