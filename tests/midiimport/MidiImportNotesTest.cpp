// The written notes of a MIDI import built from the event buffer: measures, ties over bar
// lines, beat splits, figures, tuplets, pitches in the key and accidentals.

#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <tuple>

// Feeds hand-built channels of notes and rests into a TSimpleMidiEventBuffer and compares what
// comes out with expected notation text. Each test adds its events first, calls UpdateAll once,
// and only then reads the measure table, the measure chords or the note buffer. Times and lengths
// are floats counted in quarter notes, so a 4/4 measure is 4.0 and a 6/8 measure 3.0. AddSequence
// lays events end to end on a channel, AddMeter and AddKey place changes at absolute times, and
// ChannelText flattens a built channel into one comparable string. PrintTo lets GoogleTest show a
// QString readably when a comparison fails.
void PrintTo(const QString& AText, std::ostream* AOut);
void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// One event of a channel's sequence: a note (a second pitch makes a chord), or a rest (-1).
struct TEv
{
    int Pitch;
    float Duration;
    TSimpleNoteTupletType Tuplet = snttNone;
    // -2 means no second pitch and is skipped. It must differ from -1, which would add a rest at
    // the same time as the note.
    int Pitch2 = -2;
};

// Appends the events one after the other from time 0.
void AddSequence(TSimpleMidiEventBuffer& b, int ch, std::initializer_list<TEv> AEvents)
{
    float t = 0.0f;
    for (const TEv& e : AEvents)
    {
        // Both pitches are added at the same t with the same length, which is what makes them a
        // chord; t moves on once per event, after this loop.
        for (int p : {e.Pitch, e.Pitch2})
        {
            if (p == -2)
                continue;
            TrecSimpleMidiEvent r;
            if (p < 0)
                r.InitialzeToRest(t, ch, e.Duration);
            else
                r.InitialzeToNote(t, ch, p, e.Duration);
            r.NoteTupletType = e.Tuplet;
            b.AddItem_Channel(ch, r);
        }
        t += e.Duration;
    }
}

void AddMeter(TSimpleMidiEventBuffer& b, float At, int AFenZi, int AFenMu)
{
    TrecSimpleMidiEvent e;
    e.InitialzeToTactChange(At, TTact::Create(AFenZi, AFenMu));
    b.AddItem_Meta(e);
}

// A negative ASharps counts flats: 1 is G, -2 is B flat.
void AddKey(TSimpleMidiEventBuffer& b, float At, int ASharps)
{
    TrecSimpleMidiEvent e;
    e.InitialzeToKeyChange(At, ASharps);
    b.AddItem_Meta(e);
}

// Each measure of the channel as its groups' texts, measures parted by " | ".
QString ChannelText(const TrecSimpleNoteBuffer& ANotes, int ch)
{
    QStringList Measures;
    for (const TrecSimpleNoteGroup_FullMeasure& m : ANotes.Buffer[ch])
    {
        QStringList Groups;
        for (const TrecSimpleNoteGroup& g : m.NoteGroupArray)
            Groups << g.ToABCText();
        Measures << Groups.join(QLatin1Char(' '));
    }
    return Measures.join(QStringLiteral(" | "));
}

// Indices are zero-based, matching Buffer[ch], so the drum channel is 9.
TMidiChannels Channels(std::initializer_list<int> AIndices)
{
    TMidiChannels r;
    for (int i : AIndices)
        r.set(size_t(i));
    return r;
}

} // namespace

