/*
 * Runs the reader of symbol texts over strings and checks how it splits them into elements such as
 * plain text, blanks, tempo, key and drawing groups. Parse wraps one call and returns result, end
 * and info together; ExpectElements then compares the element list. Quoted mode reads from quote
 * to quote plus an options group behind them, while unquoted mode takes the whole string. The
 * later tests ask the finished elements, or the raw string, for key, meter, tempo, wave line and
 * rest length.
 */
#include "symbols/ZvkABCSymbolText.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Parsed
{
    bool ok = false;
    int end = -1;
    TrecZvk4ABCParseInfo_Text info;

    int Count() const { return int(info.ElementArrayWithParseInfo.size()); }
    // Refers into info, so the Parsed object has to outlive the result.
    const TRecZvk4TextElement& E(int i) const { return info.ElementArrayWithParseInfo.at(i).Element; }
    const TrecZvk4ABCParseInfo_SymbolHeader& H(int i) const { return info.ElementArrayWithParseInfo.at(i).Header; }
};

Parsed Parse(const QString& s, bool bQuoted)
{
    Parsed p;
    p.ok = ABC_SymbolText_Parse(s, TQXRange(0, int(s.size())), bQuoted, p.end, p.info);
    return p;
}

// One element per entry: kind and the text it carries (plain text, or the count of blanks).
struct Expected
{
    TZvk4TextElementType type;
    QString text;
};

void ExpectElements(const Parsed& p, std::initializer_list<Expected> AExpected)
{
    // Comes first because the loop indexes the elements by the expected list. A failure leaves
    // only this helper, not the calling test.
    ASSERT_EQ(p.Count(), int(AExpected.size()));
    int i = 0;
    for (const Expected& x : AExpected)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.E(i).aType, x.type);
        // Other kinds are compared by type alone, which is why their rows carry an empty text.
        if (x.type == stetNormalText)
        {
            EXPECT_EQ(p.E(i).GetNormalText(), x.text);
        }
        else if (x.type == stetWhiteSpace)
        {
            EXPECT_EQ(QString::number(p.E(i).WhiteSpaceCount), x.text);
        }
        ++i;
    }
}

TEST(SymbolTextTest, QuotedTextInTheVoice)
{
    // The closing quote is at index 4. The header range (0, 5) includes both quotes, Text_ABC
    // neither, and element ranges count from the start of the source, so the inner text is (1, 3).
    Parsed p = Parse(QStringLiteral("\"abc\" 1 2"), true);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.end, 4);
    EXPECT_EQ(p.info.Header.aType, pitText);
    EXPECT_EQ(p.info.Header.ABCTextRange, TQXRange(0, 5));
    EXPECT_EQ(p.info.Value.Text_ABC, QStringLiteral("abc"));
    ExpectElements(p, {{stetNormalText, "abc"}});
    EXPECT_EQ(p.H(0).ABCTextRange, TQXRange(1, 3));
    EXPECT_EQ(ABC_TokenItems_GetRange(p.info.Header.TokenItems, ttText), TQXRange(0, 5));

    // No closing quote, nothing between the quotes, no opening quote: each refuses the text and
    // leaves an invalid record without elements.
    for (const QString& bad : {QStringLiteral("\"abc"), QStringLiteral("\"\""), QStringLiteral("abc\"")})
    {
        SCOPED_TRACE(bad.toStdString());
        p = Parse(bad, true);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.end, -1);
        EXPECT_FALSE(p.info.IsValid());
        EXPECT_EQ(p.Count(), 0);
    }
    EXPECT_FALSE(Parse(QString(), false).ok);
}

