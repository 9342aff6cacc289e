/*
 * Checks section timing and call counting of a static timer by replacing its clock with one that
 * moves a fixed step on each reading. Reported times therefore follow from the number of readings
 * between marks. The timer's state is static, so the fixture sets the clock before a test and
 * replaces it afterwards.
 */
#include "foundation/TQXFineTimer.h"

#include <gtest/gtest.h>

namespace {

// A fake counter at 1000 ticks per second: every reading advances by the next step.
struct FakeClock
{
    std::int64_t now = 0;
    std::int64_t step = 10;
};

FakeClock g_clock;

class FineTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting the counter gives each test the same readings: 10, 20, 30 and so on, in
        // milliseconds.
        g_clock = FakeClock();
        TQXFineTimer::SetClock([] { return g_clock.now += g_clock.step; }, 1000);
    }
    void TearDown() override { TQXFineTimer::SetClock({}, 0); }
};

} // namespace

TEST_F(FineTimerTest, NestedSectionReport)
{
    // Start reads 10, Enter 20, Pause 30 and Exit 40. A lasts 40 - 20 = 20 and x lasts 30 - 20 =
    // 10; the total runs from the start to the last mark, 40 - 10 = 30.
    TQXFineTimer::Start(0);
    TQXFineTimer::Pause_Enter(0, QStringLiteral("A"));
    TQXFineTimer::Pause(0, QStringLiteral("x"));
    TQXFineTimer::Pause_Exit(0, QStringLiteral("A"));
    TQXFineTimer::Stop(0);
    const QStringList r = TQXFineTimer::GetResult(0);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0], QStringLiteral("TotalTime=30.00ms, "));
    EXPECT_EQ(r[1], QStringLiteral("  A=20.00ms, "));
    EXPECT_EQ(r[2], QStringLiteral("  x=10.00ms, "));
    EXPECT_EQ(r[3], QStringLiteral("  A"));
}

TEST_F(FineTimerTest, EmptyLabelsMarkLimitAndSharedRunningFlag)
{
    // A mark before Start is dropped. Of the 300 later ones 255 are kept, which with the total
    // line makes 256 entries and 255 * 10 = 2550 ms. The empty label at i = 2 is the third mark
    // and prints as 3#.
    TQXFineTimer::Pause(1, QStringLiteral("ignored"));
    TQXFineTimer::Start(1);
    for (int i = 0; i < 300; ++i)
        TQXFineTimer::Pause(1, i == 2 ? QString() : QStringLiteral("m"));
    TQXFineTimer::Stop(1);
    const QStringList r = TQXFineTimer::GetResult(1);
    ASSERT_EQ(r.size(), 256);
    EXPECT_EQ(r[3], QStringLiteral("3#=10.00ms, "));
    EXPECT_EQ(r[0], QStringLiteral("TotalTime=2550.00ms, "));
    EXPECT_FALSE(TQXFineTimer::IsRunning());
    // A second Stop must leave the finished report as it was.
    TQXFineTimer::Stop(1);
    EXPECT_EQ(TQXFineTimer::GetResult(1), r);
}

TEST_F(FineTimerTest, CallCounters)
{
    // Calls before CallCounter_Start don't count, and slot 4 is out of range. Slot 0 is hit twice
    // and reports its last label, b; empty slots are left out.
    TQXFineTimer::CallCounter_Do(0, QStringLiteral("before"));
    TQXFineTimer::CallCounter_Start();
    TQXFineTimer::CallCounter_Do(0, QStringLiteral("a"));
    TQXFineTimer::CallCounter_Do(0, QStringLiteral("b"));
    TQXFineTimer::CallCounter_Do(2, QStringLiteral("c"));
    TQXFineTimer::CallCounter_Do(4, QStringLiteral("out"));
    EXPECT_TRUE(TQXFineTimer::CallCounter_IsEmpty(1));
    EXPECT_TRUE(TQXFineTimer::CallCounter_IsEmpty(4));
    EXPECT_EQ(TQXFineTimer::CallCounter_GetInfo(),
              QStringLiteral("===== Call Counter Info =====\n    b=2\n    c=1\n===== Call Counter Info ====="));
}
