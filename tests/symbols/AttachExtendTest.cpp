/*
 * Checks how a list of attached glyph items is read from text, written back, queried, edited and
 * drawn. The list tests need no fixture: they parse a text and compare the items, or write an item
 * and parse the result again. The fixture tests start from a record built around a list text, ask
 * or change it, and build a symbol from it when bounds, ink or a changed record matter. Record and
 * symbol are expected to agree on the single-character questions.
 */
#include "symbols/TZvk4SymbolAttachExtend.h"
#include "symbols/TrecZvk4AttachExtendData.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "tests/symbols/FigureTestSupport.h"

#include <cmath>

using namespace figure_test;

namespace {

class AttachExtendTest : public FigureTest
{
protected:
    // The arguments after the text are the default transform and no occupied sides, so the record
    // writes back nothing but its list. The text is not checked here: a broken list still gives a
    // record, whose queries then answer false.
    static TrecZvk4SymbolAttachExtend Record(const QString& AText)
    {
        TrecZvk4SymbolAttachExtend r;
        r.Initialize(AText, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes(), false, false, rtNone);
        return r;
    }
    static bool Glyph(char16_t c) { return gZvk4MusicFont->CodePointExsitsForCoreFont(c); }
};

bool Parse(const QString& AText, TrecZvk4AttachExtendData& AData)
{
    int end = -1;
    return ABC_Parse_AttachExtendData(AText, TQXRange(0, int(AText.size())), AData, end);
}

QString U(char16_t c)
{
    return QString(QChar(c));
}

bool Finite(const TGPRectF& R)
{
    return std::isfinite(R.X) && std::isfinite(R.Y) && std::isfinite(R.Width) && std::isfinite(R.Height);
}

} // namespace

TEST(AttachExtendListTest, ListsRead)
{
    struct Case
    {
        const char* Text;
        bool Ok;
        int Count = 0;
        // The first item.
        const char* ItemText = "";
        float X = 0, Y = 0, Sx = 1, Sy = 1;
        bool Mirror = false;
        float Angle = 0;
    };
    // Two numbers before the text are its position, numbers after it are scales: {{1.50, -2.00,
    // \xF250, 1.20, 0.80}} gives position 1.5, -2 and scales 1.2, 0.8. In {{a, 2, x, True}} the x
    // ends the reading, so Sy stays 1 and the True behind it is not taken. Text_ABC is expected to
    // hold \xF0D4 undecoded, as six characters.
    const Case Cases[] = {
        {R"({{\xF0D4}})", true, 1, R"(\xF0D4)"},
        {R"({{1.50, -2.00, \xF250, 1.20, 0.80}})", true, 1, R"(\xF250)", 1.5f, -2.0f, 1.2f, 0.8f},
        // A text and two numbers: scaled, not placed.
        {"{{a, 2, 3}}", true, 1, "a", 0, 0, 2.0f, 3.0f},
        {"{{a, 1, 1, True, False, Rotate90}}", true, 1, "a", 0, 0, 1, 1, true, 90.0f},
        // Transform parts stop quietly at the first that does not read.
        {"{{a, 2, x, True}}", true, 1, "a", 0, 0, 2.0f, 1.0f},
        {"{a, {b}, c}", true, 3, "a"},
        // A leading number needs a text after the position.
        {"{{5, a}}", false},
        {"{{a}, {1, b}}", false},
        {"{{0.00, 0.00, 5}}", true, 1, "5"},
        // A text that only starts with a digit is a text.
        {"{{5x, 2}}", true, 1, "5x", 0, 0, 2.0f},
        {"{}", false},
        {"{,}", false},
        {"{{a}", false},
        {"a", false},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        TrecZvk4AttachExtendData d;
        ASSERT_EQ(Parse(QString::fromUtf8(c.Text), d), c.Ok);
        if (!c.Ok)
        {
            // A failure must not leave the items read so far: in {{a}, {1, b}} the first item is
            // good, yet the data ends up empty.
            EXPECT_TRUE(d.IsEmtpy());
            continue;
        }
        ASSERT_EQ(d.GetItemCount(), c.Count);
        const TrecZvk4AttachExtendDataItem& i = d.Items.first();
        EXPECT_EQ(i.Text_ABC, QString::fromUtf8(c.ItemText));
        EXPECT_FLOAT_EQ(i.Pos.X, c.X);
        EXPECT_FLOAT_EQ(i.Pos.Y, c.Y);
        EXPECT_FLOAT_EQ(i.Transform.Sx, c.Sx);
        EXPECT_FLOAT_EQ(i.Transform.Sy, c.Sy);
        EXPECT_EQ(i.Transform.bMirror, c.Mirror);
        EXPECT_FLOAT_EQ(i.Transform.Rotate.ToAngle(), c.Angle);
    }
}

