// The written notes of a MIDI import as document text: notes, groups, measures, the voice and
// the lyric texts, and what the document reads back from them.

#include "abcscanner/ZvkABCEscapes.h"
#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "io/midiimport/TrecSimpleNoteBuffer.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/TrecLyricItemArray.h"
#include "symbols/TZvk4SymbolLyric.h"
#include "symbols/TZvk4SymbolText.h"
#include "tests/support/LaidOutScore.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

// Texts print as text when a comparison fails.
void PrintTo(const QString& AText, std::ostream* AOut);
// GoogleTest finds this overload through the namespace of its argument type. QString is in the
// global namespace, so the function has to be there too and not in the unnamed one below.
void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// A MIDI note of -1 makes a rest, and an empty list makes a note without pitches, whose text is
// empty. The left tie comes from the note before and the right one leads to the note after.
TrecSimpleNote Note(std::initializer_list<int> AMidiNotes, TZvk4Duration ADuration, bool bLeftTie = false,
                    bool bRightTie = false, int ATranspose = 0)
{
    TrecSimpleNote n;
    n.Initialize();
    n.Duration = ADuration;
    for (int m : AMidiNotes)
        n.Pitches.append(TrecSimpleNote::GetPitchFromMidiNoteIndexAndTranspose(m, ATranspose));
    n.bWithLeftTieArc = bLeftTie;
    n.bWithRightTieArc = bRightTie;
    return n;
}

TrecSimpleNoteGroup Group(std::initializer_list<TrecSimpleNote> ANotes)
{
    TrecSimpleNoteGroup g;
    for (const TrecSimpleNote& n : ANotes)
        g.AddItem(n);
    return g;
}

// ATotal is the sounding length of the whole group in quarters, while the notes carry their
// written durations. Three written eighths with a total of 1.0 are an ordinary triplet.
TrecSimpleNoteGroup Tuplet(int ANumber, float ATotal, std::initializer_list<TrecSimpleNote> ANotes)
{
    TrecSimpleNoteGroup g = Group(ANotes);
    g.bArcIsTuplet = true;
    g.TupletNumber = ANumber;
    g.TupletTotalDuration = ATotal;
    return g;
}

// Nothing here checks that the groups fill the meter, so a test can build short, overfull or empty
// measures.
TrecSimpleNoteGroup_FullMeasure Measure(std::initializer_list<TrecSimpleNoteGroup> AGroups, int AFenZi = 4,
                                        int AFenMu = 4)
{
    TrecSimpleNoteGroup_FullMeasure m;
    m.Meter = TrecZvk4Meter::Create(AFenZi, AFenMu);
    for (const TrecSimpleNoteGroup& g : AGroups)
        m.AddItem(g);
    return m;
}

// A measure of four quarters of the MIDI notes.
TrecSimpleNoteGroup_FullMeasure Quarters(std::initializer_list<int> AMidiNotes)
{
    // Each note gets a group of its own, so the notes are separated by spaces in the text and are
    // not joined under one arc.
    TrecSimpleNoteGroup_FullMeasure m = Measure({});
    for (int n : AMidiNotes)
        m.AddItem(Group({Note({n}, sd4th)}));
    return m;
}

// The gap after a key or tempo mark is half the width of a normal digit in the current document
// options. It is worked out here in the same format, with one decimal, so the expected texts
// follow those options.
QString GapItem()
{
    return QStringLiteral("{gap:") +
           QString::number(double(DocOptions_Current().GetNormalStyleDigitSize().Width / 2.0f), 'f', 1) +
           QLatin1Char('}');
}

// The indices count from 0, so channel 1 of the written text is index 0.
TMidiChannels Channels(std::initializer_list<int> AIndices)
{
    TMidiChannels r;
    for (int i : AIndices)
        r.set(size_t(i));
    return r;
}

} // namespace

