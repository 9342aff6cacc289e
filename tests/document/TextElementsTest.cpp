/*
 * Checks the readers that turn the text of one command, such as a gap, a line, a tempo or a chord,
 * into a TRecZvk4TextElement. Apart from the line spacing test, the cases go through ReadWith,
 * which gives a reader the whole string as its range and returns the verdict, the end index and
 * the filled element together. Many tests are tables run in a loop, with SCOPED_TRACE naming the
 * text that failed. The grace and chord test also changes the shared document options for its own
 * duration and puts the old value back as its last step.
 */
#include "symbols/ZvkABCTextElements.h"
#include "symbols/ZvkABCSymbolText.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Reader = std::function<bool(const QString&, const TQXRange&, TRecZvk4TextElement&, int&)>;

// The outcome of one reader call, kept together so that a test can look at the element after the
// call has returned.
struct Read
{
    bool ok = false;
    // Starts at -1, the value the first table expects after a refusal, so that check holds whether
    // a reader leaves the output alone or resets it.
    int end = -1;
    TRecZvk4TextElement e;
};

// The range is a start and a length, so 0 and the size cover the whole text. A test that needs a
// partial range has to call the reader itself.
Read ReadWith(const Reader& AReader, const QString& s)
{
    Read r;
    r.ok = AReader(s, TQXRange(0, int(s.size())), r.e, r.end);
    return r;
}

