// The figures of the drawing commands of rich texts and the readers of their parameter texts;
// the writers whose texts must read back whole.

#include "FigureTestSupport.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolArc.h"
#include "symbols/TZvk4SymbolText.h"
#include "symbols/ZvkTextElementFigures.h"

#include <cmath>

using namespace figure_test;

namespace
{

// Fixture for tests that measure or draw text in the font usage fuText. The expected sizes depend
// on one known face, so the font is fixed before the tests run, and the static helpers reduce a
// drawing call to the bounds, and at times the path, that an assertion needs.
class TextElementFiguresTest : public FigureTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the font is changed after it, so DejaVu Sans at 4.0
        // is what the tests see. Swapping the two calls could let the base setup replace the font
        // again.
        FigureTest::SetUp();
        gZvk4MusicFont->FontInfoArray_Set(fuText, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
        // Clearing comes after the font change, so that a text path kept from an earlier font
        // cannot answer for the new one and give bounds of the wrong face.
        TextPathCache_Clear();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: paths built with this fixture's font are dropped before the
        // base fixture is taken down, and do not reach the next test.
        TextPathCache_Clear();
        FigureTest::TearDown();
    }

    // Draws a chord name with the cursor at the origin, so X and Width of the result can be
    // compared between texts without subtracting a start point. APath is optional; when given, it
    // receives whatever path the call produced, which may be null.
    static TGPRectF ChordName(const QString& AText, PGPGraphicsPath* APath = nullptr)
    {
        TGPRectF bounds;
        PGPGraphicsPath path;
        CreatePath_ChordName(TGPPointF(0.0f, 0.0f), bounds, false, path, AText);
        if (APath)
            *APath = path;
        return bounds;
    }
    // Measures a whole ABC text through the same entry point the drawing tests use, but passes
    // true as the last argument where they pass false, and drops the returned path. Only the
    // bounds matter here, so the key flag is ignored too.
    static TGPRectF TextBounds(const QString& AText, const TGPPointF& APt = TGPPointF(0.0f, 0.0f))
    {
        TGPRectF bounds;
        bool bKey = false;
        TZvk4SymbolText::CreatePath_Text_FromABCText(AText, APt, fuText, bounds, bKey, true);
        return bounds;
    }
};

// The ink of the figures of a path whose bounds lie above (or below) a height.
TGPRectF FiguresBounds(const PGPGraphicsPath& APath, bool bAbove, float Y)
{
    // Stays empty when no figure is on the wanted side; callers test for that with IsEmptyArea
    // before they compare positions.
    TGPRectF r;
    for (int i = 0; i < APath->GetFigureCount(); ++i)
    {
        const TGPRectF b = APath->GetFigure(i)->GetBounds();
        // Only a figure whose bottom edge is above Y counts as above. One that straddles Y, or
        // ends exactly on it, belongs to the lower group, so each figure falls in exactly one of
        // the two groups.
        if ((b.GetBottom() < Y) == bAbove)
            RectF_UnionWith(r, b, false, false);
    }
    return r;
}

// Plain lists compare through vectors: comparing two empty Qt lists of plain values hands a null
// pointer to memcmp.
template <typename T>
std::vector<int> Values(const QList<T>& AList)
{
    // The elements are also widened to int, so hole numbers stored as bytes and durations stored
    // as 32-bit integers are compared with the same vector type.
    return std::vector<int>(AList.begin(), AList.end());
}

} // namespace

// --- parameter texts -------------------------------------------------------------

TEST(TextElementParsersTest, ScatterText)
{
    struct TCase
    {
        const char* Text;
        bool bOk;
        float Length;
        QStringList Lines;
    };
    // The second row shows the order of the reader's steps. The text is the second field only, " a
    // ; b ", and it is trimmed before it is split at the semicolon, which leaves "a " and " b"
    // with their inner blanks. Commas inside braces do not end the field, as in "{x,y};z". A
    // missing or empty text field, or a length that is no number, is a failure.
    const TCase cases[] = {
        {"20,上;下", true, 20.0f, {QStringLiteral("上"), QStringLiteral("下")}},
        {" -2.5 , a ; b , further , fields", true, -2.5f, {QStringLiteral("a "), QStringLiteral(" b")}},
        {"8,one", true, 8.0f, {QStringLiteral("one")}},
        // Escapes are decoded after the split: the comma and the semicolon stay in their line.
        {"8,a\\x002Cb;c\\x003Bd;e\\x007Df", true, 8.0f,
         {QStringLiteral("a,b"), QStringLiteral("c;d"), QStringLiteral("e}f")}},
        {"8,{x,y};z", true, 8.0f, {QStringLiteral("{x,y}"), QStringLiteral("z")}},
        {"20", false, 0.0f, {}},
        {"twenty,a", false, 0.0f, {}},
        {"20,", false, 0.0f, {}},
    };
    for (const TCase& c : cases)
    {
        // Both outputs start with stale values, so the failing rows prove that the reader resets
        // the length to 0 and empties the list instead of leaving what the caller had.
        float length = -1.0f;
        QStringList lines{QStringLiteral("old")};
        EXPECT_EQ(ABC_Parse_ScatterTextData(QString::fromUtf8(c.Text), length, lines), c.bOk) << c.Text;
        EXPECT_FLOAT_EQ(length, c.Length) << c.Text;
        EXPECT_EQ(lines, c.Lines) << c.Text;
    }
}

// The last six fields are the flags, in the order curve, closed, fill, arrow, dashed, Bezier; what
// stands before them is read as x,y pairs. Counting from the end is what lets the number of points
// vary.
TEST(TextElementParsersTest, LinesAndCurvesReadFlagsFromTheEnd)
{
    struct TCase
    {
        const char* Text;
        bool bOk;
        int Points;
        bool bCurve, bClosed, bFill, bArrow, bDashed, bBezier;
    };
    // Twelve fields give six coordinates and six flags, hence three points. In the third row
    // thirteen fields leave seven coordinates: three pairs, and the 3 left over is dropped. Flags
    // may be True, False, 1 or 0 in any case, but "yes" fails the whole text, as does a coordinate
    // that is no number.
    const TCase cases[] = {
        {"0,0,8,-4,16,0,False,False,False,True,False,False", true, 3, false, false, false, true, false, false},
        {"0,0,8,-4,16,0,TRUE,1,false,0,true,FALSE", true, 3, true, true, false, false, true, false},
        // An odd field before the flags is no point.
        {"0,0,1,1,2,2,3,True,False,False,False,False,True", true, 3, true, false, false, false, false, true},
        // Two points and six flags are ten fields: too few.
        {"0,0,10,5,True,False,False,False,False,False", false, 0, false, false, false, false, false, false},
        {"0,0,8,-4,16,0,yes,False,False,True,False,False", false, 0, false, false, false, false, false, false},
        {"0,x,8,-4,16,0,False,False,False,True,False,False", false, 0, false, false, false, false, false, false},
    };
    for (const TCase& c : cases)
    {
        TrecLinesAndCurvesData d;
        // Set beforehand so that a failing text, whose row expects false, shows that the reader
        // clears old flags too.
        d.bArrow = true;
        EXPECT_EQ(ABC_Parse_LinesAndCurvesData(QString::fromUtf8(c.Text), d), c.bOk) << c.Text;
        EXPECT_EQ(int(d.Points.size()), c.Points) << c.Text;
        EXPECT_EQ(d.bCurve, c.bCurve) << c.Text;
        EXPECT_EQ(d.bClosed, c.bClosed) << c.Text;
        EXPECT_EQ(d.bFill, c.bFill) << c.Text;
        EXPECT_EQ(d.bArrow, c.bArrow) << c.Text;
        EXPECT_EQ(d.bDashed, c.bDashed) << c.Text;
        EXPECT_EQ(d.bBezier, c.bBezier) << c.Text;
    }
    // The table checks only how many points were read. This text checks their values: pairs are
    // taken in order as x then y, with fractions and signs kept.
    TrecLinesAndCurvesData d;
    ASSERT_TRUE(ABC_Parse_LinesAndCurvesData(QStringLiteral("1.5,-2,3,4,5,6,0,0,0,0,0,0"), d));
    EXPECT_EQ(d.Points[0], TGPPointF(1.5f, -2.0f));
    EXPECT_EQ(d.Points[2], TGPPointF(5.0f, 6.0f));
}

