/*
 * Checks a range that stores a start index and a length and derives its inclusive end as start +
 * length - 1. Most tests are tables of {start, length} literals. The default range {-1, 0} is
 * invalid, while {5, 0} is valid but empty. Results may keep a zero or negative length instead of
 * being normalised, so both numbers are compared exactly.
 */
#include "abcscanner/TQXRange.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using R = TQXRange;

// A valid range needs a non-negative start and length: {-1, 0} and {-5, 4} fail on the start, {3,
// -2} on the length. The end is computed for invalid ranges too, so {3, -2} gives 3 - 2 - 1 = 0.
TEST(TQXRangeTest, ClassificationAndEndIndex)
{
    struct Case { R r; bool valid, empty, nonEmpty, invalidOrEmpty; int endIndex; };
    const Case cases[] = {
        {{5, 3}, true, false, true, false, 7},
        {{5, 0}, true, true, false, true, 4},
        {{-1, 0}, false, false, false, true, -2},
        {{3, -2}, false, false, false, true, 0},
        {{-5, 4}, false, false, false, true, -2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.r.StartIndex << "," << c.r.Length);
        EXPECT_EQ(c.r.IsValid(), c.valid);
        EXPECT_EQ(c.r.IsEmpty(), c.empty);
        EXPECT_EQ(c.r.IsNonEmpty(), c.nonEmpty);
        EXPECT_EQ(c.r.IsInvalidOrEmpty(), c.invalidOrEmpty);
        EXPECT_EQ(c.r.GetEndIndex(), c.endIndex);
    }
    EXPECT_EQ(R(), R(-1, 0));
}

TEST(TQXRangeTest, ConstructionAndModification)
{
    // Create2 takes the first and last index, so (5, 7) has length 7 - 5 + 1 = 3. Reversed indices
    // are not swapped here, whereas Initialize2_Any below puts 7 and 3 in order.
    EXPECT_EQ(R::Create2(5, 7), R(5, 3));
    EXPECT_EQ(R::Create2(5, 4), R(5, 0));
    EXPECT_EQ(R::Create2(5, 3), R(5, -1));

    R r(9, 9);
    r.Initialize2_Any(7, 3);
    EXPECT_EQ(r, R(3, 5));
    r.Initialize2_Any(3, 3);
    EXPECT_EQ(r, R(3, 1));

    r.SetEndIndex(10);
    EXPECT_EQ(r, R(3, 8));
    r.SetToDefault();
    EXPECT_EQ(r, R(-1, 0));

    r = R(5, 3);
    // Both arguments are signed offsets, one added to the start and one to the end: 5..7 becomes
    // 4..9. Growing to the left needs a negative first value.
    r.Inflate(-1, 2);
    EXPECT_EQ(r, R(4, 6));
    r.Inflate(2, -3);
    EXPECT_EQ(r, R(6, 1));
}

