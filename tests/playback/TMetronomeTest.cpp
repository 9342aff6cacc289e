/*
 * Drives a TMetronome by hand: the fixture puts a millisecond counter under the clock, and the
 * tests move gNow, call Tick and compare the music position or the events announced. Positions
 * build up from tick to tick, so the order of moving gNow, changing a setting and ticking decides
 * the result. The first tick after SetStart is position zero. Later tests cover the subscription
 * list, whose slots are emptied rather than removed, and how losing the last subscription stops
 * the clock. The final test uses the real clock and the Qt event loop.
 */
#include "playback/TMetronome.h"

#include "playback/MyUtilsHighTimer.h"
#include "playback/TQXHiTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The counter the clock reads, in ms.
std::int64_t gNow = 0;

class MetronomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gNow = 0;
        // At a frequency of 1000 one count is one millisecond. The lambda reads gNow afresh on
        // each call, so assigning gNow moves the clock.
        HighTimer_SetPerfCounter([] { return gNow; }, 1000);
    }
    void TearDown() override { HighTimer_SetPerfCounter({}, 0); }
};

// The clock is started at this reading, so readings never equal music time by accident.
constexpr std::int64_t cStart = 10000;

// One row of a scenario: the settings changed at a moment and the position expected after the tick
// there. DV counts quarter notes: 1,000 ms at 120 BPM is 2.0, or half a 4/4 measure.
struct TClockStep
{
    std::int64_t At; // ms after the start
    // Runs before this step's tick; a change takes effect from the previous tick's position.
    std::function<void(TMetronome&)> Before;
    float Time;
    float DV;
    float Measure;
    int Beat;
    int Sixteenth;
};

struct TClockScenario
{
    const char* Name;
    TTact Tact;
    std::vector<TClockStep> Steps;
};

