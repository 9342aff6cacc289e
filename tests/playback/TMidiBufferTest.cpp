/*
 * Fills TMidiBuffer objects with notes, controllers, tempo and key changes and checks the event
 * lists and times that come out. Positions go in as quarter notes and are kept twice, as units of
 * 480 to the quarter and as milliseconds under the tempo known when the event is added. Most tests
 * add events, call Update, which merges repeats and settles the note-offs, and then read the lists
 * or ask for the state at a time. Channels count from 0, with 9 for percussion, and -1 stands for
 * the meta list. Later tests cover the count-in, key guessing, trimming and the debug text.
 */
#include "playback/TMidiBuffer.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using TEvents = std::vector<TMidiEventType>;

TEvents Filter(const TEvents& AList, const std::function<bool(const TMidiEventType&)>& APred)
{
    TEvents r;
    for (const TMidiEventType& e : AList)
        if (APred(e))
            r.push_back(e);
    return r;
}

bool IsOn(const TMidiEventType& e)
{
    int ch, p;
    return e.IsNoteOn_Detail(ch, p);
}

bool IsOff(const TMidiEventType& e)
{
    return e.IsNoteOff();
}

bool IsTempo(const TMidiEventType& e)
{
    return e.EventType.Contains(metTEMPO);
}

// Channel ch's note-offs of a pitch.
TEvents OffsOf(const TMidiBuffer& b, int ch, int APitch)
{
    return Filter(b.TrackEventList.ChannelEvent[ch],
                  [APitch](const TMidiEventType& e) { return IsOff(e) && e.Data[1] == APitch; });
}

} // namespace

TEST(MidiBufferTest, WithoutTempoEventsAQuarterNoteIs500ms)
{
    TMidiBuffer b;
    // The note starts at quarter 1.0, which is 480 units and 500 ms, and ends at 2.0, which is 960
    // units; its off time is 1,000 - 5 = 995 ms. The last argument comes back from GetPlayingNote.
    b.AddNote(1.0f, 1.0f, 0, 60, 100, 3);
    b.Update();
    const TEvents& l = b.TrackEventList.ChannelEvent[0];
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].Units, 480);
    EXPECT_FLOAT_EQ(l[0].time, 500.0f);
    EXPECT_EQ(l[0].Reserved.GetPlayingNote(), 3);
    // The note-off goes in 5 ms early, at the note's end in units.
    EXPECT_EQ(l[1].Units, 960);
    EXPECT_FLOAT_EQ(l[1].time, 995.0f);
    EXPECT_EQ(l[1].Data[2], 64);
    EXPECT_FLOAT_EQ(b.FirstNoteTime(), 500.0f);
    EXPECT_FLOAT_EQ(b.TotalTime(), 995.0f);
    EXPECT_FLOAT_EQ(b.GetDVAtTime(750.0f), 1.5f);
    EXPECT_FLOAT_EQ(b.InitTempo(), 120.0f);
}

TEST(MidiBufferTest, NoteUnder20msIsClosedAtTheChannelsLastEvent)
{
    TMidiBuffer b;
    // 25 ms sounds 20 ms and gets its note-off; 24 ms sounds 19 ms and gets none.
    b.AddNote(0.0f, 0.05f, 0, 62, 100, 0);
    b.AddNote(0.5f, 0.048f, 0, 60, 100, 1);
    ASSERT_EQ(OffsOf(b, 0, 62).size(), 1u);
    EXPECT_TRUE(OffsOf(b, 0, 60).empty());
    // Moves the channel's last event to this note's off, at 1,440 units and 1,500 - 5 = 1,495 ms;
    // Update then closes the open 60 there.
    b.AddNote(2.0f, 1.0f, 0, 64, 100, 2);
    b.Update();
    const TEvents Offs = OffsOf(b, 0, 60);
    ASSERT_EQ(Offs.size(), 1u);
    EXPECT_FLOAT_EQ(Offs[0].time, 1495.0f);
    EXPECT_EQ(Offs[0].Units, 1440);
}

