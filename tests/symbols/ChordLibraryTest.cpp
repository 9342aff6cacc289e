// Pitch arrays, their text forms, and the chord library.

#include <gtest/gtest.h>

#include "symbols/ZvkChordLibrary.h"
#include "symbols/ZvkPitches.h"

namespace
{

// Exercises the functions that edit, compare, convert and print pitch arrays, then the chord
// library that holds such arrays for each level and chord type. P makes one pitch from digit,
// octave and accidental, and Describe turns an array back into a short string, so a whole result
// can be compared with one literal. The array functions change their argument in place, so later
// checks in a test build on the earlier calls.
TrecZvk4Pitch P(int digit, int octave = 0, TZvk4Accidental acc = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(TZvk4Digit(digit), TZvk4Octave(octave), acc);
    return p;
}

// "1b3" style summary: accidental, digit, and an apostrophe per octave up.
QString Describe(const TZvk4Pitches& pitches)
{
    QString s;
    for (const TrecZvk4Pitch& p : pitches)
    {
        if (p.Accidental == ssSharp)
            s += '#';
        else if (p.Accidental == ssFlat)
            s += 'b';
        s += QString::number(int(p.Digit));
        // Octaves below the middle one are clamped to no mark, so a 5 one octave down also prints
        // as "5".
        s += QString(std::max(0, int(p.Octave)), QLatin1Char('\''));
    }
    return s;
}

} // namespace

TEST(PitchesTest, RemoveDuplicatesKeepsLastOccurrence)
{
    TZvk4Pitches pitches{P(1), P(3), P(1), P(5)};
    EXPECT_TRUE(Pitches_RemoveDuplicates(pitches));
    // The earlier 1 goes and the later one stays, turning 1 3 1 5 into 3 1 5; the result tells
    // whether anything was removed.
    EXPECT_EQ(Describe(pitches), "315");
    EXPECT_FALSE(Pitches_RemoveDuplicates(pitches));
    // Enharmonic spellings count as the same pitch.
    TZvk4Pitches enh{P(4, 0, ssSharp), P(5, 0, ssFlat)};
    EXPECT_EQ(Pitches_IndexOfFirstDuplicate(enh), 0);
}

TEST(PitchesTest, IsSameAndIndexOf)
{
    // Two empty arrays do not count as the same.
    EXPECT_FALSE(Pitches_IsSame({}, {}));
    EXPECT_TRUE(Pitches_IsSame({P(1), P(3)}, {P(1), P(3)}));
    EXPECT_FALSE(Pitches_IsSame({P(1), P(3)}, {P(3), P(1)}));
    EXPECT_FALSE(Pitches_IsSame({P(1)}, {P(1), P(3)}));
    EXPECT_EQ(Pitches_IndexOf({P(1), P(3)}, P(3)), 1);
    EXPECT_EQ(Pitches_IndexOf({P(1), P(3)}, P(3, 1)), -1);
}

TEST(PitchesTest, SortAscendingAndReverse)
{
    TZvk4Pitches pitches{P(5), P(1, 1), P(3), P(1)};
    Pitches_Sort(pitches, false);
    EXPECT_EQ(Describe(pitches), "1351'");
    Pitches_Sort(pitches, true);
    EXPECT_EQ(Describe(pitches), "1'531");
}

TEST(PitchesTest, OctaveShiftsRespectLimits)
{
    TZvk4Pitches pitches{P(1, 3), P(5, 0)};
    EXPECT_TRUE(Pitches_IncreaseOctave(pitches));
    // 4 is the highest octave, and one pitch there blocks the shift for the whole array, which
    // keeps the intervals between the pitches.
    EXPECT_EQ(pitches[0].Octave, 4);
    EXPECT_EQ(pitches[1].Octave, 1);
    EXPECT_FALSE(Pitches_IncreaseOctave(pitches)); // one pitch at the top: nothing moves
    EXPECT_EQ(pitches[1].Octave, 1);
    EXPECT_TRUE(Pitches_DecreaseOctave(pitches));
    TZvk4Pitches empty;
    EXPECT_FALSE(Pitches_CanIncreaseOctave(empty));
    EXPECT_FALSE(Pitches_CanDecreaseOctave(empty));
}

TEST(PitchesTest, IndexedEditsRejectOutOfRange)
{
    TZvk4Pitches pitches{P(1)};
    EXPECT_FALSE(Pitches_SetAccidental(pitches, 1, ssSharp));
    EXPECT_FALSE(Pitches_SetAccidental(pitches, -1, ssSharp));
    EXPECT_FALSE(Pitches_TransposeItem(pitches, 1, 2, true, false));
    EXPECT_TRUE(Pitches_SetAccidental(pitches, 0, ssFlat));
    EXPECT_EQ(pitches[0].Accidental, ssFlat);
    Pitches_Delete(pitches, 5); // ignored
    EXPECT_EQ(pitches.size(), 1);
}