// Every item writes a list that reads back as the same item; a text that reads as a number keeps
// its position so that it is not taken for one.
TEST(AttachExtendListTest, ItemsWriteWhatReadsBack)
{
    TrecZvk4SymbolTransform2 Identity;
    TrecZvk4SymbolTransform2 Scaled;
    Scaled.Initialize(1.2f, 1.0f, false, false, rtNone, 0.0f);
    struct Case
    {
        const char* Text;
        TGPPointF Pos;
        const TrecZvk4SymbolTransform2* Transform;
        const char* Written;
    };
    const Case Cases[] = {
        {"a", {0, 0}, &Identity, "{a}"},
        {"a", {1, -2}, &Identity, "{1.00, -2.00, a}"},
        {"a", {0, 0}, &Scaled, "{a, 1.20, 1.00}"},
        {"a", {0.5f, 0}, &Scaled, "{0.50, 0.00, a, 1.20, 1.00}"},
        {"5", {0, 0}, &Identity, "{0.00, 0.00, 5}"},
        {"5", {0, 0}, &Scaled, "{0.00, 0.00, 5, 1.20, 1.00}"},
        {"-1.5", {0, 0}, &Identity, "{0.00, 0.00, -1.5}"},
        {"5x", {0, 0}, &Identity, "{5x}"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Written);
        TrecZvk4AttachExtendDataItem item;
        item.Initialize(QString::fromUtf8(c.Text), c.Pos, *c.Transform);
        const QString Written = item.ToABCText(true);
        EXPECT_EQ(Written, QString::fromUtf8(c.Written));
        TrecZvk4AttachExtendData back;
        // The item brings its own braces and the parser wants a list, so a second pair goes round
        // it: {a} is read as {{a}}.
        ASSERT_TRUE(Parse(QLatin1Char('{') + Written + QLatin1Char('}'), back));
        ASSERT_EQ(back.GetItemCount(), 1);
        EXPECT_EQ(back.Items.first().Text_ABC, item.Text_ABC);
        EXPECT_EQ(back.Items.first().Pos, item.Pos);
        // Equality holds because the table keeps to values that two decimals can carry: 1.2 goes
        // out as 1.20 and comes back the same, while 0.123 would be cut short.
        EXPECT_EQ(back.Items.first().Transform, item.Transform);
    }
}

TEST(AttachExtendListTest, ListWritesEachItemBraced)
{
    TrecZvk4AttachExtendData d;
    ASSERT_TRUE(Parse(QStringLiteral(R"({\xF0D4, {1, 2, b, 2, 2}})"), d));
    EXPECT_EQ(d.ToABCText(true), QStringLiteral(R"({{\xF0D4}, {1.00, 2.00, b, 2.00, 2.00}})"));
    // The flag governs the outer pair of braces only; the items keep theirs.
    EXPECT_EQ(d.ToABCText(false), QStringLiteral(R"({\xF0D4}, {1.00, 2.00, b, 2.00, 2.00})"));
}

TEST_F(AttachExtendTest, RecordWritesItsShortestForm)
{
    const QString List = QStringLiteral(R"({{\xF0D4}})");
    TrecZvk4SymbolAttachExtend r = Record(List);
    EXPECT_EQ(r.ToABCText(), List);
    r.Transform.Initialize_Scale(1.5f);
    EXPECT_EQ(r.ToABCText(), List + QStringLiteral(", {1.50, 1.50}"));
    r.Transform.SetToDefault();
    r.Ocupy.Include(atotUp);
    r.Ocupy.Include(atotRight);
    r.Color = 0xFF000000u;
    // Once the sides are set, the default transform is written too, as {} to hold its place. The
    // sides Up and Right come out as [UR].
    EXPECT_EQ(r.ToABCText(), List + QStringLiteral(", {}, [UR], $FF000000, True"));
    r.Ocupy = TZvk4AttachmentsOcupyTypes();
    r.bAutoColor = false;
    r.Color = 0xFF102030u;
    EXPECT_EQ(r.ToABCText(), List + QStringLiteral(", {}, [], $FF102030, False"));
}