TEST(MidiBufferTest, UpdateMergesRepeatsAndDropsStrayNoteOffs)
{
    TMidiBuffer b;
    // 100.05 counts as the same tempo as 100, so of the four changes only the first and the 90 are
    // left.
    b.AddTempo(0.0f, 100.0f);
    b.AddTempo(1.0f, 100.0f);
    b.AddTempo(2.0f, 100.05f);
    b.AddTempo(3.0f, 90.0f);
    // 5 is replaced by 7 before the first note; the 7 at 1.0 repeats it; 9 stays.
    b.AddProgram(0.0f, 0, 5);
    b.AddProgram(0.0f, 0, 7);
    b.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
    b.AddProgram(1.0f, 0, 7);
    b.AddNote(1.0f, 1.0f, 0, 60, 100, 1);
    b.AddProgram(2.0f, 0, 9);
    b.AddNote(2.0f, 1.0f, 0, 60, 100, 2);
    // Volume 90 is replaced before the first note; 80 at 1.5 repeats the kept 80...
    b.AddVolume(0.0f, 0, 90);
    b.AddVolume(0.0f, 0, 80);
    b.AddVolume(1.5f, 0, 80);
    b.AddVolume(2.5f, 0, 90);
    // ...and a note-off of a pitch that is not sounding.
    b.AddMidiEvent_NoteOff(b.GetUnitsFromDV(1.5), b.ConvertAtTime_4th_To_ms(1.5), 0, 67);
    b.Update();

    const TEvents Tempos = Filter(b.TrackEventList.MetaEvent, IsTempo);
    ASSERT_EQ(Tempos.size(), 2u);
    EXPECT_NEAR(TMidiBuffer::GetTempoFromTempoEvent(Tempos[0]), 100.0f, 0.01f);
    EXPECT_NEAR(TMidiBuffer::GetTempoFromTempoEvent(Tempos[1]), 90.0f, 0.01f);

    const TEvents& l = b.TrackEventList.ChannelEvent[0];
    const TEvents Programs = Filter(l, [](const TMidiEventType& e) { return (e.Data[0] & 0xF0) == 0xC0; });
    ASSERT_EQ(Programs.size(), 2u);
    EXPECT_EQ(Programs[0].Data[1], 7);
    EXPECT_EQ(Programs[1].Data[1], 9);
    const TEvents Volumes = Filter(l, [](const TMidiEventType& e) { return (e.Data[0] & 0xF0) == 0xB0; });
    ASSERT_EQ(Volumes.size(), 2u);
    EXPECT_EQ(Volumes[0].Data[2], 80);
    EXPECT_EQ(Volumes[1].Data[2], 90);
    EXPECT_TRUE(OffsOf(b, 0, 67).empty());
    EXPECT_EQ(OffsOf(b, 0, 60).size(), 3u);
    // The name joins the programs that are left, 7 and then 9; the replaced 5 is not in it.
    EXPECT_EQ(b.ChannelInstrumentName(0), QStringLiteral("击弦古钢琴 + 铝板琴"));
}

TEST(MidiBufferTest, SeventeenSimultaneousNotesAreAllClosed)
{
    TMidiBuffer b;
    QVector<std::uint8_t> Chord;
    for (int p = 60; p < 77; ++p)
        Chord.append(std::uint8_t(p));
    b.AddNotes(0.0f, 1.0f, 0, Chord, 100, 0);
    // One pitch twice at once, from two voices.
    b.AddNote(0.0f, 2.0f, 1, 60, 100, 1);
    // This second 60 runs from 0.5 to 1.0, inside the first, which lasts until 2.0. Update drops
    // the note-offs of a pitch that is not sounding, so it has to reckon with both voices, or the
    // later off would be taken for a stray one.
    b.AddNote(0.5f, 0.5f, 1, 60, 100, 2);
    b.Update();
    for (int p = 60; p < 77; ++p)
    {
        const TEvents Offs = OffsOf(b, 0, p);
        ASSERT_EQ(Offs.size(), 1u) << p;
        EXPECT_FLOAT_EQ(Offs[0].time, 495.0f) << p;
    }
    EXPECT_EQ(OffsOf(b, 1, 60).size(), 2u);
}

