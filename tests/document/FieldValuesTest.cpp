/*
 * Tests the readers and writers of the short values inside document fields, such as font styles,
 * colours, keywords, pitches and durations. Small lambdas of one shared signature each pair a
 * reader with its writer, so one table can mix kinds and one loop can compare the rewritten text.
 * Readers take a start-and-length range and report the inclusive end, or -1. They are tested on
 * round trips, at offsets inside a longer text, and on malformed input, where the default they
 * leave behind is checked as well. The last two tests compare writer output with literal text.
 */
#include "abcscanner/ZvkABCTextUtils.h"
#include "symbols/ZvkABCFieldValues.h"
#include "foundation/TrecZvk4Meter.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TQXRange Whole(const QString& AText)
{
    return TQXRange(0, AText.length());
}

// Reads a value of one kind from the whole text and writes it back; empty when it does not read.
using TReadWrite = std::function<bool(const QString&, QString&)>;

// The value is written out even when reading fails, so the caller also sees what the reader left
// in v. The tests below fix the bits as B 1, I 2, U 4 and S 8: 3 is "[BI]" and 5 is "[BU]".
const TReadWrite FontStyle = [](const QString& t, QString& out) {
    int v = 0, end = 0;
    const bool ok = ABC_Scan_ParseFontStyle(t, Whole(t), v, end);
    out = ABC_DataToText_FontStyle(v);
    return ok;
};
// One bit for each side: "[UR]" is 9 and all four make 15. The letters may come in another order,
// but the writer puts them in the order U, D, L, R.
const TReadWrite Sides = [](const QString& t, QString& out) {
    int v = 0, end = 0;
    const bool ok = ABC_Scan_ParseUDLRFlags(t, Whole(t), v, end);
    out = ABC_DataToText_UDLRFlags(v);
    return ok;
};
// Both start false while a failed read must leave true and true, so the malformed rows prove that
// the reader sets them itself.
const TReadWrite TwoBooleans = [](const QString& t, QString& out) {
    bool b1 = false, b2 = false;
    int end = 0;
    const bool ok = ABC_Scan_ParseTwoBooleans(t, Whole(t), b1, b2, end);
    out = ABC_DataToText_TwoBooleans(b1, b2);
    return ok;
};
// Starts at 0 to differ from the "$FF000000" expected after a failed read.
const TReadWrite Color = [](const QString& t, QString& out) {
    TGPColor v = 0;
    int end = 0;
    const bool ok = ABC_Scan_ParseColor(t, Whole(t), v, end);
    out = ABC_DataToText_Color(v);
    return ok;
};
// fuCore is not the fallback value, so a reader that failed without storing anything would give
// "Core" where the malformed rows expect "Default".
const TReadWrite FontUsage = [](const QString& t, QString& out) {
    TZvk4FontUsage v = fuCore;
    int end = 0;
    const bool ok = ABC_Scan_ParseFontUsage(t, Whole(t), v, end);
    out = ABC_DataToText_FontUsage(v);
    return ok;
};
// Starts at nssGrace so that "SubStyleNormal" after a failure has to come from the reader.
const TReadWrite SubStyle = [](const QString& t, QString& out) {
    TZvk4NoteSubStyle v = nssGrace;
    int end = 0;
    const bool ok = ABC_Parse_NoteSubStyle(t, Whole(t), v, end);
    out = ABC_DataToText_NoteSubStyle(v);
    return ok;
};
// Unlike the font usage and sub style names, these keywords need their exact case: "full" does not
// read. A failure leaves Full, hence the different start value.
const TReadWrite ContinueStyle = [](const QString& t, QString& out) {
    TZvk4LineSymbolContinueStyle v = lscsRight;
    int end = 0;
    const bool ok = ABC_Scan_ParseContinueStyle(t, Whole(t), v, end);
    out = ABC_DataToText_FullLeftRight(v);
    return ok;
};

// One row of a table. The kind only labels failure messages, and written differs from text where
// an input is accepted without being canonical.
struct TRoundTrip
{
    const char* kind;
    TReadWrite readWrite;
    QString text;
    QString written; // the canonical form written back
};

