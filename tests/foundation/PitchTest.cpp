/*
 * Checks the pitch type and the small types built on it: conversion to and from MIDI numbers,
 * ordering, transposing, respelling of accidentals, staff conversion, drum texts, notes and the
 * accidental table. Pitches come from three helpers for normal, rest and drum pitches, and tests
 * mostly run rows of input and expected result through one loop. Results are often compared as
 * notation text, in which # and b are accidentals and trailing g or d letters raise or lower the
 * octave. Text is stricter than the equality operator, which goes by sound. Methods that change a
 * pitch in place are run on a copy, so the table row stays available for the failure message.
 */
#include "foundation/TrecAddOrRemoveAccident.h"
#include "foundation/TrecZvk4MusicPureNote.h"
#include "foundation/TrecZvk4Pitch.h"

#include <gtest/gtest.h>

#include <ostream>

// gtest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of QString.
// The Qt macros open that namespace when Qt is built inside one and expand to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Plain integers are cast to the digit and octave types here, which keeps the table rows short.
// The defaults give octave 0 without an accidental, so P(1) is MIDI note 60.
TrecZvk4Pitch P(int ADigit, int AOctave = 0, TZvk4Accidental AAccidental = ssNone)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(TZvk4Digit(ADigit), TZvk4Octave(AOctave), AAccidental);
    return p;
}

TrecZvk4Pitch Rest()
{
    TrecZvk4Pitch p;
    p.Initialize_ToRest();
    return p;
}

TrecZvk4Pitch Drum(const QString& AChars, bool bCoreFont)
{
    TrecZvk4Pitch p;
    p.Initialize_ToDrumPitch(AChars, bCoreFont);
    return p;
}

// Compares the three stored fields instead of using the equality operator, because that operator
// accepts different spellings of one sound, such as #7 and 1g.
void ExpectPitch(const TrecZvk4Pitch& p, int ADigit, int AOctave, TZvk4Accidental AAccidental)
{
    EXPECT_EQ(int(p.Digit), ADigit);
    EXPECT_EQ(int(p.Octave), AOctave);
    EXPECT_EQ(p.Accidental, AAccidental);
}

TEST(PitchTest, MidiNoteOfPitches)
{
    // Octave 0 starts at 60 and an octave is 12 semitones, so 7 in octave -4 is 60 + 11 - 48 = 23,
    // and 5 moved by -3 is 67 - 3 = 64. A rest and a drum note ignore the transpose and give 0 and
    // 127.
    struct
    {
        TrecZvk4Pitch Pitch;
        int Transpose;
        int Expected;
    } const cases[] = {
        {P(1), 0, 60},          {P(1, 1), 0, 72},        {P(7, 0, ssSharp), 0, 72}, {P(1, 0, ssFlat), 0, 59},
        {P(4, 0, ssNatural), 0, 65}, {P(7, -4), 0, 23},  {P(1, -4), 0, 12},          {P(7, 4), 0, 119},
        {P(5), -3, 64},         {Rest(), 5, 0},          {Drum("a", false), -5, 127},
    };
    for (const auto& c : cases)
        EXPECT_EQ(int(c.Pitch.ToMidiNote(c.Transpose)), c.Expected) << c.Pitch.ToABCText().toStdString() << " " << c.Transpose;
}

// A transpose or an extreme octave must neither wrap round a byte nor land on the numbers that
// stand for a rest (0) or a drum note (127).
TEST(PitchTest, MidiNoteStaysWithinOrdinaryRange)
{
    // Results are held to 1..126. 1dddd is 12, so -12 would reach 0 and gives 1; 7gggg is 119, so
    // +8 would reach 127 and gives 126. The offsets -200 and 300 leave the range far enough to
    // wrap in a byte: 60 + 300 = 360 would become 104.
    struct
    {
        TrecZvk4Pitch Pitch;
        int Transpose;
        int Expected;
    } const cases[] = {
        {P(1, -4), -12, 1},  {P(1, -4, ssFlat), -20, 1}, {P(1, -4), -200, 1},
        {P(7, 4), 8, 126},   {P(7, 4, ssSharp), 7, 126}, {P(1), 300, 126},
    };
    for (const auto& c : cases)
    {
        const int n = c.Pitch.ToMidiNote(c.Transpose);
        EXPECT_EQ(n, c.Expected) << c.Pitch.ToABCText().toStdString() << " " << c.Transpose;
    }
    // The lowest and highest spelled pitches stay apart from the special numbers: b1dddd is 11,
    // not 0, and #7gggg is 120, not 127.
    EXPECT_FALSE(P(1, -4, ssFlat) == Rest());
    EXPECT_FALSE(P(7, 4, ssSharp) == Drum("", true));
    EXPECT_TRUE(P(7, 4, ssSharp) > P(7, 4));
}

