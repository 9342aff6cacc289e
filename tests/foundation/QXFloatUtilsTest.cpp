/*
 * Checks float helpers that compare, divide and snap with a tolerance, and an index search over
 * integer containers. The comparisons use the tolerance on the difference of two values, while the
 * multiple and grid helpers work on the quotient of value and unit. Zero units, NaN, infinity and
 * huge values have their own tests, since a plain division or integer conversion would break on
 * them.
 */
#include "foundation/QXFloatUtils.h"

#include <gtest/gtest.h>

#include <QList>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Values 0.009 apart count as equal with this, and values 0.02 apart do not.
constexpr float kEps = 0.01f;

TEST(QXFloatUtilsTest, ComparisonsWithTolerance)
{
    // Greater and less need a gap beyond the tolerance, so eq excludes both, while ge and le
    // include it: 0.995 against 1 is equal, not less.
    struct Case { float a, b; bool eq, gt, ge, lt, le; };
    const Case cases[] = {
        {1.0f, 1.009f, true, false, true, false, true},
        {1.0f, 1.02f, false, false, false, true, true},
        {1.02f, 1.0f, false, true, true, false, false},
        {0.995f, 1.0f, true, false, true, false, true},
        {-3.0f, -3.0f, true, false, true, false, true},
        {0.0f, 0.5f, false, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(FloatEqual(c.a, c.b, kEps), c.eq);
        EXPECT_EQ(FloatNotEqual(c.a, c.b, kEps), !c.eq);
        EXPECT_EQ(FloatGreater(c.a, c.b, kEps), c.gt);
        EXPECT_EQ(FloatGreaterOrEqual(c.a, c.b, kEps), c.ge);
        EXPECT_EQ(FloatLess(c.a, c.b, kEps), c.lt);
        EXPECT_EQ(FloatLessOrEqual(c.a, c.b, kEps), c.le);
    }
}

TEST(QXFloatUtilsTest, SignTestsAreStrictAtTheTolerance)
{
    // abs(x) < Eps is zero; x > Eps is positive; exactly Eps is neither.
    EXPECT_TRUE(FloatIsZero(0.0099f, kEps));
    // 0.5 is exact in binary, so this hits the limit itself without rounding noise.
    EXPECT_FALSE(FloatIsZero(0.5f, 0.5f));
    EXPECT_FALSE(FloatIsPositive(0.5f, 0.5f));
    // At the limit a value is not zero and not positive, so the combined test is false as well.
    EXPECT_FALSE(FloatIsPositiveOrZero(0.5f, 0.5f));
    EXPECT_FALSE(FloatIsNegativeOrZero(-0.5f, 0.5f));
    EXPECT_TRUE(FloatIsNegative(-0.6f, 0.5f));
    EXPECT_TRUE(FloatIsNotZero(-0.5f, 0.5f));
}

TEST(QXFloatUtilsTest, IntegerMultipleAndMod)
{
    EXPECT_TRUE(FloatIsInteger(2.995f, kEps));
    EXPECT_FALSE(FloatIsInteger(2.5f, kEps));
    EXPECT_TRUE(FloatIsMultipleOf(1.5f, 0.5f, kEps));
    EXPECT_FALSE(FloatIsMultipleOf(1.75f, 0.5f, kEps));
    // The tolerance is applied to the quotient: 0.004 off a multiple of 0.1 is 0.04 of a step.
    EXPECT_FALSE(FloatIsMultipleOf(0.304f, 0.1f, kEps));
    EXPECT_TRUE(FloatIsMultipleOf(30.04f, 10.0f, kEps));

    struct Case { float value, unit, mod; };
    // The remainder is the fraction of the quotient times the unit: 1.75 / 0.5 = 3.5, and 0.5 *
    // 0.5 = 0.25.
    const Case cases[] = {
        {1.75f, 0.5f, 0.25f},
        {1.5f, 0.5f, 0.0f},
        {-1.5f, 1.0f, -0.5f},  // keeps the sign of the quotient
        {7.0f, 3.0f, 1.0f},
        {2.999f, 1.0f, 0.0f},  // within tolerance of a multiple
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FloatMod(c.value, c.unit, kEps), c.mod, 1e-5f) << c.value << " mod " << c.unit;
}

TEST(QXFloatUtilsTest, GridSnapping)
{
    struct Case { float value, grid, up, down, round; };
    // Snapping up or down from a grid point moves a full step, so 2 goes to 3 or 1. A value close
    // to a grid point counts as on it, even at 0.05 of a step, which is wider than kEps: 2.95 goes
    // up to 4 and 2.05 down to 1.
    const Case cases[] = {
        {2.0f, 1.0f, 3.0f, 1.0f, 2.0f},
        {2.95f, 1.0f, 4.0f, 2.0f, 3.0f},
        {2.05f, 1.0f, 3.0f, 1.0f, 2.0f},
        {2.5f, 1.0f, 3.0f, 2.0f, 2.0f},  // ties to even
        {3.5f, 1.0f, 4.0f, 3.0f, 4.0f},
        {1.3f, 0.5f, 1.5f, 1.0f, 1.5f},
        {1.46f, 0.5f, 2.0f, 1.0f, 1.5f},  // 0.08 of a step below 1.5
        {-0.5f, 1.0f, 0.0f, -1.0f, -0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " on grid " << c.grid);
        EXPECT_FLOAT_EQ(FloatSnapUpToGrid(c.value, c.grid, kEps), c.up);
        EXPECT_FLOAT_EQ(FloatSnapDownToGrid(c.value, c.grid, kEps), c.down);
        EXPECT_FLOAT_EQ(FloatRoundToGrid(c.value, c.grid, kEps), c.round);
    }
    // The sign of the grid picks the direction, positive up and negative down: 2.4 on -0.5 is 4.8
    // steps and drops to 4, or 2.0.
    EXPECT_FLOAT_EQ(FloatSnapToGrid(2.0f, 1.0f, kEps), 3.0f);
    EXPECT_FLOAT_EQ(FloatSnapToGrid(2.0f, -1.0f, kEps), 1.0f);
    EXPECT_FLOAT_EQ(FloatSnapToGrid(2.4f, -0.5f, kEps), 2.0f);
}

TEST(QXFloatUtilsTest, ZeroGridOrUnitIsDefined)
{
    // A zero grid means no snapping, so the value returns unchanged instead of being divided by
    // zero. Nothing is a multiple of zero, not even zero.
    EXPECT_EQ(FloatSnapUpToGrid(2.3f, 0.0f, kEps), 2.3f);
    EXPECT_EQ(FloatSnapDownToGrid(2.3f, 0.0f, kEps), 2.3f);
    EXPECT_EQ(FloatRoundToGrid(2.3f, 0.0f, kEps), 2.3f);
    EXPECT_EQ(FloatSnapToGrid(2.3f, 0.0f, kEps), 2.3f);
    EXPECT_FALSE(FloatIsMultipleOf(0.0f, 0.0f, kEps));
    EXPECT_FALSE(FloatIsMultipleOf(3.0f, 0.0f, kEps));
    EXPECT_EQ(FloatMod(3.0f, 0.0f, kEps), 0.0f);
}

TEST(QXFloatUtilsTest, NonFiniteValuesStayDefined)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(FloatEqual(nan, nan, kEps));
    EXPECT_FALSE(FloatIsInteger(nan, kEps));
    EXPECT_TRUE(std::isnan(FloatSnapUpToGrid(nan, 1.0f, kEps)));
    // 1e30 is far beyond the integer range, so rounding must not pass through an int.
    EXPECT_EQ(FloatRoundToGrid(1e30f, 1.0f, kEps), 1e30f);
    EXPECT_TRUE(std::isinf(FloatSnapDownToGrid(inf, 1.0f, kEps)));
}

TEST(QXFloatUtilsTest, IntegerArrayIndexOf)
{
    // With duplicates the first index wins. The element -1 is found at index 3, while a result of
    // -1 means not found.
    const std::vector<int> v{4, 7, 7, -1};
    EXPECT_EQ(IntegerArray_IndexOf(v, 7), 1);
    EXPECT_EQ(IntegerArray_IndexOf(v, -1), 3);
    EXPECT_EQ(IntegerArray_IndexOf(v, 5), -1);
    EXPECT_EQ(IntegerArray_IndexOf(std::vector<int>{}, 0), -1);
    const QList<int> l{9, 8};
    EXPECT_EQ(IntegerArray_IndexOf(l, 8), 1);
}

} // namespace