TEST(MidiBufferTest, MoreThanAThousandTempoChangesAreAllTimed)
{
    TMidiBuffer b;
    // 1,001 changes, one per quarter note, alternating 60 and 120 BPM.
    for (int k = 0; k <= 1000; ++k)
        b.AddTempo(float(k), k % 2 == 0 ? 60.0f : 120.0f);
    // Added after the tempo changes, because its milliseconds are worked out when it goes in.
    b.AddNote(1001.0f, 1.0f, 0, 60, 100, 0);
    b.Update();
    EXPECT_GT(int(b.TempoChangeTable.size()), TMidiBuffer::cMaxTempoChangeCount);
    EXPECT_EQ(Filter(b.TrackEventList.MetaEvent, IsTempo).size(), 1001u);
    // 501 quarters at 60 and 500 at 120; the last change (60 BPM) times the last quarter.
    EXPECT_FLOAT_EQ(b.FirstNoteTime(), 751000.0f);
    // Quarter 1000 begins at 500 x 1,000 + 500 x 500 = 750,000 ms, and half of it at 60 BPM adds
    // 500.
    EXPECT_FLOAT_EQ(b.ConvertAtTime_4th_To_ms(1000.5), 750500.0f);
    EXPECT_FLOAT_EQ(b.GetTempoAtDVPos(1000.5), 60.0f);
    EXPECT_FLOAT_EQ(b.GetDVAtTime(751000.0f), 1001.0f);
    EXPECT_NEAR(b.GetUnitsAtTime(750500.0), 1000.5 * 480, 1e-6);
}

TEST(MidiBufferTest, ZeroTempoIsSkipped)
{
    TMidiBuffer b;
    b.AddTempo(1.0f, 0.0f);
    b.AddTempo(1.0f, -60.0f);
    EXPECT_TRUE(b.TrackEventList.MetaEvent.empty());
    // A zero tempo event that came in as it is: the previous tempo stays in force.
    TMidiEventType Zero;
    Zero.Units = 480;
    Zero.time = 500.0f;
    Zero.EventType = {metMETA, metTEMPO};
    // Channel -1 puts the event straight into the meta list, past the check in AddTempo that turns
    // away tempos of zero or less. It stays in the list, but times are worked out as if it were
    // not there: 2 quarters at 120 BPM are 1,000 ms.
    b.AddEvent(-1, Zero);
    b.AddNote(2.0f, 1.0f, 0, 60, 100, 0);
    b.Update();
    EXPECT_EQ(b.TrackEventList.MetaEvent.size(), 1u);
    EXPECT_FLOAT_EQ(b.FirstNoteTime(), 1000.0f);
    EXPECT_FLOAT_EQ(b.GetDVAtTime(1000.0f), 2.0f);
    EXPECT_FLOAT_EQ(b.GetMeasureAtTime(1000.0f), 0.5f);
    EXPECT_FLOAT_EQ(b.GetTempoAndTactAndKeyInfoAtTime(600.0f).Tempo, 120.0f);
    EXPECT_FLOAT_EQ(b.InitTempo(), 120.0f);
}

