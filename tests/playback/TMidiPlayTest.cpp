/*
 * Plays a small buffer against a clock that moves only when a test says so, and checks what the
 * player hands to its handlers and when. The fixture fills the buffer, points the player at it and
 * records each event in Received. Time lives in g_Now: Advance raises it and ticks the metronome,
 * and the player delivers its events from those ticks. A test starts the player, ticks once at
 * time 0, advances and looks through the record. The metronome pointer and the clock function are
 * global, so TearDown clears both.
 */
#include "playback/MidiFile.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiPlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{

// Counts returned by the clock function that SetUp installs, at 1,000 per second, so one count is
// one millisecond. It sits outside the fixture so that the function can read it without a capture.
std::int64_t g_Now = 0;

// What the handler received, with the music time of the tick that delivered it.
struct TReceived
{
    TEventTypeForPlay Type;
    // For etpMidiMsg these are the status byte and its data bytes; for etpTempo, the microseconds
    // per quarter note from the high byte down.
    std::uint8_t Data1, Data2, Data3;
    int PlayingNote;
    float EventTime;
    float TickTime;
    // Copied in the handler, because for these two event types Sender points at the state itself;
    // empty for the other types.
    std::optional<TUsefulChannelStatus_AllChannel> Status;
    std::optional<TTempoAndTactAndKeyInfo> Info;
};

class MidiPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Now = 0;
        HighTimer_SetPerfCounter([] { return g_Now; }, 1000);
        Metronome = std::make_unique<TMetronome>();
        // The handler reads the tick time through this pointer, so it has to be set before the
        // player starts.
        GlobalMetronome = Metronome.get();

        // Tempo 120 with a change to 60 at 1,000 ms; 3/4; D major. Channel 0: two notes;
        // channel 1: a program change and one long note; a system-exclusive event.
        Buffer.AddTempo(0.0f, 120.0f);
        Buffer.AddTact(0.0f, TTact::Create(3, 4));
        Buffer.AddTranspose(0.0f, 2);
        Buffer.AddTempo(2.0f, 60.0f);
        Buffer.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
        Buffer.AddNote(1.0f, 1.0f, 0, 62, 90, 1);
        Buffer.AddProgram(0.0f, 1, 40);
        // Starts at 0.5 quarters (250 ms) and ends at 2.5: 1,000 ms for the first two quarters and
        // 500 ms for the half after the tempo change, 1,500 ms in all. The note-off is expected 5
        // ms before that.
        Buffer.AddNote(0.5f, 2.0f, 1, 48, 80, -2);
        TSysexEventType Sysex;
        Sysex.time = 300.0f;
        Sysex.Data = QByteArray("\xF0\x7E\x7F\x09\x01\xF7", 6);
        Buffer.AddSysexEvent(Sysex);
        Buffer.Update();

        Player.MidiBuffer = &Buffer;
        Player.OnEventForPlay = [this](void* Sender, TEventTypeForPlay Type, std::uint8_t d1, std::uint8_t d2,
                                       std::uint8_t d3, const TrecMidiEventReserved& Reserved, float Time) {
            TReceived r{Type, d1, d2, d3, Reserved.GetPlayingNote(), Time, GlobalMetronome->TimeEscaped(), {}, {}};
            // What Sender points at depends on the type: the channel states, the tempo, tact and
            // key, or otherwise the player itself. The type has to be checked before the cast.
            if (Type == etpSetUsefulChannelStatusForForward)
                r.Status = *static_cast<TUsefulChannelStatus_AllChannel*>(Sender);
            else if (Type == etpSetTempoAndTactAndKeyForForward)
                r.Info = *static_cast<TTempoAndTactAndKeyInfo*>(Sender);
            else
                EXPECT_EQ(Sender, &Player);
            Received.push_back(r);
            // Stops the player from inside its own callback, while the tick that delivered the end
            // is still running.
            if (Type == etpEndPlay && StopOnEnd)
                Player.SetPlayOn(false);
        };
        Player.OnLongMsgForPlay = [this](void*, const void* Data, int Length) {
            LongMessages.append(QByteArray(static_cast<const char*>(Data), Length));
        };
        MidiPlay_SetCallbackCounter(0);
    }
    void TearDown() override
    {
        // The player is stopped while its metronome still exists, and the global pointer is
        // cleared before the object goes, so it never dangles.
        Player.SetPlayOn(false);
        GlobalMetronome = nullptr;
        Metronome.reset();
        HighTimer_SetPerfCounter({}, 0);
    }

    // Real time passes in ticks of 5 ms.
    void Advance(int AMs)
    {
        // A span that is not a multiple of 5 is rounded up: 7 gives two steps, 10 ms. When Start
        // returns false, the counter still moves but no tick follows.
        for (int t = 0; t < AMs; t += 5)
        {
            g_Now += 5;
            if (Metronome->Start())
                Metronome->Tick();
        }
    }

    std::vector<TReceived> OfType(TEventTypeForPlay AType) const
    {
        std::vector<TReceived> r;
        for (const TReceived& e : Received)
            if (e.Type == AType)
                r.push_back(e);
        return r;
    }

    bool Subscribed(const QString& AName) const
    {
        for (const auto& n : Metronome->NotifyEventList)
            if (n && n->Name == AName)
                return true;
        return false;
    }

    std::unique_ptr<TMetronome> Metronome;
    TMidiBuffer Buffer;
    TMidiPlay Player;
    std::vector<TReceived> Received;
    QList<QByteArray> LongMessages;
    bool StopOnEnd = false;
};

} // namespace

