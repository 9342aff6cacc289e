// The MIDI import's event buffer: its lists, the reading of a MIDI buffer, the update after each
// pass, the chord queries and the passes before quantising.

#include "io/midiimport/TSimpleMidiEventBuffer.h"
#include "playback/TMidiBuffer.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace
{
// The argument order differs from InitialzeToNote, which takes the channel before the pitch.
// Nothing is validated here, so a test can also build a record with a negative start or zero
// length and hand it to the lists.
TrecSimpleMidiEvent Note(float At, int Pitch, float Duration, int ch = 0)
{
    TrecSimpleMidiEvent e;
    e.InitialzeToNote(At, ch, Pitch, Duration);
    return e;
}

TrecSimpleMidiEvent Rest(float At, float Duration, int ch = 0)
{
    TrecSimpleMidiEvent e;
    e.InitialzeToRest(At, ch, Duration);
    return e;
}

TrecSimpleMidiEvent Tact(float At, int FenZi, int FenMu)
{
    TrecSimpleMidiEvent e;
    e.InitialzeToTactChange(At, TTact::Create(FenZi, FenMu));
    return e;
}

// Positive counts are sharps and negative ones flats: -2 gives B flat, as the transposition of -2
// semitones in the meta table test shows.
TrecSimpleMidiEvent Key(float At, int Sharps)
{
    TrecSimpleMidiEvent e;
    e.InitialzeToKeyChange(At, Sharps);
    return e;
}

// One record as the tests compare them: start, duration, pitch (-1 for a rest).
struct TItem
{
    float At;
    float Duration;
    int Pitch;
    // Compares the floats exactly. Tests use it where a step may reorder or drop records but must
    // not change their values; computed times go through ExpectItems with its tolerance instead.
    friend bool operator==(const TItem&, const TItem&) = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of TItem.
// Without it a failed comparison would print raw bytes.
void PrintTo(const TItem& i, std::ostream* os)
{
    *os << "{" << i.At << ", " << i.Duration << ", " << i.Pitch << "}";
}

// The present records of a channel, in list order.
std::vector<TItem> Items(const TSimpleMidiEventBuffer& b, int ch)
{
    std::vector<TItem> r;
    // The count includes emptied slots, for which GetItemPtr_Channel returns null. They are
    // skipped, so after a NilItem_Channel without removal a position in the result is no longer
    // the index in the list.
    for (int i = 0; i < b.GetItemCount_Channel(ch); ++i)
        if (const TrecSimpleMidiEvent* p = b.GetItemPtr_Channel(ch, i))
            r.push_back({p->AtTime_4th, p->NoteDuration_4th, p->NotePitch});
    return r;
}

// Starts and durations within a float's rounding of a few additions.
void ExpectItems(const std::vector<TItem>& Actual, const std::vector<TItem>& Expected)
{
    // Guards the indexing below. A fatal assertion leaves just this helper, so the calling test
    // carries on after a size mismatch.
    ASSERT_EQ(Actual.size(), Expected.size()) << ::testing::PrintToString(Actual);
    for (std::size_t i = 0; i < Actual.size(); ++i)
    {
        EXPECT_NEAR(Actual[i].At, Expected[i].At, 1e-5) << "item " << i;
        EXPECT_NEAR(Actual[i].Duration, Expected[i].Duration, 1e-5) << "item " << i;
        EXPECT_EQ(Actual[i].Pitch, Expected[i].Pitch) << "item " << i;
    }
}

// Adds without updating: the list keeps the order of insertion, and no measure grid exists until
// the caller runs UpdateAll.
void Fill(TSimpleMidiEventBuffer& b, int ch, const std::vector<TrecSimpleMidiEvent>& AItems)
{
    for (const TrecSimpleMidiEvent& e : AItems)
        b.AddItem_Channel(ch, e);
}
} // namespace

// ---- the meta table ----

TEST(MetaChanngeEventTableTest, KeyAndTactInForceAtATime)
{
    TrecMetaChanngeEventTable t;
    // The table is filled by hand in ascending time, the order the lookups rely on and which
    // UpdateAll otherwise provides.
    t.Key = {Key(0.0f, 0), Key(4.0f, 2)};
    t.Tact = {Tact(0.0f, 4, 4), Tact(10.0f, 3, 4), Tact(20.0f, 6, 8)};

    struct TCase
    {
        float At;
        int KeyIndex;
        int KeyValue;
    };
    // A change counts slightly ahead of its time: 3.96 already finds the key at 4, while 3.9 still
    // finds the one at 0. Before the first change the index is -1 and the value falls back to 0.
    for (const TCase& c : {TCase{-1.0f, -1, 0}, TCase{0.0f, 0, 0}, TCase{3.9f, 0, 0}, TCase{3.96f, 1, 2},
                           TCase{100.0f, 1, 2}})
    {
        EXPECT_EQ(t.GetItemIndexAt4thTime_Key(c.At), c.KeyIndex) << c.At;
        EXPECT_EQ(t.GetValueAt4thTime_Key(c.At), c.KeyValue) << c.At;
    }

    // With bMeasureStart set, At is taken as a bar line, and a change that falls strictly inside
    // the measure beginning there applies to the whole of it. At 8 in 4/4 the measure would run to
    // 12, so the 3/4 at 10 wins; at 17 in 3/4 it ends exactly at 20, so the 6/8 there has to wait.
    struct TTactCase
    {
        float At;
        bool bMeasureStart;
        TTact Expected;
    };
    for (const TTactCase& c : {
             TTactCase{4.0f, true, TTact::Create(4, 4)},  // the next change lies beyond this measure
             TTactCase{8.0f, false, TTact::Create(4, 4)}, // in force at 8
             TTactCase{8.0f, true, TTact::Create(3, 4)},  // starts inside the measure 8..12
             TTactCase{10.0f, true, TTact::Create(3, 4)},
             TTactCase{18.0f, true, TTact::Create(6, 8)},  // 6/8 starts before 18 + 3
             TTactCase{17.0f, true, TTact::Create(3, 4)},  // 17 + 3 = 20: not before it
             TTactCase{-1.0f, false, TTact::Create(4, 4)}, // before everything
         })
    {
        const TTact Actual = t.GetValueAt4thTime_Tact(c.At, c.bMeasureStart);
        EXPECT_EQ(Actual, c.Expected) << c.At << " " << c.bMeasureStart << ": " << Actual.FenZi << "/"
                                      << Actual.FenMu;
    }
    // 19.96 lies close enough before the change at 20 to count as having reached it, just as with
    // the keys.
    EXPECT_EQ(t.GetItemIndexAt4thTime_Tact(19.96f), 2);

    // With no entries at all the lookups still answer, with 4/4 and no accidentals, so callers
    // need no check for an empty table.
    TrecMetaChanngeEventTable Empty;
    EXPECT_EQ(Empty.GetValueAt4thTime_Tact(5.0f, true), TTact::Create(4, 4));
    EXPECT_EQ(Empty.GetValueAt4thTime_Key(5.0f), 0);
}

// ---- the lists ----

TEST(SimpleMidiEventBufferTest, ListsTakeValidRecordsOfTheirKindOnly)
{
    TSimpleMidiEventBuffer b;
    b.AddItem_Channel(0, Note(1.0f, 60, 1.0f));
    b.AddItem_Channel(0, Note(-0.5f, 60, 1.0f)); // starts before 0
    b.AddItem_Channel(0, Note(1.0f, 60, 0.0f));  // no length
    b.AddItem_Channel(0, Tact(0.0f, 3, 4));      // not a note
    // Valid channels run from 0 to 15. Adding outside them is ignored, and counting there gives 0
    // rather than reaching past the lists.
    b.AddItem_Channel(16, Note(1.0f, 60, 1.0f));
    b.AddItem_Channel(-1, Note(1.0f, 60, 1.0f));
    b.AddItem_Meta(Tact(0.0f, 3, 4));
    b.AddItem_Meta(Note(1.0f, 60, 1.0f));
    b.AddItem_Meta(Tact(-1.0f, 3, 4));
    EXPECT_EQ(b.GetItemCount_Channel(0), 1);
    EXPECT_EQ(b.GetItemCount_Channel(16), 0);
    EXPECT_EQ(b.GetItemCount_Meta(), 1);
    EXPECT_EQ(b.GetItemPtr_Channel(0, 1), nullptr);
    EXPECT_EQ(b.GetItemPtr_Channel(0, -1), nullptr);
    EXPECT_EQ(b.GetItemPtr_Meta(1), nullptr);

    // An emptied slot keeps the indices until the update; a removed one does not.
    b.AddItem_Channel(0, Note(2.0f, 62, 1.0f));
    b.AddItem_Channel(0, Note(3.0f, 64, 1.0f));
    // The last argument chooses between emptying the slot (false) and taking it out of the list
    // (true). Here the count stays 3, so index 1 below still means the note at 2.
    b.NilItem_Channel(0, 0, false);
    EXPECT_EQ(b.GetItemCount_Channel(0), 3);
    EXPECT_EQ(b.GetItemPtr_Channel(0, 0), nullptr);
    // Null is an ordinary answer for an emptied slot: CheckPtr rejects it without recording a
    // failure, which the last line of the test confirms.
    EXPECT_FALSE(b.CheckPtr(b.GetItemPtr_Channel(0, 0)));
    b.NilItem_Channel(0, 1, true);
    ExpectItems(Items(b, 0), {{3.0f, 1.0f, 64}});
    // The update packs the list: the slot emptied at index 0 disappears and the note at 3 is what
    // remains.
    b.UpdateAll();
    EXPECT_EQ(b.GetItemCount_Channel(0), 1);
    EXPECT_FALSE(b.Failed());
}

TEST(SimpleMidiEventBufferTest, FirstNormalNoteSkipsRestsAndEmptySlots)
{
    TSimpleMidiEventBuffer b;
    EXPECT_TRUE(b.NoNormalNoteItem_Channel(0));
    EXPECT_EQ(b.GetItemIndexOf_FirstNormalNote_Channel(0), -1);
    // No update follows, so the indices are those of insertion: the rest is 0 and the notes are 1
    // and 2.
    Fill(b, 0, {Rest(0.0f, 1.0f), Note(1.0f, 60, 1.0f), Note(2.0f, 62, 1.0f)});
    EXPECT_FALSE(b.NoNormalNoteItem_Channel(0));
    EXPECT_EQ(b.GetItemIndexOf_FirstNormalNote_Channel(0), 1);
    b.NilItem_Channel(0, 1, false);
    EXPECT_EQ(b.GetItemIndexOf_FirstNormalNote_Channel(0), 2);
    EXPECT_FLOAT_EQ(b.GetItemTime_End_Channel(0, 2), 3.0f);
    b.NilItem_Channel(0, 2, false);
    EXPECT_TRUE(b.NoNormalNoteItem_Channel(0));
}

// An invalid record made present behind the lists' back stops the conversion with its values;
// the first one met is the one reported, with "." whatever the locale.
TEST(SimpleMidiEventBufferTest, InvalidRecordMetByAPassIsAnInternalError)
{
    // The default locale is global to the process. German writes a decimal comma, which would show
    // in the failure text if the numbers were formatted by locale.
    const QLocale Saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TSimpleMidiEventBuffer b;
    Fill(b, 3, {Note(0.0f, 60, 1.0f), Note(1.25f, 64, 1.0f), Note(2.0f, 67, 1.0f)});
    b.UpdateAll();
    // The record is spoiled through its pointer after the update, because AddItem_Channel would
    // refuse it and UpdateAll would drop it quietly. Only a pass that meets it afterwards reports
    // it.
    TrecSimpleMidiEvent* p = b.GetItemPtr_Channel(3, 1);
    p->NoteDuration_4th = -0.5f;
    p->NoteChannel = 3;
    p->NoteTupletType = sntt3_4th_Number2;
    // A second invalid record further down the list. Its time of -2 must not replace the 1.25 of
    // the first in the failure text.
    b.GetItemPtr_Channel(3, 2)->AtTime_4th = -2.0f;
    b.Process_FindAndAlignChord_AllChannel();
    // Restored before the assertions, since a failing ASSERT leaves the test at once and would
    // pass the German locale on to later tests.
    QLocale::setDefault(Saved);
    ASSERT_TRUE(b.Failed());
    EXPECT_EQ(b.FailureText(),
              QStringLiteral("CheckMidiEventPtr failure!\r\nch=3, time=1.25, dv=-0.500, pitch=64, tuplet=2"));
    EXPECT_FALSE(b.CheckPtr(p));
    // The CheckPtr call just above met an invalid record again; the text must still hold a single
    // message, the first.
    EXPECT_EQ(b.FailureText().count(QStringLiteral("failure")), 1);
}

// ---- the update ----

TEST(SimpleMidiEventBufferTest, UpdatePacksAndSortsKeepingTheOrderOfEqualStarts)
{
    TSimpleMidiEventBuffer b;
    // Enough records at one start that an unstable sort would shuffle them.
    for (int i = 0; i < 60; ++i)
    {
        // Starts cycle through 3, 2, 1, so the list is far from sorted and many records share a
        // start. The rising pitch 40 + i records the order of insertion among them.
        b.AddItem_Channel(0, Note(float(3 - i % 3), 40 + i, 1.0f));
        if (i % 7 == 0)
            b.AddItem_Channel(0, Note(0.5f, 100, 1.0f));
    }
    // Every seventh step adds two records, so index 4 is pitch 43 and index 5 is pitch 44. One
    // slot is emptied and the other record loses its length, which covers both ways a record
    // leaves the list.
    b.NilItem_Channel(0, 4, false);
    b.GetItemPtr_Channel(0, 5)->NoteDuration_4th = 0.0f; // dropped by the update without a failure
    const std::vector<TItem> Before = Items(b, 0);
    b.UpdateAll();
    EXPECT_FALSE(b.Failed());
    std::vector<TItem> Expected;
    for (const TItem& i : Before)
        if (i.Duration > 0.0f)
            Expected.push_back(i);
    // The expected order comes from a stable sort by start of the surviving records. The
    // comparison is exact, because packing and sorting may not alter any value.
    std::stable_sort(Expected.begin(), Expected.end(), [](const TItem& x, const TItem& y) { return x.At < y.At; });
    EXPECT_EQ(Items(b, 0), Expected);
}

TEST(SimpleMidiEventBufferTest, MetaTableLeadsEachKindWithADefaultAtZero)
{
    TSimpleMidiEventBuffer b;
    TrecSimpleMidiEvent e;
    // The first 3/4 comes at 2, so a 4/4 entry at 0 has to be put before it. The tempo already
    // stands at 0 and therefore gets no default in front.
    b.AddItem_Meta(Tact(2.0f, 3, 4));
    b.AddItem_Meta(Key(0.04f, -2));
    e.InitialzeToTempoChange(0.0f, 90.0f);
    b.AddItem_Meta(e);
    e.InitialzeToProgramChange(1.0f, 5, 40);
    b.AddItem_Meta(e);
    e.InitialzeToProgramChange(0.0f, 6, 41);
    b.AddItem_Meta(e);
    b.UpdateAll();
    const TrecMetaChanngeEventTable& t = b.MetaChanngeEventTable;
    // Fatal checks on the sizes, because the lines after them index into the lists.
    ASSERT_EQ(t.Tact.size(), 2);
    EXPECT_EQ(t.Tact[0].aTact, TTact::Create(4, 4));
    EXPECT_EQ(t.Tact[0].AtTime_4th, 0.0f);
    EXPECT_EQ(t.Tact[1].aTact, TTact::Create(3, 4));
    ASSERT_EQ(t.Key.size(), 1); // 0.04 counts as the start
    EXPECT_EQ(t.Key[0].aKey, -2);
    ASSERT_EQ(t.Tempo.size(), 1);
    EXPECT_EQ(t.Tempo[0].aTempo_BPM, 90.0f);
    ASSERT_EQ(t.aProgram[5].size(), 2);
    EXPECT_EQ(t.aProgram[5][0].aProgram, 0);
    EXPECT_EQ(t.aProgram[5][1].aProgram, 40);
    ASSERT_EQ(t.aProgram[6].size(), 1);
    EXPECT_EQ(t.aProgram[6][0].aProgram, 41);
    // Channel 0 received no program change, yet its list holds one entry: the default is supplied
    // per channel, so a lookup finds something in force from 0.
    ASSERT_EQ(t.aProgram[0].size(), 1);
    // Key B flat: its tonic lies 2 semitones below C.
    EXPECT_EQ(b.GetTransposeByTime(5.0f), -2);
}

// A bass note held under faster ones still ends the song.
TEST(SimpleMidiEventBufferTest, SongEndsWithTheLatestEndOfAnyRecord)
{
    TSimpleMidiEventBuffer b;
    // The last record by start is the fast note at 2.75, which ends at 3, as does the note on
    // channel 4. The end of the song therefore has to be the maximum over the ends, not the end of
    // the last list entry: 16, or four measures of 4/4.
    b.AddItem_Channel(0, Note(0.0f, 36, 16.0f));
    for (int i = 0; i < 12; ++i)
        b.AddItem_Channel(0, Note(0.25f * float(i), 72, 0.25f));
    b.AddItem_Channel(4, Note(1.0f, 60, 2.0f));
    b.UpdateAll();
    EXPECT_FLOAT_EQ(b.EndTime_4th_ByNote, 16.0f);
    EXPECT_EQ(b.MeasureInfoTable.GetItemsCount(), 4);
    EXPECT_FLOAT_EQ(b.EndTime_4th_ByMeasure, 16.0f);
}

TEST(SimpleMidiEventBufferTest, MeasureGridFollowsTheTimeSignatures)
{
    // End is the length of a single note from 0, and so the end of the song. Starts are the
    // expected bar lines, and GridEnd is where the last measure closes.
    struct TCase
    {
        float End;
        std::vector<float> Starts;
        float GridEnd;
    };
    // 4/4, and 3/4 from 10: the measure from 8 already is 3/4.
    for (const TCase& c : {
             TCase{20.0f, {0, 4, 8, 11, 14, 17}, 20.0f},
             TCase{20.04f, {0, 4, 8, 11, 14, 17}, 20.0f}, // within 0.05 of the bar line
             TCase{20.1f, {0, 4, 8, 11, 14, 17, 20}, 23.0f},
             TCase{0.01f, {0}, 4.0f}, // the first measure is always complete
         })
    {
        TSimpleMidiEventBuffer b;
        b.AddItem_Meta(Tact(10.0f, 3, 4));
        // The note is on channel 2 while the other channels stay empty, so the end of the song
        // must not depend on channel 0.
        b.AddItem_Channel(2, Note(0.0f, 60, c.End));
        b.UpdateAll();
        std::vector<float> Starts;
        for (int m = 0; m < b.MeasureInfoTable.GetItemsCount(); ++m)
            Starts.push_back(b.MeasureInfoTable.GetMeasureStartTime(m));
        EXPECT_EQ(Starts, c.Starts) << c.End;
        // The case ending at 0.01 has a single measure, so there is no third meter to look at.
        if (Starts.size() > 2)
        {
            EXPECT_EQ(b.MeasureInfoTable.GetMeasureMeter(2), TrecZvk4Meter::Create(3, 4));
        }
        EXPECT_FLOAT_EQ(b.EndTime_4th_ByMeasure, c.GridEnd) << c.End;
    }

    // A time signature alone makes no song: without notes the grid stays empty and its end is 0,
    // and this is not a failure.
    TSimpleMidiEventBuffer Silent;
    Silent.AddItem_Meta(Tact(0.0f, 3, 4));
    Silent.UpdateAll();
    EXPECT_TRUE(Silent.MeasureInfoTable.IsEmpty());
    EXPECT_EQ(Silent.EndTime_4th_ByMeasure, 0.0f);
    EXPECT_FALSE(Silent.Failed());
}

TEST(SimpleMidiEventBufferTest, SongLongerThanTheMeasureBoundIsRefused)
{
    // 50000 measures of the default 4/4 are 200000 quarters. A float still holds this number and
    // the half added below exactly, so the test hits the bound itself.
    const float Limit = 4.0f * float(TSimpleMidiEventBuffer::cMaxMeasureCount);
    TSimpleMidiEventBuffer AtLimit;
    AtLimit.AddItem_Channel(0, Note(0.0f, 60, Limit));
    AtLimit.UpdateAll();
    EXPECT_FALSE(AtLimit.Failed());
    EXPECT_EQ(AtLimit.MeasureInfoTable.GetItemsCount(), TSimpleMidiEventBuffer::cMaxMeasureCount);

    // Far beyond the bound: the grid stops there rather than building millions of measures.
    for (const float End : {Limit + 0.5f, 1.0e9f})
    {
        TSimpleMidiEventBuffer b;
        b.AddItem_Channel(0, Note(0.0f, 60, End));
        b.UpdateAll();
        EXPECT_TRUE(b.Failed());
        EXPECT_EQ(b.FailureText(), QStringLiteral("The song is longer than 50000 measures."));
        EXPECT_TRUE(b.MeasureInfoTable.IsEmpty());
        EXPECT_EQ(b.EndTime_4th_ByMeasure, 0.0f);
    }
}

// ---- reading a MIDI buffer ----

namespace
{
// Ticks per quarter note. The tick values in the reading tests assume it, so 240 is half a quarter
// and 960 two quarters; ReadNotes checks it against the buffer.
constexpr int cTpq = 480;

// One raw channel message. The high four bits of Status give the kind and the low four the
// channel: 0x90 is a note-on on channel 0, 0x81 a note-off on channel 1.
struct TMidiEv
{
    int Units;
    std::uint8_t Status;
    int Data1;
    int Data2;
};

std::vector<TItem> ReadNotes(const std::vector<TMidiEv>& AEvents, int ch = 0)
{
    TMidiBuffer m;
    for (const TMidiEv& e : AEvents)
        m.AddMidiEvent(e.Units, float(e.Units), e.Status, std::uint8_t(e.Data1), std::uint8_t(e.Data2),
                       TrecMidiEventReserved());
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(m.UnitsPerQuarterNote(), cTpq);
    TSimpleMidiEventBuffer b;
    b.InitializeFromMidiBuffer(&m);
    // Returned without an update, so the tests see the records just as the reading left them.
    return Items(b, ch);
}
} // namespace

TEST(SimpleMidiEventBufferTest, NoteOnsPairWithTheFirstLaterFreeNoteOff)
{
    struct TCase
    {
        const char* Name;
        std::vector<TMidiEv> Events;
        std::vector<TItem> Notes;
    };
    // In the overlapping case the first note-on takes the note-off at 480 and lasts 1.0. That
    // note-off is then used up, so the note-on at 240 takes the one at 960 and lasts 720 / 480 =
    // 1.5. A note whose note-off falls on its own tick has no length and yields no record, while
    // one without a note-off gets a full quarter.
    const std::vector<TCase> Cases = {
        {"on and off", {{0, 0x90, 60, 100}, {480, 0x80, 60, 0}}, {{0.0f, 1.0f, 60}}},
        {"no note-off lasts a quarter", {{240, 0x90, 60, 100}}, {{0.5f, 1.0f, 60}}},
        {"on and off at one tick", {{480, 0x90, 60, 100}, {480, 0x80, 60, 0}}, {}},
        {"velocity 0 ends a note", {{0, 0x90, 62, 100}, {720, 0x90, 62, 0}}, {{0.0f, 1.5f, 62}}},
        {"earlier note-off is not taken", {{0, 0x80, 60, 0}, {480, 0x90, 60, 90}, {960, 0x80, 60, 0}},
         {{1.0f, 1.0f, 60}}},
        {"overlapping notes of one pitch",
         {{0, 0x90, 60, 100}, {240, 0x90, 60, 100}, {480, 0x80, 60, 0}, {960, 0x80, 60, 0}},
         {{0.0f, 1.0f, 60}, {0.5f, 1.5f, 60}}},
        {"other pitch and channel do not end it",
         {{0, 0x90, 60, 100}, {120, 0x80, 61, 0}, {240, 0x81, 60, 0}, {1440, 0x80, 60, 0}},
         {{0.0f, 3.0f, 60}}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        ExpectItems(ReadNotes(c.Events), c.Notes);
    }
}

TEST(SimpleMidiEventBufferTest, ReadingTakesMetaEventsAndProgramChanges)
{
    TMidiBuffer m;
    // The second argument is 0 in these calls, yet the change is expected at 2.0 = 960 / 480:
    // positions are derived from the ticks.
    m.AddMetaEvent_ChangeTact(960, 0.0f, TTact::Create(3, 4));
    m.AddMetaEvent_ChangeTranspose(0, 0.0f, 2); // D: two sharps
    m.AddMetaEvent_ChangeTempo(480, 0.0f, 100.0f);
    m.AddMidiEvent_ChangeProgram(240, 0.0f, 4, 19);
    // The import has no record for a volume change. It must be passed over, which the count of
    // meta records at the end verifies.
    m.AddMidiEvent_ChangeChannelVolume(0, 0.0f, 4, 90);
    m.AddMidiEvent_NoteOn(0, 0.0f, 4, 64, 80, -1);
    m.AddMidiEvent_NoteOff(240, 0.0f, 4, 64);
    TSimpleMidiEventBuffer b;
    b.InitializeFromMidiBuffer(&m);
    b.UpdateAll();
    const TrecMetaChanngeEventTable& t = b.MetaChanngeEventTable;
    // Two entries, because the change at 2.0 is preceded by the 4/4 the update supplies at 0.
    // Tempo and the program of channel 4 gain theirs the same way; the key already stands at 0.
    ASSERT_EQ(t.Tact.size(), 2);
    EXPECT_FLOAT_EQ(t.Tact[1].AtTime_4th, 2.0f);
    EXPECT_EQ(t.Tact[1].aTact, TTact::Create(3, 4));
    ASSERT_EQ(t.Key.size(), 1);
    EXPECT_EQ(t.Key[0].aKey, 2);
    ASSERT_EQ(t.Tempo.size(), 2);
    EXPECT_NEAR(t.Tempo[1].aTempo_BPM, 100.0f, 0.01f);
    ASSERT_EQ(t.aProgram[4].size(), 2);
    EXPECT_FLOAT_EQ(t.aProgram[4][1].AtTime_4th, 0.5f);
    EXPECT_EQ(t.aProgram[4][1].aProgram, 19);
    ExpectItems(Items(b, 4), {{0.0f, 0.5f, 64}});
    // Time signature, key, tempo and program make four. The defaults at 0 live in the table alone
    // and are not added to the meta list.
    EXPECT_EQ(b.GetItemCount_Meta(), 4);
}

// Many notes on one tick pair in order, each with its own note-off.
TEST(SimpleMidiEventBufferTest, ManyNoteOnsOnOneTickPairInOrder)
{
    // Large enough to expose a pairing that starts its search afresh for each note-on: stepping
    // over the note-offs already taken would add up to over a billion steps.
    constexpr int n = 50000;
    TMidiBuffer m;
    for (int i = 0; i < n; ++i)
        m.AddMidiEvent_NoteOn(0, 0.0f, 1, 60, 100, -1);
    for (int i = 0; i < n; ++i)
        m.AddMidiEvent_NoteOff(10 + i, 0.0f, 1, 60);
    TSimpleMidiEventBuffer b;
    b.InitializeFromMidiBuffer(&m);
    ASSERT_EQ(b.GetItemCount_Channel(1), n);
    // Samples both ends and the middle. Note i must have the note-off at tick 10 + i, so its
    // length is (10 + i) / 480; a pairing in another order would give lengths that belong to other
    // notes.
    for (const int i : {0, 1, n / 2, n - 1})
        EXPECT_FLOAT_EQ(b.GetItemPtr_Channel(1, i)->NoteDuration_4th, float(10 + i) / float(cTpq)) << i;
}

// ---- chord and item queries ----

namespace
{
// Chords at 0 (with a rest inside the window and a note just outside), at 1, a rest, a note.
void FillQueryFixture(TSimpleMidiEventBuffer& b)
{
    // The records are listed in order of start, so the update keeps their indices: 0 to 3 start at
    // 0, 0.02, 0.04 and 0.08, 4 and 5 at 1, the rest 6 at 2 and the note 7 at 3. The expected
    // results below are these indices.
    b.AddItem_Meta(Key(0.0f, 1));
    Fill(b, 0,
         {Note(0.0f, 60, 1.0f), Rest(0.02f, 0.5f), Note(0.04f, 64, 1.0f), Note(0.08f, 67, 0.92f),
          Note(1.0f, 62, 1.0f), Note(1.0f, 65, 2.0f), Rest(2.0f, 1.0f), Note(3.0f, 60, 1.0f)});
    b.UpdateAll();
}
} // namespace

TEST(SimpleMidiEventBufferTest, ChordQueries)
{
    TSimpleMidiEventBuffer b;
    FillQueryFixture(b);
    using C = QVector<int>;
    // Actual is filled while the table is being built, so these queries run before the edits at
    // the end of the test.
    struct TCase
    {
        const char* Name;
        C Actual;
        C Expected;
    };
    // A chord takes what starts within 0.05 of its first item: 0.04 joins 0, 0.08 does not.
    // Starting at a time allows 0.02 either way. Strictly covering 1.0 leaves item 2 alone, which
    // ends at 1.04; items 0 and 3 end there and 4 and 5 begin there, so they need the flags for
    // both ends. The next chord is sought from the start of the given one, so after {0, 2} comes
    // {1, 2}, beginning with the rest at 0.02.
    const std::vector<TCase> Cases = {
        {"chord from 0", b.FindChordItems_FromFirstItemIndex(0, 0, false), C{0, 2}},
        {"chord from 0 with rests", b.FindChordItems_FromFirstItemIndex(0, 0, true), C{0, 1, 2}},
        {"0.06 later is a chord of its own", b.FindChordItems_FromFirstItemIndex(0, 3, false), C{3}},
        {"chord from a rest without rests", b.FindChordItems_FromFirstItemIndex(0, 6, false), C{}},
        {"chord from a rest", b.FindChordItems_FromFirstItemIndex(0, 6, true), C{6}},
        {"chord beyond the list", b.FindChordItems_FromFirstItemIndex(0, 8, true), C{}},
        {"starting at 1.02", b.FindItems_StartsAtTime_Channel(0, 1.02f, false), C{4, 5}},
        {"starting at 1.03", b.FindItems_StartsAtTime_Channel(0, 1.03f, false), C{}},
        {"starting at 0.02", b.FindItems_StartsAtTime_Channel(0, 0.02f, false), C{0, 2}},
        {"starting at 0.02 with rests", b.ChordItems_Get_FromStartTime_Channel(0, 0.02f), C{0, 1, 2}},
        {"rest starting at 2", b.FindItems_StartsAtTime_Channel(0, 2.0f, false), C{}},
        {"strictly covering 1.5", b.ChordItems_Get_FromPassTime_Channel(0, 1.5f), C{4, 5}},
        {"strictly covering 1.0", b.ChordItems_Get_FromPassTime_Channel(0, 1.0f), C{2}},
        {"covering 1.0 with both ends", b.FindItems_IncludeAtTime_Channel(0, 1.0f, false, true, true),
         C{0, 2, 3, 4, 5}},
        {"covering 2.5", b.ChordItems_Get_FromPassTime_Channel(0, 2.5f), C{5, 6}},
        {"chord after 0.05", b.FindChordItems_AfterAtTime_Channel(0, 0.0f, false, 0.05f), C{3}},
        {"next chord of 0", b.ChordItems_FindNext_FromItems_Channel(0, C{0, 2}), C{1, 2}},
        {"next chord of 1", b.ChordItems_FindNext_FromItems_Channel(0, C{4, 5}), C{6}},
        {"no chord after the last", b.ChordItems_FindNext_FromItems_Channel(0, C{7}), C{}},
        {"chord before 1", b.ChordItems_FindPrev_FromItemIndex_Channel(0, 5), C{3}},
        {"chord before 3", b.ChordItems_FindPrev_FromItemIndex_Channel(0, 7), C{6}},
        {"no chord before 0", b.ChordItems_FindPrev_FromItemIndex_Channel(0, 0), C{}},
    };
    for (const TCase& c : Cases)
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;

    // Here the walk goes on behind the chord just found, so no item appears twice. Leaving rests
    // out removes item 1 from the first chord and drops the chord that consists of rest 6.
    EXPECT_EQ(b.ChordItemsArray_GetAll(0, false), (QVector<C>{C{0, 2}, C{3}, C{4, 5}, C{7}}));
    EXPECT_EQ(b.ChordItemsArray_GetAll(0, true), (QVector<C>{C{0, 1, 2}, C{3}, C{4, 5}, C{6}, C{7}}));

    struct TIndexCase
    {
        const char* Name;
        int Actual;
        int Expected;
    };
    // The start index is part of the search: from 5 the answer is 5 itself, although item 2 also
    // lies after 0. The last two cases match the start exactly, so the rest at 0.02 has no note
    // beside it in spite of its neighbours at 0 and 0.04. No hit is -1.
    for (const TIndexCase& c : {
             TIndexCase{"after 1.02", b.FindNextItem_AfterAtTime_Channel(0, 1.0f, false, 0, 0.02f), 7},
             TIndexCase{"after 1.02 with rests", b.FindNextItem_AfterAtTime_Channel(0, 1.0f, true, 0, 0.02f), 6},
             TIndexCase{"after 0 from 5", b.FindNextItem_AfterAtTime_Channel(0, 0.0f, false, 5, 0.0f), 5},
             TIndexCase{"nothing after 3", b.FindNextItem_AfterAtTime_Channel(0, 3.0f, true, 0, 0.0f), -1},
             TIndexCase{"next note from 1", b.FindNextItem_Note_Channel(0, 1, false), 2},
             TIndexCase{"next note from 6", b.FindNextItem_Note_Channel(0, 6, false), 7},
             TIndexCase{"next note or rest from 6", b.FindNextItem_Note_Channel(0, 6, true), 6},
             TIndexCase{"next rest from 2", b.FindNextItem_Rest_Channel(0, 2), 6},
             TIndexCase{"no rest from 7", b.FindNextItem_Rest_Channel(0, 7), -1},
             TIndexCase{"first at the start of 5", b.GetFirstItemWithSameAtTime_Channel(0, 5, false), 4},
             TIndexCase{"first at the rest's start", b.GetFirstItemWithSameAtTime_Channel(0, 1, true), 1},
             TIndexCase{"no note at the rest's start", b.GetFirstItemWithSameAtTime_Channel(0, 1, false), -1},
         })
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;

    const C OneBeat{4, 5};
    EXPECT_FLOAT_EQ(b.ChordItems_GetStartTime_Channel(0, OneBeat), 1.0f);
    // Item 4 ends at 2 and item 5 at 3; the chord reports 2, so its longest note does not set its
    // end.
    EXPECT_FLOAT_EQ(b.ChordItems_GetEndTime_Channel(0, OneBeat), 2.0f);
    EXPECT_FLOAT_EQ(b.ChordItems_GetDurationTime_Channel(0, OneBeat), 1.0f);
    EXPECT_FALSE(b.ChordItems_IsRest_Channel(0, OneBeat));
    EXPECT_TRUE(b.ChordItems_IsRest_Channel(0, C{6}));
    EXPECT_EQ(b.ChordItems_GetFirstItemPtr_Channel(0, C{}), nullptr);
    // Key G in force: 7 semitones, none on the percussion channel.
    EXPECT_EQ(b.ChordItems_GetTranspose_Channel(0, OneBeat), 7);
    EXPECT_EQ(b.ChordItems_GetTranspose_Channel(9, OneBeat), 0);

    // Moving the end keeps the start, and moving the start keeps the end. Both notes become 1 to
    // 1.5 whatever their former lengths, then 0.9 to 1.5, which is 0.6 long.
    b.ChordItems_SetTime_End_Channel(0, OneBeat, 1.5f);
    b.ChordItems_SetTime_Start_Channel(0, OneBeat, 0.9f);
    // Positions 4 and 5 still name the same notes, because no update has run and no slot is empty.
    ExpectItems({Items(b, 0)[4], Items(b, 0)[5]}, {{0.9f, 0.6f, 62}, {0.9f, 0.6f, 65}});
    EXPECT_FALSE(b.Failed());
}

// The queries by time find by bisection what a walk over the whole list finds, emptied slots
// and lengthened chords included.
TEST(SimpleMidiEventBufferTest, QueriesByTimeAgreeWithAWalkOverTheList)
{
    // A fixed seed makes a failure repeatable.
    std::mt19937 Rng(20240611);
    // A step of 0 gives records that share a start, which the queries for equal starts and chords
    // need.
    std::uniform_int_distribution<int> Step(0, 6);
    std::uniform_int_distribution<int> Len(1, 24);
    TSimpleMidiEventBuffer b;
    float t = 0.0f;
    for (int i = 0; i < 400; ++i)
    {
        // Steps are eighths of a quarter. The extra 0.01 on every fifth record moves starts
        // slightly off that grid, inside the 0.02 tolerance of the queries, so exact and tolerant
        // comparisons give different answers.
        t += 0.125f * float(Step(Rng)) + (i % 5 == 0 ? 0.01f : 0.0f);
        const float d = 0.125f * float(Len(Rng));
        b.AddItem_Channel(0, i % 4 == 3 ? Rest(t, d) : Note(t, 50 + i % 30, d));
    }
    b.UpdateAll();
    const int n = b.GetItemCount_Channel(0);
    // The slots are emptied after the update and no further one follows, as it would pack them
    // away. A bisection can therefore land on an empty slot and has to find its way past it.
    for (int i = 0; i < n; i += 9)
        b.NilItem_Channel(0, i, false);
    // The reference: tests each present record in index order, so its result is ascending like
    // that of the queries.
    const auto Walk = [&](auto&& Pred) {
        QVector<int> r;
        for (int i = 0; i < n; ++i)
            if (const TrecSimpleMidiEvent* p = b.GetItemPtr_Channel(0, i); p && Pred(*p))
                r.append(i);
        return r;
    };
    const auto Compare = [&] {
        // Starts before the first record and runs past t + 5, where the lengthened chord ends
        // later on. The step is half the grid, so times between the grid points are tried too.
        for (float q = -0.5f; q < t + 6.0f; q += 0.0625f)
        {
            for (const bool bRest : {false, true})
            {
                const auto Kind = [bRest](const TrecSimpleMidiEvent& e) { return bRest || !e.IsNote_Rest(); };
                EXPECT_EQ(b.FindItems_StartsAtTime_Channel(0, q, bRest),
                          Walk([&](const TrecSimpleMidiEvent& e) { return Kind(e) && e.IsStartsAtTime(q, 0.02f); }))
                    << q;
                // The flags exclude a record that begins at q and include one that ends there,
                // unlike the fixture's tests, which set both alike.
                const QVector<int> Holding = Walk(
                    [&](const TrecSimpleMidiEvent& e) { return Kind(e) && e.IsInlucdeAtTime(q, false, true, 0.02f); });
                EXPECT_EQ(b.FindItems_IncludeAtTime_Channel(0, q, bRest, false, true), Holding) << q;
                const QVector<int> After =
                    Walk([&](const TrecSimpleMidiEvent& e) { return Kind(e) && e.IsAfterTime(q, 0.05f); });
                EXPECT_EQ(b.FindNextItem_AfterAtTime_Channel(0, q, bRest, 0, 0.05f),
                          After.isEmpty() ? -1 : After.first())
                    << q;
            }
        }
        for (int i = 0; i < n; ++i)
        {
            const TrecSimpleMidiEvent* p = b.GetItemPtr_Channel(0, i);
            if (!p)
                continue;
            // Equal starts are compared exactly, without tolerance, as in the query being checked.
            const QVector<int> Same = Walk([&](const TrecSimpleMidiEvent& e) { return e.AtTime_4th == p->AtTime_4th; });
            EXPECT_EQ(b.GetFirstItemWithSameAtTime_Channel(0, i, true), Same.first()) << i;
            // No start is negative, so a value still below 0 after the loop means that nothing
            // begins earlier.
            float Prev = -1.0f;
            for (int k = 0; k < n; ++k)
                if (const TrecSimpleMidiEvent* e = b.GetItemPtr_Channel(0, k); e && e->AtTime_4th < p->AtTime_4th)
                    Prev = std::max(Prev, e->AtTime_4th);
            const QVector<int> PrevChord = b.ChordItems_FindPrev_FromItemIndex_Channel(0, i);
            if (Prev < 0.0f)
            {
                EXPECT_TRUE(PrevChord.isEmpty()) << i;
            }
            else
            {
                // A fatal assertion returns from the Compare lambda, which is possible because it
                // returns nothing. It protects the first() below.
                ASSERT_FALSE(PrevChord.isEmpty()) << i;
                EXPECT_EQ(PrevChord.first(),
                          Walk([&](const TrecSimpleMidiEvent& e) { return e.AtTime_4th == Prev; }).first())
                    << i;
            }
        }
    };
    Compare();
    // A chord held past the end of the song.
    b.ChordItems_SetTime_End_Channel(0, b.FindChordItems_FromFirstItemIndex(0, 100, true), t + 5.0f);
    // The chord at index 100 now starts early but outlasts everything after it, whereas the other
    // records are at most 3 long. A search for covering records that looks back a fixed distance
    // from q would miss it, so all queries are compared again.
    Compare();
    EXPECT_FALSE(b.Failed());
}

// ---- the passes before quantising ----

namespace
{
struct TPassCase
{
    const char* Name;
    std::vector<TrecSimpleMidiEvent> Input;
    std::vector<TItem> Expected;
};

// Channel 0 filled and updated, one pass, updated again.
template <typename TPass> void ExpectPass(const std::vector<TPassCase>& ACases, TPass&& APass)
{
    // Each case gets a fresh buffer, so neither records nor a failure carry over.
    for (const TPassCase& c : ACases)
    {
        SCOPED_TRACE(c.Name);
        TSimpleMidiEventBuffer b;
        Fill(b, 0, c.Input);
        // The passes work on a sorted list, and filling rests up to the last measure also needs
        // the grid this update builds. The second update packs and sorts what the pass emptied,
        // moved or added, so that the expected items can be listed by start.
        b.UpdateAll();
        APass(b);
        b.UpdateAll();
        EXPECT_FALSE(b.Failed());
        ExpectItems(Items(b, 0), c.Expected);
    }
}

// The passes of the conversion before tuplets and quantising, each followed by the update.
void RunEarlyPasses(TSimpleMidiEventBuffer& b)
{
    b.UpdateAll();
    b.Process_ClearTupletStatus_AllChannel();
    b.UpdateAll();
    // The order matters. Aligning first gives the members of a chord one start and end, cutting
    // overlaps then settles where each chord stops, and the gaps left can be filled with rests.
    // Short rests go last because most arise from that filling: a gap of 0.05 first becomes a rest
    // and is then given to the chord beside it.
    b.Process_FindAndAlignChord_AllChannel();
    b.UpdateAll();
    b.Process_DeleteOverlap_AllChannel(false);
    b.UpdateAll();
    b.Process_FindAndInsertRest_AllChannel();
    b.UpdateAll();
    b.Process_DeleteShortRest_AllChannel();
    b.UpdateAll();
}
} // namespace

TEST(SimpleMidiEventBufferTest, AlignChordGivesCommonStartAndEnd)
{
    // In the first case the ends are 1.0 and 0.04 + 1.5 = 1.54, so both notes run from 0 to 1.54.
    // In the third the latest end would be 3, but the next note starts at 2, so both are cut to a
    // length of 1. A single note keeps its length even when it reaches over the next; that is left
    // to the overlap pass.
    ExpectPass(
        {
            {"0.04 apart: one chord to the latest end",
             {Note(0.0f, 60, 1.0f), Note(0.04f, 64, 1.5f)},
             {{0.0f, 1.54f, 60}, {0.0f, 1.54f, 64}}},
            {"0.06 apart: two chords", {Note(0.0f, 60, 1.0f), Note(0.06f, 64, 1.5f)},
             {{0.0f, 1.0f, 60}, {0.06f, 1.5f, 64}}},
            {"cut at the next start",
             {Note(1.0f, 60, 2.0f), Note(1.02f, 64, 1.0f), Note(2.0f, 67, 1.0f)},
             {{1.0f, 1.0f, 60}, {1.0f, 1.0f, 64}, {2.0f, 1.0f, 67}}},
            {"a single note is left alone", {Note(0.0f, 60, 3.0f), Note(1.0f, 62, 1.0f)},
             {{0.0f, 3.0f, 60}, {1.0f, 1.0f, 62}}},
            {"chords one after another",
             {Note(0.0f, 60, 0.5f), Note(0.01f, 64, 0.49f), Note(0.5f, 62, 0.3f), Note(0.53f, 65, 0.5f)},
             {{0.0f, 0.5f, 60}, {0.0f, 0.5f, 64}, {0.5f, 0.53f, 62}, {0.5f, 0.53f, 65}}},
        },
        [](TSimpleMidiEventBuffer& b) { b.Process_FindAndAlignChord_Channel(0); });
}

TEST(SimpleMidiEventBufferTest, DeleteOverlapEndsAChordWhereTheNextBegins)
{
    // Built by a function because one expected length depends on the flag: the note from 0 to 2 is
    // cut at the rest at 1 only when rests are included.
    const auto Cases = [](bool bIncludeRest) {
        return std::vector<TPassCase>{
            {"held into the next note", {Note(0.0f, 60, 2.0f), Note(1.0f, 62, 1.0f)},
             {{0.0f, 1.0f, 60}, {1.0f, 1.0f, 62}}},
            {"a whole chord is cut", {Note(0.0f, 60, 3.0f), Note(0.0f, 64, 3.0f), Note(2.0f, 67, 1.0f)},
             {{0.0f, 2.0f, 60}, {0.0f, 2.0f, 64}, {2.0f, 1.0f, 67}}},
            {"touching notes stay", {Note(0.0f, 60, 1.0f), Note(1.0f, 62, 1.0f)},
             {{0.0f, 1.0f, 60}, {1.0f, 1.0f, 62}}},
            {"a rest counts only when asked", {Note(0.0f, 60, 2.0f), Rest(1.0f, 1.0f)},
             {{0.0f, bIncludeRest ? 1.0f : 2.0f, 60}, {1.0f, 1.0f, -1}}},
        };
    };
    for (const bool bIncludeRest : {false, true})
    {
        SCOPED_TRACE(bIncludeRest);
        ExpectPass(Cases(bIncludeRest),
                   [bIncludeRest](TSimpleMidiEventBuffer& b) { b.Process_DeleteOverlap_Channel(0, bIncludeRest); });
    }
}

TEST(SimpleMidiEventBufferTest, InsertRestFillsTheGapsUpToTheLastMeasure)
{
    // A note of 5 quarters reaches into the second 4/4 measure, so the trailing rest runs from 5
    // to 8. In the last case the gap is measured from the end of the note that starts last, at 2,
    // although the first one sounds until 2.5; after the overlap pass such notes no longer occur.
    ExpectPass(
        {
            {"leading rest", {Note(3.0f, 60, 1.0f)}, {{0.0f, 3.0f, -1}, {3.0f, 1.0f, 60}}},
            {"no leading rest under 0.05", {Note(0.04f, 60, 1.0f)}, {{0.04f, 1.0f, 60}, {1.04f, 2.96f, -1}}},
            {"gap after a chord",
             {Note(0.0f, 60, 1.0f), Note(0.0f, 64, 1.0f), Note(2.0f, 62, 2.0f)},
             {{0.0f, 1.0f, 60}, {0.0f, 1.0f, 64}, {1.0f, 1.0f, -1}, {2.0f, 2.0f, 62}}},
            {"trailing rest to the end of the last measure", {Note(0.0f, 60, 5.0f)},
             {{0.0f, 5.0f, 60}, {5.0f, 3.0f, -1}}},
            {"overlapping notes leave no gap", {Note(0.0f, 60, 2.5f), Note(1.0f, 62, 1.0f)},
             {{0.0f, 2.5f, 60}, {1.0f, 1.0f, 62}, {2.0f, 2.0f, -1}}},
        },
        [](TSimpleMidiEventBuffer& b) { b.Process_FindAndInsertRest_Channel(0); });
}

TEST(SimpleMidiEventBufferTest, DeleteShortRestLengthensOrMovesTheChordBesideIt)
{
    // Rests up to 0.1 are absorbed and 0.11 stays. The chord before grows: 1.1 to 2.1 plus 0.05
    // ends at 2.15, a length of 1.05. At the beginning there is no chord before, so the following
    // one moves to 0 and keeps its end, 0.08 to 1.08 becoming 0 to 1.08. If a rest follows the
    // leading one, the pass stops there, and even the later rest of 0.05 survives.
    ExpectPass(
        {
            {"0.09: the chord before takes it",
             {Note(0.0f, 60, 1.0f), Note(0.0f, 64, 1.0f), Rest(1.0f, 0.09f), Note(1.09f, 62, 1.0f)},
             {{0.0f, 1.09f, 60}, {0.0f, 1.09f, 64}, {1.09f, 1.0f, 62}}},
            {"0.11 stays", {Note(0.0f, 60, 1.0f), Rest(1.0f, 0.11f), Note(1.11f, 62, 1.0f)},
             {{0.0f, 1.0f, 60}, {1.0f, 0.11f, -1}, {1.11f, 1.0f, 62}}},
            {"leading: the first chord starts at 0",
             {Rest(0.0f, 0.08f), Note(0.08f, 60, 1.0f), Note(0.08f, 64, 1.0f), Note(1.08f, 62, 1.0f)},
             {{0.0f, 1.08f, 60}, {0.0f, 1.08f, 64}, {1.08f, 1.0f, 62}}},
            {"leading, then a rest: the pass ends",
             {Rest(0.0f, 0.08f), Rest(0.08f, 1.0f), Note(1.08f, 60, 1.0f), Rest(2.08f, 0.05f), Note(2.13f, 62, 1.0f)},
             {{0.0f, 0.08f, -1}, {0.08f, 1.0f, -1}, {1.08f, 1.0f, 60}, {2.08f, 0.05f, -1}, {2.13f, 1.0f, 62}}},
            {"a lone short rest stays", {Rest(0.0f, 0.05f)}, {{0.0f, 0.05f, -1}}},
            {"several in a row",
             {Note(0.0f, 60, 1.0f), Rest(1.0f, 0.1f), Note(1.1f, 62, 1.0f), Rest(2.1f, 0.05f), Note(2.15f, 64, 1.0f)},
             {{0.0f, 1.1f, 60}, {1.1f, 1.05f, 62}, {2.15f, 1.0f, 64}}},
        },
        [](TSimpleMidiEventBuffer& b) { b.Process_DeleteShortRest_Channel(0); });
}

// The early passes together, on the cases a file brings.
TEST(SimpleMidiEventBufferTest, EarlyPassesOnTheStartOfAChannel)
{
    struct TCase
    {
        const char* Name;
        std::vector<TrecSimpleMidiEvent> Input;
        std::vector<TItem> Expected;
    };
    // The two late starts differ: a gap of 0.04 gets no leading rest, so the note stays at 0.04,
    // while 0.08 gets one that is then absorbed, moving the chord to 0. Its notes end at 1.08 and
    // 0.6 and are aligned to the later end, leaving 4 - 1.08 = 2.92 for the trailing rest.
    for (const TCase& c : std::vector<TCase>{
             {"first note at 3", {Note(3.0f, 60, 1.0f)}, {{0.0f, 3.0f, -1}, {3.0f, 1.0f, 60}}},
             {"first note at 0.04", {Note(0.04f, 60, 3.96f)}, {{0.04f, 3.96f, 60}}},
             {"first chord at 0.08 moves to 0", {Note(0.08f, 60, 1.0f), Note(0.1f, 64, 0.5f)},
              {{0.0f, 1.08f, 60}, {0.0f, 1.08f, 64}, {1.08f, 2.92f, -1}}},
         })
    {
        SCOPED_TRACE(c.Name);
        TSimpleMidiEventBuffer b;
        Fill(b, 0, c.Input);
        RunEarlyPasses(b);
        EXPECT_FALSE(b.Failed());
        ExpectItems(Items(b, 0), c.Expected);
    }
}

// The percussion channel keeps what was read; the same notes elsewhere are reworked.
TEST(SimpleMidiEventBufferTest, PassesLeaveThePercussionChannelAlone)
{
    const std::vector<TrecSimpleMidiEvent> Input = {
        Note(0.08f, 36, 2.0f), Note(0.1f, 42, 0.5f), Note(1.0f, 38, 0.5f), Note(1.55f, 42, 0.4f), Note(3.0f, 49, 1.0f)};
    TSimpleMidiEventBuffer b;
    // Channels count from 0, so 9 is the percussion channel and 10 an ordinary one with identical
    // input for contrast.
    for (const int ch : {9, 10})
    {
        Fill(b, ch, Input);
        // Index 4 is the note at 3. Its tuplet mark shows whether the clearing pass touched the
        // channel.
        b.GetItemPtr_Channel(ch, 4)->NoteTupletType = sntt3_4th_Number1;
    }
    b.UpdateAll();
    // Taken after an update, so that any difference later on comes from the passes and not from
    // sorting.
    const std::vector<TItem> Before = Items(b, 9);
    RunEarlyPasses(b);
    EXPECT_FALSE(b.Failed());
    // An exact comparison: on this channel not even rounding may creep in.
    EXPECT_EQ(Items(b, 9), Before);
    EXPECT_EQ(b.GetItemPtr_Channel(9, 4)->NoteTupletType, sntt3_4th_Number1);
    // Aligned and cut at 1, moved to 0; the 0.05 rest at 1.5 given to the note before it.
    ExpectItems(Items(b, 10), {{0.0f, 1.0f, 36},
                               {0.0f, 1.0f, 42},
                               {1.0f, 0.55f, 38},
                               {1.55f, 0.4f, 42},
                               {1.95f, 1.05f, -1},
                               {3.0f, 1.0f, 49}});
    // The rest inserted at 1.95 pushed the note at 3 from index 4 to 5, so this is the same note
    // as on channel 9, now without its mark.
    EXPECT_EQ(b.GetItemPtr_Channel(10, 5)->NoteTupletType, snttNone);
}