TEST(PitchesTest, MidiNotes)
{
    // Results are clamped to the MIDI range: 130 becomes 127 and, below, -5 becomes 0.
    EXPECT_EQ(MidiNotes_AddOffset({120, 5}, 10), (TZvk4MidiNotes{127, 15}));
    EXPECT_EQ(MidiNotes_AddOffset({120, 5}, -10), (TZvk4MidiNotes{110, 0}));
    TrecZvk4Pitch unknown = P(1);
    unknown.Digit = DigitUnkown;
    // An unknown digit yields 0 without the offset but keeps its place, so notes and pitches still
    // match by index.
    EXPECT_EQ(Pitches_GetMidiNotes({P(1), unknown, P(1, 1)}, 2), (TZvk4MidiNotes{62, 0, 74}));
    const TZvk4Pitches back = Pitches_FromMidiNotes({62, 74}, 2, false);
    EXPECT_EQ(Describe(back), "11'");
}

TEST(PitchesTest, TextForms)
{
    const TZvk4Pitches one{P(4, 0, ssSharp)};
    const TZvk4Pitches two{P(1), P(3)};
    EXPECT_EQ(Pitches_ToABCText_AsChord(one), "#4");
    EXPECT_EQ(Pitches_ToABCText_AsChord(two), "[13]");
    EXPECT_EQ(Pitches_ToABCText_AsChord({}), "[]");
    EXPECT_EQ(Pitches_ToABCText_InBraces(two), "{13}");
    EXPECT_EQ(Pitches_ToABCText_WithAWCoef(two, 1.5f), "1{C:1.500}3{C:1.500}");
}

TEST(PitchesTest, FromABCTextReadsChordAndRejectsNonNotes)
{
    EXPECT_EQ(Describe(Pitches_FromABCText("[135]")), "135");
    EXPECT_EQ(Describe(Pitches_FromABCText("5")), "5");
    EXPECT_TRUE(Pitches_FromABCText("").isEmpty());
    EXPECT_TRUE(Pitches_FromABCText("|").isEmpty());
}

TEST(ChordLibraryTest, IntervalTextParsing)
{
    // The text has no octave marks; a digit that would fall below the one before it moves up an
    // octave. After b7 the 2 becomes 2', and the 4 stays in that octave.
    EXPECT_EQ(Describe(ChordLib_PitchesFromIntervalText("135b724")), "135b72'4'");
    EXPECT_EQ(Describe(ChordLib_PitchesFromIntervalText("572")), "572'");
}

// Level counts from 0, so 3 is the chord on digit 4. Intervals is the stored text without octaves,
// Pitches the same notes as Describe prints them.
struct TChordCase
{
    int Level;
    TZvkChordLibItemType Type;
    const char* Intervals;
    const char* Pitches;
};

TEST(ChordLibraryTest, TransposedLevels)
{
    TZvkChordLib lib;
    lib.Initialize2();
    const TChordCase cases[] = {
        {0, clitMajor, "135", "135"},
        {1, clitMinor, "246", "246"},
        {6, clitMajor, "7#2#4", "7#2'#4'"},
        {3, clit7, "461b3", "461'b3'"},
        {4, clitMajor, "572", "572'"},
        {5, clitm7b5, "61b35", "61'b3'5'"},
        {2, clit13, "3#572#46#1", "3#572'#4'6'#1''"},
    };
    for (const TChordCase& c : cases)
    {
        const TZvkChordLibItem* item = lib.GetItem(c.Level, c.Type);
        // Ends the test on a null item, before the lines below dereference it.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->PitchesText, QString(c.Intervals)) << c.Level << " " << int(c.Type);
        EXPECT_EQ(Describe(item->Pitches), QString(c.Pitches)) << c.Level << " " << int(c.Type);
    }
    EXPECT_EQ(lib.GetItem(3, clit7)->GetDetailName(), QString::fromUtf8("461b3 大小七(7)"));
    // The major chord's suffix is empty, but its parentheses remain.
    EXPECT_EQ(lib.GetItem(0, clitMajor)->GetDetailName(), QString::fromUtf8("135 大三()"));
    EXPECT_EQ(lib.GetItem(1, clitMinor)->ChineseName, QString::fromUtf8("小三"));
    // Levels run from 0 to 6 and types from 0 to 23; one past either end gives null.
    EXPECT_EQ(lib.GetItem(7, clitMajor), nullptr);
    EXPECT_EQ(lib.GetItem(0, 24), nullptr);
    EXPECT_EQ(TZvkChordLib::GetItemCountPerLevel(), 24);
}
