/*
 * Checks the small records and helpers that a MIDI import is built on, without an event buffer:
 * the choice of key, the options, the tuplet table, a single event, the splitting and rounding of
 * durations, and the table of measures. Most tests run a list of cases through one call and
 * compare the result with values written beside the input. They share no state, and times and
 * durations are in quarters.
 */
#include "io/midiimport/TSimpleNoteTupletType.h"
#include "io/midiimport/TrecImportMidiFileOptions_KeyMode.h"
#include "io/midiimport/TrecOptionsForGetABCTextFromMidiFile.h"
#include "io/midiimport/TrecSimpleMeasureInfoTable.h"
#include "io/midiimport/TrecSimpleMidiEvent.h"
#include "io/midiimport/ZvkMidiImportMath.h"

#include <gtest/gtest.h>

TEST(MidiImportRecordsTest, FinalKeyFollowsTheMode)
{
    // The fixed key of -2 is set for all the modes, so a mode that reads it by mistake gives a
    // wrong result. The other two numbers are the key in the MIDI file and the guessed one.
    struct Case
    {
        TKeyModeForImportMidiFile Mode;
        int FromFile, Guess, Expected;
    } const Cases[] = {
        {kmfimfAuto, 2, 7, 2},        {kmfimfAuto, 0, 7, 7}, // a file in C takes the guess
        {kmfimfFromMidiFile, 0, 7, 0}, {kmfimfGuess, 2, 7, 7},
        {kmfimfFixed, 2, 7, -2},
    };
    for (const Case& c : Cases)
    {
        TrecImportMidiFileOptions_KeyMode k;
        k.KeyMode = c.Mode;
        k.KeyForFixedMode = -2;
        EXPECT_EQ(k.GetFinalKey(c.FromFile, c.Guess), c.Expected) << int(c.Mode);
    }
}

TEST(MidiImportRecordsTest, KeyModeGoesToTheDialogAndBack)
{
    // Mode index, key index -> key kept; B flat and B sit at the end of the key list.
    struct Case
    {
        // The list counts up from C, and its entries 10 and 11 stand for -2 and -1. Index 12 is
        // past the end and gives key 0, and mode index 5 falls back to automatic. Outside the
        // fixed mode the chosen key is not kept: mode 1 with index 7 leaves 0.
        int ModeIndex, KeyIndex;
        TKeyModeForImportMidiFile Mode;
        int Key;
    } const Cases[] = {
        {3, 7, kmfimfFixed, 7}, {3, 10, kmfimfFixed, -2}, {3, 11, kmfimfFixed, -1}, {3, 12, kmfimfFixed, 0},
        {1, 7, kmfimfFromMidiFile, 0}, {5, 3, kmfimfAuto, 0},
    };
    for (const Case& c : Cases)
    {
        TrecImportMidiFileOptions_KeyMode k;
        k.FromHMI(c.ModeIndex, c.KeyIndex);
        EXPECT_EQ(k.KeyMode, c.Mode) << c.ModeIndex << "," << c.KeyIndex;
        EXPECT_EQ(k.KeyForFixedMode, c.Key) << c.ModeIndex << "," << c.KeyIndex;
        // Both start at -1, which is not an expected result, so an output left unwritten is
        // noticed.
        int Mode = -1, Key = -1;
        k.ToHMI(Mode, Key);
        EXPECT_EQ(Mode, int(c.Mode));
        // Fixed keys come back as the index they were chosen by, -2 as 10 for instance. Index 12
        // had become key 0 and so returns as 0.
        EXPECT_EQ(Key, c.Mode == kmfimfFixed && c.KeyIndex <= 11 ? c.KeyIndex : 0);
    }
}

TEST(MidiImportRecordsTest, OptionsStartOnChannelOneWithAutomaticChoices)
{
    TrecOptionsForGetABCTextFromMidiFile o;
    // Two fields are moved off their defaults first, so the test shows that SetToDefault restores
    // them and does not rely on a fresh object.
    o.bNoChord = true;
    o.chs.reset();
    o.SetToDefault();
    EXPECT_TRUE(o.IsSingleChannel());
    EXPECT_TRUE(o.chs.test(0));
    EXPECT_TRUE(o.bAutoRes && o.bWithTuplet && o.bWithLyrics && o.bWithKeyTempoChange && o.bOptimizeRest);
    EXPECT_FALSE(o.bNoChord || o.bWithTupletRest || o.bMakeDataFile);
    EXPECT_TRUE(o.KeyModeIsAuto());
    // Bit 2 joins bit 0, and with two channels chosen the options no longer count as single.
    o.chs.set(2);
    EXPECT_FALSE(o.IsSingleChannel());
}

