/*
 * Checks two rules of the timer: an interval shorter than the resolution is refused and the old
 * one kept, and a timer id exists only while the timer is enabled and has an event. The second
 * test runs the Qt event loop, so an application object must exist.
 */
#include "playback/THighTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

TEST(THighTimerTest, IntervalBelowTheResolutionIsIgnored)
{
    THighTimer t;
    EXPECT_EQ(t.TimerRes(), 5u);
    EXPECT_EQ(t.Interval(), 10u);
    EXPECT_FALSE(t.Enabled());
    EXPECT_EQ(t.TimerID(), 0);

    t.SetInterval(4);
    EXPECT_EQ(t.Interval(), 10u);
    t.SetInterval(5);
    EXPECT_EQ(t.Interval(), 5u);
    t.SetTimerRes(0);
    EXPECT_EQ(t.TimerRes(), t.MinPeriod());
    t.SetInterval(1);
    EXPECT_EQ(t.Interval(), 1u);
    t.SetTimerRes(20);
    // Raising the resolution left the interval at 1; 15 is below 20, so it is refused.
    t.SetInterval(15);
    EXPECT_EQ(t.Interval(), 1u);
}

TEST(THighTimerTest, RunsWhileEnabledWithAnEvent)
{
    THighTimer t;
    std::vector<char> calls;
    bool otherThread = false;
    t.SetEnabled(true);
    EXPECT_EQ(t.TimerID(), 0) << "no event set yet";
    t.SetOnTimer_Callback([&](THighTimer* Sender) {
        EXPECT_EQ(Sender, &t);
        calls.push_back('c');
    });
    t.SetOnTimer_Msg([&](THighTimer*) {
        calls.push_back('m');
        otherThread |= QThread::currentThread() != qApp->thread();
    });
    EXPECT_NE(t.TimerID(), 0);

    QElapsedTimer wall;
    wall.start();
    // One tick appends both letters before the size is looked at again, so the pairs are whole
    // afterwards.
    while (calls.size() < 6 && wall.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    ASSERT_GE(calls.size(), 6u);
    for (std::size_t i = 0; i + 1 < calls.size(); i += 2) {
        EXPECT_EQ(calls[i], 'c');
        EXPECT_EQ(calls[i + 1], 'm');
    }
    EXPECT_FALSE(otherThread);

    t.SetEnabled(false);
    EXPECT_EQ(t.TimerID(), 0);
}