TEST(SymbolTextTest, ControlOptionsAfterTheClosingQuote)
{
    // The quoted part fills indices 0 to 5 and the options group the 8 characters from 6 to 13;
    // the blank and the 5 stay outside the symbol.
    const QString s = QStringLiteral("\"Fine\"{C:1.50} 5");
    const Parsed p = Parse(s, true);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.end, 13);
    EXPECT_EQ(p.info.Header.ABCTextRange, TQXRange(0, 14));
    EXPECT_FALSE(p.info.Value.ControlOptions.IsDefault_AWCoef());
    EXPECT_EQ(p.info.Value.Text_ABC, QStringLiteral("Fine"));
    EXPECT_EQ(ABC_TokenItems_GetRange(p.info.Header.TokenItems, ttControlOptions), TQXRange(6, 8));

    // A group that is not control options stays outside the symbol.
    const Parsed q = Parse(QStringLiteral("\"Fine\"{x}"), true);
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.end, 5);
    EXPECT_TRUE(q.info.Value.ControlOptions.IsDefault_All());
}

TEST(SymbolTextTest, ElementSplitting)
{
    struct Case { QString text; std::initializer_list<Expected> elements; };
    // A group in braces that is not recognised is plain text, though its escapes are still
    // decoded: \x0041 turns into A. Blanks, \s and \t count one each, so blank, \t, \s, blank
    // makes 4. An open brace without its partner does not stop the splitting at blanks.
    const Case cases[] = {
        {"{GAP:1.5}abc", {{stetGap, ""}, {stetNormalText, "abc"}}},
        {"ab\\scd", {{stetNormalText, "ab"}, {stetWhiteSpace, "1"}, {stetNormalText, "cd"}}},
        {"a \\t\\s b", {{stetNormalText, "a"}, {stetWhiteSpace, "4"}, {stetNormalText, "b"}}},
        {"{xyz abc", {{stetNormalText, "{xyz"}, {stetWhiteSpace, "1"}, {stetNormalText, "abc"}}},
        {"{}", {{stetNormalText, "{}"}}},
        {"{foo}", {{stetNormalText, "{foo}"}}},
        {"{f\\x0041}", {{stetNormalText, "{fA}"}}},
        {"Allegro{J=96}", {{stetNormalText, "Allegro"}, {stetTempo, ""}}},
        {"{1=D,3/4}", {{stetKeyAndMeters, ""}}},
        {"{cpo:PO=1-4,1-8}{cpo:PX=1}", {{stetComplexPlay, ""}, {stetNormalText, "{cpo:PX=1}"}}},
        {"{[135]}{5_}", {{stetChord, ""}, {stetPureNote, ""}}},
        {"{qyy:12}{bny:3}{rct:4,4,True}{els:4,4,False}{arc:10,1}{cnn:C}",
         {{stetGrace, ""}, {stetBarNumber, ""}, {stetRectangle, ""}, {stetEllipse, ""}, {stetArc, ""},
          {stetChordName, ""}}},
        {"{wlh:10}{slv:5}{glh:0,8}{ovl:5,5,True}{ims:0,8,4}",
         {{stetWaveLine, ""}, {stetSolidLine, ""}, {stetGeneralLine, ""}, {stetOverlay, ""}, {stetInsideMeasure, ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Parsed p = Parse(c.text, false);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.end, int(c.text.size()) - 1);
        ExpectElements(p, c.elements);
        // Text_ABC keeps the source form with its escapes; the decoded text is in the elements.
        EXPECT_EQ(p.info.Value.Text_ABC, c.text);
    }
}

TEST(SymbolTextTest, ElementHeadersAndTokens)
{
    const QString s = QStringLiteral("{GAP:2} {J=96}x{arc:5,1}");
    const Parsed p = Parse(s, false);
    ASSERT_TRUE(p.ok);
    struct Case { TZvk4ABCParseInfoType header; TZvk4ABCTokenType token; TQXRange range; };
    // The ranges join without gaps: 7, 1, 6, 1 and 9 characters make up the 24 of the text. Each
    // element here has one token over its own range.
    const Case cases[] = {
        {pitText_Gap, ttNumber, TQXRange(0, 7)},         {pitText_WhiteSpace, ttString, TQXRange(7, 1)},
        {pitText_Tempo, ttNumber, TQXRange(8, 6)},       {pitText_Text, ttString, TQXRange(14, 1)},
        {pitText_Arc, ttString, TQXRange(15, 9)},
    };
    ASSERT_EQ(p.Count(), 5);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.H(i).aType, cases[i].header);
        EXPECT_EQ(p.H(i).ABCTextRange, cases[i].range);
        ASSERT_EQ(p.H(i).TokenItems.size(), 1);
        EXPECT_EQ(p.H(i).TokenItems[0].aType, cases[i].token);
        EXPECT_EQ(p.H(i).TokenItems[0].ABCTextRange, cases[i].range);
    }
    EXPECT_FALSE(p.info.IsNormalTextOnly());
    EXPECT_EQ(p.info.GetElementArray().size(), 5);
    EXPECT_TRUE(Parse(QStringLiteral("{foo}bar"), false).info.IsNormalTextOnly());
    // A blank written as \s is an element of its own, so this text no longer counts as plain only.
    EXPECT_FALSE(Parse(QStringLiteral("ab\\scd"), false).info.IsNormalTextOnly());
}