// The issue's case: a character replaced by a digit is still that digit after a write and a read.
TEST_F(AttachExtendTest, DigitSetAsCharacterSurvivesWriteAndRead)
{
    // Each of the first four has a meaning in the list text: 5 reads as a number, a comma parts
    // fields, a brace opens an item and a backslash starts an escape. The last, U+F250, is an
    // ordinary glyph character for comparison.
    for (const char16_t c : {u'5', u',', u'{', u'\\', char16_t(0xF250)})
    {
        SCOPED_TRACE(int(c));
        TrecZvk4SymbolAttachExtend r = Record(QStringLiteral(R"({{\xF0D4}})"));
        r.SetUnicode(c);
        const TrecZvk4SymbolAttachExtend back = Record(r.ToABCText());
        char16_t read = 0;
        ASSERT_TRUE(back.IsSingleChar(read)) << r.ToABCText().toStdString();
        EXPECT_EQ(read, c);
    }
}

TEST_F(AttachExtendTest, SingleCharacterQueries)
{
    struct Case
    {
        const char* Text;
        bool Single;
        char16_t Char;
        bool ZhiKuoHao;
        bool Line;
        // The word the query writes when it answers false is 无, so one column gives both the
        // answer and the output.
        const char* ChordType;
    };
    // One character in one item is single; two characters in an item, or two items, are not. Among
    // these cases only U+F250 to U+F253 name a chord type.
    const Case Cases[] = {
        {R"({{\xF0D4}})", true, 0xF0D4, true, false, "无"},
        {R"({{\xF00C}})", true, 0xF00C, false, true, "无"},
        {R"({{\xF250}})", true, 0xF250, false, false, "大"},
        {R"({{\xF251}})", true, 0xF251, false, false, "小"},
        {R"({{\xF252}})", true, 0xF252, false, false, "7"},
        {R"({{\xF253}})", true, 0xF253, false, false, "七"},
        {R"({{\xF250\xF251}})", false, 0, false, false, "无"},
        {R"({{\xF250}, {\xF250}})", false, 0, false, false, "无"},
        // Not a list: nothing is single.
        {R"({{5, \xF0D4}})", false, 0, false, false, "无"},
    };
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Text);
        const TrecZvk4SymbolAttachExtend r = Record(QString::fromUtf8(c.Text));
        // Starts at 1, so the expected 0 shows that a refusal writes the output too.
        char16_t ch = 1;
        EXPECT_EQ(r.IsSingleChar(ch), c.Single);
        EXPECT_EQ(ch, c.Char);
        EXPECT_EQ(r.IsBrace_ZhiKuoHao(), c.ZhiKuoHao);
        bool bVert = true;
        EXPECT_EQ(r.IsLineSymbol(bVert), c.Line);
        TZvk4SymbolAttachExtend s(r);
        ch = 1;
        EXPECT_EQ(s.IsSingleChar(ch), c.Single);
        EXPECT_EQ(ch, c.Char);
        EXPECT_EQ(s.IsBrace_ZhiKuoHao(), c.ZhiKuoHao);
        QString type;
        EXPECT_EQ(s.IsShouFengQinChordType(type), QString::fromUtf8(c.ChordType) != QStringLiteral("无"));
        EXPECT_EQ(type, QString::fromUtf8(c.ChordType));
    }
}

TEST_F(AttachExtendTest, LineSymbolMeasuresItsWidth)
{
    TZvk4SymbolAttachExtend s(Record(QStringLiteral(R"({{\xF00C}})")));
    bool bVert = true;
    float length = 0.0f;
    ASSERT_TRUE(s.IsLineSymbol(bVert, length));
    EXPECT_FALSE(bVert);
    EXPECT_GT(length, 0.0f);
    EXPECT_FLOAT_EQ(length, s.Bounds().Width);

    TZvk4SymbolAttachExtend other(Record(QStringLiteral(R"({{\xF0D4}})")));
    // length still holds the first symbol's width, so the 0 below shows that a refusal clears it.
    EXPECT_FALSE(other.IsLineSymbol(bVert, length));
    EXPECT_EQ(length, 0.0f);
}

