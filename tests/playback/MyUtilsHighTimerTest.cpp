/*
 * Puts a variable in place of the counter behind the timer, so elapsed times come out exact and
 * nothing has to wait. Installing a counter also takes its current reading as the start, which is
 * why gReading is set before the call and moved after it. The last test returns to the real clock
 * and checks only that time does not run backwards.
 */
#include "playback/MyUtilsHighTimer.h"

#include <gtest/gtest.h>

namespace {

std::int64_t gReading = 0;

class HighTimerClockTest : public ::testing::Test
{
protected:
    // The counter is shared by the whole process, so one left installed would reach tests that run
    // later.
    void TearDown() override { HighTimer_SetPerfCounter({}, 0); }
};

} // namespace

TEST_F(HighTimerClockTest, MillisecondsRoundHalfToEven)
{
    struct Case
    {
        std::int64_t Frequency;
        std::int64_t Reading;
        std::int64_t Ms;
    };
    const Case cases[] = {
        {2000, 1, 0},          // 0.5 ms
        {2000, 3, 2},          // 1.5 ms
        {2000, 5, 2},          // 2.5 ms
        {2000, 7001, 3500},    // 3,500.5 ms
        {1000, 123456, 123456},
        // A counter at 1 GHz after about 292 years: no overflow on the way to milliseconds.
        {1000000000, 9200000000000000000LL, 9200000000000LL},
    };
    for (const Case& c : cases) {
        // Back to 0 before installing, or the previous case's reading would become the start.
        gReading = 0;
        HighTimer_SetPerfCounter([] { return gReading; }, c.Frequency);
        gReading = c.Reading;
        EXPECT_EQ(HighTimer_PerfCounterElapsedMs(), c.Ms) << c.Frequency << " " << c.Reading;
    }
}

TEST_F(HighTimerClockTest, CounterAndStopwatchKeepTheirOwnStarts)
{
    gReading = 500;
    HighTimer_SetPerfCounter([] { return gReading; }, 1000);
    gReading = 800;
    HighTimer_StopwatchStart();
    gReading = 1000;
    EXPECT_EQ(HighTimer_PerfCounterElapsedMs(), 500);
    EXPECT_EQ(HighTimer_StopwatchElapsed(), 200);
    HighTimer_PerfCounterStart();
    gReading = 1010;
    EXPECT_EQ(HighTimer_PerfCounterElapsedMs(), 10);
    EXPECT_EQ(HighTimer_StopwatchElapsed(), 210);
}

TEST_F(HighTimerClockTest, SteadyClockRunsForward)
{
    HighTimer_SetPerfCounter({}, 0);
    const std::int64_t a = HighTimer_PerfCounterElapsedMs();
    const std::int64_t b = HighTimer_PerfCounterElapsedMs();
    EXPECT_GE(a, 0);
    EXPECT_GE(b, a);
}