TEST_F(MidiPlayTest, EveryEventOnceAtItsTimeThenTheEnd)
{
    Player.SetPlayOn(true);
    ASSERT_TRUE(Player.PlayOn());
    ASSERT_TRUE(Metronome->Start());
    // Ticks at count 0, before time moves. Advance adds 5 ms ahead of its first tick, so without
    // this line the events at 0 ms would arrive at 5 ms and miss the limit checked below.
    Metronome->Tick();
    Advance(3000);

    struct TMsg
    {
        std::uint8_t Status, Data1, Data2;
        int PlayingNote;
        float Time;
    };
    const TMsg Expected[] = {
        {0x90, 60, 100, 0, 0.0f},  {0xC1, 40, 0, -1, 0.0f},    {0x91, 48, 80, -2, 250.0f},  {0x80, 60, 64, -1, 495.0f},
        {0x90, 62, 90, 1, 500.0f}, {0x80, 62, 64, -1, 995.0f}, {0x81, 48, 64, -1, 1495.0f},
    };
    const std::vector<TReceived> Msgs = OfType(etpMidiMsg);
    ASSERT_EQ(Msgs.size(), std::size(Expected));
    for (std::size_t i = 0; i < Msgs.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Msgs[i].Data1, Expected[i].Status);
        EXPECT_EQ(Msgs[i].Data2, Expected[i].Data1);
        EXPECT_EQ(Msgs[i].Data3, Expected[i].Data2);
        EXPECT_EQ(Msgs[i].PlayingNote, Expected[i].PlayingNote);
        EXPECT_FLOAT_EQ(Msgs[i].EventTime, Expected[i].Time);
        // Delivered by the first tick at or after its time.
        EXPECT_GE(Msgs[i].TickTime, Msgs[i].EventTime);
        EXPECT_LT(Msgs[i].TickTime, Msgs[i].EventTime + 5.0f);
    }

    const std::vector<TReceived> Keys = OfType(etpTranspose);
    ASSERT_EQ(Keys.size(), 1u);
    EXPECT_EQ(Keys[0].Data1, 2);
    const std::vector<TReceived> Tacts = OfType(etpTact);
    ASSERT_EQ(Tacts.size(), 1u);
    EXPECT_EQ(Tacts[0].Data1, 3);
    EXPECT_EQ(Tacts[0].Data2, 4);
    const std::vector<TReceived> Tempos = OfType(etpTempo);
    ASSERT_EQ(Tempos.size(), 2u);
    // 07 a1 20 hex is 500,000 microseconds per quarter note, which is 120 BPM; 0f 42 40 below is
    // 1,000,000, which is 60.
    EXPECT_EQ((std::array{Tempos[0].Data1, Tempos[0].Data2, Tempos[0].Data3}),
              (std::array<std::uint8_t, 3>{0x07, 0xA1, 0x20}));
    EXPECT_EQ((std::array{Tempos[1].Data1, Tempos[1].Data2, Tempos[1].Data3}),
              (std::array<std::uint8_t, 3>{0x0F, 0x42, 0x40}));
    EXPECT_FLOAT_EQ(Tempos[1].TickTime, 1000.0f);
    ASSERT_EQ(LongMessages.size(), 1);
    EXPECT_EQ(LongMessages[0].size(), 6);

    // Once, by the first tick after the last event; the clock then has no subscriber and stops.
    const std::vector<TReceived> Ends = OfType(etpEndPlay);
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_FLOAT_EQ(Ends[0].EventTime, 1500.0f);
    EXPECT_EQ(Received.back().Type, etpEndPlay);
    EXPECT_FALSE(Subscribed(QStringLiteral("PlayTimer")));
    EXPECT_FALSE(Metronome->Start());
    EXPECT_FLOAT_EQ(Player.CurrTimeEscapedWhenPlayOn_Single(), 1500.0f);
}

TEST_F(MidiPlayTest, AHandlerThatStopsAtTheEnd)
{
    StopOnEnd = true;
    // A second subscriber keeps the clock running after the player has stopped itself, so the
    // remaining ticks could still bring out a second end.
    Metronome->AddNotify_Period_Normal(
        QStringLiteral("Other"), {mneNewTimer},
        [](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int, bool&) {});
    Player.SetPlayOn(true);
    Metronome->Tick();
    Advance(3000);
    EXPECT_EQ(OfType(etpEndPlay).size(), 1u);
    EXPECT_FALSE(Player.PlayOn());
    EXPECT_EQ(OfType(etpMidiMsg).size(), 7u);
}