// The fifth field holds the options. As an integer its lowest bit means dashed, the next one a
// unit of a 32nd, and the bits above them are the arrow style; the fields after it are the
// durations.
TEST(TextElementParsersTest, BeatDrawingOptionsAreABooleanOrAnInteger)
{
    struct TCase
    {
        const char* Text;
        bool bOk;
        bool bDashed, b32th;
        int Arrow;
        QList<std::int32_t> Durations;
    };
    // Worked values for the options: 7 is 1 + 2 + 4, so dashed, 32nd unit and arrow style 7 / 4 =
    // 1; 12 has neither low bit and gives style 12 / 4 = 3. Five fields are enough, with no
    // durations, and a comma at the end adds none. A start position with a fraction, or a duration
    // that is no number, fails the text.
    const TCase cases[] = {
        {"2/4,0,4.5,0.65,0,4,4", true, false, false, 0, {4, 4}},
        {"2/4,0,4.5,0.65,True,4", true, true, false, 0, {4}},
        {"2/4,0,4.5,0.65,1,4", true, true, false, 0, {4}}, // 1 is read as a Boolean
        {"2/4,0,4.5,0.65,2,4", true, false, true, 0, {4}},
        {"2/4,0,4.5,0.65,7,4,", true, true, true, 1, {4}},
        {"2/4,0,4.5,0.65,12", true, false, false, 3, {}},
        {"2/4,0,4.5,0.65", false, false, false, 0, {}},
        {"2-4,0,4.5,0.65,0,4", false, false, false, 0, {}},
        {"2/4,0,4.5,0.65,maybe,4", false, false, false, 0, {}},
        {"2/4,0,4.5,0.65,0,4,x", false, false, false, 0, {}},
        {"2/4,0.5,4.5,0.65,0,4", false, false, false, 0, {}},
    };
    for (const TCase& c : cases)
    {
        TrecBeatDrawingData d;
        // A style no row expects, so a reader that returned early without resetting the record
        // would be noticed.
        d.ArrowStyle = 9;
        EXPECT_EQ(ABC_Parse_BeatDrawingData(QString::fromUtf8(c.Text), d), c.bOk) << c.Text;
        EXPECT_EQ(d.bDashed, c.bDashed) << c.Text;
        EXPECT_EQ(d.bUnitIs32th, c.b32th) << c.Text;
        EXPECT_EQ(d.ArrowStyle, c.Arrow) << c.Text;
        EXPECT_EQ(Values(d.DurationArray_16th), Values(c.Durations)) << c.Text;
    }
    // Blanks after the commas are accepted, and each leading field lands in its own member: meter
    // 6/8, start 3, height 5.25 and width coefficient 0.8.
    TrecBeatDrawingData d;
    ASSERT_TRUE(ABC_Parse_BeatDrawingData(QStringLiteral("6/8, 3, 5.25, 0.8, 0, 2, 2"), d));
    EXPECT_TRUE(d.Meter.Equal(6, 8));
    EXPECT_EQ(d.StartBeatPos_16th, 3);
    EXPECT_FLOAT_EQ(d.Height_mm, 5.25f);
    EXPECT_FLOAT_EQ(d.WidthCoef_HalfBeat, 0.8f);
}

// Five settings come first and pairs of numbers follow, one pair for an item. Eleven fields
// therefore hold (11 - 5) / 2 = 3 items, while six fields leave half a pair and fail. A failed
// text must report no items, even when only its last number is wrong.
TEST(TextElementParsersTest, MelodyLines)
{
    struct TCase
    {
        const char* Text;
        bool bOk;
        int Items;
    };
    const TCase cases[] = {
        {"6,60,12,True,False,0,60", true, 1},
        {"6,0,0,1,0,0,60,5,64,10,67", true, 3},
        {"6,60,12,True,False,0", false, 0},
        {"6,60,12,maybe,False,0,60", false, 0},
        {"6,60,12,True,False,0,sixty", false, 0},
    };
    for (const TCase& c : cases)
    {
        TrecMelodyLinesData d;
        EXPECT_EQ(ABC_Parse_MelodyLinesData(QString::fromUtf8(c.Text), d), c.bOk) << c.Text;
        EXPECT_EQ(d.GetItemCount(), c.Items) << c.Text;
    }
}

TEST(TextElementParsersTest, OcarinaHolesOfBothInstruments)
{
    struct TCase
    {
        const char* Text;
        bool bOk;
        TZvk4TaoDiStyle Style;
        QList<std::uint8_t> Holes;
    };
    // A letter selects the tube for the digits after it. With 12 holes, A1 to A3 are holes 0 to 2
    // and B4 and B5 are 9 and 10, so B starts at 6. In the third row C1, A7 and the 2 after the
    // "x" are skipped, and B1A1 gives 6 then 0: holes stay in the order written. The three-tube
    // numbers do not simply count up: C6 is 16, yet C7 is 23 and C9 is 22.
    const TCase cases[] = {
        {"T12,A123B45", true, tds12Holes, {0, 1, 2, 9, 10}},
        {"t12", true, tds12Holes, {}},
        // Tubes C to E are the three-tube ocarina's; a digit without a tube before it is skipped.
        {"T12,C1A7x2B1A1", true, tds12Holes, {6, 0}},
        {"T3,A12C1D7E2", true, tds3Tubes, {0, 1, 6, 24, 26}},
        {"t3,C1D1B1", true, tds3Tubes, {6}},
        {"T3,C2345679", true, tds3Tubes, {12, 13, 14, 15, 16, 23, 22}},
        {"T3,D234567E3E4", true, tds3Tubes, {17, 18, 19, 20, 21, 24, 27}},
        {"T6,A1", false, tds12Holes, {}},
        {"", false, tds12Holes, {}},
    };
    for (const TCase& c : cases)
    {
        TrecCustomTaoDiData d;
        // Neither the style nor the hole is expected by a row, so failing texts prove the reset to
        // the 12-hole style with no holes. "T6" fails although the enumeration has a six-hole
        // style.
        d.Style = tds6Holes;
        d.Holes = {5};
        EXPECT_EQ(ABC_Parse_CustomTaoDiData(QString::fromUtf8(c.Text), d), c.bOk) << c.Text;
        EXPECT_EQ(d.Style, c.Style) << c.Text;
        EXPECT_EQ(Values(d.Holes), Values(c.Holes)) << c.Text;
    }
}

