/*
 * Feeds short ABC strings to the parsers for barlines, accompaniment brackets and line breaks, and
 * checks the values, token ranges and end indices they report. Most tests walk a table: a row's
 * text goes through the parser over its whole length, and the result is compared with the row's
 * expected fields. The round-trip tests go the other way as well, from a record through ToABCText
 * and back through the parser. The cases share no state, since parse info and end index are set up
 * afresh for a row and SCOPED_TRACE names the text that failed.
 */
#include "symbols/ZvkABCBarline.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, and QString lives in the global namespace,
// so it stays outside the unnamed namespace below. Without it a failed comparison would not show
// the string as quoted text.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using R = TQXRange;

// The range is a start and a length, so a three-character text gives R(0, 3), covering indices 0
// to 2.
R Whole(const QString& s)
{
    return R(0, int(s.size()));
}

TEST(BarlineTokenTest, BarlineSignsAndVoltas)
{
    // The field end is the index of the last character read, not one past it, and is -1 when
    // nothing parses. An aw of 0 stands for a barline whose control options carry no width
    // coefficient.
    struct Case { QString text; bool ok; TZvk4BarlineStyle style; int end; bool volta; QString voltaText; float aw; };
    // Matching is greedy but bounded: "|||" reads as a double barline ending at 1, and the third
    // bar is left for the next symbol. In "|{C:1.5}[1." the sign takes index 0, the options 1 to 7
    // and the volta 8 to 10, so the end is 10. In "|[1.,2. x" the volta text stops at the blank,
    // at index 6.
    const Case cases[] = {
        {"|", true, blsNormal, 0, false, "", 0},
        {"||", true, blsDouble, 1, false, "", 0},
        {"|]", true, blsFinal, 1, false, "", 0},
        {"|:", true, blsRepeatStart, 1, false, "", 0},
        {":|", true, blsRepeatEnd, 1, false, "", 0},
        {":|:", true, blsRepeatBoth, 2, false, "", 0},
        {"[|]", true, blsInvisible, 2, false, "", 0},
        {"::", true, blsDashed, 1, false, "", 0},
        {"|||", true, blsDouble, 1, false, "", 0},
        {"|[1.", true, blsNormal, 3, true, "1.", 0},
        {"|[", true, blsNormal, 1, true, "", 0},
        {":|[2.", true, blsRepeatEnd, 4, true, "2.", 0},
        {"|[1.,2. x", true, blsNormal, 6, true, "1.,2.", 0},
        {"|{C:1.5}[1.", true, blsNormal, 10, true, "1.", 1.5f},
        {"|{C:-1}", true, blsNormal, 0, false, "", 0},   // not control options: the barline ends
        {":", false, blsNormal, -1, false, "", 0},
        {"[1]", false, blsNormal, -1, false, "", 0},
        {"1|", false, blsNormal, -1, false, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4ABCParseInfo_Barline b;
        // No row expects 99, so the comparison below also proves that the parser writes the end
        // index when it fails.
        int end = 99;
        ASSERT_EQ(ABC_SymbolBarline_Parse(c.text, Whole(c.text), b, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
        {
            EXPECT_FALSE(b.IsValid());
            continue;
        }
        EXPECT_EQ(b.Header.aType, pitBarline);
        // Create2 takes the first and last index, while R takes a start and a length. An end of 0
        // therefore still describes one character.
        EXPECT_EQ(b.Header.ABCTextRange, R::Create2(0, c.end));
        EXPECT_EQ(b.Value.BarlineStyle, c.style);
        EXPECT_EQ(b.Value.FangZi.bWithFangZi, c.volta);
        EXPECT_EQ(b.Value.FangZi.FangZiText, c.voltaText);
        EXPECT_FLOAT_EQ(b.Value.ControlOptions.AWCoef.AWCoef, c.aw);
    }
}

TEST(BarlineTokenTest, BarlineTokenRanges)
{
    // The sign fills indices 0 and 1, the options 2 to 10 and the volta 11 to 13, which gives the
    // ranges (0,2), (2,9) and (11,3) checked below. The three tokens adjoin without gaps or
    // overlap.
    const QString s = QStringLiteral("|:{C:0,All}[1.");
    TrecZvk4ABCParseInfo_Barline b;
    int end = -1;
    ASSERT_TRUE(ABC_SymbolBarline_Parse(s, Whole(s), b, end));
    // This has to be an ASSERT, because the lines after it index the list and would read past its
    // end if a token were absent.
    ASSERT_EQ(b.Header.TokenItems.size(), 3);
    EXPECT_EQ(b.Header.TokenItems[0].aType, ttBarline_Pure_Barline);
    EXPECT_EQ(b.Header.TokenItems[0].ABCTextRange, R(0, 2));
    EXPECT_EQ(b.Header.TokenItems[1].aType, ttControlOptions);
    EXPECT_EQ(b.Header.TokenItems[1].ABCTextRange, R(2, 9));
    EXPECT_EQ(b.Header.TokenItems[2].aType, ttBarline_FangZi);
    EXPECT_EQ(b.Header.TokenItems[2].ABCTextRange, R(11, 3));
    EXPECT_EQ(b.Value.BarlineStyle, blsRepeatStart);
    // The word All in the options means shown at all levels, which the record holds as a hide
    // level of none.
    EXPECT_TRUE(b.Value.ControlOptions.HideLevel.IsNone());

    // The pure parser reads the same text but stops after the options: the end is 10 and the
    // length 11, so the volta at index 11 is not part of its result.
    TrecZvk4ABCParseInfo_Barline_Pure pure;
    ASSERT_TRUE(ABC_SymbolBarline_ParsePure(s, Whole(s), pure, end));
    EXPECT_EQ(end, 10);
    EXPECT_EQ(pure.Header.aType, pitBarline_Pure);
    EXPECT_EQ(pure.Header.ABCTextRange, R(0, 11));
    EXPECT_FALSE(pure.bLineBreak);

    TrecZvk4BarlineAttachments_FangZi volta;
    // A bracket followed by blanks is refused as a volta of its own, although the table above
    // accepts "|[" as a barline with an empty volta.
    const QString blank = QStringLiteral("[  ");
    EXPECT_FALSE(ABC_SymbolBarline_ParseFangZi(blank, Whole(blank), volta, end));
}

TEST(BarlineTokenTest, BarlineTextRoundTrip)
{
    // The loop casts plain integers to the style, so it relies on the style values running from 0
    // to cBarlineStyleCount - 1 without gaps.
    for (int style = 0; style < cBarlineStyleCount; ++style)
    {
        // A null string and an empty one are different cases here: null means no volta, while ""
        // means a volta bracket without text. isNull keeps them apart where isEmpty would merge
        // them. With the two option settings this makes six records for a style.
        for (const QString& volta : {QString(), QStringLiteral("1.2."), QStringLiteral("")})
        {
            for (bool bOptions : {false, true})
            {
                TrecZvk4SymbolBarline rec;
                rec.Initialize(TZvk4BarlineStyle(style));
                if (!volta.isNull())
                    rec.FangZi.Initialize(volta);
                if (bOptions)
                {
                    // The value 2 survives being written as decimal text without rounding, which
                    // matters because the records are compared whole further down.
                    rec.ControlOptions.AWCoef.AWCoef = 2.0f;
                    rec.ControlOptions.HideLevel.FromSimpleLevel(shlOther);
                }
                const QString text = rec.ToABCText(false);
                SCOPED_TRACE(text.toStdString());
                TrecZvk4ABCParseInfo_Barline b;
                int end = -1;
                ASSERT_TRUE(ABC_SymbolBarline_Parse(text, Whole(text), b, end));
                // The parser must use up its own written form completely; a smaller end would mean
                // that a part of the text was left as a separate symbol.
                EXPECT_EQ(end, text.size() - 1);
                EXPECT_EQ(b.Value, rec);
            }
        }
    }
    TrecZvk4SymbolBarline rec;
    rec.Initialize(blsFinal);
    // The argument true puts one blank on either side of the sign; the loop above uses false so
    // that the text starts at index 0.
    EXPECT_EQ(rec.ToABCText(true), QStringLiteral(" |] "));
}

TEST(BarlineTokenTest, AccompanimentMarkers)
{
    struct Case { QString text; bool ok; TZvk4SymbolAccompMarkerType type; int end; };
    // Options that read extend the marker, so "({C:1.2}" ends at 7. In "){C:x}" the options do not
    // read, and the marker ends at 0 as if they were absent.
    const Case cases[] = {
        {"(", true, sctStart, 0}, {")", true, sctEnd, 0}, {"({C:1.2}", true, sctStart, 7},
        {"(1", true, sctStart, 0}, {"){C:x}", true, sctEnd, 0}, {"|", false, sctStart, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4ABCParseInfo_AccompMarker m;
        int end = 99;
        ASSERT_EQ(ABC_SymbolAccompMarker_Parse(c.text, Whole(c.text), m, end), c.ok);
        EXPECT_EQ(end, c.end);
        if (!c.ok)
            continue;
        EXPECT_EQ(m.Header.aType, pitAccompMarker);
        EXPECT_EQ(m.Value.aType, c.type);
        // The marker's own token covers just the bracket, even where the end index lies further on
        // because options follow it.
        EXPECT_EQ(ABC_TokenItems_GetRange(m.Header.TokenItems, ttAccompMarker), R(0, 1));
        // The written text is compared through a second parse rather than with the input, since
        // "(1" and "){C:x}" hold characters that are not part of the marker.
        const QString back = m.Value.ToABCText(false);
        TrecZvk4ABCParseInfo_AccompMarker again;
        ASSERT_TRUE(ABC_SymbolAccompMarker_Parse(back, Whole(back), again, end));
        EXPECT_EQ(again.Value, m.Value);
    }
}

TEST(BarlineTokenTest, LineBreaks)
{
    struct Case { QString text; int end; bool justifyHorz; float indent; float gap; bool pageBreak; bool justifyVert;
                  bool newSection; bool forceColor; TGPColor color; };
    // The fields in the brackets are positional, and those left out keep their defaults. Reading
    // stops at the first field that fails: in "$(True,x,1.5)" the indent does not read, so the gap
    // stays 1 although 1.5 follows. The end index still covers the closing bracket, here 12.
    const Case cases[] = {
        {"$", 0, false, 0, 1, false, false, false, false, 0xFF000000},
        {"$(True)", 6, true, 0, 1, false, false, false, false, 0xFF000000},
        {"$(False,2.5)", 11, false, 2.5f, 1, false, false, false, false, 0xFF000000},
        {"$(True,0,1.5,True,False,False,True,$FFFF0000)", 44, true, 0, 1.5f, true, false, false, true, 0xFFFF0000},
        {"$(True,x,1.5)", 12, true, 0, 1, false, false, false, false, 0xFF000000},
        {"$(False,0,1,False,False,True,True,bad)", 37, false, 0, 1, false, false, true, true, 0xFF000000},
        {"$(True", 0, false, 0, 1, false, false, false, false, 0xFF000000},  // no ")": only the "$"
        {"$x", 0, false, 0, 1, false, false, false, false, 0xFF000000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4ABCParseInfo_Return r;
        int end = 99;
        ASSERT_TRUE(ABC_SymbolReturn_Parse(c.text, Whole(c.text), r, end));
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(r.Header.aType, pitReturn);
        EXPECT_EQ(r.Header.ABCTextRange, R::Create2(0, c.end));
        // The sign and its bracketed options form one token, unlike a barline, whose options have
        // a token of their own.
        EXPECT_EQ(ABC_TokenItems_GetRange(r.Header.TokenItems, ttReturn), R::Create2(0, c.end));
        const TrecZvk4SymbolReturnPrivateOptions& o = r.Value.PrivateOptions;
        EXPECT_EQ(o.bJustifyHorz, c.justifyHorz);
        EXPECT_FLOAT_EQ(o.IndentValue, c.indent);
        EXPECT_FLOAT_EQ(o.ParagraphGapCoef, c.gap);
        EXPECT_EQ(o.bPageBreak, c.pageBreak);
        EXPECT_EQ(o.bJustifyVert, c.justifyVert);
        EXPECT_EQ(o.bNewSection, c.newSection);
        EXPECT_EQ(o.bForceColor, c.forceColor);
        EXPECT_EQ(o.Color, c.color);
    }
    TrecZvk4ABCParseInfo_Return r;
    int end = -1;
    EXPECT_FALSE(ABC_SymbolReturn_Parse(QStringLiteral("|"), R(0, 1), r, end));
}

TEST(BarlineTokenTest, LineBreakTextLeavesOutTrailingDefaults)
{
    // The setter is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    struct Case { void (*set)(TrecZvk4SymbolReturnPrivateOptions&); QString text; };
    // The text runs up to the last field that differs from its default, and the fields before it
    // are written out to keep the positions. A gap of 1.5 alone gives "$(False,0.00,1.50)", with
    // the two defaults in front. The colour counts only while bForceColor is set.
    const Case cases[] = {
        {[](TrecZvk4SymbolReturnPrivateOptions&) {}, "$"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.bJustifyHorz = true; }, "$(True)"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.IndentValue = 2.5f; }, "$(False,2.50)"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.ParagraphGapCoef = 1.5f; }, "$(False,0.00,1.50)"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.bPageBreak = true; }, "$(False,0.00,1.00,True)"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.bJustifyVert = true; }, "$(False,0.00,1.00,False,True)"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.bNewSection = true; },
         "$(False,0.00,1.00,False,False,True)"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.bForceColor = true; o.Color = 0xFF00FF00; },
         "$(False,0.00,1.00,False,False,False,True,$FF00FF00)"},
        {[](TrecZvk4SymbolReturnPrivateOptions& o) { o.Color = 0xFF00FF00; }, "$"}, // unused colour
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        TrecZvk4SymbolReturn rec;
        // The defaults must be in place before the setter runs, so that the record differs from
        // them only in what the row changes.
        rec.SetToDefault();
        c.set(rec.PrivateOptions);
        EXPECT_EQ(rec.ToABCText(false), c.text);
        TrecZvk4ABCParseInfo_Return back;
        int end = -1;
        ASSERT_TRUE(ABC_SymbolReturn_Parse(c.text, Whole(c.text), back, end));
        EXPECT_EQ(end, c.text.size() - 1);
        // The texts are compared instead of the records: in the last row the unused colour is not
        // written, so the record read back does not carry it.
        EXPECT_EQ(back.Value.ToABCText(false), c.text);
    }
}

} // namespace