// Turns a filter into words, so that a failed comparison can be read. The array is indexed by the
// enumerator's value and needs an entry for each one up to mneAtBeat.
QString EventsText(TMetronomeNotifyFilter e)
{
    const char* names[] = {"Timer", "Measure", "Beat", "16th", "Second", "Time", "RealTime", "AtMeasure", "AtBeat"};
    QStringList parts;
    for (int i = 0; i <= mneAtBeat; ++i)
        if (e.Contains(TMetronomeNotifyEventType(i)))
            parts << QString::fromLatin1(names[i]);
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST_F(MetronomeTest, MusicPositionFollowsTheCounter)
{
    const auto none = std::function<void(TMetronome&)>();
    // In the 4/4 to 3/4 row the tick at 1,000 ms left measure 0.5; the next 1,500 ms are 3
    // quarters, a whole 3/4 measure, giving 1.5. Half of a 3/4 measure is 1.5 beats, so beat 1 and
    // sixteenth 2. In the jump row, 500 ms at 90 BPM add 0.75 quarter to 15 and 0.25 measure to 5.
    // In the pause row, counting resumes from the tick at 4,000 ms, so 4,500 gives 1,000 + 500.
    const std::vector<TClockScenario> scenarios = {
        {"120 BPM in 4/4", TTact::Create(4, 4), {{1000, none, 1000, 2.0f, 0.5f, 2, 0}}},
        {"tempo 120 to 60 at 1 s",
         TTact::Create(4, 4),
         {{1000, none, 1000, 2.0f, 0.5f, 2, 0},
          {2000, [](TMetronome& m) { m.SetTempo(60); }, 2000, 3.0f, 0.75f, 3, 0}}},
        {"speed ratio 2 at 1 s",
         TTact::Create(4, 4),
         {{1000, none, 1000, 2.0f, 0.5f, 2, 0},
          {1500, [](TMetronome& m) { m.SetSpeedRatio(2.0f); }, 2000, 4.0f, 1.0f, 0, 0}}},
        {"pause of 3 s",
         TTact::Create(4, 4),
         {{1000, none, 1000, 2.0f, 0.5f, 2, 0},
          {2500, [](TMetronome& m) { m.SetPause(true); }, 1000, 2.0f, 0.5f, 2, 0},
          {4000, none, 1000, 2.0f, 0.5f, 2, 0},
          {4500, [](TMetronome& m) { m.SetPause(false); }, 1500, 3.0f, 0.75f, 3, 0}}},
        {"4/4 to 3/4 at 1 s",
         TTact::Create(4, 4),
         {{1000, none, 1000, 2.0f, 0.5f, 2, 0},
          {2500, [](TMetronome& m) { m.SetTact(TTact::Create(3, 4)); }, 2500, 5.0f, 1.5f, 1, 2}}},
        {"6/8", TTact::Create(6, 8), {{750, none, 750, 1.5f, 0.5f, 3, 0}}},
        {"free beat counts no measures", TTact::Create(0, 4), {{1000, none, 1000, 2.0f, 0, 0, 0}}},
        {"jump to 10 s",
         TTact::Create(4, 4),
         {{1000, none, 1000, 2.0f, 0.5f, 2, 0},
          {1500, [](TMetronome& m) { m.StartFrom(90, TTact::Create(3, 4), 10000, 5, 15); }, 10500, 15.75f, 5.25f, 0, 3}}},
        {"late ticks do not shift the time",
         TTact::Create(4, 4),
         {{5, none, 5, 0.01f, 0.0025f, 0, 0}, {7003, none, 7003, 14.006f, 3.5015f, 2, 0}}},
    };
    for (const TClockScenario& s : scenarios) {
        TMetronome m;
        m.SetTact(s.Tact);
        // The clock starts at its first tick.
        gNow = cStart;
        m.SetStart(true);
        // The 50 ms between SetStart and the first tick must not count, which is why the steps
        // below add the same 50.
        gNow += 50;
        m.Tick();
        EXPECT_EQ(m.TimeEscaped(), 0.0f) << s.Name;
        EXPECT_EQ(m.MeasureEscaped(), 0.0f) << s.Name;
        for (const TClockStep& step : s.Steps) {
            SCOPED_TRACE(std::string(s.Name) + " at " + std::to_string(step.At));
            gNow = cStart + 50 + step.At;
            if (step.Before)
                step.Before(m);
            m.Tick();
            EXPECT_NEAR(m.TimeEscaped(), step.Time, 1e-3);
            EXPECT_NEAR(m.DVEscaped(), step.DV, 1e-4);
            EXPECT_NEAR(m.MeasureEscaped(), step.Measure, 1e-4);
            int beat = -1;
            int sixteenth = -1;
            TMetronome::GetBeatAnd16thBeatFromMeasureAndTact(m.MeasureEscaped(), m.Tact(), beat, sixteenth);
            EXPECT_EQ(beat, step.Beat);
            EXPECT_EQ(sixteenth, step.Sixteenth);
        }
    }
}

TEST_F(MetronomeTest, ChangesBeforeTheFirstTickStartFromZero)
{
    TMetronome m;
    gNow = cStart;
    m.SetStart(true);
    m.Tick();
    gNow += 3000;
    m.Tick();
    // By now 3,000 ms have been counted; stopping clears them, so the second run does not go on
    // from there.
    m.SetStart(false);
    EXPECT_EQ(m.TimeEscaped(), 0.0f);

    // A second run, with the speed and tempo set before its first tick.
    gNow = 50000;
    m.SetStart(true);
    gNow += 200;
    // Set between SetStart and the first tick, when there is no previous tick to count from; the
    // 200 ms already gone must not turn into music time. From the first tick on, 1,000 ms at ratio
    // 0.5 are 500 ms, which at 60 BPM is 0.5 quarter or 0.125 of a 4/4 measure.
    m.SetSpeedRatio(0.5f);
    m.SetTempo(60);
    m.Tick();
    EXPECT_EQ(m.TimeEscaped(), 0.0f);
    EXPECT_EQ(m.DVEscaped(), 0.0f);
    gNow += 1000;
    m.Tick();
    EXPECT_NEAR(m.TimeEscaped(), 500.0f, 1e-3);
    EXPECT_NEAR(m.DVEscaped(), 0.5f, 1e-5);
    EXPECT_NEAR(m.MeasureEscaped(), 0.125f, 1e-5);
}

TEST_F(MetronomeTest, RealTimeCountsPausesAndRealTempoTheRatio)
{
    TMetronome m;
    gNow = cStart;
    m.SetStart(true);
    m.Tick();
    m.SetPause(true);
    // Real time takes in the pause, 3,000 + 400 = 3,400 ms, while music time counts only the 400
    // ms after it, times 1.5 = 600. The real tempo is 120 x 1.5 = 180.
    gNow += 3000;
    m.Tick();
    m.SetPause(false);
    m.SetSpeedRatio(1.5f);
    gNow += 400;
    m.Tick();
    EXPECT_EQ(m.RealTimeEscaped(), 3400);
    EXPECT_NEAR(m.TimeEscaped(), 600, 1e-3);
    EXPECT_FLOAT_EQ(m.GetRealTempo(), 180);
}

TEST_F(MetronomeTest, TickAnnouncesWhatChanged)
{
    struct Case
    {
        std::int64_t At;
        const char* Events;
    };
    // 120 BPM in 4/4: a beat is 500 ms, a sixteenth 125 ms, a measure 2 s.
    const Case cases[] = {
        {0, "Timer Measure Beat 16th Second"}, // every last value was -1
        {5, "Timer"},
        {125, "Timer 16th"},
        {500, "Timer Beat 16th"},
        {1000, "Timer Beat Second"},
        {2000, "Timer Measure Beat Second"},
        {2001, "Timer"},
    };
    TMetronome m;
    std::vector<TMetronomeNotifyFilter> seen;
    ASSERT_TRUE(m.AddNotify_Period_Normal(
        QStringLiteral("All"), {mneNewTimer, mneNewMeasure, mneNewBeat, mneNew16thBeat, mneNewSecond},
        [&](TMetronome* Sender, TMetronomeNotifyFilter EventType, float, float, TTact, int, int, bool&) {
            EXPECT_EQ(Sender, &m);
            seen.push_back(EventType);
        }));
    gNow = cStart;
    m.SetStart(true);
    for (const Case& c : cases) {
        gNow = cStart + c.At;
        seen.clear();
        m.Tick();
        ASSERT_EQ(seen.size(), 1u) << c.At;
        EXPECT_EQ(EventsText(seen[0]), QString::fromLatin1(c.Events)) << c.At;
    }
}

TEST_F(MetronomeTest, SubscribersGetOnlyTheirEventsWithTheClockValues)
{
    TMetronome m;
    m.SetTact(TTact::Create(3, 4));
    struct Call
    {
        TMetronomeNotifyFilter Events;
        float Time;
        float Measure;
        TTact Tact;
    };
    std::vector<Call> calls;
    // Four ticks give three calls: at 500 ms neither a measure nor a second is new, so the
    // subscriber is not called. The filter it gets holds only events it asked for, though a beat
    // is new at 1,000 ms as well.
    ASSERT_TRUE(m.AddNotify_Period_Normal(
        QStringLiteral("Measures"), {mneNewMeasure, mneNewSecond},
        [&](TMetronome*, TMetronomeNotifyFilter EventType, float TimeEscaped, float MeasureEscaped, TTact Tact,
            int Param1, int Param2, bool& DeleteThisNotify) {
            EXPECT_EQ(Param1, 0);
            EXPECT_EQ(Param2, 0);
            EXPECT_FALSE(DeleteThisNotify);
            calls.push_back({EventType, TimeEscaped, MeasureEscaped, Tact});
        }));
    gNow = cStart;
    m.SetStart(true);
    for (std::int64_t at : {0, 500, 1000, 1500})
    {
        gNow = cStart + at;
        m.Tick();
    }
    // A 3/4 measure at 120 BPM lasts 1.5 s.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Events, (TMetronomeNotifyFilter{mneNewMeasure, mneNewSecond}));
    EXPECT_EQ(calls[1].Events, (TMetronomeNotifyFilter{mneNewSecond}));
    EXPECT_EQ(calls[1].Time, 1000.0f);
    EXPECT_EQ(calls[2].Events, (TMetronomeNotifyFilter{mneNewMeasure}));
    EXPECT_NEAR(calls[2].Measure, 1.0f, 1e-5);
    EXPECT_EQ(calls[2].Tact, TTact::Create(3, 4));
}

TEST_F(MetronomeTest, SubscriptionNamesAndDeletion)
{
    TMetronome m;
    const auto proc = [](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int, bool&) {};
    EXPECT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("PlayTimer"), {mneNewTimer}, proc));
    // The name alone makes a subscription a duplicate, even with another filter, and the refused
    // call leaves the first one's filter as it was.
    EXPECT_FALSE(m.AddNotify_Period_Normal(QStringLiteral("PlayTimer"), {mneNewBeat}, proc));
    EXPECT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("Indicator"), {mneNewTimer}, proc));
    ASSERT_EQ(m.NotifyEventList.size(), 2u);
    EXPECT_EQ(m.NotifyEventList[0]->EventFilter, TMetronomeNotifyFilter{mneNewTimer});
    EXPECT_TRUE(m.NotifyEventList[0]->PeriodFlag);

    m.SetStart(true);
    EXPECT_FALSE(m.DeleteNotify(2));
    EXPECT_FALSE(m.DeleteNotify(-1));
    EXPECT_FALSE(m.DeleteNotify(QStringLiteral("Missing")));
    // Deleting empties the slot but keeps its place, so the indexes of the others stay valid:
    // Indicator is still 1, and the new PlayTimer gets 2.
    EXPECT_TRUE(m.DeleteNotify(QStringLiteral("PlayTimer")));
    EXPECT_TRUE(m.Start()) << "another subscription is left";
    ASSERT_EQ(m.NotifyEventList.size(), 2u) << "the slot stays";
    EXPECT_FALSE(m.NotifyEventList[0]);
    // The name is free again; a new subscription gets a new slot.
    EXPECT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("PlayTimer"), {mneNewTimer}, proc));
    EXPECT_EQ(m.NotifyEventList.size(), 3u);
    EXPECT_TRUE(m.DeleteNotify(2));
    EXPECT_TRUE(m.Start());
    // Slots 0 and 2 are already empty, so this is the last live subscription even though the list
    // still has three slots.
    EXPECT_TRUE(m.DeleteNotify(1));
    EXPECT_FALSE(m.Start()) << "the last subscription stops the clock";
    EXPECT_FALSE(m.HighTimer->Enabled());
}