// EXPECT lets the remaining rows run after a bad one. A failure is reported at a line of this
// helper and not of the calling test, so the kind and text in the message are what identify the
// row.
void CheckRoundTrips(const std::vector<TRoundTrip>& ACases)
{
    for (const TRoundTrip& c : ACases)
    {
        QString out;
        EXPECT_TRUE(c.readWrite(c.text, out)) << c.kind << " " << c.text.toStdString();
        EXPECT_EQ(out, c.written) << c.kind << " " << c.text.toStdString();
    }
}

TEST(FieldValues, CanonicalFormsReadAndWriteBackUnchanged)
{
    // A lone "True" or "False" is canonical when the second boolean is true; a second false is
    // spelled out, as in "TrueFalse".
    std::vector<TRoundTrip> cases = {
        {"font style", FontStyle, "[]", "[]"},
        {"font style", FontStyle, "[B]", "[B]"},
        {"font style", FontStyle, "[BI]", "[BI]"},
        {"font style", FontStyle, "[US]", "[US]"},
        {"font style", FontStyle, "[BIUS]", "[BIUS]"},
        {"sides", Sides, "[]", "[]"},
        {"sides", Sides, "[D]", "[D]"},
        {"sides", Sides, "[UR]", "[UR]"},
        {"sides", Sides, "[UDLR]", "[UDLR]"},
        {"two booleans", TwoBooleans, "True", "True"},
        {"two booleans", TwoBooleans, "TrueFalse", "TrueFalse"},
        {"two booleans", TwoBooleans, "False", "False"},
        {"two booleans", TwoBooleans, "FalseFalse", "FalseFalse"},
        {"colour", Color, "$FF00FF00", "$FF00FF00"},
        {"colour", Color, "$00000000", "$00000000"},
        {"colour", Color, "$80ABCDEF", "$80ABCDEF"},
        {"colour", Color, "$FFFFFFFF", "$FFFFFFFF"},
        {"continue style", ContinueStyle, "Full", "Full"},
        {"continue style", ContinueStyle, "Left", "Left"},
        {"continue style", ContinueStyle, "Right", "Right"},
    };
    // The names come from the keyword lists themselves, so a keyword added there is tested without
    // a new row here.
    for (const QString& name : ABC_FontUsageKeywords())
        cases.push_back({"font usage", FontUsage, name, name});
    for (const QString& name : ABC_NoteSubStyleKeywords())
        cases.push_back({"sub style", SubStyle, name, name});
    CheckRoundTrips(cases);
}

TEST(FieldValues, OtherAcceptedFormsWriteBackCanonical)
{
    // Case and repeated letters do not matter in brackets, so "[SbB]" becomes "[BS]". The second
    // colour form is nine decimal digits: 016711935 is 255 * 65536 + 255, that is 0x00FF00FF.
    // "TrueTrue" and "FalseTrue" lose their second word because a missing one already means true.
    CheckRoundTrips({
        {"font style", FontStyle, "[ib]", "[BI]"},
        {"font style", FontStyle, "[SbB]", "[BS]"},
        {"sides", Sides, "[ru]", "[UR]"},
        {"sides", Sides, "[RLDU]", "[UDLR]"},
        {"two booleans", TwoBooleans, "TrueTrue", "True"},
        {"two booleans", TwoBooleans, "FalseTrue", "False"},
        {"two booleans", TwoBooleans, "true", "True"},
        {"two booleans", TwoBooleans, "falseFALSE", "FalseFalse"},
        {"colour", Color, "$ff00ff00", "$FF00FF00"},
        {"colour, nine decimal digits", Color, "016711935", "$00FF00FF"},
        {"colour, nine decimal digits", Color, "000000255", "$000000FF"},
        {"font usage", FontUsage, "lyricprefix", "LyricPrefix"},
        {"font usage", FontUsage, "FANGZI", "FangZi"},
        {"sub style", SubStyle, "substyleitaliczip", "SubStyleItalicZip"},
    });
}