TEST(MidiImportRecordsTest, TupletValuesNameTheirKindAndMember)
{
    struct Case
    {
        TSimpleNoteTupletType Type;
        // Count is how many members are written and Number the figure over them. They differ for
        // the uneven pairs: a long and a short note are two members of a triplet, so 2 and 3, and
        // member 2 already ends the group.
        int Kind, Count, Number;
        bool bStart, bEnd;
        const char* Name;
    } const Cases[] = {
        {snttNone, 0, 0, 0, false, false, "Tuplet None"},
        {sntt3_4th_Number1, 1, 3, 3, true, false, "3_4th_Number1"},
        {sntt3_8th_Number2, 2, 3, 3, false, false, "3_8th_Number2"},
        {sntt3_4th_2_Number2, 4, 2, 3, false, true, "3_4th_2_Number2"},
        {sntt3_4th_3_Number1, 5, 2, 3, true, false, "3_4th_3_Number1"},
        {sntt6_4th_Number6, 7, 6, 6, false, true, "6_4th_Number6"},
        {sntt9_4th_Number9, 9, 9, 9, false, true, "9_4th_Number9"},
    };
    for (const Case& c : Cases)
    {
        const TrecSimpleNoteTupletTypeInfo i = TupletType_GetInfo(c.Type);
        EXPECT_EQ(i.Kind, c.Kind) << c.Name;
        EXPECT_EQ(i.NoteCount, c.Count) << c.Name;
        EXPECT_EQ(i.TupletNumber, c.Number) << c.Name;
        EXPECT_EQ(i.bStart, c.bStart) << c.Name;
        EXPECT_EQ(i.bEnd, c.bEnd) << c.Name;
        EXPECT_EQ(i.Name, QString::fromLatin1(c.Name));
        EXPECT_EQ(TupletType_IsTuplet(c.Type), c.Kind != 0);
    }
}

TEST(MidiImportRecordsTest, QuantizeSnapsBothEndsAndNeverCollapses)
{
    struct Case
    {
        // 0.9 and 1.05 are 3.6 and 4.2 steps of 0.25 and meet on 1.0, which would leave no length.
        // For the tuplet members, 0.65 would round to 0.75 and 0.35 to 0.25; both must come back
        // as they were.
        float s, e, qs, qe;
        TSimpleNoteTupletType Tuplet;
    } const Cases[] = {
        {0.1f, 0.2f, 0.0f, 0.25f, snttNone},       // both round to 0: the end moves a step away
        {0.9f, 1.05f, 0.75f, 1.0f, snttNone},      // both round to 1: the start, further off, moves back
        {0.125f, 0.375f, 0.25f, 0.5f, snttNone},   // halves go up
        {0.3f, 0.65f, 0.25f, 0.65f, sntt3_4th_Number1}, // a tuplet's first member: its start only
        {0.35f, 0.65f, 0.35f, 0.65f, sntt3_4th_Number2}, // later members stay as played
    };
    for (const Case& c : Cases)
    {
        TrecSimpleMidiEvent n;
        n.InitialzeToNote(c.s, 0, 60, c.e - c.s);
        n.NoteTupletType = c.Tuplet;
        n.Quantize(0.25f);
        EXPECT_FLOAT_EQ(n.GetEventStartTime(), c.qs) << c.s << "-" << c.e;
        EXPECT_FLOAT_EQ(n.GetEventEndTime(), c.qe) << c.s << "-" << c.e;
    }
}

TEST(MidiImportRecordsTest, EventValidityAndTimeQueries)
{
    TrecSimpleMidiEvent n;
    EXPECT_FALSE(n.IsValid()); // starts at -1
    n.InitialzeToNote(1.0f, 2, 64, 0.5f);
    EXPECT_TRUE(n.IsValid() && n.IsNormalNote_Simple() && !n.IsNote_Rest());
    // The two flags say whether the start and the end themselves count as inside, and the last
    // argument is the tolerance. The note runs from 1.0 to 1.5, so 1.51 still counts as its end.
    EXPECT_TRUE(n.IsInlucdeAtTime(1.0f, true, false, 0.02f));
    EXPECT_FALSE(n.IsInlucdeAtTime(1.0f, false, false, 0.02f)); // not strictly inside
    EXPECT_TRUE(n.IsInlucdeAtTime(1.51f, false, true, 0.02f));
    EXPECT_TRUE(n.IsStartsAtTime(1.02f, 0.02f));
    // The note starts 0.01 after 0.99, which is within the tolerance and so not yet after it.
    EXPECT_FALSE(n.IsAfterTime(0.99f, 0.02f));
    // Moving the start keeps the end at 1.5 and shortens the note to 0.25; it does not shift the
    // note as a whole.
    n.SetTime_Start(1.25f);
    EXPECT_FLOAT_EQ(n.GetEventEndTime(), 1.5f);
    n.SetTime_End(1.25f);
    EXPECT_FALSE(n.IsValid()); // no length left
    TrecSimpleMidiEvent r;
    r.InitialzeToRest(0.0f, 0, 1.0f);
    EXPECT_TRUE(r.IsNote_Rest() && r.IsValid() && r.AtTimeIsZero());
    TrecSimpleMidiEvent k;
    k.InitialzeToKeyChange(3.0f, -2);
    int Key = 0;
    // The key comes back through the parameter. The left side of the && runs first, so Key is
    // filled before it is compared.
    EXPECT_TRUE(k.IsKeyChange(Key) && Key == -2);
    EXPECT_FLOAT_EQ(k.GetEventEndTime(), 3.0f);
    EXPECT_FLOAT_EQ(k.GetEventDuration(), 0.0f);
}