TEST_F(MidiPlayTest, PauseHoldsThePosition)
{
    Player.SetPlayOn(true);
    Metronome->Tick();
    Advance(600);
    const std::size_t Before = Received.size();
    // The counter goes on for 3,000 ms during the pause. Resuming must not add them, or the 400 ms
    // after it would end beyond 1,000 ms and the seventh message would come too.
    Metronome->SetPause(true);
    Advance(3000);
    EXPECT_EQ(Received.size(), Before);
    EXPECT_FLOAT_EQ(Player.CurrTimeEscapedWhenPlayOn_Single(), 600.0f);
    Metronome->SetPause(false);
    Advance(400);
    const std::vector<TReceived> Msgs = OfType(etpMidiMsg);
    ASSERT_EQ(Msgs.size(), 6u);
    EXPECT_FLOAT_EQ(Msgs.back().EventTime, 995.0f);
    EXPECT_GE(Msgs.back().TickTime, 995.0f);
    EXPECT_LT(Msgs.back().TickTime, 1000.0f);
}

TEST_F(MidiPlayTest, GoToSendsTheStateAtThatTimeThenGoesOn)
{
    Player.SetPlayOn(true);
    Metronome->Tick();
    Advance(100);
    Received.clear();
    Player.GoToPosFromStart_AtTime(1200.0f);
    EXPECT_FLOAT_EQ(Player.StartFrom_ms, 1200.0f);
    ASSERT_EQ(Received.size(), 3u);
    EXPECT_EQ(Received[0].Type, etpMuteForForward);
    ASSERT_EQ(Received[1].Type, etpSetUsefulChannelStatusForForward);
    ASSERT_TRUE(Received[1].Status);
    EXPECT_EQ((*Received[1].Status)[1].Patch.ProgramNum, 40);
    EXPECT_EQ((*Received[1].Status)[0], TUsefulChannelStatus());
    ASSERT_EQ(Received[2].Type, etpSetTempoAndTactAndKeyForForward);
    ASSERT_TRUE(Received[2].Info);
    EXPECT_FLOAT_EQ(Received[2].Info->Tempo, 60.0f);
    EXPECT_EQ(Received[2].Info->Tact, TTact::Create(3, 4));
    EXPECT_EQ(Received[2].Info->Key, 2);
    // The clock goes on from there, at 60 BPM from 2.2 quarter notes.
    EXPECT_FLOAT_EQ(Metronome->Tempo(), 60.0f);

    Received.clear();
    Advance(5);
    EXPECT_FLOAT_EQ(Metronome->TimeEscaped(), 1205.0f);
    // The first two quarters take 1,000 ms and the other 200 ms at 60 BPM are 0.2 quarters, so the
    // jump lands at 2.2; the 5 ms tick adds 0.005.
    EXPECT_NEAR(Metronome->DVEscaped(), 2.205f, 1e-4f);
    Advance(1000);
    ASSERT_GE(Received.size(), 1u);
    EXPECT_FLOAT_EQ(Received.front().TickTime, 1205.0f);
    // Each list goes on from its last event at or before the jump (the tempo change at
    // 1,000 ms, the note-off at 995 ms, the note sounding across the jump), then what follows.
    std::vector<std::pair<TEventTypeForPlay, float>> Got;
    for (const TReceived& r : Received)
        Got.push_back({r.Type, r.EventTime});
    const std::vector<std::pair<TEventTypeForPlay, float>> Want = {
        {etpTempo, 1000.0f}, {etpMidiMsg, 995.0f}, {etpMidiMsg, 250.0f}, {etpMidiMsg, 1495.0f}, {etpEndPlay, 1500.0f}};
    EXPECT_EQ(Got, Want);
}

TEST_F(MidiPlayTest, StartAndStopTouchOnlyTheirOwnSubscription)
{
    int OtherTicks = 0;
    Metronome->AddNotify_Period_Normal(
        QStringLiteral("Other"), {mneNewTimer},
        [&OtherTicks](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int, bool&) { ++OtherTicks; });
    Player.SetPlayOn(true);
    EXPECT_TRUE(Subscribed(QStringLiteral("PlayTimer")));
    Metronome->Tick();
    Advance(100);
    Player.SetPlayOn(false);
    EXPECT_FALSE(Subscribed(QStringLiteral("PlayTimer")));
    EXPECT_TRUE(Subscribed(QStringLiteral("Other")));
    EXPECT_GT(OtherTicks, 0);
    // Stopped: a jump does nothing.
    Received.clear();
    Player.GoToPosFromStart_AtTime(500.0f);
    EXPECT_TRUE(Received.empty());
}

TEST_F(MidiPlayTest, NoStartWithoutNotes)
{
    TMidiBuffer Empty;
    Empty.AddTempo(0.0f, 100.0f);
    Empty.Update();
    Player.MidiBuffer = &Empty;
    Player.SetPlayOn(true);
    EXPECT_FALSE(Player.PlayOn());
    // Besides testing a missing buffer, this drops the pointer to Empty, which is destroyed before
    // TearDown uses the player.
    Player.MidiBuffer = nullptr;
    Player.SetPlayOn(true);
    EXPECT_FALSE(Player.PlayOn());
    EXPECT_FALSE(Subscribed(QStringLiteral("PlayTimer")));
}