TEST(SymbolTextTest, MultiLineTexts)
{
    // A line break inside one pair of braces around the whole text gives right-aligned lines, and
    // the braces are dropped.
    Parsed p = Parse(QStringLiteral("{Line one\\nLine two}"), false);
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(p.E(0).aType, stetMultiLineRightAlignText);
    EXPECT_EQ(p.E(0).GetMultiLineRightAlignText(), QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(p.E(0).GetNormalText(), QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(p.H(0).aType, pitText_Text);

    // Without such braces a line break keeps the whole text in one plain element: neither the
    // blanks nor the tempo group are split off.
    p = Parse(QStringLiteral("Line one\\nLine {J=96}"), false);
    ASSERT_TRUE(p.ok);
    ExpectElements(p, {{stetNormalText, "Line one\nLine {J=96}"}});

    p = Parse(QStringLiteral("{}\\n"), false);
    ASSERT_TRUE(p.ok);
    ExpectElements(p, {{stetNormalText, "{}\n"}});

    p = Parse(QStringLiteral("\"a\\nb\""), true);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.end, 5);
    ExpectElements(p, {{stetNormalText, "a\nb"}});
}

TEST(SymbolTextTest, LongPlainTextIsCutInTheElementOnly)
{
    const QString s(6000, QLatin1Char('a'));
    const Parsed p = Parse(s, false);
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(p.Count(), 1);
    // An element holds at most 5000 characters of plain text here, while the source text stays
    // complete.
    EXPECT_EQ(p.E(0).GetNormalText().size(), 5000);
    EXPECT_EQ(p.info.Value.Text_ABC.size(), 6000);
}

TEST(SymbolTextTest, KeyAndMeterAndTempoChecks)
{
    struct Case { QString text; bool keyAndMeters; bool tempo; };
    // The key and meter check needs a readable group in braces, so "1=C" and "Andante" fail it.
    // The tempo check only objects to a tempo that cannot be used, such as "J=abc" or "{J=0}", and
    // lets "Jazz" pass, which has no "=" after the J.
    const Case cases[] = {
        {"1=C", false, true},   {"{1=C}", true, true},   {"{3/4}", true, true},   {"{x/y}", false, true},
        {"{1=H,3/4}", false, true}, {"Andante", false, true}, {"{foo}", false, true},
        {"J=abc", false, false}, {"{J=120}", false, true}, {"Jazz", false, true}, {"{J=0}", false, false},
        {"{1=C}{J=96}", true, true}, {"{2/4} {J_=100}", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Parsed p = Parse(c.text, false);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.info.CheckForKeyAndMeters(), c.keyAndMeters);
        EXPECT_EQ(p.info.CheckForTempo(), c.tempo);
    }
    // A text without elements passes both checks, unlike "Andante", which fails the first.
    TrecZvk4ABCParseInfo_Text empty;
    empty.SetToInvalid();
    EXPECT_TRUE(empty.CheckForKeyAndMeters());
    EXPECT_TRUE(empty.CheckForTempo());
}

TEST(SymbolTextTest, ElementQueries)
{
    struct Case { QString text; bool wave; int longRest; float bpm; bool keyAndMeters; };
    // The tempo is converted to the beat of a plain J: an underline halves it, 60 to 30, and a dot
    // adds half, 60 to 90. Among the ims rows a rest is found only with 0 as first number and a
    // positive third one, which is its length.
    const Case cases[] = {
        {"{glh:3,20}", true, 0, 0, false},   {"{wlv:7}", true, 0, 0, false},      {"{glh:0,20}", false, 0, 0, false},
        {"{ims:0,5,4}", false, 4, 0, false}, {"{ims:0,5,0}", false, 0, 0, false}, {"{ims:1,5,4}", false, 0, 0, false},
        {"{ims:0,5,x}", false, 0, 0, false}, {"{J_=60}", false, 0, 30, false},   {"{J.=60}", false, 0, 90, false},
        {"{1=C}", false, 0, 0, true},        {"{3/4}", false, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const Parsed p = Parse(c.text, false);
        ASSERT_EQ(p.Count(), 1);
        const TRecZvk4TextElement& e = p.E(0);
        bool bVert = true;
        float length = 0;
        int type = -1;
        EXPECT_EQ(e.IsWaveLine(bVert, length, type), c.wave);
        if (c.wave)
        {
            EXPECT_EQ(type, 0);
            EXPECT_GT(length, 0.0f);
        }
        // On a refusal the length is set to 0, not left at -1.
        int rest = -1;
        EXPECT_EQ(e.IsLongRest(rest), c.longRest > 0);
        EXPECT_EQ(rest, c.longRest);
        EXPECT_FLOAT_EQ(e.GetTempo_BPM(), c.bpm);
        TrecZvk4KeyAndMeters km;
        EXPECT_EQ(e.IsKeyAndMeters(km), c.keyAndMeters);
    }
}

TEST(SymbolTextTest, FirstElementType)
{
    EXPECT_EQ(ABC_SymbolText_GetFirstElementType(QStringLiteral("{J=96} Moderato")), stetTempo);
    // A leading blank is an element too and decides the answer.
    EXPECT_EQ(ABC_SymbolText_GetFirstElementType(QStringLiteral(" x")), stetWhiteSpace);
    EXPECT_EQ(ABC_SymbolText_GetFirstElementType(QString()), stetInvalid);
}

TEST(SymbolTextTest, MeterKeyAndTempoCountOnlyInBraces)
{
    struct Case { QString text; bool key; int mainKey; bool meter; int fenZi; float tempo; };
    // Key, meter and tempo may come from separate groups. A tempo of 0 is passed over, so
    // "{J=0}{J_=100}" yields the next one, 100 halved to 50.
    const Case cases[] = {
        {"{1=D,3/4}\\s{J=96}", true, 1, true, 3, 96.0f},
        {"{3/4}{1=bE} {J.=60}", true, 2, true, 3, 90.0f},
        {"1=C,4/4 J=96", false, 0, false, 0, 0.0f},
        {"{J=0}{J_=100}", false, 0, false, 0, 50.0f},
        {"", false, 0, false, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        const TrecZvk5MeterAndKeyAndTempo r = ABC_SymbolKeyAndMeters_GetMeterAndKeyAndTempo(c.text);
        EXPECT_EQ(r.KeyIsValid(), c.key);
        // mainKey and fenZi are fillers in rows without a key or meter and are not compared.
        if (c.key)
        {
            EXPECT_EQ(r.Key.MainKey, c.mainKey);
        }
        EXPECT_EQ(r.MeterIsValid(), c.meter);
        if (c.meter)
        {
            EXPECT_EQ(r.Meter.FenZi, c.fenZi);
        }
        EXPECT_FLOAT_EQ(r.Tempo, c.tempo);
    }
}

} // namespace