TEST(TextElementsTest, GapAndStraightLines)
{
    struct Case { Reader reader; QString text; bool ok; TZvk4TextElementType type; float value; bool bVert; };
    // Upper and lower case tags are both accepted, and the third letter of a line tag gives the
    // direction: "wlv:12.5" is a vertical wave line of length 12.5, "WLH:8" a horizontal one of
    // length 8. "slx:20" names no direction and is refused, as is a gap with a missing or
    // unreadable number.
    const Case cases[] = {
        {ABC_Scan_ParseGap, "GAP:1.5", true, stetGap, 1.5f, false},
        {ABC_Scan_ParseGap, "gap:2", true, stetGap, 2.0f, false},
        {ABC_Scan_ParseGap, "GAP:", false, stetInvalid, 0, false},
        {ABC_Scan_ParseGap, "GAP:x", false, stetInvalid, 0, false},
        {ABC_Scan_ParseWaveLine, "wlv:12.5", true, stetWaveLine, 12.5f, true},
        {ABC_Scan_ParseWaveLine, "WLH:8", true, stetWaveLine, 8.0f, false},
        {ABC_Scan_ParseSolidLine, "slv:3", true, stetSolidLine, 3.0f, true},
        {ABC_Scan_ParseSolidLine, "slh:20", true, stetSolidLine, 20.0f, false},
        {ABC_Scan_ParseSolidLine, "slx:20", false, stetInvalid, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Read r = ReadWith(c.reader, c.text);
        ASSERT_EQ(r.ok, c.ok);
        // Checked before the failure branch on purpose: a refused text must also leave the element
        // with the type stetInvalid.
        EXPECT_EQ(r.e.aType, c.type);
        if (!c.ok)
        {
            EXPECT_EQ(r.end, -1);
            continue;
        }
        // Each element type keeps its number in a field of its own, so the type from the table
        // decides which field is compared.
        const float value = c.type == stetGap ? r.e.Gap : c.type == stetWaveLine ? r.e.WaveLine_Length : r.e.SolidLine_Length;
        // A gap has no direction and falls through to SolidLine_bVert; its rows expect false, so
        // they also show that the gap reader leaves that flag off.
        const bool bVert = c.type == stetWaveLine ? r.e.WaveLine_bVert : r.e.SolidLine_bVert;
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(bVert, c.bVert);
    }
}

TEST(TextElementsTest, BarNumber)
{
    struct Case { QString text; bool ok; QString barText; int frame; };
    // The first piece is text, not a number, so "07" keeps its zero, and the escape \s becomes a
    // space: "A\s1" reads as "A 1". The frame falls back to 1 when it is missing or unreadable, as
    // in "9,x". A text that is empty or only an escaped space is refused even if a frame follows.
    const Case cases[] = {
        {"bny:12", true, "12", 1},
        {"bny:07,2,0.00", true, "07", 2},
        {"bny:A\\s1,3", true, "A 1", 3},
        {"bny:9,x", true, "9", 1},
        {"bny:\\s,2", false, "", 0},
        {"bny:", false, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Read r = ReadWith(ABC_Scan_ParseBarNumber, c.text);
        ASSERT_EQ(r.ok, c.ok);
        // The bar text and frame of refused rows are only placeholders; nothing is checked on the
        // element after a refusal.
        if (!c.ok)
            continue;
        EXPECT_EQ(r.e.aType, stetBarNumber);
        EXPECT_EQ(r.e.BarNumber_Text, c.barText);
        EXPECT_EQ(r.e.BarNumber_FrameType, c.frame);
    }
}

TEST(TextElementsTest, GeneralLine)
{
    struct Case { QString text; bool ok; int type; bool bVert; float length; QString label; int pos; bool bDown; };
    // Type and length are required, and the label, its position and the last flag are optional.
    // "glh:10,30,1.\s2.,2,True" gives type 10, length 30, label "1. 2.", position 2 and the flag
    // set. Position 7 is not accepted: it stays 0 and the True behind it is not applied. Position
    // 4 followed by "x" keeps the 4 and leaves the flag off. Types -1 and 22 refuse the whole
    // text.
    const Case cases[] = {
        {"glv:3,20", true, 3, true, 20.0f, "", 0, false},
        {"glh:10,30,1.\\s2.,2,True", true, 10, false, 30.0f, "1. 2.", 2, true},
        {"glh:13,30,A,7,True", true, 13, false, 30.0f, "A", 0, false},
        {"glh:13,30,A,4,x", true, 13, false, 30.0f, "A", 4, false},
        {"glh:22,20", false, 0, false, 0, "", 0, false},
        {"glh:-1,20", false, 0, false, 0, "", 0, false},
        {"glh:3", false, 0, false, 0, "", 0, false},
        {"glh:3,", false, 0, false, 0, "", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Read r = ReadWith(ABC_Scan_ParseGeneralLine, c.text);
        ASSERT_EQ(r.ok, c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(r.e.aType, stetGeneralLine);
        // Compared as int because the table holds plain numbers for the type and, further down,
        // for the text position.
        EXPECT_EQ(int(r.e.GeneralLine_Type), c.type);
        EXPECT_EQ(r.e.GeneralLine_bVert, c.bVert);
        EXPECT_FLOAT_EQ(r.e.GeneralLine_Length, c.length);
        EXPECT_EQ(r.e.GeneralLine_Text, c.label);
        EXPECT_EQ(int(r.e.GeneralLine_TextPos), c.pos);
        EXPECT_EQ(r.e.GeneralLine_bFangZiIsDown, c.bDown);
    }
}

TEST(TextElementsTest, RectangleOverlayEllipseArc)
{
    // Width, height and the dashed flag are the required pieces; with nothing after them the fill
    // stays off.
    Read r = ReadWith(ABC_Scan_ParseRectangle, "rct:10,5,True");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.Rectangle_Size, TGPSizeF(10, 5));
    EXPECT_TRUE(r.e.Rectangle_bDashed);
    EXPECT_FALSE(r.e.Rectangle_bFilled);

    // Pieces four to six are the fill flag, the corner and the stroke width, here True, 2 and 0.5.
    r = ReadWith(ABC_Scan_ParseRectangle, "rct:12.5,6,False,True,2,0.5");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.Rectangle_Size, TGPSizeF(12.5f, 6));
    EXPECT_TRUE(r.e.Rectangle_bFilled);
    EXPECT_EQ(r.e.Rectangle_Corner, 2);
    EXPECT_FLOAT_EQ(r.e.Rectangle_StrokeWidth, 0.5f);

    // A piece that does not read ends the optional ones.
    r = ReadWith(ABC_Scan_ParseRectangle, "rct:10,5,True,x,3");
    ASSERT_TRUE(r.ok);
    // The "x" stands where the fill flag belongs, so reading ends there and the 3 behind it must
    // not become the corner.
    EXPECT_EQ(r.e.Rectangle_Corner, 0);
    EXPECT_FALSE(r.e.Rectangle_bFilled);

    // The dashed flag may be neither left out nor replaced by another word, although the size in
    // front of it reads well.
    EXPECT_FALSE(ReadWith(ABC_Scan_ParseRectangle, "rct:10,5").ok);
    EXPECT_FALSE(ReadWith(ABC_Scan_ParseRectangle, "rct:10,5,maybe").ok);

    r = ReadWith(ABC_Scan_ParseOverlay, "ovl:30,8,True");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.aType, stetOverlay);
    EXPECT_EQ(r.e.Params_Overlay.ASize, TGPSizeF(30, 8));
    EXPECT_TRUE(r.e.Params_Overlay.bFullOverlay);
    // The overlay needs its flag in the same way; a size alone is refused.
    EXPECT_FALSE(ReadWith(ABC_Scan_ParseOverlay, "ovl:30,8").ok);

    r = ReadWith(ABC_Scan_ParseEllipse, "els:6,4,False,True,0.3");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.Ellipse_Size, TGPSizeF(6, 4));
    EXPECT_TRUE(r.e.Ellipse_bFilled);
    EXPECT_FLOAT_EQ(r.e.Ellipse_StrokeWidth, 0.3f);
    r = ReadWith(ABC_Scan_ParseEllipse, "els:6,4,True,x,0.3");
    ASSERT_TRUE(r.ok);
    // The unreadable fill flag ends the optional pieces here too, so 0.3 is not taken and the
    // width stays 0.
    EXPECT_FLOAT_EQ(r.e.Ellipse_StrokeWidth, 0.0f);

    r = ReadWith(ABC_Scan_ParseArc, "arc:15.5,2");
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.e.Arc_Length, 15.5f);
    EXPECT_EQ(r.e.Arc_Style, 2);
    // Length and style are both required for an arc, so there is no default style.
    EXPECT_FALSE(ReadWith(ABC_Scan_ParseArc, "arc:15.5").ok);
}