TEST(FieldValues, ReadersGiveTheStatedValues)
{
    // Offsets: "[BI]" 2-5, "[UR]" 7-10, "TrueFalse" 12-20, the colour 22-30, "Lyric" 32-36,
    // "LyricPrefix" 38-48, "SubStyleGrace" 50-62. Editing this text shifts the ranges and ends
    // below.
    const QString text = "x [BI] [UR] TrueFalse $FF00FF00 Lyric LyricPrefix SubStyleGrace";
    int v = -5, end = 0;
    // The range runs on to index 11, but end stops at the closing bracket. Because v starts at -5,
    // a reader that only set bits in the old value would not arrive at 3.
    EXPECT_TRUE(ABC_Scan_ParseFontStyle(text, TQXRange(2, 10), v, end));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(end, 5);
    EXPECT_TRUE(ABC_Scan_ParseUDLRFlags(text, TQXRange(7, 4), v, end));
    EXPECT_EQ(v, 9);
    EXPECT_EQ(end, 10);

    bool b1 = false, b2 = true;
    EXPECT_TRUE(ABC_Scan_ParseTwoBooleans(text, TQXRange(12, 20), b1, b2, end));
    EXPECT_TRUE(b1);
    EXPECT_FALSE(b2);
    EXPECT_EQ(end, 20);

    TGPColor color = 0;
    // A colour needs a range of exactly nine units; the malformed rows show that eight or ten
    // fail.
    EXPECT_TRUE(ABC_Scan_ParseColor(text, TQXRange(22, 9), color, end));
    EXPECT_EQ(color, 0xFF00FF00u);
    EXPECT_EQ(end, 30);

    TZvk4FontUsage usage = fuCore;
    EXPECT_TRUE(ABC_Scan_ParseFontUsage(text, TQXRange(32, 5), usage, end));
    EXPECT_EQ(usage, fuLyric);
    EXPECT_EQ(end, 36);
    // The word at 38 also begins with the keyword "Lyric". Keywords match whole words, so the
    // result is fuLyricPrefix.
    EXPECT_TRUE(ABC_Scan_ParseFontUsage(text, TQXRange(38, 25), usage, end));
    EXPECT_EQ(usage, fuLyricPrefix);
    EXPECT_EQ(end, 48);

    TZvk4NoteSubStyle sub = nssNormal;
    EXPECT_TRUE(ABC_Parse_NoteSubStyle(text, TQXRange(50, 13), sub, end));
    EXPECT_EQ(sub, nssGrace);
    EXPECT_EQ(end, 62);
}

TEST(FieldValues, MalformedValuesDoNotRead)
{
    struct Case { const char* kind; TReadWrite readWrite; QString text; QString defaultWritten; };
    // The dotless i is included because its upper-case form is a plain "I", so a comparison by
    // upper case alone would accept it. "Lyrics" and "Truest" begin with valid keywords but are
    // longer words. The last column is the default each reader leaves, as its writer spells it.
    const Case cases[] = {
        {"font style, foreign letter", FontStyle, "[BX]", "[]"},
        {"font style, no brackets", FontStyle, "BI", "[]"},
        {"font style, unclosed", FontStyle, "[BI", "[]"},
        {"font style, dotless i", FontStyle, QString::fromUtf16(u"[\u0131]"), "[]"},
        {"sides, font letter", Sides, "[B]", "[]"},
        {"two booleans, not a keyword", TwoBooleans, "Yes", "True"},
        {"two booleans, not a whole word", TwoBooleans, "Truest", "True"},
        {"colour, eight characters", Color, "$FF00FF0", "$FF000000"},
        {"colour, ten characters", Color, "$FF00FF000", "$FF000000"},
        {"colour, not a digit", Color, "$FF00FF0G", "$FF000000"},
        {"font usage, not a whole word", FontUsage, "Lyrics", "Default"},
        {"font usage, unknown", FontUsage, "Body", "Default"},
        {"sub style, unknown", SubStyle, "SubStyle", "SubStyleNormal"},
        {"continue style, other case", ContinueStyle, "full", "Full"},
        {"empty text", FontStyle, "", "[]"},
    };
    for (const Case& c : cases)
    {
        QString out;
        EXPECT_FALSE(c.readWrite(c.text, out)) << c.kind;
        EXPECT_EQ(out, c.defaultWritten) << c.kind;
    }

    // A range outside the text fails with end -1.
    const QString text = "[B]";
    int v = 7, end = 7;
    // Start 1 plus length 5 runs past the three units of the text.
    EXPECT_FALSE(ABC_Scan_ParseFontStyle(text, TQXRange(1, 5), v, end));
    EXPECT_EQ(end, -1);
    TGPColor color = 0;
    // The text is a valid colour; the empty range alone makes the read fail.
    EXPECT_FALSE(ABC_Scan_ParseColor("$FF00FF00", TQXRange(0, 0), color, end));
    EXPECT_EQ(end, -1);
}