TEST(MidiBufferTest, CountIn)
{
    struct TCase
    {
        TTact Tact;
        int Measures;
        int Clicks;
        float Blank_ms;
        int Blank_Units;
        float BeatLength;
    };
    // At 90 BPM a quarter is 666.667 ms. Two measures of 3/4 are 6 quarters, so 4,000 ms and 2,880
    // units. In 6/8 a click is an eighth, so six of them are 3 quarters, 2,000 ms and 1,440 units.
    const TCase cases[] = {
        {TTact::Create(3, 4), 2, 6, 4000.0f, 2880, 1.0f},
        {TTact::Create(6, 8), 1, 6, 2000.0f, 1440, 0.5f},
        // A free beat counts in 4/4.
        {TTact::Create(0, 4), 1, 4, 2666.667f, 1920, 1.0f},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Tact.FenZi << "/" << c.Tact.FenMu);
        TMidiBuffer b;
        TMidiBufferInitStatus s;
        s.Initialize(0, c.Tact, 90.0f, 0);
        b.InitBuffer(s);
        b.AddNote(0.0f, 1.0f, 0, 60, 100, 0);
        // Puts the clicks in front and moves what is already there by the blank, so the music goes
        // in first. The checks follow without a call to Update: the buffer comes back merged and
        // ready to read.
        b.AddPrepareBeat(c.Tact, c.Measures, 77, 76, 100);

        const TEvents Clicks = Filter(b.TrackEventList.ChannelEvent[9], IsOn);
        ASSERT_EQ(int(Clicks.size()), c.Clicks);
        const int PerMeasure = c.Tact.FenZi == 0 ? 4 : c.Tact.FenZi;
        for (int i = 0; i < c.Clicks; ++i)
        {
            const bool First = i % PerMeasure == 0;
            EXPECT_EQ(Clicks[i].Data[1], First ? 77 : 76) << i;
            EXPECT_EQ(Clicks[i].Data[2], First ? 100 : 80) << i;
            EXPECT_EQ(Clicks[i].Units, int(i * c.BeatLength * 480)) << i;
            EXPECT_NEAR(Clicks[i].time, i * c.BeatLength * 60000.0f / 90.0f, 0.01f) << i;
            EXPECT_EQ(Clicks[i].Reserved.GetPlayingNote(), -2);
        }
        const TEvents Notes = Filter(b.TrackEventList.ChannelEvent[0], IsOn);
        ASSERT_EQ(Notes.size(), 1u);
        EXPECT_NEAR(Notes[0].time, c.Blank_ms, 0.01f);
        EXPECT_EQ(Notes[0].Units, c.Blank_Units);
        EXPECT_FLOAT_EQ(b.FirstNoteTime(), 0.0f);
        // The tempo and time signature at the start; the same ones after the blank merged away.
        const TEvents Tempos = Filter(b.TrackEventList.MetaEvent, IsTempo);
        ASSERT_EQ(Tempos.size(), 1u);
        EXPECT_EQ(Tempos[0].time, 0.0f);
    }
}

TEST(MidiBufferTest, GuessTranspose)
{
    const QVector<int> GMajor = {67, 69, 71, 72, 74, 76, 78, 79};
    // The answer is the tonic's distance above C in semitones: G is 7, told from C by the F sharp
    // (78). Seven notes are too few and give -1, although they still hold the 78.
    EXPECT_EQ(TMidiBuffer::GuessTranspose(GMajor), 7);
    EXPECT_EQ(TMidiBuffer::GuessTranspose(GMajor.mid(0, 7)), -1);
    EXPECT_EQ(TMidiBuffer::GuessTranspose({60, 62, 64, 65, 67, 69, 71, 72}), 0);
    EXPECT_EQ(TMidiBuffer::GuessTranspose({65, 67, 69, 70, 72, 74, 76, 77}), 5);

    // Rest markers between the notes are no pitches.
    TMidiBuffer b;
    for (int i = 0; i < GMajor.size(); ++i)
    {
        b.AddNote(float(2 * i), 1.0f, 0, GMajor[i], 100, i);
        // Pitch 1 with velocity 1 enters a rest marker; taken as a pitch it would be a C sharp,
        // which is foreign to G major.
        b.AddNote(float(2 * i + 1), 1.0f, 0, 1, 1, -1);
    }
    b.AddNote(0.0f, 1.0f, 9, 36, 100, -1);
    b.Update();
    EXPECT_EQ(b.GuessTranspose_Channel(0), 7);
    EXPECT_EQ(b.GuessTranspose_Channel(9), -1);
    EXPECT_EQ(b.GuessTranspose_AllChannel(), 7);
}