// The symbol's answers follow a change of its record, also one made through the record pointer.
TEST_F(AttachExtendTest, SymbolAnswersFollowItsRecord)
{
    TZvk4SymbolAttachExtend s(Record(QStringLiteral(R"({{\xF250}})")));
    QString type;
    // Asked before any change, so that an answer kept from this call would show up later as a
    // stale one.
    ASSERT_TRUE(s.IsShouFengQinChordType(type));
    const TrecZvk4SymbolAttachExtend other = Record(QStringLiteral(R"({{\xF0D4}})"));
    s.SymbolRec_CopyFrom(&other);
    EXPECT_FALSE(s.IsShouFengQinChordType(type));
    EXPECT_TRUE(s.IsBrace_ZhiKuoHao());
    // The record changes after GetSymbolRecPtr has returned, so the symbol cannot pick up the new
    // character during that call.
    static_cast<TrecZvk4SymbolAttachExtend*>(s.GetSymbolRecPtr())->SetUnicode(0xF253);
    EXPECT_TRUE(s.IsShouFengQinChordType(type));
    EXPECT_EQ(type, QStringLiteral("七"));
    // The text {} does not read as a list, so the chord type has to be lost with it.
    static_cast<TrecZvk4SymbolAttachExtend*>(s.GetSymbolRecPtr())->SetABCTextFromEscapedText(QStringLiteral("{}"));
    EXPECT_FALSE(s.IsShouFengQinChordType(type));
}