TEST(MidiImportTextTest, PitchOfAMidiNoteInAKey)
{
    struct TCase
    {
        int Midi;
        int Transpose;
        const char* Text;
    };
    // The transpose is the key's distance from C and is taken off the note: 67 in a key of 7 is
    // 60, hence "1", and 66 falls just below it as "7d". The letters g and d mark an octave up and
    // down. A result below the range, as 3 in a key of 7, becomes a rest, and so do -1 and 0.
    const TCase Cases[] = {
        {60, 0, "1"},   {61, 0, "#1"},  {71, 0, "7"},    {72, 0, "1g"},  {48, 0, "1d"}, {67, 7, "1"},
        {66, 7, "7d"},  {58, -2, "1"},  {70, -2, "1g"},  {3, 7, "0"},    {-1, 0, "0"},  {0, 0, "0"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Midi * 100 + c.Transpose);
        EXPECT_EQ(TrecSimpleNote::GetPitchFromMidiNoteIndexAndTranspose(c.Midi, c.Transpose).ToABCText(), c.Text);
    }
    // Past the top of the MIDI range there is no pitch.
    EXPECT_FALSE(TrecSimpleNote::GetPitchFromMidiNoteIndexAndTranspose(127, -2).IsValid());
    EXPECT_TRUE(TrecSimpleNote::GetPitchFromMidiNoteIndexAndTranspose(3, 7).IsRest());
}

TEST(MidiImportTextTest, NoteText)
{
    struct TCase
    {
        TrecSimpleNote Note;
        const char* Text;
    };
    // The tie to the next note opens a bracket before the text and the tie from the previous one
    // closes it after the duration marks, so a note tied on both sides stands in a full pair.
    const TCase Cases[] = {
        {Note({60}, sd4th), "1"},
        {Note({60, 64, 67}, sd2th), "[135]-"},
        {Note({62}, sd8th, false, true), "(2_"},
        {Note({62}, sd8th, true, false), "2_)"},
        {Note({62, 65}, sd4thDot, true, true), "([24].)"},
        // Rests are never tied.
        {Note({-1}, sd16th, true, true), "0__"},
        {Note({}, sd4th), ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Note.ToABCText(), c.Text);
    }

    // Only valid note records give pitches.
    TrecSimpleMidiEvent a, b, bad;
    a.InitialzeToNote(0.0f, 0, 60, 1.0f);
    b.InitialzeToRest(0.0f, 0, 1.0f);
    bad.SetToInvalid();
    TrecSimpleNote n;
    // The null pointer and the invalid record are passed over. The rest record adds a pitch of its
    // own, written 0, and the chord does not count as a rest because 60 still sounds.
    n.InitializeToChord2({&a, nullptr, &bad, &b}, sd8th, 0);
    EXPECT_EQ(n.Pitches.size(), 2);
    EXPECT_FALSE(n.IsRest());
    EXPECT_FALSE(n.Grace.IsValid());
    EXPECT_EQ(n.ToABCText(), "[10]_");
}

TEST(MidiImportTextTest, GroupTextAndSoundingLengths)
{
    // The tie leaves the first note and enters the second, so the two halves of the bracket close
    // over both of them.
    const TrecSimpleNoteGroup Plain = Group({Note({60}, sd8th, false, true), Note({60}, sd4th, true, false)});
    EXPECT_EQ(Plain.ToABCText(), "(1_1)");
    const TrecSimpleNoteGroup Triplet =
        Tuplet(3, 1.0f, {Note({60}, sd8th), Note({62}, sd8th), Note({64}, sd8th)});
    EXPECT_EQ(Triplet.ToABCText(), "{(3}1_2_3_)");
    const TrecSimpleNoteGroup LongShort = Tuplet(3, 1.0f, {Note({60}, sd4th), Note({62}, sd8th)});
    const TrecSimpleNoteGroup ShortLong = Tuplet(3, 1.0f, {Note({60}, sd8th), Note({62}, sd4th)});
    const TrecSimpleNoteGroup Quintuplet = Tuplet(5, 1.0f, {Note({60}, sd16th), Note({60}, sd16th),
                                                            Note({60}, sd16th), Note({60}, sd16th),
                                                            Note({60}, sd16th)});
    const TrecSimpleNoteGroup NoNumber = Tuplet(0, 1.0f, {Note({60}, sd8th)});
    struct TCase
    {
        const char* Name;
        // A reference, so the groups are named locals that live as long as the cases.
        const TrecSimpleNoteGroup& Group;
        int Index;
        float DV;
    };
    // In a tuplet the total is shared out by written length. Quarter and eighth add up to 1.5
    // written quarters for a total of 1.0, so they sound 2/3 and 1/3; a sixteenth of the five is
    // 0.25 of 1.25, which is 0.2. Outside a tuplet the written length counts. An index out of
    // range and a tuplet without a number give 0.
    const TCase Cases[] = {
        {"plain eighth", Plain, 0, 0.5f},        {"plain quarter", Plain, 1, 1.0f},
        {"past the end", Plain, 2, 0.0f},        {"negative index", Plain, -1, 0.0f},
        {"triplet", Triplet, 2, 1.0f / 3},       {"quarter of 3:2", LongShort, 0, 2.0f / 3},
        {"eighth of 3:2", LongShort, 1, 1.0f / 3}, {"eighth first", ShortLong, 0, 1.0f / 3},
        {"quarter last", ShortLong, 1, 2.0f / 3}, {"quintuplet", Quintuplet, 4, 0.2f},
        {"no tuplet number", NoNumber, 0, 0.0f},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(c.Group.GetNoteRealDV(c.Index), c.DV, 1e-5);
    }
    float First = 0, Last = 0;
    // Just the uneven pair of long and short qualifies; a triplet of three notes and a plain group
    // do not.
    EXPECT_TRUE(LongShort.IsSpecial3Tuplet(First, Last));
    EXPECT_FALSE(Triplet.IsSpecial3Tuplet(First, Last));
    EXPECT_FALSE(Plain.IsSpecial3Tuplet(First, Last));
}