TEST_F(MetronomeTest, SubscriberAskingToGoIsDeletedAndTheLastStopsTheClock)
{
    TMetronome m;
    int calls = 0;
    ASSERT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("Once"), {mneNewTimer},
                                          [&](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int,
                                              bool& DeleteThisNotify) {
                                              ++calls;
                                              // The subscriber asks through the flag instead of
                                              // calling DeleteNotify: the clock empties the slot
                                              // itself and, as nothing is left, stops and calls
                                              // OnStop once.
                                              DeleteThisNotify = true;
                                          }));
    int stops = 0;
    m.SetOnStop([&](TMetronome*) { ++stops; });
    gNow = cStart;
    m.SetStart(true);
    m.Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m.NotifyEventList[0]);
    EXPECT_FALSE(m.Start());
    EXPECT_EQ(stops, 1);
    gNow += 5;
    m.Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(MetronomeTest, SubscribersMayChangeTheListOrFreeTheClock)
{
    auto m = std::make_unique<TMetronome>();
    std::vector<QString> order;
    const auto named = [&](const QString& name) {
        return [&order, name](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int, bool&) {
            order.push_back(name);
        };
    };
    // The first deletes itself by name, the second adds a third, which runs in the same tick.
    ASSERT_TRUE(m->AddNotify_Period_Normal(QStringLiteral("A"), {mneNewTimer},
                                           [&](TMetronome* Sender, TMetronomeNotifyFilter, float, float, TTact, int,
                                               int, bool&) {
                                               order.push_back(QStringLiteral("A"));
                                               Sender->DeleteNotify(QStringLiteral("A"));
                                           }));
    ASSERT_TRUE(m->AddNotify_Period_Normal(QStringLiteral("B"), {mneNewTimer},
                                           [&](TMetronome* Sender, TMetronomeNotifyFilter, float, float, TTact, int,
                                               int, bool&) {
                                               order.push_back(QStringLiteral("B"));
                                               // The list grows while the tick walks it. C lands
                                               // after B and is reached in the same tick, so the
                                               // tick has to go by the list's current length and
                                               // not by one taken at the start.
                                               Sender->AddNotify_Period_Normal(QStringLiteral("C"), {mneNewTimer},
                                                                               named(QStringLiteral("C")));
                                           }));
    gNow = cStart;
    m->SetStart(true);
    m->Tick();
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_TRUE(m->Start());

    // A subscriber that frees the clock ends the tick there.
    m->ClearEventList();
    // Ownership is given up here because the subscriber deletes the clock; a unique_ptr still
    // holding it would delete it a second time. After Tick returns, raw points to freed memory and
    // must not be used.
    TMetronome* raw = m.release();
    ASSERT_TRUE(raw->AddNotify_Period_Normal(
        QStringLiteral("Free"), {mneNewTimer},
        [](TMetronome* Sender, TMetronomeNotifyFilter, float, float, TTact, int, int, bool&) { delete Sender; }));
    ASSERT_TRUE(raw->AddNotify_Period_Normal(QStringLiteral("After"), {mneNewTimer}, named(QStringLiteral("After"))));
    order.clear();
    gNow += 5;
    raw->Tick();
    // After stands behind Free in the list, so an entry here would mean that the tick went on with
    // a freed object.
    EXPECT_TRUE(order.empty());
}