TEST(MidiBufferTest, EventIndexAtTime)
{
    TMidiBuffer b;
    b.AddMetaEvent_ChangeTempo(0, 100.0f, 120.0f);
    b.AddMetaEvent_ChangeTempo(480, 600.0f, 60.0f);
    b.AddMidiEvent_NoteOn(0, 100.0f, 0, 60, 100, 0);
    b.AddMidiEvent_NoteOff(0, 400.0f, 0, 60);
    b.AddMidiEvent_NoteOn(0, 400.0f, 0, 62, 100, 1);
    b.AddMidiEvent_NoteOff(0, 900.0f, 0, 62);
    TSysexEventType Sysex;
    Sysex.time = 150.0f;
    Sysex.Data = QByteArray("\xF0\x7E\x7F\x09\x01\xF7", 6);
    b.AddSysexEvent(Sysex);
    b.Update();
    struct TCase
    {
        float Time;
        int Meta, Ch0, Sysex;
    };
    // The index is that of the last event at or before the time: at 400 ms both the off (1) and
    // the next on (2) lie there, so 2. Before the first event, and in an empty list such as
    // channel 5, it is 0 as well, so 0 alone does not tell that an event has been reached.
    const TCase cases[] = {
        {50.0f, 0, 0, 0}, {100.0f, 0, 0, 0}, {400.0f, 0, 2, 0}, {650.0f, 1, 2, 0}, {5000.0f, 1, 3, 0},
    };
    for (const TCase& c : cases)
    {
        const TEventIndexAtTime r = b.GetEventIndexAtTime(c.Time);
        EXPECT_EQ(r.MetaEventIndex, c.Meta) << c.Time;
        EXPECT_EQ(r.ChannelEventIndex[0], c.Ch0) << c.Time;
        EXPECT_EQ(r.ChannelEventIndex[5], 0) << c.Time;
        EXPECT_EQ(r.SysexEventIndex, c.Sysex) << c.Time;
    }
}

TEST(MidiBufferTest, StateAtATime)
{
    TMidiBuffer b;
    TMidiBufferInitStatus s;
    s.Initialize(9, TTact::Create(3, 4), 100.0f, 24);
    b.InitBuffer(s);
    // A note from 0 on makes the starting program count as used; without one, program 40 would
    // come before the first note and replace 24, as in the merge test.
    b.AddNote(0.0f, 4.0f, 0, 60, 100, 0);
    b.AddNote(0.0f, 4.0f, 9, 36, 100, -1);
    b.AddController(1.0f, 0, 0, 1);
    b.AddController(1.0f, 0, 32, 2);
    b.AddProgram(1.0f, 0, 40);
    // Pan is read relative to the centre 64, so 0 gives -64. The sustain pedal below counts as
    // down from 64 up.
    b.AddController(1.0f, 0, 10, 0);
    b.AddController(1.0f, 0, 64, 64);
    b.AddController(1.0f, 0, 91, 10);
    b.AddController(1.0f, 0, 93, 20);
    b.AddController(1.0f, 0, 1, 30);
    b.AddController(1.0f, 0, 74, 50);
    // The low seven bits come first: 0x60 = 96 is the high part, and 96 x 128 - 8192 = 4096 above
    // the centre.
    b.AddMidiEvent(b.GetUnitsFromDV(1.0), b.ConvertAtTime_4th_To_ms(1.0), 0xE0, 0x00, 0x60, TrecMidiEventReserved());
    b.AddVolume(3.0f, 0, 50);
    b.AddTempo(2.0f, 60.0f);
    b.AddTact(2.0f, TTact::Create(2, 4));
    b.AddTranspose(2.0f, 2);
    b.Update();
    // A = 9 semitones above C is written as 3 sharps, and reduced by 12 when above 8.
    EXPECT_EQ(b.InitTranspose(), -3);
    EXPECT_EQ(b.InitTact(), TTact::Create(3, 4));
    EXPECT_FLOAT_EQ(b.InitTempo(), 100.0f);
    EXPECT_EQ(b.ChannelInstrumentName(0), QStringLiteral("吉他(尼龙弦) + 小提琴"));
    EXPECT_EQ(b.ChannelInstrumentName(9), QStringLiteral("Percuss"));

    const float At1 = b.ConvertAtTime_4th_To_ms(1.0);
    const TUsefulChannelStatus_AllChannel Before = b.GetUsefulChannelStatusAtTime_AllChannel(At1 - 1.0f);
    EXPECT_EQ(Before[0].Patch.ProgramNum, 24);
    EXPECT_EQ(Before[0].Reverb, 40);
    const TUsefulChannelStatus_AllChannel At = b.GetUsefulChannelStatusAtTime_AllChannel(At1);
    TUsefulChannelStatus Expected;
    Expected.Patch = TPatch{1, 2, 40};
    Expected.Pan = -64;
    Expected.Sustain = true;
    Expected.Reverb = 10;
    Expected.Chorus = 20;
    Expected.Modulation = 30;
    Expected.PitchWheel = 0x60 * 128 - 8192;
    EXPECT_EQ(At[0], Expected);
    EXPECT_EQ(At[9], TUsefulChannelStatus{});
    EXPECT_EQ(b.GetUsefulChannelStatusAtTime_AllChannel(100000.0f)[0].MainVolume, 50);

    const TTempoAndTactAndKeyInfo Start = b.GetTempoAndTactAndKeyInfoAtTime(0.0f);
    EXPECT_FLOAT_EQ(Start.Tempo, 100.0f);
    EXPECT_EQ(Start.Tact, TTact::Create(3, 4));
    // Key is the signed count of sharps, 3 for A, while InitTranspose gives the same key in
    // semitones as 9 - 12 = -3.
    EXPECT_EQ(Start.Key, 3);
    const TTempoAndTactAndKeyInfo Later = b.GetTempoAndTactAndKeyInfoAtTime(b.ConvertAtTime_4th_To_ms(2.0));
    EXPECT_FLOAT_EQ(Later.Tempo, 60.0f);
    EXPECT_EQ(Later.Tact, TTact::Create(2, 4));
    EXPECT_EQ(Later.Key, 2);
    // Two quarters at 100, then 60: three quarters later one measure of 2/4 and a half.
    EXPECT_NEAR(b.GetMeasureAtTime(b.ConvertAtTime_4th_To_ms(5.0)), 2.0f / 3.0f + 1.5f, 1e-5f);
}

