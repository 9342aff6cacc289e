/*
 * Tests a timer that can tick in two ways: on the interface thread's event loop, or from a thread
 * of its own, whose ticks go through the interface thread while Synchronize is on. The tick tests
 * set a handler that records its calls, enable the timer and keep the event loop turning, since
 * calls on the interface thread need that loop to run. To show that a timer is silent, they let
 * events run for a fixed time and compare the count before and after.
 */
#include "playback/TQXHiTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& ACondition, int ATimeoutMs = 5000)
{
    QElapsedTimer wall;
    wall.start();
    while (!ACondition() && wall.elapsed() < ATimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Tested once more, so a condition met in the last round still counts after the time is up.
    return ACondition();
}

void RunEventsFor(int AMs)
{
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < AMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

} // namespace

TEST(TQXHiTimerTest, CreationDefaults)
{
    TQXHiTimer t;
    EXPECT_FALSE(t.Enabled());
    EXPECT_EQ(t.Interval(), 1000);
    EXPECT_TRUE(t.Synchronize());
    EXPECT_TRUE(t.UseThread());
    EXPECT_EQ(t.ThreadPriority(), QThread::NormalPriority);
    EXPECT_EQ(TQXHiTimer(250).Interval(), 250);
}

TEST(TQXHiTimerTest, IntervalOutsideThePlatformPeriodsBecomes1000)
{
    struct Case
    {
        int Value;
        int Interval;
    };
    const Case cases[] = {{0, 1000}, {-5, 1000}, {70000, 1000}, {1, 1}, {5, 5}, {65535, 65535}};
    for (const Case& c : cases) {
        // Starting from 7 shows that a value outside 1 to 65535 gives 1000 and does not keep the
        // earlier interval.
        TQXHiTimer t(7);
        t.SetInterval(c.Value);
        EXPECT_EQ(t.Interval(), c.Interval) << c.Value;
    }
}

TEST(TQXHiTimerTest, WindowModeTicksOnTheInterfaceThreadUntilDisabled)
{
    TQXHiTimer t(2);
    t.SetUseThread(false);
    int ticks = 0;
    bool otherThread = false;
    t.SetOnTimer([&](TQXHiTimer* Sender) {
        EXPECT_EQ(Sender, &t);
        ++ticks;
        otherThread |= QThread::currentThread() != qApp->thread();
    });
    // Long enough for about 15 ticks of 2 ms if the timer were running.
    RunEventsFor(30);
    EXPECT_EQ(ticks, 0) << "disabled";
    t.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return ticks >= 5; }));
    EXPECT_FALSE(otherThread);
    t.SetEnabled(false);
    const int stopped = ticks;
    RunEventsFor(30);
    EXPECT_EQ(ticks, stopped);
}

TEST(TQXHiTimerTest, TickArrivingWhileOneIsHandledIsDropped)
{
    TQXHiTimer t(1);
    t.SetUseThread(false);
    int depth = 0;
    int maxDepth = 0;
    int ticks = 0;
    t.SetOnTimer([&](TQXHiTimer*) {
        ++ticks;
        maxDepth = std::max(maxDepth, ++depth);
        // At 1 ms many ticks come due during these 50 ms. Handling one of them here would raise
        // depth to 2; once the handler returns, ticks must go on to 3.
        if (ticks == 1) {
            // A nested event loop long enough for many timer events.
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        --depth;
    });
    t.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return ticks >= 3; }));
    EXPECT_EQ(maxDepth, 1);
}

TEST(TQXHiTimerTest, HandlerMayFreeItsTimer)
{
    auto* t = new TQXHiTimer(1);
    t->SetUseThread(false);
    bool freed = false;
    t->SetOnTimer([&](TQXHiTimer* Sender) {
        delete Sender;
        freed = true;
    });
    t->SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return freed; }));
    // Gives events still queued for the freed timer a chance to arrive.
    RunEventsFor(10);
}

TEST(TQXHiTimerTest, ThreadModeTicksThroughTheInterfaceThreadWhenSynchronized)
{
    for (bool synchronize : {true, false}) {
        SCOPED_TRACE(synchronize ? "synchronized" : "on its own thread");
        TQXHiTimer t(2);
        t.SetSynchronize(synchronize);
        // Atomic because without Synchronize the handler runs on another thread while the test
        // reads the counts.
        std::atomic<int> ticks = 0;
        std::atomic<int> onInterface = 0;
        QThread* const ui = qApp->thread();
        t.SetOnTimer([&](TQXHiTimer*) {
            if (QThread::currentThread() == ui)
                ++onInterface;
            ++ticks;
        });
        t.SetEnabled(true);
        EXPECT_TRUE(WaitFor([&] { return ticks >= 5; }));
        t.SetEnabled(false);
        EXPECT_EQ(onInterface == ticks.load(), synchronize);
        EXPECT_EQ(onInterface.load() == 0, !synchronize);

        // Suspended, the thread does not tick; resumed it goes on.
        t.SetEnabled(true);
        EXPECT_TRUE(WaitFor([&] { return ticks >= 7; }));
        t.SuspendTimerThread();
        // Lets a tick already under way finish before the count is taken.
        RunEventsFor(20);
        const int suspended = ticks;
        RunEventsFor(50);
        EXPECT_EQ(ticks, suspended);
        t.ResumeTimerThread();
        EXPECT_TRUE(WaitFor([&] { return ticks >= suspended + 3; }));
    }
}

TEST(TQXHiTimerTest, SwitchingModesWhileRunning)
{
    TQXHiTimer t(2);
    std::atomic<int> ticks = 0;
    t.SetOnTimer([&](TQXHiTimer*) { ++ticks; });
    t.SetEnabled(true);
    EXPECT_TRUE(WaitFor([&] { return ticks >= 3; }));
    t.SetUseThread(false);
    // Read after the switch, so the ticks waited for come later. The timer must go on without
    // another SetEnabled.
    const int before = ticks;
    EXPECT_TRUE(WaitFor([&] { return ticks >= before + 3; }));
    t.SetThreadPriority(QThread::HighPriority);
    t.SetUseThread(true);
    const int again = ticks;
    // The timer is still enabled when t goes out of scope, so its destructor runs with thread mode
    // active.
    EXPECT_TRUE(WaitFor([&] { return ticks >= again + 3; }));
}