TEST_F(MetronomeTest, MetronomeOnStartsTheClockAndEndsTheClickNotes)
{
    TMetronome m;
    std::vector<std::pair<int, int>> offs;
    m.Proc_MetronomeNoteOff = [&](int ch, int Note) { offs.emplace_back(ch, Note); };
    m.Proc_MetronomeNoteOn = [](int, int, int) { ADD_FAILURE() << "the clock never starts a click"; };
    const auto proc = [](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int, bool&) {};
    ASSERT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("Metronome_NoteOn"), {mneNewBeat}, proc));
    // Keeps the clock running when switching the metronome off deletes Metronome_NoteOn; without
    // it that would be the last subscription.
    ASSERT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("Keep"), {mneNewBeat}, proc));

    m.SetMetronomeOn(true);
    EXPECT_TRUE(m.MetronomeOn());
    EXPECT_TRUE(m.Start());
    EXPECT_TRUE(offs.empty()) << "silent after creation";

    // The clock is created with NoSound set, so it is cleared here to let the note-offs through.
    m.SetNoSound(false);
    m.SetMetronomeOn(false);
    EXPECT_FALSE(m.MetronomeOn());
    EXPECT_FALSE(m.NotifyEventList[0]);
    EXPECT_TRUE(m.NotifyEventList[1]);
    EXPECT_TRUE(m.Start());
    EXPECT_EQ(offs, (std::vector<std::pair<int, int>>{{9, 77}, {9, 76}}));
}