TEST(TextElementsTest, InsideMeasureText)
{
    struct Case { QString text; bool ok; QString label; };
    // Two numbers are required and the label may be missing or empty. Unlike the bar number text,
    // the label keeps its escapes: "\s4" comes back as the same three characters.
    const Case cases[] = {
        {"ims:1,2.0,", true, ""}, {"ims:1,2.0", true, ""}, {"ims:1,2.0,8", true, "8"},
        {"ims:0,4,\\s4", true, "\\s4"}, {"ims:1", false, ""}, {"ims:x,2", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Read r = ReadWith(ABC_Scan_ParseInsideMeasure, c.text);
        ASSERT_EQ(r.ok, c.ok);
        if (c.ok)
        {
            EXPECT_EQ(r.e.InsideMeasure_Text, c.label);
        }
    }
}

TEST(TextElementsTest, RawParameterCommands)
{
    // The member pointer names the string that a reader has to fill, which lets one loop serve
    // readers that store into different fields.
    struct Case { Reader reader; QString text; TZvk4TextElementType type; QString TRecZvk4TextElement::* field; };
    const Case cases[] = {
        {ABC_Scan_ParseChordName, "cnn:Am7,{x}", stetChordName, &TRecZvk4TextElement::ChordName_Text},
        {ABC_Scan_ParseNoteWithCircle, "NWC:5", stetNoteWithCircle, &TRecZvk4TextElement::NoteWithCircle_Text},
        {ABC_Scan_ParseScatterText, "sct:30,a\\sb", stetScatterText, &TRecZvk4TextElement::ScatterText},
        {ABC_Scan_ParseMultiLines, "mlt:a,b", stetMultiLines, &TRecZvk4TextElement::MultiLines_Str},
        {ABC_Scan_ParseMelodyLines, "xlx:1,2", stetMelodyLines, &TRecZvk4TextElement::MelodyLines_Str},
        {ABC_Scan_ParseBeatDrawing, "hpf:2/4,0", stetBeatDrawing, &TRecZvk4TextElement::BeatDrawing_Str},
        {ABC_Scan_ParseCustomTaoDi, "ctd:110", stetCustomTaoDi, &TRecZvk4TextElement::CustomTaoDi_Str},
        {ABC_Scan_ParseLinesAndCurves, "lac:1,2", stetLinesAndCurves, &TRecZvk4TextElement::LinesAndCurves_Str},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Read r = ReadWith(c.reader, c.text);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.e.aType, c.type);
        // The first four characters are the three-letter tag and its colon. What follows is kept
        // exactly as written, commas and escapes included: "sct:30,a\sb" stores "30,a\sb".
        EXPECT_EQ(r.e.*c.field, c.text.mid(4));
        // The tag alone, such as "cnn:", carries no parameter and must be refused.
        EXPECT_FALSE(ReadWith(c.reader, c.text.left(4)).ok);
    }
}