TEST(MidiImportRecordsTest, StandardDurationSplitting)
{
    struct Case
    {
        // Max is the longest piece allowed. The largest standard value that fits is taken first
        // and the remainder split again: 2.5 gives 2.0 and 0.5, and 0.8125 gives 0.75 and 0.0625.
        float Max, X;
        QVector<float> Expected;
    } const Cases[] = {
        {8.0f, 3.0f, {3.0f}},
        {1.0f, 3.0f, {1.0f, 1.0f, 1.0f}},
        {1.5f, 3.0f, {1.5f, 1.5f}},
        {8.0f, 2.5f, {2.0f, 0.5f}},
        {1.0f, 0.8125f, {0.75f, 0.0625f}},
        {1.0f, 0.03f, {}}, // below a 64th: dropped
        {1.0f, 0.0f, {}},
    };
    // The pieces are compared for exact equality, which works because these values are sums of
    // powers of two.
    for (const Case& c : Cases)
        EXPECT_EQ(SplitDurationToStandardDurations(c.Max, c.X), c.Expected) << c.Max << " " << c.X;
}

TEST(MidiImportRecordsTest, MultiplesAndTolerances)
{
    float Nearest = 0.0f;
    EXPECT_TRUE(RoundToMultiple_WithinTolerance(1.01f, 0.5f, 0.02f, Nearest));
    EXPECT_FLOAT_EQ(Nearest, 1.0f);
    // 1.25 lies 0.25 from both 1.0 and 1.5, exactly the tolerance, and is refused.
    EXPECT_FALSE(RoundToMultiple_WithinTolerance(1.25f, 0.5f, 0.25f, Nearest)); // strictly less
    EXPECT_FLOAT_EQ(FloorToMultiple(1.5f, 2.9f), 1.5f);
    // 2.0 is itself a multiple of 1.0, and the next one strictly above it is returned.
    EXPECT_FLOAT_EQ(NextMultipleAbove(1.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(CeilToMultiple(0.5f, 1.2f), 1.5f);
    EXPECT_FLOAT_EQ(CeilToMultiple(0.0f, 1.2f), 2.0f); // a step of 0 counts as 1
    // 0.53125 is 8.5 steps of 0.0625; the half goes up to 9 steps, which is 0.5625.
    EXPECT_FLOAT_EQ(RoundTo16th(0.53125f), 0.5625f);
}

TEST(MidiImportRecordsTest, MeasureGridPositions)
{
    TrecSimpleMeasureInfoTable t;
    t.AddItemFromMeter(TrecZvk4Meter::Create(4, 4));
    t.AddItemFromMeter(TrecZvk4Meter::Create(6, 8));
    t.AddItemFromMeter(TrecZvk4Meter::Create(6, 8));
    // A 4/4 measure lasts 4 quarters and a 6/8 one 3, so the measures start at 0, 4 and 7 and the
    // table ends at 10.
    EXPECT_FLOAT_EQ(t.GetMeasureStartTime(1), 4.0f);
    EXPECT_FLOAT_EQ(t.GetTotalEndTime(), 10.0f);
    float Within = 0.0f;
    EXPECT_EQ(t.GetMeasureIndexFromAtTime_Detail(7.25f, Within), 2);
    EXPECT_FLOAT_EQ(Within, 0.25f);
    EXPECT_EQ(t.GetMeasureIndexFromAtTime_Detail(-0.1f, Within), -1);
    // Beats counted from the measure's own start.
    EXPECT_TRUE(t.IsAtSpecialPos_RefDuration_Simple(5.51f, 1.5f, 0.02f));
    // Measure 1 starts at 4.0, so 5.0 is 1.0 into it and on a beat of 1.0, while 5.5 is 1.5 into
    // it and off the beat.
    EXPECT_FALSE(t.IsAtSpecialPos_RefDuration_Simple(5.0f, 1.0f, 0.02f) &&
                 t.IsAtSpecialPos_RefDuration_Simple(5.5f, 1.0f, 0.02f));
    // The measure ends at 7.0, and a time slightly past that still belongs to it: 7.04 does, 7.05
    // does not.
    EXPECT_TRUE(t.IsAtSameMeasure(4.5f, 7.04f));
    EXPECT_FALSE(t.IsAtSameMeasure(4.5f, 7.05f));
    TrecZvk4Meter m;
    // The first measure counts as a change because its meter has to be written. Measure 2 repeats
    // the 6/8 of measure 1 and is none.
    EXPECT_TRUE(t.WithMeterChange(0, m));
    EXPECT_TRUE(t.WithMeterChange(1, m));
    EXPECT_FALSE(t.WithMeterChange(2, m));
    EXPECT_EQ(m, TrecZvk4Meter::Create(6, 8));
    // An index past the table gives 4/4.
    EXPECT_EQ(t.GetMeasureMeter(9), TrecZvk4Meter::Create(4, 4));
}