TEST(PitchTest, EqualityAndCompare)
{
    // Equality goes by sound: #7 is 71 + 1 = 72, and 1g is 72 as well. CompareTo then breaks the
    // tie by written position, so #7 sorts below 1g and b1 above 7d. Code that needs equal pitches
    // to compare as 0 can't rely on the equality operator instead.
    EXPECT_TRUE(P(7, 0, ssSharp) == P(1, 1));
    EXPECT_EQ(P(7, 0, ssSharp).CompareTo(P(1, 1)), -1);
    EXPECT_EQ(P(1, 0, ssFlat).CompareTo(P(7, -1)), 1);
    EXPECT_EQ(P(3, 0, ssSharp).CompareTo(P(4)), -1);
    EXPECT_EQ(P(4, 0, ssFlat).CompareTo(P(3)), 1);
    EXPECT_EQ(P(2, 0, ssSharp).CompareTo(P(3, 0, ssFlat)), -1);
    EXPECT_EQ(P(3, 0, ssFlat).CompareTo(P(2, 0, ssSharp)), 1);
    EXPECT_EQ(P(5).CompareTo(P(5)), 0);
    EXPECT_EQ(P(5).CompareTo(P(6)), -1);
    EXPECT_EQ(P(6).CompareTo(P(5, 1)), -1);
    EXPECT_TRUE(Rest() == Rest());
    // The two drums differ in character and font flag but are equal, as both convert to 127.
    EXPECT_TRUE(Drum("a", false) == Drum("b", true));
    EXPECT_FALSE(P(1) == P(1, 0, ssSharp));

    // SameWith goes by spelling: digit and octave must match, and a natural sign counts as no
    // accidental. #7 and 1g sound alike but are not the same here.
    EXPECT_TRUE(P(3).SameWith(P(3, 0, ssNatural)));
    EXPECT_FALSE(P(3).SameWith(P(3, 1)));
    EXPECT_FALSE(P(7, 0, ssSharp).SameWith(P(1, 1)));
}

TEST(PitchTest, FromMidiNote)
{
    // The flag picks the spelling of a note between two digits: 61 is #1 or b2. Notes 12 and 119
    // are the ends of the accepted octaves, 1dddd and 7gggg. Value 0 returns false and yet changes
    // the pitch, into a rest with digit 0.
    struct
    {
        int Value;
        bool bUseFlat;
        bool Result;
        int Digit;
        int Octave;
        TZvk4Accidental Accidental;
    } const cases[] = {
        {61, false, true, 1, 0, ssSharp}, {61, true, true, 2, 0, ssFlat},  {60, true, true, 1, 0, ssNone},
        {70, true, true, 7, 0, ssFlat},   {12, false, true, 1, -4, ssNone}, {119, false, true, 7, 4, ssNone},
        {66, false, true, 4, 0, ssSharp}, {0, false, false, 0, 0, ssNone},
    };
    for (const auto& c : cases)
    {
        // The starting pitch has an octave and an accidental that differ from the expected rows,
        // so a field left unwritten shows up.
        TrecZvk4Pitch p = P(5, 2, ssNatural);
        EXPECT_EQ(p.FromMidiNote(c.Value, c.bUseFlat), c.Result) << c.Value;
        ExpectPitch(p, c.Digit, c.Octave, c.Accidental);
    }
    // Outside the octaves -4..4 nothing changes.
    for (int v : {120, 11, 126, 1})
    {
        // 11 and 120 lie just outside the accepted 12..119, while 1 and 126 are the limits that
        // ToMidiNote clamps to. A refused value must leave digit, octave and accidental as they
        // were.
        TrecZvk4Pitch p = P(5, 2, ssNatural);
        EXPECT_FALSE(p.FromMidiNote(v, false)) << v;
        ExpectPitch(p, 5, 2, ssNatural);
    }
    TrecZvk4Pitch p = P(5);
    // Like 0, the value 127 returns false but still changes the pitch. It becomes a drum with no
    // character, so its drum part is not valid until one is set.
    EXPECT_FALSE(p.FromMidiNote(127, false));
    EXPECT_TRUE(p.IsDrum());
    EXPECT_FALSE(p.DrumPitch.bUseCoreFont);
    EXPECT_FALSE(p.DrumPitch.IsValid());

    // This initializer is not bound to octaves -4..4 and must divide with rounding down. 8 is 52
    // below 60, which is octave -5 with remainder 8, or #5. -1 is 61 below, octave -6 with
    // remainder 11, or 7; division towards zero would give octave -5 and a negative remainder.
    p.Initialize_ToNormalPitch_FromMidiNote(80);
    ExpectPitch(p, 5, 1, ssSharp);
    p.Initialize_ToNormalPitch_FromMidiNote(8);
    ExpectPitch(p, 5, -5, ssSharp);
    p.Initialize_ToNormalPitch_FromMidiNote(-1);
    ExpectPitch(p, 7, -6, ssNone);
    // By the same arithmetic 0 would be a 1 in octave -5, but it is reserved for the rest.
    p.Initialize_ToNormalPitch_FromMidiNote(0);
    EXPECT_TRUE(p.IsRest());
}