TEST(MidiImportTextTest, MeasureTextWithItsMarks)
{
    // The empty group in the middle leaves no trace in the text.
    const TrecSimpleNoteGroup_FullMeasure m = Measure({Group({Note({60}, sd2th)}), Group({}),
                                                       Group({Note({67}, sd2th)})}, 3, 4);
    const TrecZvk4Meter Unused = TrecZvk4Meter::Create(6, 8);
    // The measure's own meter is written, not the one passed.
    EXPECT_EQ(m.ToABCText(true, false, false, Unused, 0, 120, false), "  3/4   1- 5- | ");
    // The last argument marks the final measure, whose bar line is written as |] instead of |.
    EXPECT_EQ(m.ToABCText(false, false, false, Unused, 0, 120, true), "   1- 5- |] ");
    // The first three flags ask for meter, key and tempo. Key and tempo share one quoted text with
    // a single gap item behind them.
    EXPECT_EQ(m.ToABCText(true, true, true, Unused, 7, 96, false),
              "  3/4 \"{1=G}{J=96.00}" + GapItem() + "\"  1- 5- | ");
    EXPECT_EQ(m.ToABCText(false, false, true, Unused, 0, 72.5f, false),
              " \"{J=72.50}" + GapItem() + "\"  1- 5- | ");
    // A measure without groups gives no text at all, not even the marks asked for or a bar line.
    EXPECT_EQ(Measure({}).ToABCText(true, true, true, Unused, 0, 120, true), "");

    struct TCase
    {
        int Key;
        const char* Name;
    };
    // Keys are taken modulo 12, so 7 and -5 both give G, and -12 gives C. The black keys are named
    // as flats.
    const TCase Keys[] = {{0, "C"}, {1, "bD"}, {-2, "bB"}, {7, "G"}, {-5, "G"}, {11, "B"}, {6, "bG"}, {-12, "C"}};
    for (const TCase& c : Keys)
    {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(m.ToABCText(false, true, false, Unused, c.Key, 120, false),
                  QStringLiteral(" \"{1=%1}").arg(QLatin1String(c.Name)) + GapItem() + "\"  1- 5- | ");
    }
}