// Four settings are split off at the first four commas, and everything after the fourth is the
// block. It is trimmed at its ends but otherwise kept, so commas, semicolons and braces in it
// survive.
TEST(TextElementParsersTest, MultiLineBlockKeepsTheRestAsText)
{
    struct TCase
    {
        const char* Text;
        bool bOk;
        float Width;
        TZvk4TextAlignType Align;
        bool bFrame;
        float Spacing;
        const char* Block;
    };
    // Keywords are matched without regard to case but must be whole: "AlignLeftish" fails. The
    // spacing number follows its keyword directly or after a blank, and defaults to 1 when absent.
    // A block of blanks counts as missing. On failure the record holds its defaults: width 50,
    // left aligned, no frame, spacing 1 and an empty block.
    const TCase cases[] = {
        {"40,AlignCenter,True,LineSpacingCoef1.5,a, b;c", true, 40.0f, matCenter, true, 1.5f, "a, b;c"},
        {"30, alignright ,0,LineSpacingCoef, {x,y} z ", true, 30.0f, matFar, false, 1.0f, "{x,y} z"},
        {"30,ALIGNLEFT,1,linespacingcoef 2,t", true, 30.0f, matNear, true, 2.0f, "t"},
        {"40,AlignLeft,False,LineSpacingCoef2", false, 50.0f, matNear, false, 1.0f, ""},
        {"40,Middle,False,LineSpacingCoef,x", false, 50.0f, matNear, false, 1.0f, ""},
        {"40,AlignLeftish,False,LineSpacingCoef,x", false, 50.0f, matNear, false, 1.0f, ""},
        {"40,AlignLeft,False,Spacing1,x", false, 50.0f, matNear, false, 1.0f, ""},
        {"40,AlignLeft,False,LineSpacingCoefwide,x", false, 50.0f, matNear, false, 1.0f, ""},
        {"40,AlignLeft,False,LineSpacingCoef1, ", false, 50.0f, matNear, false, 1.0f, ""},
        {"wide,AlignLeft,False,LineSpacingCoef1,x", false, 50.0f, matNear, false, 1.0f, ""},
    };
    for (const TCase& c : cases)
    {
        TrecMultiLinesTextData d;
        // Old text in the record must not survive a failure; the failing rows expect an empty
        // block.
        d.SetABCText(QStringLiteral("old"));
        EXPECT_EQ(ABC_Parse_MultiLinesTextData(QString::fromUtf8(c.Text), d), c.bOk) << c.Text;
        EXPECT_FLOAT_EQ(d.LayoutWidth, c.Width) << c.Text;
        EXPECT_EQ(d.Align, c.Align) << c.Text;
        EXPECT_EQ(d.bWithFrame, c.bFrame) << c.Text;
        EXPECT_FLOAT_EQ(d.LineSpacingCoef, c.Spacing) << c.Text;
        EXPECT_EQ(d.GetABCText(), QString::fromUtf8(c.Block)) << c.Text;
    }
}

TEST(TextElementParsersTest, FrameSize)
{
    struct TCase
    {
        const char* Text;
        bool bOk;
        float W, H;
    };
    // The size needs its braces and exactly two numbers, both greater than zero. Blanks may stand
    // around the braces and around the numbers.
    const TCase cases[] = {{"{6,4}", true, 6, 4},     {" { 2.5 , 1 } ", true, 2.5f, 1}, {"{6,0}", false, 0, 0},
                           {"{-1,3}", false, 0, 0},   {"{6}", false, 0, 0},             {"{6,4,1}", false, 0, 0},
                           {"6,4", false, 0, 0},      {"{a,4}", false, 0, 0}};
    for (const TCase& c : cases)
    {
        TGPSizeF size(0.0f, 0.0f);
        EXPECT_EQ(ABC_Parse_FrameSizeText(QString::fromUtf8(c.Text), size), c.bOk) << c.Text;
        EXPECT_FLOAT_EQ(size.Width, c.W) << c.Text;
        EXPECT_FLOAT_EQ(size.Height, c.H) << c.Text;
    }
}

// --- element queries and writers ------------------------------------------------------