TEST(TQXRangeTest, IncludeIndexAndRange)
{
    const R r(5, 3);
    EXPECT_FALSE(r.Include(4));
    EXPECT_TRUE(r.Include(5));
    EXPECT_TRUE(r.Include(7));
    EXPECT_FALSE(r.Include(8));
    EXPECT_FALSE(R(-1, 0).Include(-1));
    EXPECT_FALSE(R(5, 0).Include(5));
    EXPECT_FALSE(R(5, -2).Include(4));

    struct Case { R inner; bool included; };
    // An empty inner range still has a position: {8, 0} has end 7 and fits just behind the last
    // index, while {9, 0} ends at 8 and {4, 0} starts before 5.
    const Case cases[] = {
        {{8, 0}, true}, {{5, 0}, true}, {{5, 3}, true}, {{6, 2}, true},
        {{4, 1}, false}, {{6, 3}, false}, {{9, 0}, false}, {{4, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Include(c.inner), c.included) << c.inner.StartIndex << "," << c.inner.Length;
}

TEST(TQXRangeTest, Equality)
{
    EXPECT_TRUE(R(-1, 0) == R(-1, 0));
    EXPECT_FALSE(R(3, 0) == R(4, 0));
    EXPECT_TRUE(R(3, 0) != R(4, 0));
    EXPECT_FALSE(R(3, 1) != R(3, 1));
}

TEST(TQXRangeTest, IntersectTouchingGapAndNested)
{
    // The result runs from the larger start to the smaller end. For the gap, start 5 and end 2
    // give length 2 - 5 + 1 = -2. An empty or invalid operand gives {-1, 0} instead.
    struct Case { R a, b, result; bool intersects; };
    const Case cases[] = {
        {{0, 3}, {3, 2}, {3, 0}, false},   // touching
        {{0, 3}, {5, 2}, {5, -2}, false},  // gap of two
        {{0, 5}, {2, 10}, {2, 3}, true},
        {{2, 10}, {0, 5}, {2, 3}, true},
        {{0, 10}, {3, 2}, {3, 2}, true},   // nested
        {{-1, 0}, {0, 9}, {-1, 0}, false},
        {{0, 9}, {4, 0}, {-1, 0}, false},  // empty operand
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a.StartIndex << "," << c.a.Length << " & " << c.b.StartIndex << ","
                                        << c.b.Length);
        EXPECT_EQ(R::Intersect(c.a, c.b), c.result);
        EXPECT_EQ(c.a.IntersectsWith(c.b), c.intersects);
        R inPlace = c.a;
        inPlace.Intersect(c.b);
        EXPECT_EQ(inPlace, c.result);
    }
}

TEST(TQXRangeTest, IsRealIntersect)
{
    // Crossing needs more than one shared index and neither range inside the other: 0..4 and 3..7
    // share 3 and 4.
    struct Case { R a, b; bool crossing; };
    const Case cases[] = {
        {{0, 5}, {3, 5}, true},
        {{3, 5}, {0, 5}, true},
        {{0, 5}, {4, 3}, false},  // share only index 4
        {{0, 5}, {1, 2}, false},  // nested
        {{0, 5}, {0, 8}, false},  // same start
        {{0, 5}, {5, 3}, false},  // touching
        {{-1, 0}, {0, 5}, false},
        {{0, 5}, {2, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::IsRealIntersect(c.a, c.b), c.crossing)
            << c.a.StartIndex << "," << c.a.Length << " & " << c.b.StartIndex << "," << c.b.Length;
}

TEST(TQXRangeTest, MergeCoversGapsAndKeepsTheOtherOperand)
{
    struct Case { R a, b, result; };
    const Case cases[] = {
        {{2, 2}, {7, 1}, {2, 6}},     // gap 4..6 covered
        {{7, 1}, {2, 2}, {2, 6}},
        {{0, 10}, {3, 2}, {0, 10}},
        {{-1, 0}, {4, 0}, {4, 0}},    // R2 as passed, though empty
        {{-1, 0}, {3, -4}, {3, -4}},  // R2 as passed, though invalid
        {{4, 2}, {-1, 0}, {4, 2}},
        {{4, 0}, {6, 2}, {6, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::Merge(c.a, c.b), c.result)
            << c.a.StartIndex << "," << c.a.Length << " & " << c.b.StartIndex << "," << c.b.Length;
}

TEST(TQXRangeTest, MyMergeInPlace)
{
    // Unlike Merge, an empty other changes nothing: {-1, 0} with {3, 0} stays {-1, 0}, where Merge
    // hands back its second operand.
    struct Case { R self, other, result; };
    const Case cases[] = {
        {{-1, 0}, {3, 0}, {-1, 0}},  // empty other: no change
        {{-1, 0}, {3, 2}, {3, 2}},
        {{5, 0}, {3, 2}, {3, 2}},
        {{2, 2}, {7, 1}, {2, 6}},
        {{2, 2}, {-1, 0}, {2, 2}},
    };
    for (const Case& c : cases)
    {
        R r = c.self;
        r.MyMerge(c.other);
        EXPECT_EQ(r, c.result) << c.self.StartIndex << "," << c.self.Length << " with " << c.other.StartIndex << ","
                               << c.other.Length;
    }
}

TEST(TQXRangeTest, ExcludeSplitsIntoLeftAndRight)
{
    // Left and right are what remains of r1 on either side of the overlap. Without overlap left is
    // all of r1, but with an empty or invalid operand both outputs are {-1, 0}.
    struct Case { R r1, r2; bool result; R left, right; };
    const Case cases[] = {
        {{0, 10}, {3, 2}, true, {0, 3}, {5, 5}},
        {{0, 10}, {0, 4}, true, {0, 0}, {4, 6}},
        {{0, 10}, {8, 5}, true, {0, 8}, {10, 0}},
        {{2, 3}, {0, 10}, true, {2, 0}, {5, 0}},  // covered: both empty, still true
        {{0, 10}, {12, 3}, false, {0, 10}, {-1, 0}},
        {{0, 10}, {10, 3}, false, {0, 10}, {-1, 0}},  // touching only
        {{0, 10}, {-1, 0}, false, {-1, 0}, {-1, 0}},
        {{0, 0}, {0, 10}, false, {-1, 0}, {-1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.r1.StartIndex << "," << c.r1.Length << " minus " << c.r2.StartIndex
                                        << "," << c.r2.Length);
        // The 99s show that both outputs are written even when the result is false.
        R left(99, 99), right(99, 99);
        EXPECT_EQ(R::Exclude(c.r1, c.r2, left, right), c.result);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST(TQXRangeTest, ExtremeValuesDoNotOverflow)
{
    // The end would be 2 * INT_MAX - 2, which does not fit an int, so these answers must not
    // depend on an int sum of start and length.
    const R big(INT_MAX - 1, INT_MAX);
    EXPECT_TRUE(big.Include(INT_MAX));
    EXPECT_TRUE(big.Include(R(INT_MAX, 1)));
    EXPECT_EQ(R::Intersect(big, R(INT_MAX, 1)), R(INT_MAX, 1));
    EXPECT_FALSE(R::IsRealIntersect(big, R(INT_MAX, 1)));
}

} // namespace
