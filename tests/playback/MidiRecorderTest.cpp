/*
 * Checks how recorded key presses become numbered notation. Performances run the whole way: Feed
 * sends taps, notes and the stop to a TrecMidiRecordEventBuffer, Process builds the tempo line and
 * the raw and quantised notes, and NoteArray_ToString_Chord writes the text. Other tests enter
 * halfway, by filling ManualTapItemArray or NoteArray_Quantified themselves, or call the text
 * functions directly. Meter, tempo and mode belong to the buffer and have to be set before
 * Process. Each test makes its own buffers, so no result carries over between tests.
 */
#include "playback/MyUtilsMidiRecorder.h"
#include "playback/TrecMidiRecordEventBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

std::string S(const QString& AText)
{
    // Converted to std::string so that gtest prints both sides of a failed comparison as text.
    return AText.toStdString();
}

QVector<std::int32_t> Notes(std::initializer_list<std::int32_t> ANotes)
{
    // The list may be empty, which stands for no note at all. That differs from a list holding 0,
    // which is a rest and is written as "0".
    return QVector<std::int32_t>(ANotes);
}

// A performance: taps, notes (on, off, note; off < 0 never released) and the stop, all in ms.
struct TPlayedNote
{
    float On;
    float Off;
    int Note;
};

// Feed reads only Taps, Played and End. The meter and HalfBeatPerTap have no effect until the
// caller copies them to the buffer.
struct TPerformance
{
    const char* Name;
    int FenZi;
    int FenMu;
    bool HalfBeatPerTap;
    std::vector<float> Taps;
    std::vector<TPlayedNote> Played;
    // A negative value sends no stop event.
    float End;
    // An empty text also means that no raw notes may be left after Process.
    const char* Expected;
};

// Feeds the events in time order, as the window does.
void Feed(TrecMidiRecordEventBuffer& ABuffer, const TPerformance& APerformance)
{
    struct TEv
    {
        float At;
        // Both the kind of event and its rank among events at the same time: 0 release, 1 tap, 2
        // note on, 3 stop. A key released and struck again at one instant therefore sends its
        // release first, a tap comes before the note on its beat, and the stop comes last.
        int Order;
        int Note;
    };
    std::vector<TEv> events;
    for (const float t : APerformance.Taps)
    {
        events.push_back({t, 1, 0});
    }
    for (const TPlayedNote& n : APerformance.Played)
    {
        events.push_back({n.On, 2, n.Note});
        if (n.Off >= 0.0f)
        {
            events.push_back({n.Off, 0, n.Note});
        }
    }
    if (APerformance.End >= 0.0f)
    {
        events.push_back({APerformance.End, 3, 0});
    }
    // The events were gathered by kind, so they have to be merged by time. The stable sort keeps
    // notes of equal time in the order of the Played list, which makes the input of a chord
    // repeatable.
    std::stable_sort(events.begin(), events.end(), [](const TEv& a, const TEv& b)
                     { return a.At < b.At || (a.At == b.At && a.Order < b.Order); });
    for (const TEv& e : events)
    {
        switch (e.Order)
        {
        case 0:
            // The measure argument is 0 here and below because under manual taps the buffer works
            // out measures from the taps in Process.
            ABuffer.AddEvent_NoteOff(e.At, 0.0f, 0, e.Note);
            break;
        case 1:
            ABuffer.AddEvent_ManualTap(e.At);
            break;
        case 2:
            ABuffer.AddEvent_NoteOn(e.At, 0.0f, 0, e.Note, 90);
            break;
        default:
            ABuffer.AddEvent_End(e.At, 0.0f);
            break;
        }
    }
}

TrecMidiNoteBufferItem Quantified(float AtMeasure, float DurationMeasure, QVector<std::int32_t> ANotes)
{
    TrecMidiNoteBufferItem item;
    item.AtTime_Measure = AtMeasure;
    item.Duration_Measure = DurationMeasure;
    // value(0) gives 0 for an empty list, where indexing would be out of range. The times in ms
    // stay at their defaults, so such an item suits steps that work from measures.
    item.NoteIndex = ANotes.value(0);
    item.OtherNotes = ANotes;
    return item;
}

} // namespace