// The events of each case add up to whole measures, for example 3.5 + 1.5 + 3.0 = 8.0 for two
// measures of 4/4. Keep that when adding a case, since the expected text covers the channel to its
// end.
TEST(MidiImportNotesTest, ChordsAreCutIntoBeatsAndMeasures)
{
    const TSimpleNoteTupletType T1 = sntt3_4th_Number1, T2 = sntt3_4th_Number2, T3 = sntt3_4th_Number3;
    struct TCase
    {
        const char* Name;
        int FenZi, FenMu;
        // An initializer_list does not own its elements. They live as long as Cases does, so a
        // TCase must not be copied somewhere that outlives the array.
        std::initializer_list<TEv> Events;
        // In the text each "_" halves a quarter, "-" adds a quarter, "." is a dot, 0 is a rest and
        // parentheses tie pieces of one note.
        const char* Text;
    };
    // The same span can be written in two ways. A note from 0.5 to 1.5 between rests is cut at the
    // beat into (1_1_), but between two eighth notes it stays whole as the 2 in "1_ 2 3_". Start
    // that figure at 0.25 and the cuts return: the middle note runs from 0.75 to 1.75 and becomes
    // 0.25 + 0.75. Without a marked third member no triplet is formed, and each third of a quarter
    // is written as 0.25 + 0.0625 = 0.3125, slightly under its real length.
    const TCase Cases[] = {
        {"eighths tied around the beat", 4, 4, {{-1, 0.5f}, {60, 1.0f}, {-1, 2.5f}}, "0_ (1_1_) 0_00"},
        {"dotted half", 4, 4, {{60, 3.0f}, {-1, 1.0f}}, "1-- 0"},
        {"rest of three quarters", 4, 4, {{-1, 3.0f}, {60, 1.0f}}, "000 1"},
        {"whole and longer", 4, 4, {{60, 4.0f}, {62, 2.0f}, {-1, 2.0f}}, "1--- | 2- 00"},
        {"6/8 in dotted quarters", 6, 8, {{60, 3.0f}}, "(1.1.)"},
        {"6/8 rest", 6, 8, {{-1, 1.5f}, {62, 0.5f}, {64, 1.0f}}, "0. 2_ 3"},
        {"tied over the bar line", 4, 4, {{-1, 3.5f}, {60, 1.5f}, {-1, 3.0f}}, "0000_ (1_ | 1) 000"},
        {"longer than a measure", 3, 4, {{60, 7.0f}, {-1, 2.0f}}, "(1-- | (1--) | 1) 00"},
        {"chord", 4, 4, {{60, 2.0f, snttNone, 64}, {-1, 2.0f}}, "[13]- 00"},
        {"figure on the beat", 4, 4, {{60, 0.5f}, {62, 1.0f}, {64, 0.5f}, {-1, 2.0f}}, "1_ 2 3_ 00"},
        {"figure off the beat",
         4,
         4,
         {{-1, 0.25f}, {60, 0.5f}, {62, 1.0f}, {64, 0.5f}, {-1, 1.75f}},
         "0__ 1_ (2__2_.) (3__3__) 0_.0"},
        {"dotted figure", 4, 4, {{60, 1.5f}, {62, 0.5f}, {-1, 2.0f}}, "1. 2_ 00"},
        {"dotted figure off the grid",
         4,
         4,
         {{67, 0.125f}, {-1, 0.375f}, {60, 1.5f}, {62, 1.0f}, {-1, 1.0f}},
         "5___ 0__. (1_1) 2 0"},
        {"triplet in 2/4", 2, 4, {{60, 1.0f / 3, T1}, {62, 1.0f / 3, T2}, {64, 1.0f / 3, T3}, {-1, 1.0f}}, "{(3}1_2_3_) 0"},
        {"triplet marks in 3/8",
         3,
         8,
         {{60, 0.5f, T1}, {62, 0.5f, T2}, {64, 0.5f, T3}},
         "1_ 2_ 3_"},
        {"triplet without its end", 2, 4, {{60, 1.0f / 3, T1}, {62, 1.0f / 3, T2}, {64, 1.0f / 3}, {-1, 1.0f}},
         "(1__1____) (2__2____) (3__3____) 0"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TSimpleMidiEventBuffer b;
        AddMeter(b, 0.0f, c.FenZi, c.FenMu);
        AddSequence(b, 0, c.Events);
        b.UpdateAll();
        TrecOptionsForGetABCTextFromMidiFile o;
        // An empty channel set does not mean no channels: it applies no filter, and channels
        // holding notes are built.
        o.chs.reset();
        const TrecSimpleNoteBuffer Notes = b.GetSimpleNoteBuffer(o);
        EXPECT_FALSE(b.Failed());
        EXPECT_EQ(ChannelText(Notes, 0), c.Text);
    }
}

TEST(MidiImportNotesTest, TupletGroups)
{
    struct TCase
    {
        const char* Name;
        TSimpleNoteTupletType First;
        int Count;
        float Span;
        // Members are written at a plain length that the group squeezes into its span. Seven notes
        // in a quarter last 1/7 each but are written as sixteenths, 1.75 quarters in the time of
        // one.
        const char* Text;
    };
    // Members of one kind fill the span evenly; then a quarter rest.
    const TCase Cases[] = {
        {"3 in an eighth", sntt3_8th_Number1, 3, 0.5f, "{(3}1__1__1__)"},
        {"3 in a half", sntt3_2th_Number1, 3, 2.0f, "{(3}111)"},
        {"5 in a quarter", sntt5_4th_Number1, 5, 1.0f, "{(5}1__1__1__1__1__)"},
        {"6 in a quarter", sntt6_4th_Number1, 6, 1.0f, "{(6}1__1__1__1__1__1__)"},
        {"7 in a quarter", sntt7_4th_Number1, 7, 1.0f, "{(7}1__1__1__1__1__1__1__)"},
        {"9 in a quarter", sntt9_4th_Number1, 9, 1.0f, "{(9}1___1___1___1___1___1___1___1___1___)"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TSimpleMidiEventBuffer b;
        AddMeter(b, 0.0f, 4, 4);
        float t = 0.0f;
        for (int i = 0; i < c.Count; ++i)
        {
            TrecSimpleMidiEvent e;
            e.InitialzeToNote(t, 0, 60, c.Span / float(c.Count));
            // Relies on the members of one tuplet kind being consecutive enumerators, starting at
            // its Number1.
            e.NoteTupletType = TSimpleNoteTupletType(c.First + i);
            b.AddItem_Channel(0, e);
            t += c.Span / float(c.Count);
        }
        TrecSimpleMidiEvent Rest;
        // Fills the 4/4 measure from wherever the summed t ended, so rounding in the member
        // lengths leaves no gap. After a group of 0.5 the rest is 3.5 long.
        Rest.InitialzeToRest(t, 0, 4.0f - t);
        b.AddItem_Channel(0, Rest);
        b.UpdateAll();
        TrecOptionsForGetABCTextFromMidiFile o;
        const TrecSimpleNoteBuffer Notes = b.GetSimpleNoteBuffer(o);
        // These two checks must stop the test, because the comparison below indexes the first
        // measure and its first group.
        ASSERT_EQ(Notes.Buffer[0].size(), 1);
        ASSERT_FALSE(Notes.Buffer[0][0].NoteGroupArray.isEmpty());
        EXPECT_EQ(Notes.Buffer[0][0].NoteGroupArray[0].ToABCText(), c.Text);
    }

    // Two members: quarter and eighth, or eighth and quarter, as their kind says.
    for (const auto& [First, Second, d1, d2, Text] :
         {std::tuple{sntt3_4th_2_Number1, sntt3_4th_2_Number2, 2.0f / 3, 1.0f / 3, "{(3}12_)"},
          std::tuple{sntt3_4th_3_Number1, sntt3_4th_3_Number2, 1.0f / 3, 2.0f / 3, "{(3}1_2)"}})
    {
        SCOPED_TRACE(Text);
        TSimpleMidiEventBuffer b;
        // No meter is added here, and the four quarters still make exactly one measure.
        AddSequence(b, 0, {{60, d1, First}, {62, d2, Second}, {-1, 3.0f}});
        b.UpdateAll();
        TrecOptionsForGetABCTextFromMidiFile o;
        EXPECT_EQ(ChannelText(b.GetSimpleNoteBuffer(o), 0), QString::fromLatin1(Text) + " 000");
    }
}

// The key's tonic becomes 1, with "d" for an octave down and "g" for an octave up. In G pitches
// drop by 7, so 67 becomes 60 and is written 1, while 3 and 7 become -4 and 0 and are both written
// 0.
TEST(MidiImportNotesTest, PitchesFollowTheKeyAndAccidentalsTheMode)
{
    struct TCase
    {
        const char* Name;
        int Sharps;
        TAccidentalModeForMidiImport Mode;
        std::initializer_list<int> Notes;
        const char* Text;
    };
    // The last four cases use 66, 65, 66, 70 in one measure to show how accidentals carry. Auto
    // cancels the sharp with "#b4" and then needs "#4" again; only sharp writes a bare 4 instead.
    // In all flat the second 66 is a bare 5, because the flat on the first still holds and 65 is
    // written on another degree.
    const TCase Cases[] = {
        {"G", 1, ammiAuto, {67, 66, 71, 79}, "1 7d 3 1g"},
        {"B flat", -2, ammiAuto, {58, 70, 60, 63}, "1 1g 2 4"},
        {"below 0 in G", 1, ammiAuto, {3, 7, 67, 67}, "0 0 1 1"},
        {"auto", 0, ammiAuto, {66, 65, 66, 70}, "#4 #b4 #4 b7"},
        {"only sharp", 0, ammiOnlySharp, {66, 65, 66, 70}, "#4 4 #4 #6"},
        {"all flat", 0, ammiAllFlat, {66, 65, 66, 70}, "b5 4 5 b7"},
        {"all sharp", 0, ammiAllSharp, {66, 65, 66, 70}, "#4 #b4 #4 #6"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TSimpleMidiEventBuffer b;
        AddKey(b, 0.0f, c.Sharps);
        float t = 0.0f;
        for (int n : c.Notes)
        {
            TrecSimpleMidiEvent e;
            // The post-increment passes the old time, so the notes start at 0, 1, 2 and 3 and
            // share one measure. Accidentals could not carry between them otherwise.
            e.InitialzeToNote(t++, 0, n, 1.0f);
            b.AddItem_Channel(0, e);
        }
        b.UpdateAll();
        TrecOptionsForGetABCTextFromMidiFile o;
        o.AccidentalMode = c.Mode;
        EXPECT_EQ(ChannelText(b.GetSimpleNoteBuffer(o), 0), c.Text);
    }
}

TEST(MidiImportNotesTest, EveryImportedChannelHasEveryMeasure)
{
    TSimpleMidiEventBuffer b;
    AddMeter(b, 0.0f, 4, 4);
    AddMeter(b, 8.0f, 3, 4);
    AddKey(b, 0.0f, 0);
    AddKey(b, 4.0f, 1);
    TrecSimpleMidiEvent Tempo;
    Tempo.InitialzeToTempoChange(4.0f, 96.0f);
    b.AddItem_Meta(Tempo);
    AddSequence(b, 0, {{60, 11.0f}});
    AddSequence(b, 2, {{-1, 4.0f}, {67, 1.0f}, {-1, 6.0f}});
    AddSequence(b, 3, {{-1, 11.0f}});
    // The drum channel keeps its notes untransposed.
    AddSequence(b, 9, {{-1, 4.0f}, {38, 1.0f}, {-1, 6.0f}});
    b.UpdateAll();
    // The meter changes at 8.0, so the measures start at 0, 4 and 8 and the last one ends at 11.0,
    // the length given to each channel above.
    ASSERT_EQ(b.MeasureInfoTable.GetItemsCount(), 3);

    TrecOptionsForGetABCTextFromMidiFile o;
    o.chs.reset();
    const TrecSimpleNoteBuffer Notes = b.GetSimpleNoteBuffer(o);
    // The held note stays 1 in the later measures although the key turns to G at 4.0, where a new
    // 60 would be a fourth degree. The tied pieces keep the degree of the note's start.
    EXPECT_EQ(ChannelText(Notes, 0), "(1--- | (1---) | 1--)");
    EXPECT_EQ(ChannelText(Notes, 2), "0000 | 1 000 | 000");
    EXPECT_EQ(ChannelText(Notes, 9), "0000 | 2dd 000 | 000");
    // A channel of rests only is left out.
    EXPECT_TRUE(Notes.IsEmpty_Channel(3));
    EXPECT_EQ(Notes.Buffer[2][2].Meter.ToABCString(false), "3/4");

    const TrecSimpleBufferMetaEventTable& Meta = Notes.BufferMetaEventTable;
    // Measure numbers in this table count from 0, so the change at 8.0 sits at measure 2.
    ASSERT_EQ(Meta.Meter.size(), 2);
    EXPECT_EQ(Meta.Meter[1].Measure, 2);
    ASSERT_EQ(Meta.Key.size(), 2);
    EXPECT_EQ(Meta.Key[1].Transpose, 7);
    // Only one tempo was added, at 4.0. The first entry is the default of 120 that applies from
    // the start.
    ASSERT_EQ(Meta.Tempo.size(), 2);
    EXPECT_FLOAT_EQ(Meta.Tempo[0].Tempo, 120.0f);
    EXPECT_FLOAT_EQ(Meta.Tempo[1].Tempo, 96.0f);

    // Channel 0 has notes but is not selected, and channel 4 is selected but has no events. Both
    // must come back empty.
    o.chs = Channels({2, 4});
    const TrecSimpleNoteBuffer Two = b.GetSimpleNoteBuffer(o);
    EXPECT_TRUE(Two.IsEmpty_Channel(0));
    EXPECT_EQ(Two.Buffer[2].size(), 3);
    EXPECT_TRUE(Two.IsEmpty_Channel(4));
}

TEST(MidiImportNotesTest, MeasureChordsAndTheirTies)
{
    // A note over three measures; notes ending and starting a hair after the bar line.
    TSimpleMidiEventBuffer b;
    AddSequence(b, 0, {{-1, 3.0f}, {60, 6.0f}, {-1, 3.0f}});
    AddSequence(b, 1, {{60, 4.01f}, {62, 3.99f}, {-1, 4.0f}});
    b.UpdateAll();
    ASSERT_EQ(b.MeasureInfoTable.GetItemsCount(), 3);
    struct TCase
    {
        int ch;
        int Measure;
        // Items are indices into the channel's events, not pitches, and rests are listed as well.
        const char* Chords; // items@offset+duration, "<" tied from the left, ">" to the right
    };
    // Channel 0's note runs from 3 to 9, so it gives 1.00, 4.00 and 1.00 in the three measures,
    // with ties between them. Channel 1's first note overruns the bar line by 0.01; it keeps its
    // 4.01 in measure 0 and leaves no tied sliver in measure 1. A measure of -1 or 3, or channel
    // 16, gives an empty list.
    const TCase Cases[] = {
        {0, 0, "0@0.00+3.00 1@3.00+1.00>"}, {0, 1, "<1@0.00+4.00>"}, {0, 2, "<1@0.00+1.00 2@1.00+3.00"},
        {1, 0, "0@0.00+4.01"},              {1, 1, "1@0.01+3.99"},   {1, 2, "2@0.00+4.00"},
        {0, 3, ""},                         {0, -1, ""},             {16, 0, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.ch * 100 + c.Measure);
        QStringList Got;
        for (const TrecSimpleMeasureInfo_ChordItem& i :
             b.GetMeasureInfo_ChordItemArray_Measure_Channel(c.ch, c.Measure).ItemArray)
        {
            QStringList Items;
            for (int k : i.ChordItems)
                Items << QString::number(k);
            Got << QString(i.bTieFromPrevMeasure ? "<" : "") + Items.join(',') + '@' +
                       QString::number(i.AtTime_Start_WithinMeasure, 'f', 2) + '+' +
                       QString::number(i.Duration_WithinMeasure, 'f', 2) + (i.bTieToNextMeasure ? ">" : "");
        }
        EXPECT_EQ(Got.join(' '), c.Chords);
    }
}

TEST(MidiImportNotesTest, AnInvalidRecordStopsTheNotes)
{
    TSimpleMidiEventBuffer b;
    AddSequence(b, 0, {{60, 1.0f}, {62, 5.0f}, {-1, 2.0f}});
    b.UpdateAll();
    // The length is zeroed after UpdateAll, so the bad record is met while the notes are being
    // built. Index 1 is the 62 starting at 1.0, which the failure text must name.
    b.GetItemPtr_Channel(0, 1)->NoteDuration_4th = 0.0f;
    TrecOptionsForGetABCTextFromMidiFile o;
    // The returned notes are dropped on purpose: the failure is recorded in the event buffer
    // itself, where Failed and FailureText read it.
    b.GetSimpleNoteBuffer(o);
    ASSERT_TRUE(b.Failed());
    EXPECT_TRUE(b.FailureText().startsWith("CheckMidiEventPtr failure!\r\nch=0, time=1.00, dv=0.000, pitch=62"));
}