TEST(FieldValues, ContinueStyleTakesTheEarliestKeyword)
{
    // "Right" covers 2-6 and "Left" 7-10. With both in the range, the one at the lower index is
    // taken and end stops before the other, which a second read can then pick up.
    const QString text = "a:RightLeft";
    TZvk4LineSymbolContinueStyle v = lscsFull;
    int end = 0;
    EXPECT_TRUE(ABC_Scan_ParseContinueStyle(text, TQXRange(2, 9), v, end));
    EXPECT_EQ(v, lscsRight);
    EXPECT_EQ(end, 2 + 5 - 1);
    EXPECT_TRUE(ABC_Scan_ParseContinueStyle(text, TQXRange(7, 4), v, end));
    EXPECT_EQ(v, lscsLeft);
    EXPECT_EQ(end, 10);
}

TEST(FieldValues, Writers)
{
    struct Case { QString written; QString expected; };
    // Two entries show the comma between the names and that they are written in the order of
    // adding.
    TZvk4ArticulationArray two;
    ArticulationArray_Add(two, mfsaDunYin);
    ArticulationArray_Add(two, mfsaChanYin);
    // (false, true) is written "False" and (false, false) needs both words, matching how the
    // reader fills in a missing second one. Colours are padded to eight hex digits and coordinates
    // have two decimals. An empty articulation list and sdNone both give empty text, without
    // braces or marks.
    const Case cases[] = {
        {ABC_DataToText_Boolean(true), "True"},
        {ABC_DataToText_Boolean(false), "False"},
        {ABC_DataToText_TwoBooleans(true, true), "True"},
        {ABC_DataToText_TwoBooleans(true, false), "TrueFalse"},
        {ABC_DataToText_TwoBooleans(false, true), "False"},
        {ABC_DataToText_TwoBooleans(false, false), "FalseFalse"},
        {ABC_DataToText_Color(0x1Au), "$0000001A"},
        {ABC_DataToText_Color(0xFFABCDEFu), "$FFABCDEF"},
        {ABC_DataToText_FontStyle(0), "[]"},
        {ABC_DataToText_FontStyle(5), "[BU]"},
        {ABC_DataToText_FontStyle(15), "[BIUS]"},
        {ABC_DataToText_UDLRFlags(9), "[UR]"},
        {ABC_DataToText_UDLRFlags(15), "[UDLR]"},
        {ABC_DataToText_FontUsage(fuCore), "Core"},
        {ABC_DataToText_FontUsage(fuFangZiText), "FangZi"},
        {ABC_DataToText_FontUsage(fuPageNumber), "PageNumber"},
        {ABC_DataToText_NoteSubStyle(nssItalicGrace), "SubStyleItalicGrace"},
        {ABC_DataToText_FullLeftRight(lscsLeft), "Left"},
        {ABC_DataToText_PointF(TGPPointF(1.5f, -2.25f)), "(1.50,-2.25)"},
        {ABC_DataToText_PointF(TGPPointF(0.0f, 10.004f)), "(0.00,10.00)"},
        {ABC_DataToText_Meter(TrecZvk4Meter::Create(3, 4), true), " 3/4 "},
        {ABC_DataToText_Meter(TrecZvk4Meter::Create(12, 8), false), "12/8"},
        {ABC_DataToText_Articulation(mfsaYanYin), "{YanYin}"},
        {ABC_DataToText_Articulation(mfsaBoYin2), "{BoYin2}"},
        {ABC_DataToText_Articulations({}), ""},
        {ABC_DataToText_Articulations(two), "{DunYin,ChanYin}"},
        {ABC_DataToText_Duration(sdNone), ""},
        {ABC_DataToText_Duration(sd16thDot), "__."},
        {ABC_DataToText_Duration(sd1th), "---"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected);
}

// Octave 1 is written as "g" and -2 as "dd", after the digit, while the accidental stands before
// it: 3 flat two octaves down is "b3dd". The octave is cast without a range check, so pass only
// values the enum holds.
TrecZvk4Pitch Pitch(TZvk4Digit ADigit, int AOctave, TZvk4Accidental AAccidental)
{
    TrecZvk4Pitch p;
    p.Initialize_ToNormalPitch(ADigit, static_cast<TZvk4Octave>(AOctave), AAccidental);
    return p;
}

TEST(FieldValues, PitchAndNoteWriters)
{
    const TrecZvk4Pitch sharp5High = Pitch(Digit5, 1, ssSharp);
    const TrecZvk4Pitch flat3Low = Pitch(Digit3, -2, ssFlat);
    const TrecZvk4Pitch one = Pitch(Digit1, 0, ssNone);
    TrecZvk4Pitch rest;
    // A rest is written as the digit 0, so "{10}" further down is a 1 followed by a rest.
    rest.Initialize_ToRest();
    TrecZvk4Pitch drum;
    drum.Initialize_ToDrumPitch("ab", false);

    TrecZvk4MusicPureNote note;
    note.Initialize(flat3Low, sd8thDot);
    TrecZvk4MusicPureNote halfRest;
    halfRest.Initialize(rest, sd2th);

    TrecZvk4PureNote pureNote;
    pureNote.MusicNote = note;

    // A single note with graces, a chord without, and a note with no chord pitches listed.
    TrecZvk4SymbolNote single;
    // The duration is set on the main note only, while the chord list below holds the pitch again;
    // the combined writer gives "#5g_".
    single.MainNote.MusicNote.Initialize(sharp5High, sd8th);
    single.ChordNote.Pitches = {sharp5High};
    single.GraceNote.Pitches = {one, flat3Low};
    TrecZvk4SymbolNote chord;
    chord.MainNote.MusicNote.Initialize(flat3Low, sd2th);
    chord.ChordNote.Pitches = {flat3Low, one, sharp5High};
    TrecZvk4SymbolNote bare;
    bare.MainNote.MusicNote.Initialize(one, sdNone);
    // With no chord pitches listed, the note writer uses the main note's pitch and gives "1", not
    // "[]".
    bare.ChordNote.Pitches.clear();
    bare.GraceNote.Pitches.clear();

    struct Case { QString written; QString expected; };
    // Brackets depend on the count: one pitch stands bare, several are bracketed in list order,
    // and an empty list gives "[]". Graces differ: even a single pitch gets braces, and an empty
    // list gives empty text.
    const Case cases[] = {
        {ABC_DataToText_PureNote(pureNote), "b3dd_."},
        {ABC_DataToText_NotePitches(single), "#5g"},
        {ABC_DataToText_NoteGrace(single), "{1b3dd}"},
        {ABC_DataToText_NotePitchesAndDuration(single), "#5g_"},
        {ABC_DataToText_NotePitches(chord), "[b3dd1#5g]"},
        {ABC_DataToText_NoteGrace(chord), ""},
        {ABC_DataToText_NotePitchesAndDuration(chord), "[b3dd1#5g]-"},
        {ABC_DataToText_NotePitchesAndDuration(bare), "1"},
        {ABC_DataToText_Pitch(sharp5High), "#5g"},
        {ABC_DataToText_Pitch(flat3Low), "b3dd"},
        {ABC_DataToText_Pitch(drum), "X{ab}"},
        {ABC_DataToText_Pitches({one}), "1"},
        {ABC_DataToText_Pitches({one, flat3Low, sharp5High}), "[1b3dd#5g]"},
        {ABC_DataToText_Pitches({}), "[]"},
        {ABC_DataToText_GracePitches({}), ""},
        {ABC_DataToText_GracePitches({sharp5High}), "{#5g}"},
        {ABC_DataToText_GracePitches({one, rest}), "{10}"},
        {ABC_DataToText_MusicPureNote(note), "b3dd_."},
        {ABC_DataToText_MusicPureNote(halfRest), "0-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected);
}

} // namespace