TEST(MidiImportTextTest, AccidentalsHoldToTheMeasureEnd)
{
    struct TCase
    {
        const char* Name;
        TAccidentalModeForMidiImport Mode;
        std::initializer_list<int> Notes;
        const char* Text;
    };
    // F#, F, F#; a sharp repeated; octaves apart; a rest between; black keys respelled.
    const TCase Cases[] = {
        {"auto", ammiAuto, {66, 65, 66}, "   #4 #b4 #4 | "},
        {"only sharp", ammiOnlySharp, {66, 65, 66}, "   #4 4 #4 | "},
        {"repeat", ammiAuto, {66, 66, 65, 65}, "   #4 4 #b4 4 | "},
        {"octaves", ammiAuto, {66, 77, 78}, "   #4 4g #4g | "},
        {"auto spelling", ammiAuto, {61, 63, 70, 63, 62}, "   #1 b3 b7 3 2 | "},
        {"all flat", ammiAllFlat, {61, 60, 61}, "   b2 1 2 | "},
        {"none", ammiAuto, {60, 62, 64}, "   1 2 3 | "},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecSimpleNoteGroup_FullMeasure m = Quarters(c.Notes);
        // Respelling comes before the signs are thinned out, because it changes which degree a
        // black key is written on and so which signs can be left off.
        if (c.Mode == ammiAuto || c.Mode == ammiAllFlat)
            m.RewriteAccidental(c.Mode);
        // A sign holds for its degree and octave up to the bar line. After #4 a second 66 is
        // written 4, and 65 needs the natural #b4. 77 is an octave higher and needs none. The
        // sharp-only case runs neither step, so its signs stay as the pitches give them.
        if (c.Mode != ammiOnlySharp)
            m.ProcessAccidental();
        EXPECT_EQ(m.ToABCText(false, false, false, m.Meter, 0, 120, false), c.Text);
    }

    // A chord's pitches count in order; a rest's pitch is passed over.
    TrecSimpleNoteGroup_FullMeasure m = Measure({Group({Note({66, 70}, sd4th)}), Group({Note({-1}, sd4th)}),
                                                 Group({Note({65, 71}, sd4th)})});
    // In the last chord 65 follows the sharp on 4 and gets the natural, while 71 is a different
    // degree and needs no sign. The rest between them does not end the hold.
    m.ProcessAccidental();
    EXPECT_EQ(m.ToABCText(false, false, false, m.Meter, 0, 120, false), "   [#4#6] 0 [#b47] | ");
}

TEST(MidiImportTextTest, MeterKeyAndTempoByMeasure)
{
    TrecSimpleBufferMetaEventTable t;
    // An empty table stands for C, 4/4 and a tempo of 120.
    EXPECT_EQ(t.ToABCText_ForInitValue(), "\"{1=C,4/4}\\s\\s{J=120}\"");
    // 4/4, 4/4, then 3/4 from measure 2 and 6/8 from measure 4.
    t.AddItem_Meter(0, TrecZvk4Meter::Create(4, 4));
    // Meters are entered by measure index, but keys and tempos by position in quarters.
    t.AddItem_Meter(2, TrecZvk4Meter::Create(3, 4));
    t.AddItem_Meter(4, TrecZvk4Meter::Create(6, 8));
    t.AddItem_Key(0.0f, -2);
    t.AddItem_Key(11.0f, 7);
    t.AddItem_Tempo(0.0f, 100.0f);
    t.AddItem_Tempo(8.0f, 100.005f);
    t.AddItem_Tempo(14.0f, 96.0f);
    struct TCase
    {
        int Measure;
        float Pos;
        const char* Meter;
        int Key;
        float Tempo;
        bool MeterChange, KeyChange, TempoChange;
    };
    // Two measures of 4 quarters, two of 3 and one of 6/8 put the starts at 0, 4, 8, 11, 14 and
    // 17. The key entered at 11.0 is therefore a change in measure 3. The tempo of 100.005 is
    // returned as entered but is too close to 100 to count as a change. In measure 0 the meter
    // counts as a change, the starting key and tempo do not. A measure of -1 is treated like the
    // first.
    const TCase Cases[] = {
        {0, 0.0f, "4/4", -2, 100.0f, true, false, false},
        {1, 4.0f, "4/4", -2, 100.0f, false, false, false},
        {2, 8.0f, "3/4", -2, 100.005f, true, false, false},
        {3, 11.0f, "3/4", 7, 100.005f, false, true, false},
        {4, 14.0f, "6/8", 7, 96.0f, true, false, true},
        {5, 17.0f, "6/8", 7, 96.0f, false, false, false},
        {-1, 0.0f, "4/4", -2, 100.0f, false, false, false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Measure);
        EXPECT_FLOAT_EQ(t.GetDVPosFromMeasureIndex(c.Measure), c.Pos);
        EXPECT_EQ(t.GetMeterAtMeasure(c.Measure).ToABCString(false), c.Meter);
        EXPECT_EQ(t.GetKeyAtMeasure(c.Measure), c.Key);
        EXPECT_FLOAT_EQ(t.GetTempoAtMeasure(c.Measure), c.Tempo);
        TrecZvk4Meter m;
        int k = 0;
        float j = 0;
        // The questions about changes are asked for real measures alone; the index of -1 goes
        // through the plain lookups above.
        if (c.Measure >= 0)
        {
            EXPECT_EQ(t.WithMeterChangeAtMeasure(c.Measure, m), c.MeterChange);
            EXPECT_EQ(t.WithKeyChangeAtMeasure(c.Measure, k), c.KeyChange);
            EXPECT_EQ(t.WithTempoChangeAtMeasure(c.Measure, j), c.TempoChange);
            // The key in force is handed back even where the answer is that nothing changed.
            EXPECT_EQ(k, c.Key);
        }
    }
    EXPECT_EQ(t.ToABCText_ForInitValue(), "\"{1=bB,4/4}\\s\\s{J=100}\"");
}