TEST_F(TextElementFiguresTest, ElementQueriesReadTheirParameterTexts)
{
    // Six commands in one text, addressed below by their position. The last one is a scattered
    // text whose length "x" is no number: it still becomes an element, and only its query fails.
    const TZvk4TextElementArray elements = TZvk4SymbolText::GetElementArray_FromABCText(
        QStringLiteral("{sct:20,a;b}{lac:0,0,1,1,2,0,0,0,0,1,0,0}{hpf:2/4,0,4.50,0.65,0,4,}{xlx:5,0,0,1,0,0,60}"
                       "{ctd:T3,C1}{sct:x,y}"));
    ASSERT_EQ(elements.size(), 6);
    float length = 0.0f;
    QStringList lines;
    EXPECT_TRUE(elements[0].IsScatterText(length, lines));
    EXPECT_EQ(lines, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    // The same list is used for the good and the bad element, so it must be emptied by the failing
    // query and not keep "a" and "b".
    EXPECT_FALSE(elements[5].IsScatterText(length, lines));
    EXPECT_TRUE(lines.isEmpty());
    TrecLinesAndCurvesData lac;
    EXPECT_TRUE(elements[1].IsLinesAndCurves(lac));
    // The ten coordinate and flag fields before the last two end in a 1, which is the fourth of
    // the six flags: the arrow.
    EXPECT_TRUE(lac.bArrow);
    EXPECT_FALSE(elements[0].IsLinesAndCurves(lac));
    TrecBeatDrawingData beat;
    EXPECT_TRUE(elements[2].IsBeatDrawing(beat));
    TrecMelodyLinesData melody;
    EXPECT_TRUE(elements[3].IsMelodyLines(melody));
    EXPECT_EQ(melody.GetItemCount(), 1);
    TrecCustomTaoDiData taoDi;
    EXPECT_TRUE(elements[4].IsCustomTaoDi(taoDi));
    EXPECT_EQ(Values(taoDi.Holes), std::vector<int>{6});
    // Asking an element of another kind returns false and also clears the record, here the hole 6
    // read from the element before. Callers can reuse a record without resetting it.
    EXPECT_FALSE(elements[3].IsCustomTaoDi(taoDi));
    EXPECT_TRUE(taoDi.Holes.isEmpty());
}

TEST_F(TextElementFiguresTest, ScatteredTextWriterEscapesWhatItsReaderSplitsAt)
{
    // Each line holds something the reader treats specially: the separators, the braces that
    // delimit a command, and a backslash followed by "n" that must not come back as a line break.
    // The last line ends in a blank, which the reader would trim if it were written plainly.
    const QStringList lines = {QStringLiteral("rit., poco"), QStringLiteral("a;b"), QStringLiteral("x}y{z"),
                               QStringLiteral("back\\nslash"), QStringLiteral(" blank ")};
    const QString text = TZvk4SymbolText::GetABCText_ScatterText(12.5f, lines);
    EXPECT_TRUE(text.startsWith(QStringLiteral("{sct:12.5,"))) << text.toStdString();
    const TZvk4TextElementArray elements = TZvk4SymbolText::GetElementArray_FromABCText(text);
    // A closing brace left as it is would end the command early and give further elements, so the
    // count is checked before the content.
    ASSERT_EQ(elements.size(), 1);
    float length = 0.0f;
    QStringList back;
    ASSERT_TRUE(elements[0].IsScatterText(length, back));
    EXPECT_FLOAT_EQ(length, 12.5f);
    EXPECT_EQ(back, lines);
    // Texts without escapes are written and read as before.
    EXPECT_EQ(TZvk4SymbolText::GetABCText_ScatterText(20.0f, {QStringLiteral("上"), QStringLiteral("下")}),
              QStringLiteral("{sct:20.0,上;下}"));
}

TEST_F(TextElementFiguresTest, GeneralLineWriterEscapesItsLabel)
{
    struct TCase
    {
        const char* Label;
        bool bVert;
    };
    // The labels try the field separator, both braces, a backslash sequence and an empty label,
    // which must come back as empty and not shift the fields behind it.
    const TCase cases[] = {{"cresc., poco a poco", false}, {"a}b", true}, {"{x", false}, {"c:\\n", false},
                           {"", true}, {"8va", false}};
    for (const TCase& c : cases)
    {
        const QString label = QString::fromUtf8(c.Label);
        const QString text = TZvk4SymbolText::GetABCText_GeneralLine(TZvk4GeneralLineType(3), c.bVert, 12.24f, label,
                                                                     fztpMiddle, true);
        const TZvk4TextElementArray elements = TZvk4SymbolText::GetElementArray_FromABCText(text);
        ASSERT_EQ(elements.size(), 1) << text.toStdString();
        TZvk4GeneralLineType type = gltSolidLine;
        // The outputs start with values other than the expected ones: the opposite direction, the
        // start position instead of the middle, and false for the last flag. A query that left one
        // of them unset would fail.
        bool bVert = !c.bVert, bDown = false;
        float length = 0.0f;
        QString back;
        TZvk4FangZiTextPos pos = fztpStart;
        ASSERT_TRUE(elements[0].IsGeneralLine(type, bVert, length, back, pos, bDown)) << text.toStdString();
        EXPECT_EQ(int(type), 3);
        EXPECT_EQ(bVert, c.bVert);
        // The writer keeps one decimal, so 12.24 is written as 12.2 and the round trip is exact
        // only to that step.
        EXPECT_FLOAT_EQ(length, 12.2f) << "one decimal";
        EXPECT_EQ(back, label) << text.toStdString();
        EXPECT_EQ(pos, fztpMiddle);
        EXPECT_TRUE(bDown);
    }
    // Fixes the written form itself, which a round trip cannot do: type, length with one decimal,
    // label, position as a number and the flag as a word.
    EXPECT_EQ(TZvk4SymbolText::GetABCText_GeneralLine(TZvk4GeneralLineType(0), false, 10.0f, QStringLiteral("rit."),
                                                      fztpStart, false),
              QStringLiteral("{glh:0,10.0,rit.,0,False}"));
}

// --- figures --------------------------------------------------------------------------

TEST_F(TextElementFiguresTest, LongRestIsAtLeastFiveLongAndCountsAboveTheBar)
{
    const float h = CoefToWorld_Y(1.0f);
    const TGPPointF P(10.0f, 20.0f);
    struct TCase
    {
        const char* Text;
        float Length;
        float DrawnLength;
        bool bCount;
    };
    // Lengths below 5 are raised to it, so 3 is drawn as 5, and a length that is not a number also
    // ends up as 5. An empty count and "0" draw the bar alone.
    const TCase cases[] = {{"", 3.0f, 5.0f, false}, {"0", 12.0f, 12.0f, false}, {"4", 12.0f, 12.0f, true},
                           {"12", std::nanf(""), 5.0f, true}};
    for (const TCase& c : cases)
    {
        TGPRectF bounds;
        PGPGraphicsPath path;
        CreatePath_InsideMeasure(P, bounds, false, path, fuText, QString::fromUtf8(c.Text), c.Length, 0);
        ASSERT_TRUE(path) << c.Text;
        // The polygon spans the length; its end strokes are one digit high.
        const TGPRectF bar = path->GetFigure(0)->GetBounds();
        // The end strokes stick out by 0.05 of a digit height in total, so the ink is a little
        // wider than the length; a rest of length 3 gives 5 + 0.05 h.
        EXPECT_NEAR(bar.Width, c.DrawnLength + 0.05f * h, 0.001f) << c.Text;
        EXPECT_NEAR(bar.Height, h, 0.001f) << c.Text;
        EXPECT_EQ(path->GetFigureCount() > 1, c.bCount) << c.Text;
        if (!c.bCount)
        {
            // The reported bounds leave that overhang out: they are the drawn length exactly, one
            // digit high and centred on the cursor's line.
            ExpectRectNear(bounds, TGPRectF(P.X, P.Y - h / 2.0f, c.DrawnLength, h), 0.001f, c.Text);
            continue;
        }
        // The count's box is 1.3 digit heights high, its bottom on the middle of the bar.
        EXPECT_NEAR(bounds.Y, P.Y - 1.3f * h, 0.01f) << c.Text;
        // Figure 0 is the bar, so the figures from 1 on are the digits of the count. Their joint
        // box must clear the bar and be centred over it: for "4" at length 12 the centre is 10 + 6
        // = 16.
        TGPRectF ink;
        for (int i = 1; i < path->GetFigureCount(); ++i)
            RectF_UnionWith(ink, path->GetFigure(i)->GetBounds(), false, false);
        EXPECT_LT(ink.GetBottom(), P.Y - 0.125f * h) << c.Text;
        EXPECT_NEAR(ink.X + ink.Width / 2.0f, P.X + c.DrawnLength / 2.0f, 0.2f) << c.Text;
    }
}

TEST_F(TextElementFiguresTest, MeasureSymbolsKnowOnlyTheirTexts)
{
    const float h = CoefToWorld_Y(1.0f);
    const TGPPointF P(5.0f, 10.0f);
    TGPRectF bounds;
    PGPGraphicsPath path;
    CreatePath_InsideMeasure(P, bounds, false, path, fuText, QStringLiteral("(前奏略)"), 20.0f, 3);
    ASSERT_TRUE(path);
    // The text's box is 1.3 digit heights high and the figure's left-middle is at the cursor.
    EXPECT_NEAR(bounds.Height, 1.3f * h, 0.01f);
    EXPECT_NEAR(bounds.X, P.X, 0.001f);
    EXPECT_NEAR(bounds.Y + bounds.Height / 2.0f, P.Y, 0.001f);
    // The length is a minimum here: a text that needs more room than 20 may make the bounds wider.
    EXPECT_GE(bounds.Width, 20.0f - 0.001f);
    // Glides run along the diagonal of their box: up to the right for 上, down for 下.
    for (const char* text : {"上滑音(箭头)", "上滑音(波浪线)", "下滑音(箭头)", "下滑音(波浪线)"})
    {
        const QString t = QString::fromUtf8(text);
        CreatePath_InsideMeasure(P, bounds, false, path, fuText, t, 20.0f, 3);
        ASSERT_TRUE(path) << text;
        EXPECT_NEAR(bounds.X, P.X, 0.001f) << text;
        EXPECT_NEAR(bounds.Y + bounds.Height / 2.0f, P.Y, 0.001f) << text;
        EXPECT_NEAR(bounds.Width, 20.0f, 0.001f) << text;
        const TGPRectF ink = path->GetBounds();
        EXPECT_GT(ink.Height, 0.8f * h) << text;
        // The ink near the left end lies low for a rise and high for a fall.
        float yLeft = 0.0f, xLeft = 1e9f;
        // Finds the y of the leftmost point of the path. As y grows downwards, a rising glide has
        // that point in the lower half of its ink, at the larger y.
        for (const TGPPointF& q : path->GetPathPoints())
            if (q.X < xLeft)
            {
                xLeft = q.X;
                yLeft = q.Y;
            }
        const bool bUp = t.startsWith(QStringLiteral("上"));
        EXPECT_EQ(yLeft > ink.Y + ink.Height / 2.0f, bUp) << text;
    }
    for (const char* text : {"(前奏)", "0", ""})
    {
        // The path still holds the last glide on the first pass, so a null result shows that a
        // text the figure does not know clears the output. "(前奏)" lacks one character of the known
        // "(前奏略)".
        CreatePath_InsideMeasure(P, bounds, false, path, fuText, QString::fromUtf8(text), 20.0f, 3);
        EXPECT_FALSE(path) << text;
        EXPECT_EQ(bounds, TGPRectF()) << text;
    }
    for (int type : {-1, 4})
    {
        // Types outside 0 to 3 draw nothing, even with a count that type 0 would accept.
        CreatePath_InsideMeasure(P, bounds, false, path, fuText, QStringLiteral("4"), 20.0f, type);
        EXPECT_FALSE(path) << type;
        EXPECT_EQ(bounds, TGPRectF()) << type;
    }
    // Free rest and measure repeat span the length around their centred figure.
    for (int type : {1, 2})
    {
        // These two types need no text. With the cursor at 5 and a length of 9, the figure is
        // centred at 9.5 and the bounds run from 5 to 14.
        CreatePath_InsideMeasure(P, bounds, false, path, fuText, QString(), 9.0f, type);
        ASSERT_TRUE(path) << type;
        EXPECT_NEAR(bounds.X, P.X, 0.001f);
        EXPECT_NEAR(bounds.Width, 9.0f, 0.001f);
        const TGPRectF ink = path->GetBounds();
        EXPECT_NEAR(ink.X + ink.Width / 2.0f, P.X + 4.5f, 0.3f) << type;
        EXPECT_TRUE(RectF_ContainsRect(bounds, ink, 0.01f)) << type;
    }
}

TEST_F(TextElementFiguresTest, ChordNameFramesOnlyForNumberedTags)
{
    const TGPRectF plain = ChordName(QStringLiteral("C"));
    ASSERT_FALSE(plain.IsEmptyArea());
    // A frame tag without a number is removed but has no effect on the result: the bounds equal
    // those of the bare "C".
    ExpectRectNear(ChordName(QStringLiteral("[frame]C")), plain, 0.001f, "[frame]");
    PGPGraphicsPath framedPath, plainPath;
    ChordName(QStringLiteral("C"), &plainPath);
    // The digits 0 and 5 are the ends of the accepted range, and the tag is matched without regard
    // to case. For a plain width of 3 the framed one is 0.85 * (3 + 1.4) = 3.74, since the margin
    // is added on both sides before scaling.
    for (const char* tag : {"[frame1]", "[FRAME1]", "[frame0]", "[frame5]"})
    {
        const TGPRectF framed = ChordName(QString::fromUtf8(tag) + QStringLiteral("C"), &framedPath);
        // The band of the letters with a margin of 0.7, at 85%, starting at the cursor.
        EXPECT_NEAR(framed.Width, 0.85f * (plain.Width + 1.4f), 0.01f) << tag;
        EXPECT_NEAR(framed.X, 0.0f, 0.001f) << tag;
        // The width alone would not show that a frame was drawn, so the extra figures are checked
        // as well.
        EXPECT_GT(framedPath->GetFigureCount(), plainPath->GetFigureCount()) << tag;
    }
    // "[frame6]" is no tag: the text is drawn as it stands.
    EXPECT_GT(ChordName(QStringLiteral("[frame6]C")).Width, plain.Width);
}

TEST_F(TextElementFiguresTest, ChordNameStacksTwoPartsAndMovesTheNarrower)
{
    const float h = CoefToWorld_Y(1.0f);
    const float Yb = h / 2.0f;
    PGPGraphicsPath stacked, even;
    // The comma in the brackets separates the upper part from the lower one. The second text has
    // two equal parts, for which no shift is due, and serves as the zero position for the first.
    ChordName(QStringLiteral("[b9,#11]"), &stacked);
    ChordName(QStringLiteral("[b9,b9]"), &even);
    ASSERT_TRUE(stacked && even);
    // The upper part stands above the lower one.
    const TGPRectF upper = FiguresBounds(stacked, true, Yb - 0.2f * h);
    const TGPRectF lower = FiguresBounds(stacked, false, Yb - 0.2f * h);
    ASSERT_FALSE(upper.IsEmptyArea());
    ASSERT_FALSE(lower.IsEmptyArea());
    // The parts may overlap by up to 0.3 of a digit height, because the boxes of the glyphs are
    // compared and not the lines they stand on.
    EXPECT_LT(upper.GetBottom(), lower.Y + 0.3f * h);
    EXPECT_LT(upper.Y, lower.Y);
    // Against two equal parts, the narrower upper part moves by 0.4 Wu sqrt(Wl / Wu - 1).
    const float Wu = ChordName(QStringLiteral("[,b9]")).Width;
    const float Wl = ChordName(QStringLiteral("[,#11]")).Width;
    // The formula takes the root of Wl / Wu - 1, so it holds only while the lower part is the
    // wider one. With Wu = 4 and Wl = 5 the shift would be 0.4 * 4 * 0.5 = 0.8.
    ASSERT_GT(Wl, Wu);
    // Subtracting the position in the even stack cancels the blank at the left of the glyphs,
    // which is the same "b9" in both, and leaves the shift alone.
    const float shift = FiguresBounds(stacked, true, Yb - 0.2f * h).X - FiguresBounds(even, true, Yb - 0.2f * h).X;
    EXPECT_NEAR(shift, 0.4f * Wu * std::sqrt(Wl / Wu - 1.0f), 0.005f);
}

TEST_F(TextElementFiguresTest, ChordNameMinorNarrowsTheMainRunsAfterIt)
{
    // "m" alone as a main run narrows itself and every later main run to 80%.
    const float split = ChordName(QStringLiteral("m[]sus")).Width;
    const float joined = ChordName(QStringLiteral("msus")).Width;
    EXPECT_NEAR(split, 0.8f * joined, 0.02f);
    // Not so for a run that only holds an "m".
    EXPECT_NEAR(ChordName(QStringLiteral("Cm[]sus")).Width, ChordName(QStringLiteral("Cmsus")).Width, 0.02f);
    // Named upper groups are one glyph in the letters' size; groups without parts draw nothing.
    EXPECT_GT(ChordName(QStringLiteral("[C]")).Width, 0.0f);
    // The same brackets with only a comma give empty bounds, not a box of zero width at the
    // cursor.
    EXPECT_EQ(ChordName(QStringLiteral("[,]")), TGPRectF());
}

TEST_F(TextElementFiguresTest, CircledNotes)
{
    const TGPPointF P(10.0f, 20.0f);
    struct TCase
    {
        const char* Text;
        bool bDrawn;
    };
    // The field after the note takes 0 to 2; 3 and -1 suppress the drawing, while a field that is
    // no number, such as "x", does not. A text that holds no note draws nothing.
    const TCase cases[] = {{"5", true}, {"5,0", true}, {"3',1", true}, {"#4,2", true}, {"5,x", true},
                           {"5,3", false}, {"5,-1", false}, {"q", false}, {"", false}};
    for (const TCase& c : cases)
    {
        TGPRectF bounds;
        PGPGraphicsPath path;
        CreatePath_NoteWithCircle(P, bounds, path, QString::fromUtf8(c.Text));
        EXPECT_EQ(path != nullptr, c.bDrawn) << c.Text;
        if (!c.bDrawn)
        {
            EXPECT_EQ(bounds, TGPRectF()) << c.Text;
            continue;
        }
        // Left edge at the cursor, centred on its line.
        EXPECT_NEAR(bounds.X, P.X, 0.001f) << c.Text;
        EXPECT_NEAR(bounds.Y + bounds.Height / 2.0f, P.Y, 0.001f) << c.Text;
        // The tolerance leaves room for ink that stands out slightly beyond the reported bounds.
        EXPECT_TRUE(RectF_ContainsRect(bounds, path->GetBounds(), 0.15f)) << c.Text;
    }
    // A circle is a digit's diagonal across, at 80%.
    const TGPSizeF d = TrecZvk4NoteStyleIndex().GetDigitSize();
    TGPRectF bounds;
    PGPGraphicsPath path;
    CreatePath_NoteWithCircle(P, bounds, path, QStringLiteral("3',1"));
    // For a digit of 3 by 4 the diagonal is 5 and the circle 0.8 * 5 = 4 across. Height and width
    // must agree, or the circle would be drawn as an ellipse.
    EXPECT_NEAR(bounds.Width, 0.8f * std::hypot(d.Width, d.Height), 0.001f);
    EXPECT_NEAR(bounds.Height, bounds.Width, 0.001f);
}

TEST_F(TextElementFiguresTest, FramedTextsBracketOrCutOutTheirText)
{
    const TGPPointF P(10.0f, 20.0f);
    // Draws one frame type on a cleared canvas, so the pixel checks after a call see only that
    // type. The canvas keeps the last drawing, which is why each check must come before the next
    // call.
    auto draw = [this, &P](int AType, TGPRectF& ABounds) {
        PGPGraphicsPath path;
        CreatePath_FramedText(P, ABounds, false, path, fuText, AType, QStringLiteral("12"));
        Canvas.Clear();
        if (path)
            TQXGDIPlusPath::PathFill(Canvas.G.get(), path, 0xFF000000, false);
        return path;
    };
    TGPRectF b0, b18, b12;
    ASSERT_TRUE(draw(0, b0));
    EXPECT_TRUE(Canvas.IsInked(b0.X + 0.05f, b0.Y + b0.Height / 2.0f)); // the frame's left side
    ASSERT_TRUE(draw(18, b18));
    // In parentheses, wider, and without a frame.
    EXPECT_GT(b18.Width, b0.Width + 0.5f);
    // A corner of the box is blank when there are parentheses instead of a frame, while the filled
    // type below has ink in its corner.
    EXPECT_FALSE(Canvas.IsInked(b18.X + 0.05f, b18.Y + 0.05f));
    ASSERT_TRUE(draw(12, b12));
    ExpectRectNear(b12, b0, 0.001f, "cut out");
    // The filled rectangle reaches its corners and the text is cut out of it.
    EXPECT_TRUE(Canvas.IsInked(b12.X + 0.1f, b12.Y + 0.1f));
    const TGPRectF ink = Canvas.InkBox();
    ExpectRectNear(ink, b12, cInkTol, "filled");
    // Counts the transparent pixels inside the filled rectangle, which can only come from the text
    // cut out of it. The loops stay two pixels away from the edges, so blurred borders are not
    // counted as holes.
    int holes = 0;
    const float k = cPxPerMM;
    for (int y = int(b12.Y * k) + 2; y < int(b12.GetBottom() * k) - 2; ++y)
        for (int x = int(b12.X * k) + 2; x < int(b12.GetRight() * k) - 2; ++x)
            if (qAlpha(Canvas.Image.pixel(x, y)) < 128)
                ++holes;
    EXPECT_GT(holes, 100);
    // An empty frame of a given size stands on the line.
    TGPRectF empty;
    PGPGraphicsPath path;
    // A text in the form of a frame size is not drawn as letters but sets the size of an empty
    // frame. Its bottom is on the cursor's line: 4 high from y = 16 to 20.
    CreatePath_FramedText(P, empty, false, path, fuText, 0, QStringLiteral("{6,4}"));
    ExpectRectNear(empty, TGPRectF(P.X, P.Y - 4.0f, 6.0f, 4.0f), 0.001f, "empty frame");
    EXPECT_TRUE(path);
}

TEST_F(TextElementFiguresTest, ScatterTextSpreadsEveryLineToItsLength)
{
    const TGPPointF P(5.0f, 30.0f);
    TGPRectF bounds;
    PGPGraphicsPath path;
    CreatePath_ScatterText(P, bounds, path, fuText, QStringLiteral("20,ab;cd"));
    ASSERT_TRUE(path);
    const float pitch = FontUsage_GetFontInfoPtr(fuText)->LineSpacing;
    // Two lines of one pitch each are centred on the cursor's line, so the box starts one pitch
    // above it.
    ExpectRectNear(bounds, TGPRectF(P.X, P.Y - pitch, 20.0f, 2.0f * pitch), 0.001f, "two lines");
    // Each line runs from the left edge to near the right one.
    Canvas.Clear();
    TQXGDIPlusPath::PathFill(Canvas.G.get(), path, 0xFF000000, false);
    for (int line = 0; line < 2; ++line)
    {
        // Looks only at the strip of the current line, so ink of the other line cannot hide a line
        // that fails to reach the right edge.
        const TGPRectF ink = Canvas.InkBox(TGPRectF(0.0f, bounds.Y + float(line) * pitch, 80.0f, pitch));
        EXPECT_NEAR(ink.X, P.X, 0.5f) << line;
        EXPECT_NEAR(ink.GetRight(), P.X + 20.0f, 0.5f) << line;
    }
    // A line wider than the length keeps its width.
    CreatePath_ScatterText(P, bounds, path, fuText, QStringLiteral("2,abcdef"));
    EXPECT_GT(bounds.Width, 2.0f);
    // A parameter text the reader rejects leaves no path and empty bounds, although both still
    // held the previous drawing.
    CreatePath_ScatterText(P, bounds, path, fuText, QStringLiteral("20"));
    EXPECT_FALSE(path);
    EXPECT_EQ(bounds, TGPRectF());
}

TEST_F(TextElementFiguresTest, MultiLineBlockIsCentredOnTheLineAndFramed)
{
    const TGPPointF P(5.0f, 30.0f);
    TGPRectF plain, framed;
    PGPGraphicsPath path;
    CreatePath_MultiLinesText(P, plain, path, fuText, QStringLiteral("60,AlignLeft,False,LineSpacingCoef,one;two"));
    ASSERT_TRUE(path);
    EXPECT_NEAR(plain.X, P.X, 0.001f);
    EXPECT_NEAR(plain.Y + plain.Height / 2.0f, P.Y, 0.001f);
    // Kept as the reference for the framed block, which must hold the same letters plus the
    // figures of its frame.
    const int plainFigures = path->GetFigureCount();
    CreatePath_MultiLinesText(P, framed, path, fuText, QStringLiteral("60,AlignLeft,True,LineSpacingCoef,one;two"));
    ASSERT_TRUE(path);
    EXPECT_GT(path->GetFigureCount(), plainFigures);
    EXPECT_NEAR(framed.X, P.X, 0.001f);
    EXPECT_GT(framed.Width, plain.Width);
    EXPECT_TRUE(RectF_ContainsRect(framed, path->GetBounds(), 0.001f));
    // Wider spacing, a taller block.
    TGPRectF spaced;
    // The coefficient 2 is compared with the block above, where the number is missing and 1 is
    // used.
    CreatePath_MultiLinesText(P, spaced, path, fuText, QStringLiteral("60,AlignLeft,False,LineSpacingCoef2,one;two"));
    EXPECT_GT(spaced.Height, plain.Height + 1.0f);
    // Four fields without a block are rejected by the reader, so the earlier path is replaced by a
    // null one.
    CreatePath_MultiLinesText(P, spaced, path, fuText, QStringLiteral("60,AlignLeft,False,LineSpacingCoef"));
    EXPECT_FALSE(path);
}

TEST_F(TextElementFiguresTest, FreeDrawingStandsAtTheCursorWithItsArrow)
{
    const TGPPointF P(10.0f, 20.0f);
    TGPRectF bounds;
    PGPGraphicsPath path;
    TrecLinesAndCurvesData data;
    CreatePath_LinesAndCurves_AtPos(QStringLiteral("0,0,8,-4,16,0,False,False,False,True,False,False"), P, bounds,
                                    path, false, data);
    ASSERT_TRUE(path);
    // The points span 0 to 16 across and -4 to 0 in height. The box is placed with its left edge
    // at the cursor and its middle on the line, so the drawing moves down by 2 and covers y = 18
    // to 22.
    ExpectRectNear(bounds, TGPRectF(P.X, P.Y - 2.0f, 16.0f, 4.0f), 0.001f, "points");
    // The line, then the arrow head on the last point pointing along the last segment.
    ASSERT_EQ(path->GetFigureCount(), 2);
    const PGPGraphicsPath head = path->GetFigure(1);
    // The last point (16,0) lands 2 below the cursor's line because of that move. The last segment
    // runs from (8,-4) to (16,0), so its direction is (2,1); a step of (0.5,0.25) stays inside the
    // head, while the same step mirrored backwards lies outside.
    const TGPPointF last(P.X + 16.0f, P.Y + 2.0f);
    EXPECT_TRUE(head->IsVisible(last));
    EXPECT_TRUE(head->IsVisible(TGPPointF(last.X + 0.5f, last.Y + 0.25f)));
    EXPECT_FALSE(head->IsVisible(TGPPointF(last.X - 0.5f, last.Y + 0.25f)));
    // Filled or closed drawings have no arrow; only the flags decide the segments.
    CreatePath_LinesAndCurves_AtPos(QStringLiteral("0,0,8,-4,16,0,True,True,False,True,False,False"), P, bounds,
                                    path, false, data);
    // The arrow flag is set in this text too, but the drawing is closed, so the count of one shows
    // that no head was added.
    ASSERT_EQ(path->GetFigureCount(), 1);
    bool bClosed = false;
    path->GetFigure(0, &bClosed);
    EXPECT_TRUE(bClosed);
    // Ten fields are too few: nothing.
    CreatePath_LinesAndCurves_AtPos(QStringLiteral("0,0,10,5,True,False,False,False,False,False"), P, bounds, path,
                                    false, data);
    EXPECT_FALSE(path);
    EXPECT_EQ(bounds, TGPRectF());
    // Measuring gives the same bounds without a path.
    CreatePath_LinesAndCurves_AtPos(QStringLiteral("0,0,8,-4,16,0,False,False,False,True,False,False"), P, bounds,
                                    path, true, data);
    EXPECT_FALSE(path);
    ExpectRectNear(bounds, TGPRectF(P.X, P.Y - 2.0f, 16.0f, 4.0f), 0.001f, "measured");
}

TEST_F(TextElementFiguresTest, BeatDrawingAfterOtherElementsMovesWithItsBounds)
{
    const QString beat = QStringLiteral("{hpf:2/4,0,4.50,0.65,0,4,4,}");
    // The command is tried alone and after text, with two meters. Only with text before it does
    // the figure have to be moved away from the cursor.
    for (const QString& text : {beat, QStringLiteral("word") + beat, QStringLiteral("ab{hpf:6/8,0,4,0.65,0,2,2,2}")})
    {
        const TGPPointF P(3.0f, 12.0f);
        TGPRectF bounds;
        bool bKey = false;
        const PGPGraphicsPath path = TZvk4SymbolText::CreatePath_Text_FromABCText(text, P, fuText, bounds, bKey, false);
        ASSERT_TRUE(path) << text.toStdString();
        EXPECT_TRUE(RectF_ContainsRect(bounds, path->GetBounds(), 0.5f)) << text.toStdString();
        // If the bounds were advanced past the word but the figure was left behind, the path would
        // end short of the bounds by the width of the word.
        EXPECT_NEAR(path->GetBounds().GetRight(), bounds.GetRight(), 0.5f) << text.toStdString();
    }
    // The data's own coordinates: from x = 0, centred on y = 0, the arrows after the line.
    TrecBeatDrawingData data;
    ASSERT_TRUE(ABC_Parse_BeatDrawingData(QStringLiteral("2/4,0,4.50,0.65,0,4,4"), data));
    TGPRectF bounds;
    PGPGraphicsPath path;
    CreatePath_BeatDrawingData(data, bounds, path);
    ASSERT_TRUE(path);
    ExpectRectNear(bounds, data.GetBounds(), 0.001f, "own bounds");
    // One figure for the line and one arrow for each of the two durations.
    EXPECT_EQ(path->GetFigureCount(), 3);
    const TGPRectF line = path->GetFigure(0)->GetBounds();
    EXPECT_NEAR(line.X, 0.0f, 0.001f);
    EXPECT_NEAR(line.Y + line.Height / 2.0f, 0.0f, 0.001f);
    // A height of 0.5 makes the record invalid, and the drawing must then give up its earlier
    // path.
    data.Height_mm = 0.5f; // not valid
    CreatePath_BeatDrawingData(data, bounds, path);
    EXPECT_FALSE(path);
}

TEST_F(TextElementFiguresTest, MelodyLineAndFingeringStandAtTheCursor)
{
    const TGPPointF P(7.0f, 15.0f);
    TGPRectF bounds;
    PGPGraphicsPath path;
    TrecMelodyLinesData melody;
    CreatePath_MelodyLines_AtPos(QStringLiteral("6,0,0,True,True,10,60,15,64,20,67"), P, bounds, path, false, melody);
    ASSERT_TRUE(path);
    // The first item is at position 10 and the last at 20, so the width is the span of 10 and the
    // figure still starts at the cursor. The height is the first field, 6, centred on the line.
    ExpectRectNear(bounds, TGPRectF(P.X, P.Y - 3.0f, 10.0f, 6.0f), 0.001f, "melody");
    EXPECT_TRUE(RectF_ContainsRect(bounds, path->GetBounds(), 0.5f)); // markers stand out half their side

    // A fingering's bounds are narrowed so the next element may come near the mouthpiece.
    TrecCustomTaoDiData taoDi;
    CreatePath_CustomTaoDi_AtPos(QStringLiteral("T12,A1"), P, bounds, path, false, taoDi);
    ASSERT_TRUE(path);
    // The ocarina is 12 wide and 7.896 high, centred on the line, but its bounds take only 12 *
    // 0.835 = 10.02 of the width. The height is not narrowed.
    ExpectRectNear(bounds, TGPRectF(P.X, P.Y - 3.948f, 12.0f * 0.835f, 7.896f), 0.001f, "12 holes");
    EXPECT_NEAR(path->GetBounds().X, P.X, 0.05f);
    // The three-tube form has its own narrowing factor and proportions. With true for measuring,
    // the path is cleared while the bounds are still given.
    CreatePath_CustomTaoDi_AtPos(QStringLiteral("T3"), P, bounds, path, true, taoDi);
    EXPECT_FALSE(path);
    EXPECT_NEAR(bounds.Width, 12.0f * 0.985f, 0.001f);
    EXPECT_NEAR(bounds.Height, 12.0f * 691.0f / 710.0f, 0.001f);
    // The text layout places the next element after the narrowed bounds.
    const TGPRectF alone = TextBounds(QStringLiteral("{ctd:T12,A1}"), P);
    EXPECT_NEAR(alone.Width, 12.0f * 0.835f, 0.001f);
}

TEST_F(TextElementFiguresTest, FiguresThatDrawNothingMeasureZero)
{
    const TGPPointF P(3.0f, 12.0f);
    const TGPRectF word = TextBounds(QStringLiteral("ab"), P);
    for (const char* command : {"{arc:-10,0}", "{arc:0,5}", "{nwc:5,3}", "{sct:x,y}"})
    {
        const QString text = QStringLiteral("ab") + QString::fromUtf8(command);
        // Confirms that the command was recognised as an element of its own. If it were read as
        // plain text, it would add width for another reason than the one tested here.
        ASSERT_EQ(TZvk4SymbolText::GetElementArray_FromABCText(text).size(), 2) << command;
        ExpectRectNear(TextBounds(text, P), word, 0.001f, command);
    }
}

// An arc follows the text for its length with its ends on the text's middle line, bulging
// upwards, and the next text starts after it.
TEST_F(TextElementFiguresTest, ArcElementDrawsAndTakesItsLength)
{
    const TGPPointF P(3.0f, 12.0f);
    const TGPRectF word = TextBounds(QStringLiteral("ab"), P);
    // The advance of "cd" is taken as the difference between "abcd" and "ab", so it is measured in
    // the same way as it appears after the arc.
    const float cd = TextBounds(QStringLiteral("abcd"), P).GetRight() - word.GetRight();
    TrecZvk4NoteStyleIndex style;
    style.SetToDefault();
    const struct
    {
        const char* Command;
        TZvk4SymbolArcShape Shape;
    } cases[] = {{"{arc:12.5,0}", assEllipseFill}, {"{arc:12.5,3}", assEllipseFill}, {"{arc:12.5,9}", assFlatFill}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Command);
        const QString text = QStringLiteral("ab") + QString::fromUtf8(c.Command) + QStringLiteral("cd");
        TGPRectF bounds;
        bool bKey = false;
        const PGPGraphicsPath path = TZvk4SymbolText::CreatePath_Text_FromABCText(text, P, fuText, bounds, bKey, false);
        ASSERT_TRUE(path);
        EXPECT_NEAR(bounds.GetRight(), word.GetRight() + 12.5f + cd, 0.01f);
        EXPECT_TRUE(RectF_ContainsRect(bounds, path->GetBounds(), 0.01f));
        float h = 0.0f, t = 0.0f;
        // Height and thickness come from the arc symbol's own calculation for the same shape and
        // length, so the element must match a real arc and not a copied number.
        TZvk4SymbolArc::GetArcHeightAndThickness(c.Shape, 12.5f, style, h, t);
        const float mid = word.GetRight() + 6.25f;
        // Three probes on one vertical line: just below the outer edge there is ink, at half the
        // height the arc is hollow, and one thickness above the edge it is blank. Together they
        // show that it bulges upwards.
        EXPECT_TRUE(path->IsVisible(TGPPointF(mid - 1.0f, P.Y - h + 0.01f)));
        EXPECT_FALSE(path->IsVisible(TGPPointF(mid - 1.0f, P.Y - h / 2.0f)));
        EXPECT_FALSE(path->IsVisible(TGPPointF(mid - 1.0f, P.Y - h - t)));
    }
}

// Wave, solid and general lines follow the text for their length; a negative length draws none.
TEST_F(TextElementFiguresTest, LineElementsRunTheirLengthAfterTheText)
{
    const TGPPointF P(3.0f, 12.0f);
    const TGPRectF word = TextBounds(QStringLiteral("ab"), P);
    for (const char* command : {"{wlh:10}", "{slh:10}", "{glh:0,10,x}", "{glh:2,10,x}", "{glh:13,10,1.}"})
    {
        const QString text = QStringLiteral("ab") + QString::fromUtf8(command);
        ASSERT_EQ(TZvk4SymbolText::GetElementArray_FromABCText(text).size(), 2) << command;
        // The length counts in full whatever the line type or label, so the right edge moves by
        // exactly 10.
        EXPECT_NEAR(TextBounds(text, P).GetRight(), word.GetRight() + 10.0f, 0.001f) << command;
    }
    for (const char* command : {"{wlh:-10}", "{slh:-10}", "{glh:3,-10,x}"})
    {
        const QString text = QStringLiteral("ab") + QString::fromUtf8(command);
        // With a negative length the cursor must not move back either: the bounds stay those of
        // "ab" alone.
        ExpectRectNear(TextBounds(text, P), word, 0.001f, command);
    }
}