TEST(TextElementsTest, Tempo)
{
    struct Case { QString text; bool ok; float tempo; TZvk4TempoIsType unit; float bpm; };
    // The mark before the equals sign sets the beat unit, and bpm is the same speed counted in
    // quarter notes: "J.=60" gives 60 x 1.5 = 90, "J_=96" gives 96 x 0.5 = 48 and "J2.=20" gives
    // 20 x 3 = 60. The rows accept 0.5 and 999 but refuse 0 and 1000. A lone "e" without digits is
    // no exponent, so "J=120e" reads as 120.
    const Case cases[] = {
        {"J=120", true, 120, tit4th, 120},   {"J.=60", true, 60, tit4thDot, 90},
        {"J_=96", true, 96, tit8th, 48},     {"J2=40", true, 40, tit2th, 80},
        {"J2.=20", true, 20, tit2thDot, 60}, {"j=999", true, 999, tit4th, 999},
        {"J=0", false, 0, tit4th, 0},        {"J=1000", false, 0, tit4th, 0},
        {"J=", false, 0, tit4th, 0},         {"J=x", false, 0, tit4th, 0},
        // An exponent belongs to the number: the whole value must be in range.
        {"J=1.5e2", true, 150, tit4th, 150}, {"J_=2E+2", true, 200, tit8th, 100},
        {"J=5e-1", true, 0.5f, tit4th, 0.5f}, {"J=1e10", false, 0, tit4th, 0},
        {"J=3e38", false, 0, tit4th, 0},     {"J=1e400", false, 0, tit4th, 0},
        {"J=1e3", false, 0, tit4th, 0},      {"J=120e", true, 120, tit4th, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Read r = ReadWith(ABC_Scan_ParseTempo, c.text);
        ASSERT_EQ(r.ok, c.ok);
        if (!c.ok)
            continue;
        // Tempo holds the number as written; only GetTempo_BPM applies the beat unit.
        EXPECT_FLOAT_EQ(r.e.Tempo, c.tempo);
        EXPECT_EQ(r.e.TempoIsType, c.unit);
        EXPECT_FLOAT_EQ(r.e.GetTempo_BPM(), c.bpm);
    }
}

TEST(TextElementsTest, ComplexPlayOrders)
{
    // The digits before the equals sign are pass numbers counted from 1, while CheckPassIndex
    // counts from 0. "PT13" therefore holds for indexes 0 and 2 but not for 1.
    Read r = ReadWith(ABC_Scan_ParseComplexPlay, "cpo:PT13=120,60");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.aType, stetComplexPlay);
    // This refers into r, so everything checked through it has to come before r is assigned again.
    const TrecComplexPlay& tempo = r.e.ComplexPlay;
    EXPECT_TRUE(tempo.IsValidAndIsTempo());
    EXPECT_TRUE(tempo.CheckPassIndex(0));
    EXPECT_FALSE(tempo.CheckPassIndex(1));
    EXPECT_TRUE(tempo.CheckPassIndex(2));
    EXPECT_FLOAT_EQ(tempo.Tempo.TempoEnd, 60.0f);
    // The text gives only the start and end tempo; the duration is filled in as 4 and is then
    // written out as "120,60,4".
    EXPECT_FLOAT_EQ(tempo.Tempo.TimeContinue, 4.0f);
    EXPECT_EQ(tempo.Tempo.ToABCText(), QStringLiteral("120,60,4"));
    EXPECT_EQ(tempo.ToHMIText(), QStringLiteral("PT13=120J"));

    // A pass number of 0 and no pass number mean the same: the order applies to any pass.
    for (const QString& any : {QStringLiteral("cpo:PT0=120"), QStringLiteral("cpo:PT=120")})
    {
        r = ReadWith(ABC_Scan_ParseComplexPlay, any);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.e.ComplexPlay.recPassIndex.IsAny());
        // Without an end tempo the filled-in duration is not written, so the text stays "120".
        EXPECT_EQ(r.e.ComplexPlay.Tempo.ToABCText(), QStringLiteral("120"));
    }

    r = ReadWith(ABC_Scan_ParseComplexPlay, "cpo:PT=100,100,4,0,80");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.ComplexPlay.Tempo.ToABCText(), QStringLiteral("100,100,4,0,80"));

    // Blanks around the equals sign and a full-width comma are accepted. Writing brings them to
    // one form, in which the single measure 9 becomes the range 9-9.
    r = ReadWith(ABC_Scan_ParseComplexPlay, QStringLiteral("cpo:PO = 1-4\uFF0C5-8,9"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.ComplexPlay.Order.ToABCText(), QStringLiteral("{cpo:PO=1-4,5-8,9-9}"));

    r = ReadWith(ABC_Scan_ParseComplexPlay, QStringLiteral("cpo:PR2=NewDefault,Popular3"));
    ASSERT_TRUE(r.ok);
    const TrecComplexRhythm& rhythm = r.e.ComplexPlay.Rhythm;
    EXPECT_EQ(rhythm.aType, crtNewDefaultRhythm);
    ASSERT_EQ(rhythm.RhythmData.Data_NormalMode.size(), 8);
    EXPECT_EQ(rhythm.RhythmData.Data_NormalMode[0].Notes.size(), 2);
    // The display text shortens the rhythm name and drops the second one, so it cannot be read
    // back as the order.
    EXPECT_EQ(r.e.ComplexPlay.ToHMIText(), QStringLiteral("PR2=New"));

    // Durations are counted in quarter notes, starting from 1. One "_" halves it to 0.5, one "-"
    // adds a quarter to make 2, and "_." gives 0.5 x 1.5 = 0.75. A stroke written as 0 is a rest.
    r = ReadWith(ABC_Scan_ParseComplexPlay, QStringLiteral("cpo:PR=FillIn,{(\u5927\u9F13+\u9572)_,(\u5C0F\u9F13)-,(0)_.}"));
    ASSERT_TRUE(r.ok);
    const QList<TrecComplexRhythmDataItem>& strokes = r.e.ComplexPlay.Rhythm.RhythmData.Data_NormalMode;
    ASSERT_EQ(strokes.size(), 3);
    EXPECT_FLOAT_EQ(strokes[0].Duration_4th, 0.5f);
    EXPECT_FLOAT_EQ(strokes[1].Duration_4th, 2.0f);
    EXPECT_FLOAT_EQ(strokes[2].Duration_4th, 0.75f);
    EXPECT_TRUE(strokes[2].IsRest());

    // The braces around the voice settings are required; the same setting without them is in the
    // refused list below.
    r = ReadWith(ABC_Scan_ParseComplexPlay, QStringLiteral("cpo:PV={Y=80}"));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.e.ComplexPlay.IsValidAndIsVoiceVolumeTranspose());
    EXPECT_EQ(r.e.ComplexPlay.ToHMIText(), QStringLiteral("PV=Y"));

    for (const QString& bad : {QStringLiteral("cpo:PX=1"), QStringLiteral("cpo:PR=Bogus"), QStringLiteral("cpo:PO=x"),
                               QStringLiteral("cpo:PT=0"), QStringLiteral("cpo:PT120"), QStringLiteral("cpo:PV=Y=80")})
    {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_FALSE(ReadWith(ABC_Scan_ParseComplexPlay, bad).ok);
    }
}