TEST(PitchTest, TransposeNatural)
{
    // Offsets count scale digits, seven to an octave: 6 up three passes 7 and 1g to reach 2g. A
    // result outside octaves -4..4 is refused with the pitch unchanged, and so is an offset of 8,
    // although 4g would fit.
    struct
    {
        TrecZvk4Pitch From;
        int Offset;
        // Decides whether an accidental survives the move: #4 up one becomes 5 without it and #5
        // with it. A move of a whole octave keeps the accidental even when this is false, as #3 to
        // #3g shows.
        bool bKeep;
        bool Result;
        TrecZvk4Pitch To;
    } const cases[] = {
        {P(6), 3, false, true, P(2, 1)},
        {P(2), -3, false, true, P(6, -1)},
        {P(1, 4), 7, false, false, P(1, 4)},
        {P(1, -4), -7, false, false, P(1, -4)},
        {P(3, 0, ssSharp), 7, false, true, P(3, 1, ssSharp)},
        {P(4, 0, ssSharp), 1, false, true, P(5)},
        {P(4, 0, ssSharp), 1, true, true, P(5, 0, ssSharp)},
        {P(7, 4), 1, false, false, P(7, 4)},
        {P(1, -4), -1, false, false, P(1, -4)},
        {P(1), -6, false, true, P(2, -1)},
        {P(7), 6, false, true, P(6, 1)},
        {P(3), 8, false, false, P(3)},
    };
    for (const auto& c : cases)
    {
        TrecZvk4Pitch p = c.From;
        EXPECT_EQ(p.Transpose_Natural(c.Offset, c.bKeep), c.Result) << c.From.ToABCText().toStdString() << " by " << c.Offset;
        // Text is compared because the equality operator would let a result pass with another
        // spelling of the same sound.
        EXPECT_EQ(p.ToABCText(), c.To.ToABCText()) << c.From.ToABCText().toStdString() << " by " << c.Offset;
    }
    // Rests and drums have no scale digit to move, so both the general call and the one-step call
    // refuse them.
    TrecZvk4Pitch r = Rest();
    EXPECT_FALSE(r.Transpose_Natural(1, false));
    TrecZvk4Pitch d = Drum("a", false);
    EXPECT_FALSE(d.Adjust_Natural_1th_Up());
}