TEST(MidiImportTextTest, ChannelsOneAndThreeOfATwoMeasureSong)
{
    TrecSimpleNoteBuffer b;
    b.BufferMetaEventTable.AddItem_Meter(0, TrecZvk4Meter::Create(4, 4));
    b.BufferMetaEventTable.AddItem_Key(0.0f, 0);
    b.BufferMetaEventTable.AddItem_Tempo(0.0f, 120.0f);
    b.AddItem_Channel(0, Quarters({60, 62, 64, 65}));
    b.AddItem_Channel(0, Measure({Group({Note({67}, sd1th)})}));
    b.AddItem_Channel(1, Quarters({48, 48, 48, 48}));
    b.AddItem_Channel(1, Quarters({48, 48, 48, 48}));
    b.AddItem_Channel(2, Measure({Group({Note({-1}, sd2th)}), Group({Note({55, 59}, sd2th)})}));
    b.AddItem_Channel(2, Measure({Group({Note({-1}, sd1th)})}));
    // Index 16 is past the sixteen channels, so the measure is not stored, and a question about
    // such a channel answers that it is empty.
    b.AddItem_Channel(16, Quarters({60}));
    EXPECT_TRUE(b.IsEmpty_Channel(16));
    EXPECT_TRUE(b.IsEmpty_Channel(-1));
    EXPECT_FALSE(b.IsEmpty_Channel(2));

    TrecOptionsForGetABCTextFromMidiFile o;
    // Index 5 holds no measures and adds nothing to the text, not even its closing line.
    o.chs = Channels({0, 2, 5});
    // One measure per line, with |] after the last one and a line with $ after each voice. The
    // title line and the channel headings are missing when channels are chosen, so the file name
    // goes unused.
    EXPECT_EQ(b.ToABCText_Voice(o, QStringLiteral("/home/u/my song.mid")),
              "   4/4   1 2 3 4 |  \r"
              "    5--- |]  \r"
              " $ \r"
              "   4/4   0- [5d7d]- |  \r"
              "    0--- |]  \r"
              " $ \r");

    // No chosen channel means all that have notes. The text then opens with the starting values
    // and the file name, without its directory and with the space as \s, and each channel gets a
    // heading that counts from 1.
    o.chs.reset();
    EXPECT_EQ(b.ToABCText_Voice(o, QStringLiteral("/home/u/my song.mid")),
              " $ \"{1=C,4/4}\\s\\s{J=120}\"  \"my\\ssong.mid\"  $ \r"
              " \"Ch=1#\" $ \r"
              "   4/4   1 2 3 4 |  \r"
              "    5--- |]  \r"
              " $ \r"
              " \"Ch=2#\" $ \r"
              "   4/4   1d 1d 1d 1d |  \r"
              "    1d 1d 1d 1d |]  \r"
              " $ \r"
              " \"Ch=3#\" $ \r"
              "   4/4   0- [5d7d]- |  \r"
              "    0--- |]  \r"
              " $ \r");
}