TEST_F(MetronomeTest, CreationDefaultsAndTimerInterval)
{
    TMetronome m;
    EXPECT_FALSE(m.Start());
    EXPECT_EQ(m.Tact(), TTact::Create(4, 4));
    EXPECT_EQ(m.Tempo(), 120.0f);
    EXPECT_EQ(m.SpeedRatio(), 1.0f);
    EXPECT_TRUE(m.NoSound());
    EXPECT_EQ(m.TimerInterval(), 5);
    EXPECT_EQ(m.HighTimer->Interval(), 5);
    EXPECT_EQ(m.HighTimer->TimerRes(), 1);
    EXPECT_FALSE(m.HighTimer->UseThread());
    EXPECT_FALSE(m.HighTimer->Enabled());

    m.SetTimerInterval(10);
    EXPECT_EQ(m.HighTimer->Interval(), 10);
    m.SetStart(true);
    EXPECT_TRUE(m.HighTimer->Enabled());
    // The interval is accepted only while the timer is off, so it takes DisableHighTimer before
    // the change and EnableHighTimer after it.
    m.SetTimerInterval(20);
    EXPECT_EQ(m.TimerInterval(), 10) << "not while the timer runs";
    m.DisableHighTimer();
    m.SetTimerInterval(20);
    EXPECT_EQ(m.HighTimer->Interval(), 20);
    m.EnableHighTimer();
    EXPECT_TRUE(m.HighTimer->Enabled());
}

TEST_F(MetronomeTest, TicksOnTheInterfaceThreadFromTheSteadyClock)
{
    // The fixture has put gNow under the clock, where time would stand still; this brings back the
    // steady clock.
    HighTimer_SetPerfCounter({}, 0);
    TMetronome m;
    int ticks = 0;
    bool otherThread = false;
    ASSERT_TRUE(m.AddNotify_Period_Normal(QStringLiteral("Count"), {mneNewTimer},
                                          [&](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int,
                                              bool&) {
                                              ++ticks;
                                              otherThread |= QThread::currentThread() != qApp->thread();
                                          }));
    QElapsedTimer wall;
    // Started before the clock, so the elapsed time is an upper bound for the music time; the 2 ms
    // added below leave some room.
    wall.start();
    m.SetStart(true);
    while (ticks < 20 && wall.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    const std::int64_t elapsed = wall.elapsed();
    EXPECT_GE(ticks, 20);
    EXPECT_FALSE(otherThread);
    // Twenty ticks 5 ms apart take at least about 95 ms of music time, and no more than waited.
    EXPECT_GE(m.TimeEscaped(), 90.0f);
    EXPECT_LE(m.TimeEscaped(), float(elapsed + 2));
    // With ratio 1 and no pause, music time and real time run together.
    EXPECT_NEAR(m.TimeEscaped(), float(m.RealTimeEscaped()), 1.0f);
}
