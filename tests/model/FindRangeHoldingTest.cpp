#include "model/SimpleBuffer_Internal.h"

#include <gtest/gtest.h>

TEST(FindRangeHolding, InvalidAndEmptyRangesAnywhere)
{
    // A song made only of a line break leaves an invalid range among the others.
    const QList<TQXRange> Ranges = {TQXRange(0, 3), TQXRange(-1, 0), TQXRange(3, 2), TQXRange(5, 0),
                                    TQXRange(5, 4), TQXRange(-1, 0)};
    struct Case
    {
        int Index;
        int Expected;
    };
    const Case Cases[] = {{0, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 4}, {8, 4}, {9, -1}, {-1, -1}};
    for (const Case& c : Cases)
        EXPECT_EQ(FindRangeHolding(Ranges, c.Index), c.Expected) << c.Index;
    EXPECT_EQ(FindRangeHolding({}, 0), -1);
    EXPECT_EQ(FindRangeHolding({TQXRange(-1, 0), TQXRange(-1, 0)}, 0), -1);
}