TEST(MidiBufferTest, Trims)
{
    const auto Make = [](TMidiBuffer& b) {
        TMidiBufferInitStatus s;
        b.InitBuffer(s);
        for (int i = 0; i < 4; ++i)
            b.AddNote(float(i), 1.0f, 0, 60 + i, 100, i);
        b.AddNote(0.0f, 1.0f, 9, 36, 100, 10);
        // Added after the notes, whose milliseconds were already worked out at 120 BPM. Update
        // does not work them out again, so note 3 stays at 1,500 ms instead of 2,000, as the 1,502
        // below shows.
        b.AddTempo(2.0f, 60.0f);
        b.AddVolume(2.0f, 0, 70);
        b.Update();
    };
    const TMidiChannelSet All;

    // A note that is not in channel 0: trimming after it leaves the buffer as it is.
    TMidiBuffer b;
    Make(b);
    const QString Whole = b.TrackEventList.ToText_Data_MetaAndChannel(All);
    b.TrimAfter_FromNote(10);
    b.TrimAfter_FromNote(-1);
    EXPECT_EQ(b.TrackEventList.ToText_Data_MetaAndChannel(All), Whole);

    // After note 2 (at 1,000 ms): it and everything from it go.
    b.TrimAfter_FromNote(2);
    const TEvents Ons = Filter(b.TrackEventList.ChannelEvent[0], IsOn);
    ASSERT_EQ(Ons.size(), 2u);
    EXPECT_TRUE(Filter(b.TrackEventList.MetaEvent, IsTempo).size() == 1);
    EXPECT_FLOAT_EQ(b.TotalTime(), 995.0f);

    // Before note 2: the state at the cut starts the buffer, the rest moves earlier.
    TMidiBuffer c;
    Make(c);
    // The cut lies 1 ms ahead of note 2, at 999 ms, so the note lands at 1 and not at 0.
    c.TrimBefore_FromNote(2);
    const TEvents Left = Filter(c.TrackEventList.ChannelEvent[0], IsOn);
    ASSERT_EQ(Left.size(), 2u);
    EXPECT_FLOAT_EQ(Left[0].time, 1.0f);
    EXPECT_EQ(Left[0].Reserved.GetPlayingNote(), 2);
    // At the cut (999 ms) 120 BPM was in force; the change to 60 followed 1 ms later.
    EXPECT_FLOAT_EQ(c.GetTempoAndTactAndKeyInfoAtTime(0.0f).Tempo, 120.0f);
    EXPECT_FLOAT_EQ(c.GetTempoAndTactAndKeyInfoAtTime(1.0f).Tempo, 60.0f);
    EXPECT_EQ(c.GetUsefulChannelStatusAtTime_AllChannel(0.0f)[0].MainVolume, 70);
    EXPECT_TRUE(Filter(c.TrackEventList.ChannelEvent[9], IsOn).empty());

    // Before a note that is not found: nothing goes, everything moves 2 ms later.
    TMidiBuffer d;
    Make(d);
    d.TrimBefore_FromNote(10);
    const TEvents Moved = Filter(d.TrackEventList.ChannelEvent[0], IsOn);
    ASSERT_EQ(Moved.size(), 4u);
    EXPECT_FLOAT_EQ(Moved[0].time, 2.0f);
    EXPECT_FLOAT_EQ(Moved[3].time, 1502.0f);
}