TEST(MidiImportTextTest, KeyAndTempoChangesMarkTheirMeasureWhenAsked)
{
    TrecSimpleNoteBuffer b;
    b.BufferMetaEventTable.AddItem_Meter(0, TrecZvk4Meter::Create(4, 4));
    b.BufferMetaEventTable.AddItem_Key(0.0f, 0);
    // In 4/4 position 8.0 is the start of measure 2, so the key mark is expected in the third
    // line.
    b.BufferMetaEventTable.AddItem_Key(8.0f, 7);
    b.BufferMetaEventTable.AddItem_Tempo(0.0f, 120.0f);
    b.BufferMetaEventTable.AddItem_Tempo(4.0f, 96.0f);
    // 96.004 against 96.0 is too small a step to count, so measure 2 shows its new key without a
    // tempo.
    b.BufferMetaEventTable.AddItem_Tempo(8.0f, 96.004f);
    for (int i = 0; i < 3; ++i)
        b.AddItem_Channel(0, Quarters({67, 67, 67, 67}));
    TrecOptionsForGetABCTextFromMidiFile o;
    o.chs = Channels({0});
    EXPECT_EQ(b.ToABCText_Voice(o, QString()),
              "   4/4   5 5 5 5 |  \r"
              "  \"{J=96.00}" + GapItem() + "\"  5 5 5 5 |  \r"
              "  \"{1=G}" + GapItem() + "\"  5 5 5 5 |]  \r"
              " $ \r");
    // Switching the flag off drops the marks inside the voice; the meter of the first measure is
    // still written.
    o.bWithKeyTempoChange = false;
    EXPECT_EQ(b.ToABCText_Voice(o, QString()),
              "   4/4   5 5 5 5 |  \r"
              "    5 5 5 5 |  \r"
              "    5 5 5 5 |]  \r"
              " $ \r");
}

TEST(MidiImportTextTest, NotePositionsForLyrics)
{
    TrecSimpleNoteBuffer b;
    EXPECT_TRUE(b.ScanForMidiImportLyric().IsEmpty());
    // A quarter, a 3:2 pair, a tied half, an empty group and a rest; then an empty measure.
    b.AddItem_Channel(0, Measure({Group({Note({60}, sd4th)}), Tuplet(3, 1.0f, {Note({62}, sd4th), Note({64}, sd8th)}),
                                  Group({Note({65}, sd8th, false, true), Note({65}, sd8th, true, false)}), Group({}),
                                  Group({Note({-1}, sd4th)})}));
    // Neither the empty measure nor channel index 1 adds a position, so six items are expected.
    b.AddItem_Channel(0, Measure({}));
    b.AddItem_Channel(1, Quarters({60}));
    const TrecSimpleNoteBuffer_ForMidiImportLyric p = b.ScanForMidiImportLyric();
    ASSERT_EQ(p.GetItemCount(), 6);
    // Positions add up sounding lengths. The pair shares one quarter as 2/3 and 1/3, so its second
    // note starts at 1.667 and the tied eighths at 2.0 and 2.5. The tie's second note and the rest
    // take an index of their own.
    const float Pos[] = {0.0f, 1.0f, 1.0f + 2.0f / 3, 2.0f, 2.5f, 3.0f};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(p.Items[i].DVPos, Pos[i], 1e-5);
        EXPECT_EQ(p.Items[i].NoteIndex, i);
        EXPECT_EQ(p.Items[i].PartIndex, 0);
    }

    struct TCase
    {
        float At;
        int Part;
        int Found;
    };
    // The nearest note is taken, and the earlier one on a tie: 0.5 gives note 0 and 0.51 note 1,
    // and 2.25 between 2.0 and 2.5 gives note 3. A time past the end gives the last note, a time
    // before the start none. Part 1 has no notes here, so the search finds nothing.
    const TCase Cases[] = {
        {0.0f, 0, 0}, {0.5f, 0, 0},  {0.51f, 0, 1}, {0.49f, -1, 0}, {2.25f, 0, 3}, {2.26f, 0, 4},
        {3.0f, 0, 5}, {99.0f, 0, 5}, {-0.5f, 0, -1}, {1.0f, 1, -1}, {99.0f, 1, -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.At);
        EXPECT_EQ(p.FindItem(c.At, c.Part), c.Found);
    }
    TrecSimpleNoteBuffer_ForMidiImportLyric q;
    TrecSimpleNoteBufferItem_ForMidiImportLyric Bad;
    // An index of -1 makes the item invalid and AddItem leaves it out, so the list stays empty.
    Bad.Initialize(1.0f, -1, 0);
    q.AddItem(Bad);
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.FindItem(1.0f, 0), -1);
}