// Next and Prev walk the runs of the music font's own glyphs and stop where a run ends.
TEST_F(AttachExtendTest, EditFirstCharWalksTheFontCoverage)
{
    // The first run of at least two glyphs in the private area after U+F001.
    char16_t first = 0xF001;
    // last rises above first only when a run of two is found. With glyphs at U+F001, U+F003 and
    // U+F004, the lone U+F001 is passed over and the search stops with first at U+F003 and last at
    // U+F004.
    char16_t last = first;
    while (first < 0xF8FF)
    {
        if (Glyph(first))
        {
            last = first;
            while (Glyph(char16_t(last + 1)))
                ++last;
            if (last > first)
                break;
        }
        first = char16_t(last > first ? last + 1 : first + 1);
    }
    ASSERT_LT(first, last) << "a run of at least two glyphs";

    TrecZvk4SymbolAttachExtend r;
    r.Initialize(first, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    char16_t c = 0;
    for (char16_t expected = char16_t(first + 1); expected <= last; ++expected)
    {
        ASSERT_TRUE(r.EditFirstChar_Next());
        ASSERT_TRUE(r.IsSingleChar(c));
        ASSERT_EQ(c, expected);
    }
    const QString atEnd = r.GetABCText();
    EXPECT_FALSE(r.EditFirstChar_Next());
    EXPECT_EQ(r.GetABCText(), atEnd);
    for (char16_t expected = char16_t(last - 1); expected >= first && expected < last; --expected)
    {
        ASSERT_TRUE(r.EditFirstChar_Prev());
        ASSERT_TRUE(r.IsSingleChar(c));
        ASSERT_EQ(c, expected);
    }
    // A refusal is expected at U+F001 whatever stands before it. Further up, a glyph just before
    // first would have been part of the run, so that too ends in a refusal.
    EXPECT_EQ(r.EditFirstChar_Prev(), first > 0xF001 && Glyph(char16_t(first - 1)));

    // Only the first character of the first item moves; the rest is kept.
    TrecZvk4SymbolAttachExtend pair = Record(QStringLiteral("{{%1a}, {b}}").arg(U(first)));
    ASSERT_TRUE(pair.EditFirstChar_Next());
    TrecZvk4AttachExtendData d;
    ASSERT_TRUE(pair.GetData(d));
    ASSERT_EQ(d.GetItemCount(), 2);
    EXPECT_EQ(d.Items.at(0).GetText(), U(char16_t(first + 1)) + QStringLiteral("a"));
    EXPECT_EQ(d.Items.at(1).GetText(), QStringLiteral("b"));
}

TEST_F(AttachExtendTest, EditFirstCharRefusesMissingGlyphsAndBounds)
{
    // Both code points are searched for, so the test names no glyph that the font must have or
    // lack. The checks after the loops catch a search that ended at its limit.
    char16_t gap = 0xF001;
    while (gap < 0xF8FF && Glyph(gap))
        ++gap;
    ASSERT_FALSE(Glyph(gap));
    char16_t glyph = 0xF001;
    while (glyph < 0xF8FF && !Glyph(glyph))
        ++glyph;
    ASSERT_TRUE(Glyph(glyph));

    TrecZvk4SymbolAttachExtend r;
    r.Initialize(glyph, 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    const QString before = r.GetABCText();
    EXPECT_FALSE(r.EditFirstChar_Change(gap));
    EXPECT_EQ(r.GetABCText(), before);

    TrecZvk4SymbolAttachExtend low;
    low.Initialize(char16_t(0xF000), 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    EXPECT_FALSE(low.EditFirstChar_Prev());
    TrecZvk4SymbolAttachExtend high;
    // U+FFFF is the largest char16_t, and one more would wrap round to 0.
    high.Initialize(char16_t(0xFFFF), 1.0f, 1.0f, TZvk4AttachmentsOcupyTypes());
    EXPECT_FALSE(high.EditFirstChar_Next());
    // One number is no position, so this list does not read and there is no first character to
    // change.
    TrecZvk4SymbolAttachExtend broken = Record(QStringLiteral("{{5, x}}"));
    EXPECT_FALSE(broken.EditFirstChar_Next());
    EXPECT_FALSE(broken.EditFirstChar_Change(glyph));
}

TEST_F(AttachExtendTest, DrawsItsGlyphsCentredWithInkBounds)
{
    TZvk4SymbolAttachExtend s(Record(QStringLiteral(R"({{\xF0D4}})")));
    const TGPPointF At(40.0f, 30.0f);
    // DrawAlone answers in page coordinates, while Bounds is relative to the symbol's position, so
    // At is added before they are compared.
    const TGPRectF Ink = DrawAlone(s, At);
    ASSERT_FALSE(Ink.IsEmptyArea());
    const TGPRectF B = s.Bounds();
    // Centred on the position across; the ink is the vertical extent.
    EXPECT_NEAR(B.X + 0.5f * B.Width, 0.0f, 1e-4f);
    EXPECT_NEAR(Ink.Y, At.Y + B.Y, cInkTol);
    EXPECT_NEAR(Ink.GetBottom(), At.Y + B.GetBottom(), cInkTol);

    // Twice the scale across: twice the width, the same height.
    TrecZvk4SymbolAttachExtend wideRec = Record(QStringLiteral(R"({{\xF0D4}})"));
    wideRec.Transform.Initialize(2.0f, 1.0f, false, false, rtNone, 0.0f);
    TZvk4SymbolAttachExtend wide(wideRec);
    const TGPRectF WideInk = DrawAlone(wide, At);
    EXPECT_NEAR(wide.Bounds().Width, 2.0f * B.Width, 1e-3f);
    // The error in measuring Ink.Width is doubled along with it, hence the doubled tolerance.
    EXPECT_NEAR(WideInk.Width, 2.0f * Ink.Width, 2.0f * cInkTol);
    EXPECT_NEAR(WideInk.Height, Ink.Height, cInkTol);
}

TEST_F(AttachExtendTest, UnreadableOrOversizedListsDrawNothing)
{
    // The first two texts do not read; the other two hold a position or a scale far too large to
    // draw.
    for (const char* Text : {"{{a}, {1, b}}", "{}", "{{100000000000000000000, 0, a}}", "{{a, 5000, 1}}"})
    {
        SCOPED_TRACE(Text);
        TZvk4SymbolAttachExtend s(Record(QString::fromUtf8(Text)));
        const TGPRectF Ink = DrawAlone(s, TGPPointF(40.0f, 30.0f));
        EXPECT_TRUE(Ink.IsEmptyArea());
        // Checked beside the width, since a width of 0 could still come with an overflowed
        // position.
        EXPECT_TRUE(Finite(s.Bounds()));
        EXPECT_EQ(s.Bounds().Width, 0.0f);
    }
    TrecZvk4SymbolAttachExtend huge = Record(QStringLiteral("{{a}}"));
    huge.Transform.Initialize(1e30f, 1e30f, false, false, rtNone, 0.0f);
    TZvk4SymbolAttachExtend s(huge);
    EXPECT_TRUE(DrawAlone(s, TGPPointF(40.0f, 30.0f)).IsEmptyArea());
    EXPECT_TRUE(Finite(s.Bounds()));
}