TEST(MidiBufferTest, KeysRestsAndNotesOfASymbol)
{
    TMidiBuffer b;
    b.AddTranspose(0.0f, 7);
    b.AddNote(0.0f, 1.0f, 0, 60, 100, 5);
    b.AddNote(0.0f, 1.0f, 0, 64, 100, 5);
    // A rest of symbol 6. It parts the first run of symbol 5, the chord of 60 and 64 that counts
    // once, from the second, which begins at 1,000 ms and is number 1 counting from 0.
    b.AddNote(1.0f, 1.0f, 0, 1, 1, 6);
    b.AddNote(2.0f, 1.0f, 0, 62, 100, 5);
    b.AddNote(2.0f, 1.0f, 1, 50, 100, 5);
    b.AddTranspose(3.0f, 2);
    b.Update();
    EXPECT_EQ(b.InitTranspose(), 7);
    EXPECT_FLOAT_EQ(b.GetFirstKeyChangeTime(), 1500.0f);
    EXPECT_FLOAT_EQ(b.GetTimeFromBasicIndex(6, 0, false), 500.0f);
    EXPECT_FLOAT_EQ(b.GetTimeFromBasicIndex(5, 1, false), 1000.0f);
    EXPECT_FLOAT_EQ(b.GetTimeFromBasicIndex(5, 0, true), -1.0f);

    // The first of each run of the symbol's note-ons in the first channel that has any.
    const QVector<TMidiEventType> Notes = b.GetNoteOnEventArrayFromBasicIndex(5, QString());
    ASSERT_EQ(Notes.size(), 2);
    EXPECT_FLOAT_EQ(Notes[0].time, 0.0f);
    EXPECT_EQ(Notes[1].Data[1], 62);

    // Only the starting key changes: 5 semitones is F, one flat, hence -1, while the later D keeps
    // its 2 sharps.
    b.Process_ModifyTranspose(5);
    int Key = 0;
    ASSERT_TRUE(b.TrackEventList.MetaEvent[0].IsKeyChange(Key));
    EXPECT_EQ(Key, -1);
    b.TrackEventList.MetaEvent[1].IsKeyChange(Key);
    EXPECT_EQ(Key, 2);

    // The rest marker stays until it is removed before writing.
    EXPECT_EQ(Filter(b.TrackEventList.ChannelEvent[0], [](const TMidiEventType& e) { return e.IsRest(); }).size(),
              2u);
    // Of the channel's 8 events the 2 rest markers go, and 3 notes with an on and an off each are
    // left.
    b.RemoveChannelAfterTouchEvents_AllChannel();
    EXPECT_TRUE(
        Filter(b.TrackEventList.ChannelEvent[0], [](const TMidiEventType& e) { return e.IsRest(); }).empty());
    EXPECT_EQ(b.TrackEventList.ChannelEvent[0].size(), 6u);
}