TEST(MidiImportTextTest, LyricTextAttachesSyllablesToChannelOnesNotes)
{
    TrecSimpleNoteBuffer b;
    b.AddItem_Channel(0, Quarters({60, 62, 64, 65}));
    b.AddItem_Channel(1, Quarters({48, 48, 48, 48}));
    // Builds a fresh list for each use, because ToABCText_Lyric writes note indices into the list
    // it is given and takes entries out of it.
    const auto Lyrics = [] {
        TrecLyricItemArray a;
        // Track 3 holds the first lyrics; track 5's are dropped.
        a.ForMidiImport_AddItem(0.0f, 3, QStringLiteral("la"));
        a.ForMidiImport_AddItem(0.0f, 5, QStringLiteral("no"));
        a.ForMidiImport_AddItem(1.5f, 3, QStringLiteral("li"));
        a.ForMidiImport_AddItem(2.0f, 3, QStringLiteral("-"));
        a.ForMidiImport_AddItem(9.0f, 3, QStringLiteral("lo"));
        return a;
    };
    TrecOptionsForGetABCTextFromMidiFile o;
    TrecLyricItemArray a = Lyrics();
    // Halfway between notes 1 and 2 goes to note 1; past the last note to the last note.
    EXPECT_EQ(b.ToABCText_Lyric(o, a), "W1@1,1:\r\nla li/ lo\r\n");
    // The lone "-" is not a syllable: it turns into the slash after "li" and leaves the list. Of
    // the four entries on track 3 three remain.
    ASSERT_EQ(a.GetItemsCount(), 3);
    EXPECT_EQ(a.Items[1].NoteIndex, 1);
    // Position 9.0 is past the last note, which starts at 3.0 and has index 3.
    EXPECT_EQ(a.Items[2].NoteIndex, 3);

    a = Lyrics();
    o.bWithLyrics = false;
    EXPECT_EQ(b.ToABCText_Lyric(o, a), "");
    o.bWithLyrics = true;
    TrecLyricItemArray None;
    EXPECT_EQ(b.ToABCText_Lyric(o, None), "");
    // Channel 1 not imported: nothing to attach to.
    b.Clear_Channel(0);
    a = Lyrics();
    EXPECT_EQ(b.ToABCText_Lyric(o, a), "");
}

namespace
{

// The document of an import's voice and lyric texts, laid out.
struct TImportedDoc
{
    TImportedDoc(const QString& AVoice, const QString& ALyric)
        : Text(TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, ALyric)),
          Score(TLaidOutScore::TFromText(), Text, 96.0f)
    {
    }
    // Every lyric as the text of its note and its own text.
    QStringList LyricsOnNotes() const
    {
        // Walks the symbols attached to the notes and keeps the lyrics among them. An entry such
        // as "1=a" is the note's own piece of the document text, then the syllable. Without a
        // model the list stays empty.
        QStringList r;
        TZvk4SimpleBuffer* m = Score.Model();
        for (int i = 0; m && i < m->Attach_GetCount(); ++i)
            if (auto* l = dynamic_cast<TZvk4SymbolLyric*>(m->Attach_GetSymbol(i)))
            {
                const TQXRange Note = m->GetABCTextRangeFromBasicIndex(m->Attach_GetBasicIndex(i), false);
                r << m->GetABCBuffer()->GetABCText().mid(Note.StartIndex, Note.Length) + QLatin1Char('=') +
                         l->GetPureDataPtr()->Text;
            }
        return r;
    }
    // Declared before Score, because members are built in this order and Score is laid out from
    // this text.
    QString Text;
    TLaidOutScore Score;
};

} // namespace