TEST(PitchTest, TransposeSemitone)
{
    // Offsets count semitones here. b3 is 63, and two up is 65, or 4. An offset of 13 from 7 is
    // refused though 84 would be 1gg and in range, while -12 is accepted, so the size of the
    // offset is limited as well as the result.
    struct
    {
        TrecZvk4Pitch From;
        int Offset;
        bool bUseFlat;
        bool Result;
        const char* Text;
    } const cases[] = {
        {P(7), 1, false, true, "1g"},    {P(7), 13, false, false, "7"},    {P(1), 1, true, true, "b2"},
        {P(1), 1, false, true, "#1"},    {P(3, 0, ssFlat), 2, false, true, "4"}, {P(1), -12, false, true, "1d"},
        {P(7, 4), 1, false, false, "7gggg"},
        // 1dddd is note 12: twelve semitones down reaches 0, which must not make it a rest.
        {P(1, -4), -12, false, false, "1dddd"},
        {P(1, -4), -1, false, false, "1dddd"},
    };
    for (const auto& c : cases)
    {
        TrecZvk4Pitch p = c.From;
        // The question comes first, on the same object, so the next check can prove that asking
        // leaves the pitch alone before Transpose changes it.
        EXPECT_EQ(p.CanTranspose_Semitone(c.Offset, c.bUseFlat), c.Result);
        EXPECT_EQ(p.ToABCText(), c.From.ToABCText()) << "CanTranspose must not change the pitch";
        // With true as the second argument the offset is taken in semitones: 1 up one gives #1,
        // where a digit step would give 2.
        EXPECT_EQ(p.Transpose(c.Offset, true, c.bUseFlat), c.Result) << c.From.ToABCText().toStdString() << " by " << c.Offset;
        EXPECT_EQ(p.ToABCText(), QString::fromUtf8(c.Text));
    }
    TrecZvk4Pitch r = Rest();
    // A rest is stored as note 0, so it must be refused before one semitone is added to it.
    EXPECT_FALSE(r.Transpose_Semitone(1, false));
    EXPECT_TRUE(r.IsRest());
}

TEST(PitchTest, RewriteAccident)
{
    // The table below holds pointers to these three rule sets, so they have to be set up first and
    // outlive it.
    TrecZvk4RewriteAccidentAttr autoRule;
    autoRule.InitializeToAuto();
    TrecZvk4RewriteAccidentAttr allSharp;
    allSharp.InitializeToAllSharp();
    TrecZvk4RewriteAccidentAttr allFlat;
    allFlat.InitializeToAllFlat();
    // The sound stays and the spelling changes: under the automatic rules #6g becomes b7g, b5
    // becomes #4 and #2 becomes b3, while b1, #3 and b3 stay. The result is true when the spelling
    // changed. A natural sign is left in place even by the all-flat rules.
    struct
    {
        TrecZvk4Pitch From;
        const TrecZvk4RewriteAccidentAttr* Rule;
        bool Result;
        const char* Text;
    } const cases[] = {
        {P(6, 1, ssSharp), &autoRule, true, "b7g"}, {P(5, 0, ssFlat), &autoRule, true, "#4"},
        {P(1, 0, ssFlat), &autoRule, false, "b1"},  {P(3, 0, ssSharp), &autoRule, false, "#3"},
        {P(3, 0, ssFlat), &autoRule, false, "b3"},  {P(2, 0, ssSharp), &autoRule, true, "b3"},
        {P(7, -1, ssFlat), &allSharp, true, "#6d"}, {P(1, 0, ssSharp), &allFlat, true, "b2"},
        {P(4, 0, ssNatural), &allFlat, false, "#b4"}, {P(5), &allFlat, false, "5"},
    };
    for (const auto& c : cases)
    {
        TrecZvk4Pitch p = c.From;
        EXPECT_EQ(p.RewriteAccident(*c.Rule), c.Result) << c.From.ToABCText().toStdString();
        EXPECT_EQ(p.ToABCText(), QString::fromUtf8(c.Text));
    }
    // One pitch goes through both calls, each starting from the last result: #6 becomes b7 and
    // then #6 again, both note 70.
    TrecZvk4Pitch p = P(6, 0, ssSharp);
    EXPECT_TRUE(p.RewriteAccident2(ammiAuto));
    EXPECT_EQ(p.ToABCText(), "b7");
    EXPECT_TRUE(p.RewriteAccident2(ammiOnlySharp));
    EXPECT_EQ(p.ToABCText(), "#6");
    TrecZvk4Pitch r = Rest();
    EXPECT_FALSE(r.RewriteAccident2(ammiAllFlat));

    TrecZvk4RewriteAccidentAttr none;
    // A rule set with default values replaces nothing, so #6 is reported as unchanged.
    none.SetToDefault();
    p = P(6, 0, ssSharp);
    EXPECT_FALSE(p.RewriteAccident(none));
}