TEST(MidiBufferTest, OutOfRangeValuesAddNothing)
{
    TMidiBuffer b;
    b.AddProgram(0.0f, 0, 128);
    // Program 5 is in range and is refused because of the percussion channel. Likewise the 0/0
    // time signature below is refused, while 0/4 is a valid free beat.
    b.AddProgram(0.0f, 9, 5);
    b.AddProgram(0.0f, 16, 5);
    b.AddVolume(0.0f, 0, 128);
    b.AddExpression(0.0f, 0, -1);
    b.AddController(0.0f, 0, 128, 0);
    b.AddTact(0.0f, TTact::Create(0, 0));
    b.AddEvent(16, TMidiEventType());
    b.AddEvent(-2, TMidiEventType());
    b.AddNote(0.0f, 1.0f, 0, 128, 100, 0);
    EXPECT_TRUE(b.TrackEventList.MetaEvent.empty());
    for (const TEvents& l : b.TrackEventList.ChannelEvent)
        EXPECT_TRUE(l.empty());
    b.Update();
    EXPECT_TRUE(b.AllEmpty());
    EXPECT_FLOAT_EQ(b.FirstNoteTime(), -1.0f);
}

TEST(MidiBufferTest, DebugTextKeepsItsFormatInEveryLocale)
{
    const QLocale Saved;
    // German writes 90,0 with a comma, and the text must keep the point. The checks are EXPECT and
    // not ASSERT, so a failed one still reaches the line that puts the old locale back for later
    // tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TMidiBuffer b;
    b.AddMetaEvent_ChangeTempo(0, 0.0f, 90.0f);
    b.AddMetaEvent_ChangeTact(0, 0.0f, TTact::Create(3, 4));
    b.AddMetaEvent_ChangeTranspose(0, 0.0f, 5);
    b.AddNote(0.0f, 1.0f, 1, 60, 100, 7);
    // One third of a quarter at 90 BPM is 160 units and 222.2 ms; the off is due at 888.9 ms and
    // goes in at 883.9, printed as 884.
    b.AddNote(1.0f / 3.0f, 1.0f, 2, 48, 90, -2);
    b.Update();
    TMidiChannelSet Second;
    Second.set(1);
    // The set counts channels from 0 and the text from 1, so bit 1 prints as Ch=2. The tempo bytes
    // 0a,2c,2b are 666,667 microseconds per quarter, 60,000,000 / 90 rounded, and ff is -1 as a
    // signed byte, the one flat of transpose 5.
    EXPECT_EQ(b.TrackEventList.ToText_Data_MetaAndChannel(Second),
              QStringLiteral("MetaEventCount=3\r\n"
                             "001#: Units=0000, time=    0ms, Data=0a,2c,2b,-1  Tempo=90.0\r\n"
                             "002#: Units=0000, time=    0ms, Data=03,04,00,-1  Tact=3/4\r\n"
                             "003#: Units=0000, time=    0ms, Data=ff,00,00,-1  Key=-1\r\n"
                             "Ch=2:\r\n"
                             "001#: Units=0000, time=    0ms, Data=91,3c,64,7  NoteOn\r\n"
                             "002#: Units=0480, time=  662ms, Data=81,3c,40,-1  NoteOff\r\n"));
    EXPECT_EQ(b.TrackEventList.ToText_Data_Channel(2),
              QStringLiteral("Ch=3:\r\n"
                             "001#: Units=0160, time=  222ms, Data=92,30,5a,-2  NoteOn\r\n"
                             "002#: Units=0640, time=  884ms, Data=82,30,40,-1  NoteOff\r\n"));
    // An empty set is every channel.
    EXPECT_EQ(b.TrackEventList.ToText_Data_MetaAndChannel(TMidiChannelSet()).count(QStringLiteral("Ch=")), 16);
    QLocale::setDefault(Saved);
}