TEST(TextElementsTest, GraceAndChord)
{
    // Each digit is one grace pitch, and the flag after the comma sets bGraceIs8th. The tag
    // decides the side: qyy leaves bGraceIsRight off, hyy sets it.
    Read r = ReadWith(ABC_SymbolText_ParseGrace, "qyy:12,true");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.e.aType, stetGrace);
    EXPECT_TRUE(r.e.bGraceIs8th);
    EXPECT_FALSE(r.e.bGraceIsRight);
    ASSERT_EQ(r.e.GracePitches.size(), 2);
    EXPECT_EQ(r.e.GracePitches[1].Digit, Digit2);

    r = ReadWith(ABC_SymbolText_ParseGrace, "hyy:5");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.e.bGraceIsRight);
    EXPECT_FALSE(r.e.bGraceIs8th);
    EXPECT_EQ(r.e.GracePitches.size(), 1);

    // A grace needs at least one readable pitch; a valid flag does not make up for an empty list.
    EXPECT_FALSE(ReadWith(ABC_SymbolText_ParseGrace, "qyy:,true").ok);
    EXPECT_FALSE(ReadWith(ABC_SymbolText_ParseGrace, "qyy:zz").ok);

    TrecZvk4DocOptions& options = DocOptions_Current();
    // Kept so that the last line of the test can put it back, as the options outlive this test.
    const TZvk4NoteSubStyle saved = options.Param_Chord.NoteSubStyle;
    // Differs from the styles named in the rows, so a chord that took its style from the options
    // can be told from one that read it.
    options.Param_Chord.NoteSubStyle = nssSmallSize;

    struct Case { QString text; bool ok; int count; TZvk4NoteSubStyle subStyle; };
    // Style names ignore case and a blank after the comma. An unknown name does not refuse the
    // chord; it gets the style from the options, as a chord without a name does. Missing brackets,
    // an open bracket or an empty list do refuse it.
    const Case cases[] = {
        {"[135],SubStyleZip", true, 3, nssZip},
        {"[135], subStyleGrace", true, 3, nssGrace},
        {"[135]", true, 3, nssSmallSize},
        {"[135],Bogus", true, 3, nssSmallSize},
        {"[5]", true, 1, nssSmallSize},
        {"135", false, 0, nssNormal},
        {"[]", false, 0, nssNormal},
        {"[135", false, 0, nssNormal},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        r = ReadWith(ABC_SymbolText_ParseChord, c.text);
        ASSERT_EQ(r.ok, c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(r.e.ChordPitches.size(), c.count);
        EXPECT_EQ(r.e.ChordSubStyle, c.subStyle);
    }
    options.Param_Chord.NoteSubStyle = saved;
}

TEST(TextElementsTest, LineSpacingCoef)
{
    struct Case { QString text; bool ok; float value; int end; };
    // The end is the index of the last character read, not one past it: "LineSpacingCoef1.25" has
    // 19 characters and ends at 18. The word alone means 1.0. Case matters here, unlike in the
    // command tags.
    const Case cases[] = {
        {"LineSpacingCoef1.25", true, 1.25f, 18},
        {"LineSpacingCoef", true, 1.0f, 14},
        {"linespacingcoef2", false, 1.0f, -1},
        {"Hello", false, 1.0f, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // Both outputs start with values that no row expects, so the reader has to write 1.0 and
        // -1 itself even when it refuses the text.
        float v = 0;
        int end = 0;
        EXPECT_EQ(ABC_Scan_ParseLineSpacingCoef(c.text, TQXRange(0, int(c.text.size())), v, end), c.ok);
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(end, c.end);
    }
}

} // namespace