TEST(PitchTest, StaffToJP)
{
    // Positive counts are sharps in the key signature and negative ones flats. The signature
    // applies unless the note has its own accidental: with one sharp, 4 reads as #4, but a natural
    // 4 stays natural. A count of 8 is out of range and leaves the note as it is.
    struct
    {
        TrecZvk4Pitch Staff;
        int SharpCount;
        // When true, the note is also renumbered so that the keynote becomes 1. With one sharp the
        // keynote is 5: staff 4 sounds as 66, drops by 7 to 59 and is written 7d. With five sharps
        // 7 moves up one semitone to 1g, not down eleven to 1.
        bool bConvert;
        const char* Text;
    } const cases[] = {
        {P(4), 1, false, "#4"},           {P(4), 1, true, "7d"},        {P(5), 1, true, "1"},
        {P(4, 0, ssNatural), 1, true, "b7d"}, {P(4, 0, ssNatural), 1, false, "#b4"},
        {P(7), -1, false, "b7"},          {P(4), -1, true, "1"},        {P(7, 0, ssNatural), -1, true, "#4"},
        {P(7), 5, true, "1g"},            {P(1), 7, true, "1"},         {P(3), -3, false, "b3"},
        {P(6), 2, false, "6"},            {P(4), 0, true, "4"},         {P(4), 8, true, "4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Staff.StaffToJP(c.SharpCount, c.bConvert).ToABCText(), QString::fromUtf8(c.Text))
            << c.Staff.ToABCText().toStdString() << " in " << c.SharpCount << " convert=" << c.bConvert;
    // A rest converts to an invalid pitch, so a caller has to check IsValid before using the
    // result.
    EXPECT_FALSE(Rest().StaffToJP(1, true).IsValid());
}

TEST(PitchTest, TieArcAccidentals)
{
    // Two notes match when digit and octave agree and their accidentals don't conflict; a missing
    // accidental on one side is accepted, so 3 matches #3, but #3 does not match b3. The two flags
    // report which side carries an accidental, also when the match fails.
    struct
    {
        TrecZvk4Pitch A;
        TrecZvk4Pitch B;
        bool Result;
        bool HasA;
        bool HasB;
    } const cases[] = {
        {P(3), P(3, 0, ssSharp), true, false, true},
        {P(3, 0, ssFlat), P(3), true, true, false},
        {P(3, 0, ssSharp), P(3, 0, ssSharp), true, true, true},
        {P(3, 0, ssSharp), P(3, 0, ssFlat), false, true, true},
        {P(3), P(3, 1), false, false, false},
    };
    for (const auto& c : cases)
    {
        // Both start as true so that a flag the call fails to write is caught in the rows that
        // expect false.
        bool a = true, b = true;
        EXPECT_EQ(c.A.ForTieArc_IsSamePitchTo_WithAccidental(c.B, a, b), c.Result);
        EXPECT_EQ(a, c.HasA);
        EXPECT_EQ(b, c.HasB);
    }
}

TEST(PitchTest, PitchTextAndKinds)
{
    // This overload takes the accidental as a number: 1 is sharp, -1 flat and 2 natural, which is
    // written #b. An unknown number such as 7 gives no accidental.
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(Digit5, 1, 1);
    EXPECT_EQ(p.ToABCText(), "#5g");
    p.Initialize_ToNormalPitch(Digit3, 0, -1);
    EXPECT_EQ(p.ToABCText(), "b3");
    p.Initialize_ToNormalPitch(Digit1, -2, 7);
    EXPECT_EQ(p.ToABCText(), "1dd");
    p.Initialize_ToNormalPitch(Digit2, 0, 2);
    EXPECT_EQ(p.ToABCText(), "#b2");
    EXPECT_EQ(Rest().ToABCText(), "0");

    EXPECT_TRUE(P(1, 1).IsHighTune());
    EXPECT_FALSE(P(1).IsHighTune());
    // True for the spellings that land on a neighbouring plain digit: #3 sounds as 4 and b1 as 7d.
    // #2 falls between two digits and is not included.
    EXPECT_TRUE(P(3, 0, ssSharp).IncludeSharp3());
    EXPECT_TRUE(P(1, 0, ssFlat).IncludeSharp3());
    EXPECT_FALSE(P(2, 0, ssSharp).IncludeSharp3());
    EXPECT_FALSE(P(3, 0, ssNatural).IsSharpOrFlat());
    EXPECT_FALSE(P(3, 0, ssSharp).RemoveAccidental().WithAccidental());

    // The accidental field can be set on a drum, but it doesn't count as one. An empty character
    // makes a drum that is not a character drum.
    TrecZvk4Pitch drum = Drum("a", false);
    drum.Accidental = ssSharp;
    EXPECT_FALSE(drum.WithAccidental());
    EXPECT_TRUE(drum.IsCharDrum());
    EXPECT_FALSE(Drum("", true).IsCharDrum());

    TrecZvk4Pitch inv;
    inv.SetToInvalid();
    EXPECT_FALSE(inv.IsValid());
    inv.SetToDefault();
    ExpectPitch(inv, 1, 0, ssNone);
}

TEST(DrumPitchTest, DrumTexts)
{
    // The prefix is X for an outside font and x for the core font. Several characters go into
    // braces; the core font takes the first one alone, so a trailing b is dropped. "0" stands
    // without a prefix, and both "X" and character 216 shrink to a bare X. "A" is written as a hex
    // escape, while the Chinese character stays readable.
    struct
    {
        QString Chars;
        bool bCoreFont;
        QString WithX;
        QString WithoutX;
        // The edit text gives back the characters themselves for an outside font and a hex escape
        // for the core font.
        QString EditText;
    } const cases[] = {
        {QString(), false, "X", "", ""},
        {QString(), true, "x", "", ""},
        {"ab", false, "X{ab}", "{ab}", "ab"},
        {"0", false, "0", "0", "0"},
        {"X", false, "X", "", "X"},
        {QString(QChar(216)), false, "X", "", QString(QChar(216))},
        {"A", false, "X\\x0041", "\\x0041", "A"},
        {QString::fromUtf8("中"), false, QString::fromUtf8("X中"), QString::fromUtf8("中"), QString::fromUtf8("中")},
        {QString(QChar(0xE100)), true, QString("x") + QChar(0xE100), QString(QChar(0xE100)), "\\xe100"},
        {QString(QChar(0xF148)), true, "x\\xf148", "\\xf148", "\\xf148"},
        {QString(QChar(0xF148)) + "b", true, "x\\xf148", "\\xf148", "\\xf148"},
    };
    for (const auto& c : cases)
    {
        TrecZvk4DrumPitch d;
        d.Initiallize(c.Chars, c.bCoreFont);
        EXPECT_EQ(d.ToABCText(true), c.WithX) << c.Chars.toStdString();
        EXPECT_EQ(d.ToABCText(false), c.WithoutX) << c.Chars.toStdString();
        EXPECT_EQ(d.ToEditText(), c.EditText) << c.Chars.toStdString();
    }
    EXPECT_EQ(Drum("ab", false).ToABCText(), "X{ab}");
}

TEST(DrumPitchTest, CharsAndSteps)
{
    TrecZvk4DrumPitch d;
    // Twelve characters are cut to eight. Switching on the core font afterwards makes GetChars
    // yield the first character alone, so the text no longer counts as multiple characters.
    d.Initiallize("abcdefghijkl", false);
    EXPECT_EQ(d.DrumChar, "abcdefgh");
    EXPECT_TRUE(d.IsExternalMultiChars());
    d.bUseCoreFont = true;
    EXPECT_EQ(d.GetChars(), "a");
    EXPECT_FALSE(d.IsExternalMultiChars());

    // Stepping stops at both ends: 0xFFFF does not wrap to 0, and 1 does not go down to 0, which
    // is what an empty drum reports.
    d.Initiallize(QString(QChar(0xFFFF)), false);
    d.NextChar();
    EXPECT_EQ(d.GetChar().unicode(), 0xFFFF);
    d.PrevChar();
    EXPECT_EQ(d.GetChar().unicode(), 0xFFFE);
    d.Initiallize(QString(QChar(1)), false);
    d.PrevChar();
    EXPECT_EQ(d.GetChar().unicode(), 1);
    // A step works from the first character and drops the others: "xyz" becomes "y". An empty drum
    // has nothing to step from and stays empty.
    d.Initiallize("xyz", false);
    d.NextChar();
    EXPECT_EQ(d.DrumChar, "y");
    d.SetToDefault();
    d.NextChar();
    EXPECT_EQ(d.GetChar().unicode(), 0);

    TrecZvk4Pitch notDrum = P(1);
    EXPECT_FALSE(notDrum.DrumPitch_NextChar());

    d.InitiallizeToSmallX();
    EXPECT_FALSE(d.IsX());
    EXPECT_TRUE(d.IsValid());
}

TEST(DrumPitchTest, AccordionChords)
{
    // The level comes from the character and the font flag together. In an outside font 0x2460 to
    // 0x2466 are levels 1 to 7 and 0x2467 is no chord; 0xF148 is level 1 in the core font but
    // nothing outside it. Two characters are not a chord either.
    struct
    {
        QString Text;
        bool bCoreFont;
        bool Result;
        int Level;
    } const cases[] = {
        {QString(QChar(0xF148)), true, true, 1},  {QString(QChar(0xF25C)), true, true, 7},
        {QString(QChar(0xF171)), true, true, 3},  {QString(QChar(0xF14F)), true, false, 0},
        {QString(QChar(0x2460)), false, true, 1}, {QString(QChar(0x2466)), false, true, 7},
        {QString(QChar(0x2467)), false, false, 0}, {QString(QChar(0xF148)), false, false, 0},
        {QString(QChar(0x2460)) + QChar(0x2461), false, false, 0},
    };
    for (const auto& c : cases)
    {
        TrecZvk4Pitch p = Drum(c.Text, c.bCoreFont);
        // Starting at -1 shows that the call writes the level even when it fails, setting it to 0.
        int level = -1;
        EXPECT_EQ(p.IsShouFengQinChord(level), c.Result) << c.Text.toStdString();
        EXPECT_EQ(level, c.Level);
    }
    int level = -1;
    EXPECT_FALSE(P(1).IsShouFengQinChord(level));
    EXPECT_EQ(level, 0);
}

TEST(PureNoteTest, TextAndParts)
{
    // A new note reads as 1 because it holds the default pitch and adds no length mark.
    TrecZvk4MusicPureNote n;
    EXPECT_EQ(n.Duration, sdNone);
    EXPECT_EQ(n.ToABCText(false), "1");
    n.SetPitch(Digit5, 1, 1);
    // An eighth adds an underscore and the dot a point after the pitch; the true argument adds the
    // braces. The dot counts as a duration on the right, but not as a line, which is what a half
    // note has.
    n.SetDuration(sd8thDot);
    EXPECT_EQ(n.ToABCText(true), "{#5g_.}");
    EXPECT_TRUE(n.WithUnderline());
    EXPECT_TRUE(n.WithRightDuration());
    EXPECT_FALSE(n.WithRightLine());
    n.Initialize_ToDrumNote("ab", false, sd2th);
    EXPECT_EQ(n.ToABCText(false), "X{ab}-");
    EXPECT_TRUE(n.IsDrum());
    n.SetToDefault();
    EXPECT_EQ(n.ToABCText(false), "1");
}

TEST(AddOrRemoveAccidentTest, TableBounds)
{
    // The table is addressed by an accidental and a digit. Storing at sharp 4 must leave sharp 5
    // disabled.
    TrecAddOrRemoveAccident t;
    t.SetToDefault();
    TrecAddOrRemoveAccidentDataItem item;
    item.Initialize(true, ssFlat);
    t.SetItem(ssSharp, Digit4, item);
    EXPECT_TRUE(t.GetItem(ssSharp, Digit4).bEnable);
    EXPECT_EQ(t.GetItem(ssSharp, Digit4).Accidental, ssFlat);
    EXPECT_FALSE(t.GetItem(ssSharp, Digit5).bEnable);

    // Outside the table: nothing stored, a cleared item read.
    t.SetItem(TZvk4Accidental(4), Digit1, item);
    // Digits for a rest and a drum lie outside the table, so these calls must do nothing and not
    // write past its end.
    t.SetItem(ssNone, Digit0, item);
    t.SetItem(ssNone, DigitDrum, item);
    EXPECT_FALSE(t.GetItem(TZvk4Accidental(4), Digit1).bEnable);
    EXPECT_FALSE(t.GetItem(ssNone, Digit0).bEnable);

    // The two cells checked next were not set before, which shows that the change reaches beyond
    // the stored item and enables the cells too.
    t.ChangeAll(ssNatural);
    EXPECT_TRUE(t.GetItem(ssNatural, Digit7).bEnable);
    EXPECT_EQ(t.GetItem(ssFlat, Digit1).Accidental, ssNatural);
}

} // namespace
