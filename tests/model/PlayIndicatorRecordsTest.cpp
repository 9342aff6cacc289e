// The smooth scroll's way from one view location to another over the play position, and the
// interval of a skip mark.

#include "model/TrecSkipIndicatorInfo.h"
#include "model/TrecSmoothScrollInfo.h"

#include <gtest/gtest.h>

namespace
{

// A scroll started at 10 with a look-ahead of 2: it moves over 10 .. 10.7 and lapses after 12.
TrecSmoothScrollInfo ScrollFrom10()
{
    TrecSmoothScrollInfo s;
    s.bEnable = true;
    s.ViewLocation_Start = TGPPointF(0.0f, 100.0f);
    s.ViewLocation_End = TGPPointF(20.0f, 170.0f);
    s.EscapedDV_Start = 10.0f;
    s.EscapedDV_ScrollEnd = 10.7f;
    s.EscapedDV_TotalEnd = 12.0f;
    return s;
}

TEST(PlayIndicatorRecordsTest, SmoothScrollMovesUntilItsEndThenStaysThereUntilItLapses)
{
    struct TCase
    {
        float DV;
        TGPPointF Expected;
        bool bStillRunning;
    };
    const TCase Cases[] = {
        {10.0f, TGPPointF(0.0f, 100.0f), true},
        {10.35f, TGPPointF(10.0f, 135.0f), true},
        {10.7f, TGPPointF(20.0f, 170.0f), true},
        {11.0f, TGPPointF(20.0f, 170.0f), true},
        {12.0f, TGPPointF(20.0f, 170.0f), true},
        {12.01f, TGPPointF(-1.0f, -1.0f), false},
        {9.99f, TGPPointF(-1.0f, -1.0f), false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.DV);
        TrecSmoothScrollInfo s = ScrollFrom10();
        const TGPPointF p = s.GetNewViewLocationAtDV(c.DV);
        EXPECT_NEAR(p.X, c.Expected.X, 1e-3f);
        EXPECT_NEAR(p.Y, c.Expected.Y, 1e-3f);
        EXPECT_EQ(s.bEnable, c.bStillRunning);
        // A lapsed scroll is back at its defaults.
        EXPECT_EQ(s.EscapedDV_TotalEnd, c.bStillRunning ? 12.0f : 0.0f);
    }
}

TEST(PlayIndicatorRecordsTest, AScrollOfNoLengthGoesStraightToItsEnd)
{
    TrecSmoothScrollInfo s = ScrollFrom10();
    s.EscapedDV_ScrollEnd = 10.0f;
    const TGPPointF p = s.GetNewViewLocationAtDV(10.0f);
    EXPECT_EQ(p.X, 20.0f);
    EXPECT_EQ(p.Y, 170.0f);
}

TEST(PlayIndicatorRecordsTest, SkipMarkEndsOutsideItsInterval)
{
    for (const auto& [DV, bKept] : {std::pair{20.0f, true}, {21.5f, true}, {22.0f, true}, {22.1f, false}, {19.9f, false}})
    {
        SCOPED_TRACE(DV);
        TrecSkipIndicatorInfo s;
        s.bEnable = true;
        s.Note_Now = 30;
        s.Note_After = 2;
        s.EscapedDV_Now = 20.0f;
        s.EscapedDV_After = 22.0f;
        s.IfOverRangeThenInit(DV);
        EXPECT_EQ(s.bEnable, bKept);
        EXPECT_EQ(s.Note_After, bKept ? 2 : -1);
    }
}

} // namespace