TEST(MidiRecorderTest, NoteTextSpellsPitchAndOctave)
{
    // The octave is Note / 12 compared with 60 / 12 = 5: 47 / 12 = 3 is two below, hence "7dd",
    // and 119 / 12 = 9 is four above, hence "7gggg". Notes five octaves away, 1 to 11 and 120 to
    // 127, are written without marks. Note 0 is the rest, and numbers outside 0 to 127 give an
    // empty text.
    const struct
    {
        int Note;
        const char* Text;
    } cases[] = {
        {0, "0"},     {60, "1"},     {61, "#1"},  {63, "#2"},   {66, "#4"},   {68, "#5"},     {70, "#6"},
        {71, "7"},    {67, "5"},     {48, "1d"},  {72, "1g"},   {47, "7dd"},  {12, "1dddd"},  {11, "7"},
        {1, "#1"},    {119, "7gggg"}, {120, "1"}, {127, "5"},   {128, ""},    {-1, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(S(NoteText(c.Note)), c.Text) << c.Note;
    }
    EXPECT_EQ(S(ChordText(Notes({}))), "");
    EXPECT_EQ(S(ChordText(Notes({67}))), "5");
    // Brackets appear from two notes on, and the octave marks stay with their own note inside
    // them.
    EXPECT_EQ(S(ChordText(Notes({60, 64, 67}))), "[135]");
    EXPECT_EQ(S(ChordText(Notes({48, 72}))), "[1d1g]");
}

TEST(MidiRecorderTest, DurationTextOfEveryLength)
{
    // The index is the length in 32nds. A plain digit is a quarter, 8; each "_" halves it, "."
    // adds half and "-" adds another 8. Other lengths are a sum of pieces, longest first: 13 = 8 +
    // 4 + 1 gives "55_5___".
    const char* const expected[33] = {
        "",
        "5___", "5__", "5__.", "5_", "5_5___", "5_.", "5_5__5___", "5",
        "55___", "55__", "55__5___", "5.", "55_5___", "55_5__", "55_5__5___", "5-",
        "5-5___", "5-5__", "5-5__5___", "5-5_", "5-5_5___", "5-5_5__", "5-5_5__5___", "5--",
        "5--5___", "5--5__", "5--5__5___", "5--5_", "5--5_5___", "5--5_5__", "5--5_5__5___", "5---",
    };
    // Runs one past the table, since 33 is longer than the function writes and must give an empty
    // text. The condition below keeps that index away from the array.
    for (int len = 0; len <= 33; ++len)
    {
        EXPECT_EQ(S(DurationText(Notes({67}), len)), len <= 32 ? expected[len] : "") << len;
    }
    // The rest counts whole beats with separate zeros; a chord repeats as a whole.
    const struct
    {
        // Separate zeros are used when the length is a whole number of quarters. 20 is two and a
        // half, so it is written with a dash like a note: 16 + 4 gives "0-0_".
        QVector<std::int32_t> Notes;
        int Length;
        const char* Text;
    } cases[] = {
        {Notes({0}), 8, "0"},
        {Notes({0}), 12, "0."},
        {Notes({0}), 16, "0 0"},
        {Notes({0}), 24, "0 0 0"},
        {Notes({0}), 32, "0 0 0 0"},
        {Notes({0}), 20, "0-0_"},
        {Notes({60, 64, 67}), 5, "[135]_[135]___"},
        {Notes({60, 64}), 16, "[13]-"},
        {Notes({}), 8, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(S(DurationText(c.Notes, c.Length)), c.Text) << c.Length;
    }
}

TEST(MidiRecorderTest, AddTieParenthesesJoinsThePieces)
{
    // A tie opens before its left piece and closes after its right one. A middle piece belongs to
    // two ties and so gets both signs, as "(1-)" does in the second row. Accidentals, octave
    // marks, chord brackets and length signs count as part of their piece, and a single piece gets
    // no tie.
    const struct
    {
        const char* Text;
        const char* Tied;
    } cases[] = {
        {"5-  5_", "(5-  5_)"},
        {"1---  |  1-  1_", "(1---  |  (1-)  1_)"},
        {"55_5__", "(5(5_)5__)"},
        {"[135]-  |  [135]_", "([135]-  |  [135]_)"},
        {"#4dd_#4dd__.", "(#4dd_#4dd__.)"},
        {"b3_b3", "(b3_b3)"},
        {"5  |  ", "5  |  "},
        {"5.", "5."},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(S(AddTieParentheses(QString::fromLatin1(c.Text))), c.Tied) << c.Text;
    }
}

TEST(MidiRecorderTest, MeasureTextSplitsAtBeatsAndBarlines)
{
    const struct
    {
        QVector<std::int32_t> Notes;
        // Four numbers in 32nds: the length, the start within the measure, the beat and the
        // measure. The start must lie from 0 to M32 - 1, and both B32 and M32 must be above 0, or
        // the text is empty, as in the last rows. A piece that ends on a beat is followed by two
        // spaces, one that ends the measure by a barline. Length 16 at 2 with a beat of 8 is cut
        // into 6 up to the beat, 8, and a remaining 2: "(1_.  (1)  1__)".
        int Length, Position, B32, M32;
        const char* Text;
    } cases[] = {
        // 4/4: a half note and an eighth, tied over the beat gap.
        {Notes({67}), 20, 0, 8, 32, "(5-  5_)"},
        // 2/4: a dotted quarter and an eighth, no gap between them.
        {Notes({67}), 12, 0, 8, 16, "5."},
        {Notes({67}), 4, 12, 8, 16, "5_  |  "},
        {Notes({0}), 32, 0, 8, 32, "0 0 0 0  |  "},
        {Notes({0}), 24, 8, 8, 32, "0 0 0  |  "},
        // Over the barline into the next measure.
        {Notes({60}), 16, 24, 8, 32, "(1  |  1)  "},
        {Notes({60}), 40, 0, 8, 32, "(1---  |  1)  "},
        // A dotted quarter off the beat stays whole.
        {Notes({60}), 12, 4, 8, 32, "1.  "},
        // A half note off the beat is cut at the beat; the rest is a dotted quarter.
        {Notes({60}), 16, 4, 8, 32, "(1_  1.)"},
        {Notes({60}), 16, 2, 8, 32, "(1_.  (1)  1__)"},
        {Notes({60}), 24, 0, 8, 32, "1--  "},
        {Notes({60}), 28, 0, 8, 32, "(1--  1_)"},
        {Notes({60, 64, 67}), 8, 24, 8, 32, "[135]  |  "},
        // 6/8: the beat is an eighth.
        {Notes({60}), 12, 0, 4, 24, "1.  "},
        {Notes({0}), 2, 30, 8, 32, "0__  |  "},
        {Notes({60}), 0, 0, 8, 32, ""},
        {Notes({60}), 8, 32, 8, 32, ""},
        {Notes({60}), 8, -1, 8, 32, ""},
        {Notes({}), 8, 0, 8, 32, ""},
        {Notes({60}), 8, 0, 0, 32, ""},
        {Notes({60}), 8, 0, 8, 0, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(S(MeasureText(c.Notes, c.Length, c.Position, c.B32, c.M32)), c.Text)
            << c.Length << " at " << c.Position << " of " << c.M32;
    }
}

TEST(MidiRecorderTest, LineBreakAfterEveryFourthBarline)
{
    QString nine;
    for (int i = 0; i < 9; ++i)
    {
        nine += QStringLiteral("1  |  ");
    }
    // The line break goes between the barline and the two spaces after it, so the next line starts
    // with those spaces. The ninth barline is not a fourth one and gets no break.
    const std::string expected = "1  |  1  |  1  |  1  |\r\n  1  |  1  |  1  |  1  |\r\n  1  |  ";
    EXPECT_EQ(S(InsertLineBreaks(nine, 4)), expected);
    EXPECT_EQ(S(InsertLineBreaks(QStringLiteral("1  |  2  |  "), 4)), "1  |  2  |  ");

    // The same through the writer of quantised notes: nine whole measures of 2/4.
    TrecMidiRecordEventBuffer b;
    for (int i = 0; i < 9; ++i)
    {
        b.NoteArray_Quantified.append(Quantified(static_cast<float>(i), 1.0f, Notes({60})));
    }
    const std::string measure = "1-  |  ";
    std::string lines;
    for (int i = 1; i <= 9; ++i)
    {
        lines += measure;
        if (i % 4 == 0)
        {
            // The text ends in a barline and two spaces, so two characters before the end is
            // directly after the barline.
            lines.insert(lines.size() - 2, "\r\n");
        }
    }
    EXPECT_EQ(S(b.NoteArray_ToString_Chord()), lines);
}

TEST(MidiRecorderTest, OtherNotesCheck)
{
    const struct
    {
        // The check sorts the notes and drops those outside 0 to 127. A 0 is dropped beside a real
        // note but kept when it stands alone, where it is the rest.
        QVector<std::int32_t> In, Out;
    } cases[] = {
        {Notes({67, 60, 64}), Notes({60, 64, 67})},
        {Notes({0}), Notes({0})},
        {Notes({0, 60}), Notes({60})},
        {Notes({200, -1, 128, 5, 127}), Notes({5, 127})},
        {Notes({}), Notes({})},
    };
    for (const auto& c : cases)
    {
        TrecMidiNoteBufferItem item;
        item.OtherNotes = c.In;
        item.OtherNotes_Check();
        EXPECT_EQ(item.OtherNotes, c.Out);
    }
}

TEST(MidiRecorderTest, DefaultsAndEventsByMode)
{
    TrecMidiRecordEventBuffer b;
    // The values up to the reset differ from the ones expected afterwards or are meant to survive,
    // so a field that is wrongly kept or wrongly cleared shows up.
    b.RecordMode = rmMetronome;
    b.bHalfBeatPerTap = true;
    b.ResolutionMode = rm16th;
    b.InitTempo = 90.0f;
    b.InitMeter_FenZi = 3;
    b.InitPatches[5] = 7;
    b.AddEvent_NoteOn(10.0f, 0.5f, 0, 60, 100);
    b.NoteArray_Raw.append(TrecMidiNoteBufferItem());
    b.SetToDefault();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_TRUE(b.NoteArray_IsEmpty_Raw());
    EXPECT_EQ(b.InitTempo, 120.0f);
    EXPECT_EQ(b.InitMeter_FenZi, 2);
    EXPECT_EQ(b.InitMeter_FenMu, 4);
    EXPECT_EQ(b.InitPatches[5], 0);
    // The record mode, the tap setting and the resolution survive the reset, unlike the events,
    // notes, tempo, meter and patches.
    EXPECT_EQ(b.RecordMode, rmMetronome);
    EXPECT_TRUE(b.bHalfBeatPerTap);
    EXPECT_EQ(b.ResolutionMode, rm16th);

    // With a metronome the window gives the measure; with taps it comes later.
    b.AddEvent_NoteOn(10.0f, 0.5f, 1, 60, 100);
    // The mode counts at the moment an event is added. The first event keeps its 0.5, while the
    // release added after the switch stores 0 instead of the 0.75 it was given.
    b.RecordMode = rmManualTap;
    b.AddEvent_NoteOff(20.0f, 0.75f, 1, 60);
    ASSERT_EQ(b.Events.size(), 2);
    EXPECT_EQ(b.Events[0].AType, mretNoteOn);
    EXPECT_EQ(b.Events[0].AtTime_Measure, 0.5f);
    EXPECT_EQ(b.Events[0].ch_NoteOn, 1);
    EXPECT_EQ(b.Events[0].vel, 100);
    EXPECT_EQ(b.Events[1].AType, mretNoteOff);
    EXPECT_EQ(b.Events[1].AtTime_ms, 20.0f);
    EXPECT_EQ(b.Events[1].AtTime_Measure, 0.0f);

    TrecMidiNoteBufferItem item;
    item.OtherNotes = Notes({60});
    item.Vel = 3;
    item.SetToDefault();
    EXPECT_TRUE(item.OtherNotes.isEmpty());
    EXPECT_EQ(item.Vel, 100);
}

TEST(MidiRecorderTest, TimeConversionsWithMetronome)
{
    TrecMidiRecordEventBuffer b;
    b.RecordMode = rmMetronome;
    b.InitMeter_FenZi = 4;
    b.InitTempo = 120.0f;
    // A beat at 120 lasts 60000 / 120 = 500 ms, and four of them make 2000. With a metronome the
    // tempo is constant, so the measure asked for makes no difference.
    EXPECT_FLOAT_EQ(b.MsPerMeasureAt(0.0f), 2000.0f);
    EXPECT_FLOAT_EQ(b.MsPerMeasureAt(7.3f), 2000.0f);
    EXPECT_FLOAT_EQ(b.MeasureOfTime_ms(500.0f), 0.25f);
    EXPECT_FLOAT_EQ(b.MeasureOfTime_ms(5000.0f), 2.5f);
    EXPECT_FLOAT_EQ(b.TimeOfMeasure_ms(1.5f), 3000.0f);
    b.InitMeter_FenZi = 3;
    b.InitTempo = 90.0f;
    // Three beats of 666.67 ms.
    EXPECT_FLOAT_EQ(b.MsPerMeasureAt(0.0f), 2000.0f);
    // A tempo of 0 has no beat length, so the position falls back to 0 instead of becoming
    // infinite.
    b.InitTempo = 0.0f;
    EXPECT_EQ(b.MeasureOfTime_ms(500.0f), 0.0f);
}

TEST(MidiRecorderTest, TimeConversionsFollowTheTaps)
{
    TrecMidiRecordEventBuffer b;
    b.RecordMode = rmManualTap;
    // The columns are time in ms, measure, and ms per measure from this tap to the next. They have
    // to agree with each other: the second tap covers 0.25 measure at 4000, which is 1000 ms, so
    // the third is at 1500.
    b.ManualTapItemArray = {{0.0f, 0.0f, 2000.0f}, {500.0f, 0.25f, 4000.0f}, {1500.0f, 0.5f, 1000.0f},
                            {1750.0f, 0.75f, 1000.0f}};
    const struct
    {
        // A measure exactly on a tap already takes that tap's rate: 0.25 gives 4000, not 2000.
        // Before the first tap and after the last, the nearest rate applies.
        float Measure, MsPer;
    } perMeasure[] = {{-1.0f, 2000.0f}, {0.0f, 2000.0f}, {0.1f, 2000.0f}, {0.25f, 4000.0f},
                      {0.3f, 4000.0f},  {0.6f, 1000.0f}, {0.75f, 1000.0f}, {5.0f, 1000.0f}};
    for (const auto& c : perMeasure)
    {
        EXPECT_FLOAT_EQ(b.MsPerMeasureAt(c.Measure), c.MsPer) << c.Measure;
    }
    // Pairs of time and measure on the tempo line, beyond the last tap too.
    const struct
    {
        // 1000 ms lies 500 after the second tap, so 0.25 + 500 / 4000 = 0.375. Past the last tap
        // its rate goes on: 0.75 + 1000 / 1000 = 1.75.
        float Ms, Measure;
    } line[] = {{0.0f, 0.0f}, {250.0f, 0.125f}, {500.0f, 0.25f}, {1000.0f, 0.375f}, {1600.0f, 0.6f},
                {1750.0f, 0.75f}, {2750.0f, 1.75f}};
    for (const auto& c : line)
    {
        EXPECT_FLOAT_EQ(b.MeasureOfTime_ms(c.Ms), c.Measure) << c.Ms;
        EXPECT_FLOAT_EQ(b.TimeOfMeasure_ms(c.Measure), c.Ms) << c.Measure;
    }
    // Before the line starts both directions stop at 0 and do not run into negative values.
    EXPECT_EQ(b.MeasureOfTime_ms(-10.0f), 0.0f);
    EXPECT_EQ(b.TimeOfMeasure_ms(-0.1f), 0.0f);
}

TEST(MidiRecorderTest, TapsBuildTheTempoLine)
{
    for (const bool half : {false, true})
    {
        SCOPED_TRACE(half);
        TrecMidiRecordEventBuffer b;
        b.InitMeter_FenZi = 4;
        b.bHalfBeatPerTap = half;
        Feed(b, {"", 4, 4, half, {1000.0f, 1500.0f, 2500.0f}, {{1000, 1400, 60}, {1500, 2400, 62}, {2500, 2600, 64}},
                 3500.0f, ""});
        b.Process();
        // Three taps give four items because the stop counts as one more tap.
        ASSERT_EQ(b.ManualTapItemArray.size(), 4);
        const float beat = half ? 0.125f : 0.25f;
        // Times are counted from the first tap, so 1000 becomes 0 and the stop at 3500 becomes
        // 2500.
        const float ms[] = {0.0f, 500.0f, 1500.0f, 2500.0f};
        // An item's rate is the time to the next tap divided by the measures per tap: 500 / 0.25 =
        // 2000. The last item has no next tap and repeats the rate before it.
        const float msPer[] = {500.0f / beat, 1000.0f / beat, 1000.0f / beat, 1000.0f / beat};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(b.ManualTapItemArray[i].AtTime_ms, ms[i]) << i;
            EXPECT_FLOAT_EQ(b.ManualTapItemArray[i].AtTime_Measure, beat * static_cast<float>(i)) << i;
            EXPECT_FLOAT_EQ(b.ManualTapItemArray[i].MsPerMeasure_WithinTap, msPer[i]) << i;
        }
        // Events are measured on the line; the stop moved the last release.
        ASSERT_EQ(b.NoteArray_Raw.size(), 3);
        EXPECT_FLOAT_EQ(b.NoteArray_Raw[1].AtTime_Measure, beat);
        EXPECT_FLOAT_EQ(b.NoteArray_Raw[1].Duration_ms, 900.0f);
        // 900 ms within a tap interval of 1000 ms is nine tenths of a tap.
        EXPECT_FLOAT_EQ(b.NoteArray_Raw[1].Duration_Measure, beat * 0.9f);
        // Released at 2600, but the stop is at 3500, so the note lasts the whole 1000 ms from its
        // start at 2500.
        EXPECT_FLOAT_EQ(b.NoteArray_Raw[2].Duration_ms, 1000.0f);
        EXPECT_FLOAT_EQ(b.NoteArray_Raw[2].Duration_Measure, beat);
    }
}

TEST(MidiRecorderTest, ResolutionFollowsTheTempo)
{
    TrecMidiRecordEventBuffer b;
    b.RecordMode = rmMetronome;
    b.InitMeter_FenZi = 4;
    // 4/4: 150 ms per 32nd at 50 beats per minute, 75 ms at 100.
    const struct
    {
        float Tempo;
        // The grid in 32nds, coarser as the tempo rises. A 32nd lasts 125 ms at 60, which already
        // gives 2, and about 74 ms at 101, which gives 4.
        int Res;
    } cases[] = {{40.0f, 1}, {50.0f, 1}, {60.0f, 2}, {100.0f, 2}, {101.0f, 4}, {120.0f, 4}};
    for (const auto& c : cases)
    {
        b.InitTempo = c.Tempo;
        EXPECT_EQ(b.NoteArray_AutoCalcQuantifyResolution_32th(0.0f), c.Res) << c.Tempo;
        EXPECT_FLOAT_EQ(b.NoteArray_GetResolution_Measure(0.0f), static_cast<float>(c.Res) / 32.0f);
    }
    // A fixed mode ignores the tempo: at 120 the automatic grid would be 4 for all three rows.
    b.InitTempo = 120.0f;
    const struct
    {
        TResolutionMode Mode;
        float Grid;
    } modes[] = {{rm8th, 4.0f / 32.0f}, {rm16th, 2.0f / 32.0f}, {rm32th, 1.0f / 32.0f}};
    for (const auto& m : modes)
    {
        b.ResolutionMode = m.Mode;
        EXPECT_FLOAT_EQ(b.NoteArray_GetResolution_Measure(0.0f), m.Grid);
    }
}

TEST(MidiRecorderTest, QuantifySnapsAndDropsShortNotes)
{
    TrecMidiRecordEventBuffer b;
    b.RecordMode = rmMetronome;
    b.ResolutionMode = rm32th;
    b.InitMeter_FenZi = 4;
    b.InitTempo = 120.0f;
    // Halves go to the even grid point: 2.5 to 2, 7.5 to 8, 3.5 and 4.5 to 4.
    const TrecMidiNoteBufferItems source = {
        Quantified(2.5f / 32.0f, 5.0f / 32.0f, Notes({60})),
        Quantified(3.5f / 32.0f, 1.0f / 32.0f, Notes({62})),
        Quantified(0.3f, 0.01f, Notes({64})),
    };
    // The old item must be gone afterwards: the call replaces the contents of dest and does not
    // append.
    TrecMidiNoteBufferItems dest = {Quantified(0.0f, 1.0f, Notes({1}))};
    b.NoteArray_Quantify(source, dest);
    ASSERT_EQ(dest.size(), 1);
    EXPECT_EQ(dest[0].OtherNotes, Notes({60}));
    EXPECT_FLOAT_EQ(dest[0].AtTime_Measure, 2.0f / 32.0f);
    // Start and end are snapped, not the length: 2.5 and 7.5 become 2 and 8, so a length of 5
    // turns into 6. The second note has both ends at 4, the third has both at 10, and a note of no
    // length is dropped.
    EXPECT_FLOAT_EQ(dest[0].Duration_Measure, 6.0f / 32.0f);
    // A measure lasts 2000 ms here, so a 32nd is 62.5 ms and the times in ms follow the snapped
    // positions.
    EXPECT_FLOAT_EQ(dest[0].AtTime_ms, 125.0f);
    EXPECT_FLOAT_EQ(dest[0].Duration_ms, 375.0f);

    // 4/1 has 128 32nds a measure: one of them is under 0.01 measure and goes, two stay.
    b.InitMeter_FenMu = 1;
    b.NoteArray_Quantify({Quantified(0.0f, 1.0f / 128.0f, Notes({60})), Quantified(0.5f, 2.0f / 128.0f, Notes({62}))},
                         dest);
    ASSERT_EQ(dest.size(), 1);
    EXPECT_EQ(dest[0].OtherNotes, Notes({62}));
}

TEST(MidiRecorderTest, MonoJoinsChordsAndFillsGaps)
{
    TrecMidiRecordEventBuffer b;
    // One measure is taken as 1000 ms, so the two units are easy to compare.
    auto item = [](float ms, int ch, int note, float durMs)
    {
        TrecMidiNoteBufferItem r;
        r.AtTime_ms = ms;
        r.AtTime_Measure = ms / 1000.0f;
        r.ch = ch;
        r.NoteIndex = note;
        r.Duration_ms = durMs;
        r.Duration_Measure = durMs / 1000.0f;
        return r;
    };
    // 67 comes 79 ms after 60 and joins it; 62 comes 80 ms after 64's group start, on its own.
    const TrecMidiNoteBufferItems source = {item(0, 0, 64, 50),    item(40, 0, 60, 900), item(79, 0, 67, 900),
                                            item(100, 1, 50, 900), item(80, 0, 62, 30),  item(500, 0, 65, 20)};
    TrecMidiNoteBufferItems dest;
    b.NoteArray_Mono(source, dest);
    ASSERT_EQ(dest.size(), 3);
    // The 80 ms are counted from the first note of the group, not from the one before: 62 comes 1
    // ms after 67 but starts a new group. The source is out of time order on purpose of the test,
    // and the note on channel 1 appears in no group.
    EXPECT_EQ(dest[0].OtherNotes, Notes({60, 64, 67}));
    // NoteIndex stays the note struck first, although the list is sorted.
    EXPECT_EQ(dest[0].NoteIndex, 64);
    // A group lasts until the next one starts, whether its notes were released earlier or later: 0
    // to 80, then 80 to 500. The last group has no successor and keeps its own 20 ms.
    EXPECT_FLOAT_EQ(dest[0].Duration_ms, 80.0f);
    EXPECT_FLOAT_EQ(dest[0].Duration_Measure, 0.08f);
    EXPECT_EQ(dest[1].OtherNotes, Notes({62}));
    EXPECT_FLOAT_EQ(dest[1].Duration_ms, 420.0f);
    EXPECT_EQ(dest[2].OtherNotes, Notes({65}));
    EXPECT_FLOAT_EQ(dest[2].Duration_ms, 20.0f);
}

TEST(MidiRecorderTest, PerformancesBecomeText)
{
    // Taps every 500 ms; notes released 100 ms after they start unless said otherwise.
    const TPerformance cases[] = {
        {"four beats, the last release moved to the stop", 4, 4, false, {0, 500, 1000, 1500},
         {{0, 100, 60}, {500, 600, 62}, {1000, 1100, 64}, {1500, 1600, 67}}, 2000, "1  2  3  5  |  "},
        {"notes a little late or early", 4, 4, false, {0, 500, 1000, 1500},
         {{30, 100, 60}, {480, 600, 62}, {1040, 1100, 64}, {1460, 1600, 67}}, 2000, "1  2  3  5  |  "},
        {"half a beat per tap", 4, 4, true, {0, 250, 500, 750, 1000, 1250, 1500, 1750},
         {{0, 100, 60}, {500, 600, 62}, {1000, 1100, 64}, {1500, 1600, 67}}, 2000, "1  2  3  5  |  "},
        {"the stop while a note is held", 4, 4, false, {0, 500, 1000, 1500},
         {{0, 100, 60}, {500, 600, 62}, {1000, -1, 64}}, 2000, "1  2  3-  |  "},
        {"2/4 dotted quarter and eighth", 2, 4, false, {0, 500, 1000, 1500},
         {{0, 100, 67}, {750, 800, 67}, {1000, 1900, 67}}, 2000, "5.5_  |  5-  |  "},
        {"3/4 on a grid of sixths of a measure", 3, 4, false, {0, 500, 1000, 1500, 2000, 2500},
         {{0, 100, 60}, {510, 600, 62}, {990, 1100, 64}, {1500, 1600, 65}, {2020, 2100, 67}, {2500, 2600, 69}}, 3000,
         "1  2  3  |  4  5  6  |  "},
        {"a chord within 80 ms", 4, 4, false, {0, 500, 1000, 1500},
         {{0, 1900, 60}, {30, 1900, 64}, {79, 1900, 67}}, 2000, "[135]---  |  "},
        {"80 ms apart is no chord; the first note quantises away", 4, 4, false, {0, 500, 1000, 1500},
         {{0, 1900, 60}, {40, 1900, 62}, {80, 1900, 64}}, 2000, "3---  |  "},
        {"octaves below and above", 4, 4, false, {0, 500, 1000, 1500},
         {{0, 100, 48}, {500, 600, 72}, {1000, 1900, 48}}, 2000, "1d  1g  1d-  |  "},
        {"a note over 100 ms before the first tap is ignored", 4, 4, false, {1000, 1500, 2000, 2500},
         {{850, 950, 55}, {1000, 1100, 60}, {1500, 1600, 62}, {2000, 2100, 64}, {2500, 2600, 67}}, 3000,
         "1  2  3  5  |  "},
        {"a note 50 ms before it starts on the first beat", 4, 4, false, {1000, 1500, 2000, 2500},
         {{950, 1100, 60}, {1500, 1600, 62}, {2000, 2100, 64}, {2500, 2600, 67}}, 3000, "1  2  3  5  |  "},
        {"an ignored note does not count", 4, 4, false, {1000, 1500, 2000, 2500},
         {{850, 950, 55}, {1000, 1100, 60}, {1500, 1600, 62}}, 3000, ""},
        {"a rest before a late first note", 4, 4, false, {0, 500, 1000, 1500},
         {{500, 600, 60}, {1000, 1100, 62}, {1500, 1600, 64}}, 2000, "0  1  2  3  |  "},
        // The stop counts as the beat after the last tap.
        {"a whole measure of rest", 4, 4, false, {0, 500, 1000, 1500, 2000, 2500, 3000, 3500},
         {{2000, 2100, 60}, {2500, 2600, 62}, {3000, 3100, 64}}, 4000, "0 0 0 0  |  1  2  3-  |  "},
        {"two taps", 4, 4, false, {0, 500}, {{0, 100, 60}, {500, 600, 62}, {1000, 1100, 64}}, 2000, ""},
        {"two notes", 4, 4, false, {0, 500, 1000}, {{0, 100, 60}, {500, 600, 62}}, 2000, ""},
        {"nine measures of 2/4", 2, 4, false, {0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000,
                                                6500, 7000, 7500, 8000, 8500},
         {{0, 100, 60}, {1000, 1100, 62}, {2000, 2100, 64}, {3000, 3100, 65}, {4000, 4100, 67}, {5000, 5100, 69},
          {6000, 6100, 71}, {7000, 7100, 72}, {8000, 8100, 74}},
         9000, "1-  |  2-  |  3-  |  4-  |\r\n  5-  |  6-  |  7-  |  1g-  |\r\n  2g-  |  "},
    };
    // At 500 ms a beat the automatic grid is 250 ms. In the case of 80 ms apart, the first group
    // lasts from 0 to 80, both ends snap to 0 and it vanishes; 64 also snaps to 0 and is held to
    // the stop, which leaves "3---". In 2/4, the note from 0 to the next start at 750 is one and a
    // half beats, "5.".
    for (const TPerformance& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TrecMidiRecordEventBuffer b;
        b.InitMeter_FenZi = c.FenZi;
        b.InitMeter_FenMu = c.FenMu;
        b.bHalfBeatPerTap = c.HalfBeatPerTap;
        Feed(b, c);
        b.Process();
        EXPECT_EQ(S(b.NoteArray_ToString_Chord()), c.Expected);
        // Two taps, or fewer than three notes after the early ones are ignored, are too little:
        // the raw notes are emptied along with the text.
        EXPECT_EQ(b.NoteArray_IsEmpty_Raw(), std::string(c.Expected).empty());
    }
}

TEST(MidiRecorderTest, MetronomeNeedsNoTaps)
{
    TrecMidiRecordEventBuffer b;
    b.RecordMode = rmMetronome;
    b.InitMeter_FenZi = 3;
    b.InitTempo = 120.0f;
    // 1500 ms a measure; the window gives each event its measure.
    const int notes[] = {60, 62, 64, 65};
    for (int i = 0; i < 4; ++i)
    {
        const float t = 500.0f * static_cast<float>(i);
        // Nothing works out measures later in this mode, so they have to be right here: 500 ms is
        // a third of a measure, and the fourth note at 1500 starts measure 1.
        b.AddEvent_NoteOn(t, t / 1500.0f, 0, notes[i], 80);
        b.AddEvent_NoteOff(t + 100.0f, (t + 100.0f) / 1500.0f, 0, notes[i]);
    }
    b.AddEvent_End(3000.0f, 2.0f);
    b.Process();
    EXPECT_TRUE(b.ManualTapItemArray.isEmpty());
    // The keys are held for 100 ms, yet the first three notes fill their beats up to the next
    // start, and the last one runs to the stop at 3000, a whole measure.
    EXPECT_EQ(S(b.NoteArray_ToString_Chord()), "1  2  3  |  4--  |  ");
}

TEST(MidiRecorderTest, AFailedRunLeavesNoTextOfAnEarlierOne)
{
    TrecMidiRecordEventBuffer b;
    b.InitMeter_FenZi = 4;
    Feed(b, {"", 4, 4, false, {0, 500, 1000, 1500}, {{0, 100, 60}, {500, 600, 62}, {1000, 1100, 64}}, 2000, ""});
    b.Process();
    // Makes sure that the first run left something behind, or the checks below would prove
    // nothing.
    ASSERT_FALSE(b.NoteArray_ToString_Chord().isEmpty());
    // Only the events are cleared. The notes of the first run are still there when the second one
    // fails for having two taps, so Process itself has to remove them.
    b.Events.clear();
    Feed(b, {"", 4, 4, false, {0, 500}, {{0, 100, 60}, {500, 600, 62}, {1000, 1100, 64}}, 2000, ""});
    b.Process();
    EXPECT_TRUE(b.NoteArray_IsEmpty_Raw());
    EXPECT_TRUE(b.NoteArray_Quantified.isEmpty());
    EXPECT_EQ(S(b.NoteArray_ToString_Chord()), "");
}

TEST(MidiRecorderTest, MeterWithoutLengthsGivesNoText)
{
    const struct
    {
        // A FenZi of 0 or less gives no measure and a FenMu of 0 no beat. With 64 the beat is half
        // a 32nd, less than the smallest unit the text can write.
        int FenZi, FenMu;
    } cases[] = {{0, 4}, {4, 0}, {-2, 4}, {4, 64}};
    for (const auto& c : cases)
    {
        TrecMidiRecordEventBuffer b;
        b.InitMeter_FenZi = c.FenZi;
        b.InitMeter_FenMu = c.FenMu;
        Feed(b, {"", c.FenZi, c.FenMu, false, {0, 500, 1000, 1500}, {{0, 100, 60}, {500, 600, 62}, {1000, 1100, 64}},
                 2000, ""});
        b.Process();
        EXPECT_TRUE(b.NoteArray_IsEmpty_Raw()) << c.FenZi << "/" << c.FenMu;
        EXPECT_EQ(S(b.NoteArray_ToString_Chord()), "");
    }
}

TEST(MidiRecorderTest, TapsAtOneInstantKeepPositionsFinite)
{
    TrecMidiRecordEventBuffer b;
    b.InitMeter_FenZi = 4;
    // The intervals between the taps are 0 ms, so dividing by their rate would give infinity or
    // NaN. Only the stop at 2000 lies apart from them.
    Feed(b, {"", 4, 4, false, {0, 0, 0, 0}, {{0, 100, 60}, {500, 600, 62}, {1000, 1100, 64}}, 2000, ""});
    b.Process();
    ASSERT_EQ(b.NoteArray_Raw.size(), 3);
    for (const TrecMidiNoteBufferItem& item : b.NoteArray_Raw)
    {
        EXPECT_TRUE(std::isfinite(item.AtTime_Measure));
        EXPECT_TRUE(std::isfinite(item.Duration_Measure));
    }
    // The exact text is left open; what counts is that the notes are not lost.
    EXPECT_FALSE(b.NoteArray_ToString_Chord().isEmpty());
}

TEST(MidiRecorderTest, StartJustBeforeABarlineIsTheNextMeasure)
{
    TrecMidiRecordEventBuffer b;
    b.InitMeter_FenZi = 4;
    b.NoteArray_Quantified.append(Quantified(0.75f, 0.25f, Notes({60})));
    // The largest float below 1, as rounding may produce for a note on the barline. Cutting off
    // the fraction would place it in measure 0 at position 32 of 32, which MeasureText answers
    // with an empty text, and the note would disappear.
    b.NoteArray_Quantified.append(Quantified(std::nextafter(1.0f, 0.0f), 0.25f, Notes({62})));
    EXPECT_EQ(S(b.NoteArray_ToString_Chord()), "1  |  2  ");
}