TEST(MidiImportTextTest, SyllablesWithVerseStructureReadBackWholeOnTheirNotes)
{
    TrecSimpleNoteBuffer b;
    b.BufferMetaEventTable.AddItem_Meter(0, TrecZvk4Meter::Create(4, 4));
    b.AddItem_Channel(0, Quarters({60, 62, 64, 65}));
    b.AddItem_Channel(0, Quarters({67, 69, 71, 72}));
    TrecOptionsForGetABCTextFromMidiFile o;
    o.chs = Channels({0});
    // The voice is the same for all the cases, so it is written once; the lyric list is built anew
    // for each.
    const QString Voice = b.ToABCText_Voice(o, QString());
    struct TSyllable
    {
        float At;
        const char* Text;
    };
    struct TCase
    {
        const char* Name;
        std::initializer_list<TSyllable> Syllables;
        // The left side is the digit written for the note, not its index: the syllable at 5 lies
        // on MIDI note 69 and reads 6=/. Syllables at 2 and 2.4 both go to the note at 2 and come
        // back joined as x-y.
        const char* Read;
    };
    // Quarters: a syllable at n lies on note n.
    const TCase Cases[] = {
        {"braces and brackets", {{0, "{a"}, {1, "b}"}, {2, "[c]"}, {3, "d"}, {4, "e"}}, "1=a 2=b 3=c 4=d 5=e"},
        {"slashes", {{0, "a/b"}, {1, "c"}, {3, "d/"}}, "1=ab 2=c 4=d"},
        {"a lone bracket is dropped", {{0, "a"}, {1, "["}, {2, "b"}}, "1=a 3=b"},
        {"the last alone is escaped", {{0, "a"}, {1, "b"}, {5, "/"}}, "1=a 2=b 6=/"},
        {"the last with punctuation", {{0, "a"}, {1, "}!"}}, "1=a 2=}!"},
        {"two on the last note", {{0, "a"}, {1, "b"}, {2, "{x"}, {2.4f, "y]"}}, "1=a 2=b 3=x-y"},
        {"Chinese",
         {{0, "\xe4\xbd\xa0}"}, {1, "[\xe5\xa5\xbd"}, {2, "\xe5\x90\x97"}},
         "1=\xe4\xbd\xa0 2=\xe5\xa5\xbd 3=\xe5\x90\x97"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TrecLyricItemArray a;
        for (const TSyllable& s : c.Syllables)
            a.ForMidiImport_AddItem(s.At, 0, QString::fromUtf8(s.Text));
        const QString Lyric = b.ToABCText_Lyric(o, a);
        SCOPED_TRACE(Lyric.toStdString());
        const TImportedDoc Doc(Voice, Lyric);
        ASSERT_NE(Doc.Score.Model(), nullptr);
        EXPECT_EQ(Doc.LyricsOnNotes().join(QLatin1Char(' ')).toStdString(), c.Read);
    }
}

TEST(MidiImportTextTest, FileNameInTheTitleLineReadsBackWhole)
{
    TrecSimpleNoteBuffer b;
    b.BufferMetaEventTable.AddItem_Meter(0, TrecZvk4Meter::Create(4, 4));
    b.AddItem_Channel(0, Quarters({60, 62, 64, 65}));
    TrecOptionsForGetABCTextFromMidiFile o;
    // With no channel chosen the text opens with the title line, which is where the file name
    // goes.
    o.chs.reset();
    const QString Names[] = {
        QStringLiteral("my song.mid"),
        QStringLiteral("a\"b{c}d$e\\sf.mid"),
        QStringLiteral("line\nbreak\r|%,.mid"),
        QString::fromUtf8("\xe6\xad\x8c caf\xc3\xa9.mid"),
    };
    for (const QString& Name : Names)
    {
        SCOPED_TRACE(Name.toStdString());
        const QString Voice = b.ToABCText_Voice(o, QStringLiteral("/tmp/dir/") + Name);
        // The title line holds its two quoted texts and ends there.
        EXPECT_EQ(Voice.count(QLatin1Char('\r')), 4);
        const TImportedDoc Doc(Voice, QString());
        ASSERT_NE(Doc.Score.Model(), nullptr);
        TZvk4SimpleBuffer& m = *Doc.Score.Model();
        QStringList Texts;
        int Notes = 0;
        // Basic_GetLast is the index of the last symbol, not the count, hence the <=.
        for (int i = 0; i <= m.Basic_GetLast(); ++i)
        {
            if (auto* t = dynamic_cast<TZvk4SymbolText*>(m.Basic_GetSymbol(i)))
                Texts << ABC_UnescapeText(t->Text());
            else if (m.Basic_GetSymbol(i)->GetSymbolType() == sbstNote)
                ++Notes;
        }
        EXPECT_TRUE(Texts.contains(Name)) << Texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(Texts.contains(QStringLiteral("Ch=1#")));
        // Exactly the four played notes: no character of the name has been read as music.
        EXPECT_EQ(Notes, 4);
    }
    // A name without a directory is written the same way.
    EXPECT_TRUE(b.ToABCText_Voice(o, QStringLiteral("my song.mid")).contains("\"my\\ssong.mid\""));
}
