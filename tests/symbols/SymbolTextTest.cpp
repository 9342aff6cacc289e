// Text symbols: the layout of rich texts from their elements, the text-path cache, the symbol's
// place against its origin, and the writers of drawing commands.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "symbols/TZvk4SymbolText.h"

#include <QDir>

using namespace figure_test;

namespace
{

// Fixture that gives fuText a known 4 mm font, the size the expected widths below are worked out
// from. The text-path cache is shared by the whole program, so it is emptied before and after each
// test; otherwise an entry built with another font could answer. The base class is set up first
// and torn down last, so the cache is cleared while the base's state still stands.
class SymbolTextTest : public FigureTest
{
protected:
    void SetUp() override
    {
        FigureTest::SetUp();
        gZvk4MusicFont->FontInfoArray_Set(fuText, QStringLiteral("DejaVu Sans"), 4.0f, FontStyleRegular);
        TextPathCache_Clear();
    }
    void TearDown() override
    {
        TextPathCache_Clear();
        FigureTest::TearDown();
    }

    // Passes true as the last argument, which asks for the bounds without a path to draw. The key
    // flag is dropped here.
    static TGPRectF Measure(const QString& AText, const TGPPointF& APt = TGPPointF(0.0f, 0.0f))
    {
        TGPRectF bounds;
        bool bKey = false;
        TZvk4SymbolText::CreatePath_Text_FromABCText(AText, APt, fuText, bounds, bKey, true);
        return bounds;
    }
    // The drawing counterpart of Measure: the last argument is false, so the path comes back along
    // with the bounds.
    static PGPGraphicsPath Build(const QString& AText, const TGPPointF& APt, TGPRectF& ABounds)
    {
        bool bKey = false;
        return TZvk4SymbolText::CreatePath_Text_FromABCText(AText, APt, fuText, ABounds, bKey, false);
    }
    // The yardstick for the tests: it asks the font for one plain run, with no element parsing and
    // no cache. rpLeftMiddle puts the point at the left end of the run, halfway up.
    static TGPRectF TextBox(const QString& AText, const TGPPointF& APt)
    {
        PGPGraphicsPath path;
        TGPRectF box;
        FontUsage_GetTextPath_AtPos_NoCached(fuText, AText, APt, path, true, box, rpLeftMiddle);
        return box;
    }
};

TrecZvk4SymbolText TextRec(const QString& AText)
{
    TrecZvk4SymbolText rec;
    rec.Initialize(AText);
    return rec;
}

} // namespace

TEST_F(SymbolTextTest, TextThatDoesNotReadGivesNothing)
{
    // The rectangle and the flag start with other values than expected, so the checks show that a
    // failed read resets them and does not just leave them alone.
    TGPRectF bounds(1, 2, 3, 4);
    bool bKey = true;
    EXPECT_EQ(TZvk4SymbolText::CreatePath_Text_FromABCText(QString(), TGPPointF(5, 5), fuText, bounds, bKey, false),
              nullptr);
    EXPECT_TRUE(Symbol_RectIsEmptyArea(bounds));
    EXPECT_FALSE(bKey);
    EXPECT_TRUE(TZvk4SymbolText::GetElementArray_FromABCText(QString()).isEmpty());
}

TEST_F(SymbolTextTest, BlanksAdvanceByAQuarterOfTheFontSize)
{
    // Three blanks of a 4 mm font: 3 mm wide, and a thin height so the box has an area.
    ExpectRectNear(Measure(QStringLiteral("   ")), TGPRectF(0.0f, 0.0f, 3.0f, 0.1f), 0.001f, "blanks");
    // A blank between two words moves the second word 1 mm further than the first ends.
    const TGPPointF pt(10.0f, 20.0f);
    const TGPRectF ab = TextBox(QStringLiteral("ab"), pt);
    const TGPRectF cd = TextBox(QStringLiteral("cd"), pt);
    // One blank is 4 / 4 = 1 mm, which is the 1.0 in the width below. cd was measured at the same
    // point as ab, so its width is used but not its place.
    const TGPRectF both = Measure(QStringLiteral("ab cd"), pt);
    EXPECT_NEAR(both.X, ab.X, 0.01f);
    EXPECT_NEAR(both.Width, ab.Width + 1.0f + cd.Width, 0.01f);
    // Leading blanks widen the box from the point, not from the page origin.
    const TGPRectF lead = Measure(QStringLiteral("  ab"), pt);
    EXPECT_NEAR(lead.X, pt.X, 0.01f);
    // Two blanks at 1 mm each give the 2.0.
    EXPECT_NEAR(lead.Width, 2.0f + ab.Width, 0.01f);
    EXPECT_NEAR(lead.Y, ab.Y, 0.01f);
    ExpectRectNear(Measure(QStringLiteral("   "), pt), TGPRectF(pt.X, pt.Y, 3.0f, 0.1f), 0.001f, "blanks away");
    // A gap command advances by its own width.
    const TGPRectF gap = Measure(QStringLiteral("ab{GAP:5}cd"), pt);
    EXPECT_NEAR(gap.Width, ab.Width + 5.0f + cd.Width, 0.01f);
}

TEST_F(SymbolTextTest, EllipsisDotsSitOnTheMiddleOfTheLine)
{
    // bCentred tells whether the dots are expected to be lifted to the line through the point.
    struct TCase
    {
        const char* Text;
        bool bCentred;
    };
    // Three dots, six dots and ellipsis characters are lifted. One letter in the run, or a single
    // dot, keeps the dots on the baseline.
    const TCase cases[] = {{"...", true}, {"......", true}, {"\u2026\u2026", true}, {"a...", false}, {".", false}};
    const TGPPointF pt(5.0f, 30.0f);
    for (const TCase& c : cases)
    {
        const QString text = QString::fromUtf8(c.Text);
        TGPRectF bounds;
        const PGPGraphicsPath path = Build(text, pt, bounds);
        ASSERT_TRUE(path) << c.Text;
        // The ink comes from the path itself, because the reported bounds stay the same whether or
        // not the dots are lifted.
        const TGPRectF ink = path->GetBounds();
        const float inkMiddle = ink.Y + ink.Height / 2.0f;
        if (c.bCentred)
            EXPECT_NEAR(inkMiddle, pt.Y, 0.05f) << c.Text;
        else
            EXPECT_GT(ink.GetBottom(), pt.Y + 0.3f) << c.Text; // down on the baseline
        // The box of the text is not moved.
        ExpectRectNear(bounds, TextBox(text, pt), 0.01f, c.Text);
    }
}

TEST_F(SymbolTextTest, KeyMeterAndTempoElementsAreDrawnAndReported)
{
    // bKeyEtc is the value the key flag must have after the call.
    struct TCase
    {
        const char* Text;
        bool bKeyEtc;
    };
    // In the last case a single key element is enough to set the flag for the whole text, although
    // a plain word follows it.
    const TCase cases[] = {{"{1=D,3/4}", true}, {"{J=90}", true}, {"Moderato", false}, {"{1=C} slow", true}};
    for (const TCase& c : cases)
    {
        TGPRectF bounds;
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // in either direction.
        bool bKey = !c.bKeyEtc;
        const PGPGraphicsPath path = TZvk4SymbolText::CreatePath_Text_FromABCText(
            QString::fromUtf8(c.Text), TGPPointF(0.0f, 0.0f), fuText, bounds, bKey, false);
        EXPECT_EQ(bKey, c.bKeyEtc) << c.Text;
        ASSERT_TRUE(path) << c.Text;
        EXPECT_FALSE(TQXGDIPlusPath::PathIsEmpty(path)) << c.Text;
        EXPECT_FALSE(Symbol_RectIsEmptyArea(bounds)) << c.Text;
        // The figures start at the point and are centred near its line.
        EXPECT_NEAR(bounds.X, 0.0f, 0.3f) << c.Text;
        // Y grows downwards, so a negative top and a positive bottom mean that the box spans the
        // line through the point.
        EXPECT_LT(bounds.Y, 0.0f) << c.Text;
        EXPECT_GT(bounds.GetBottom(), 0.0f) << c.Text;
    }
}

TEST_F(SymbolTextTest, ElementsFollowOneAnotherLeftToRight)
{
    // A key, a note and a word: each starts where the one before ends.
    const QString text = QStringLiteral("{1=C}{5}word");
    const TZvk4TextElementArray elements = TZvk4SymbolText::GetElementArray_FromABCText(text);
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[0].aType, stetKeyAndMeters);
    EXPECT_EQ(elements[1].aType, stetPureNote);
    EXPECT_EQ(elements[2].aType, stetNormalText);
    TGPRectF prefix;
    // Lays out the key and the note without the word; the right edge of that box is where the word
    // has to begin.
    TZvk4SymbolText::CreatePath_Text_FromElementArray(elements.mid(0, 2), TGPPointF(0, 0), fuText, prefix, true);
    const TGPRectF word = TextBox(QStringLiteral("word"), TGPPointF(prefix.GetRight(), 0.0f));
    const TGPRectF all = Measure(text);
    EXPECT_NEAR(all.GetRight(), word.GetRight(), 0.01f);
    // If the key and the note took no room, the comparison above could still agree; this floor
    // rules that out.
    EXPECT_GT(prefix.Width, 2.0f);
}

TEST_F(SymbolTextTest, ShapesTakeTheirSizeFromTheCommand)
{
    const TGPPointF pt(2.0f, 3.0f);
    // Shapes hang from the point by their top left corner, unlike text, which is centred on it.
    // The 6 and 2 of the command appear unchanged as width and height.
    ExpectRectNear(Measure(QStringLiteral("{rct:6,2,false}"), pt), TGPRectF(2.0f, 3.0f, 6.0f, 2.0f), 0.001f, "rect");
    ExpectRectNear(Measure(QStringLiteral("{els:4,3,false}"), pt), TGPRectF(2.0f, 3.0f, 4.0f, 3.0f), 0.001f,
                   "ellipse");
    // A framed bar number: the text with a 0.7 mm margin on both sides, standing on the line.
    const TGPRectF framed = Measure(QStringLiteral("{bny:12,0}"), pt);
    EXPECT_NEAR(framed.X, pt.X, 0.01f);
    EXPECT_NEAR(framed.GetBottom(), pt.Y, 0.3f);
    // 1.4 is the two margins of 0.7 alone, so the digits must add to it.
    EXPECT_GT(framed.Width, 1.4f);
}

TEST_F(SymbolTextTest, CacheKeepsOneEntryPerPointAndModeAndHandsOutCopies)
{
    const QString text = QStringLiteral("abc");
    TGPRectF b1, b2, b3;
    bool bKey = false;
    const TGPPointF p1(0.0f, 0.0f), p2(5.0f, 0.0f);
    // The last argument is part of the cache key: this measuring call fills the entry for true and
    // leaves the one for false missing, as the two lookups below check.
    TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(text, p1, fuText, b1, bKey, true);
    TrecCachedDicItem_Text item;
    ASSERT_TRUE(TextPathCache_TryGet(TZvk4SymbolText::TextPathCache_Key(text, p1, fuText, true), item));
    EXPECT_EQ(item.Path, nullptr); // measured only
    EXPECT_FALSE(TextPathCache_TryGet(TZvk4SymbolText::TextPathCache_Key(text, p1, fuText, false), item));

    PGPGraphicsPath first = TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(text, p1, fuText, b2, bKey, false);
    ASSERT_TRUE(first);
    const TGPRectF ink = first->GetBounds();
    // If the cache had handed out its own path, this shift would show up in the next path as an
    // offset of 50.
    TQXGDIPlusPath::PathTranslate(first, 50.0f, 50.0f); // the caller's own copy
    const PGPGraphicsPath again =
        TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(text, p1, fuText, b3, bKey, false);
    ExpectRectNear(again->GetBounds(), ink, 0.001f, "cached copy");
    // b1 came from the measuring entry and b3 from the drawing one; both modes must report the
    // same box.
    ExpectRectNear(b3, b1, 0.001f, "cached bounds");

    TGPRectF moved;
    TZvk4SymbolText::CreatePath_Text_FromABCText_WithHashCache(text, p2, fuText, moved, bKey, false);
    // The point is part of the key too. An entry reused from p1 would give a difference of 0
    // instead of 5.
    EXPECT_NEAR(moved.X - b1.X, 5.0f, 0.01f);

    // With text caching off there is no key and nothing is stored.
    References_Current().HashCacheOptions.bEnableText = false;
    EXPECT_TRUE(TZvk4SymbolText::TextPathCache_Key(text, p1, fuText, false).isEmpty());
}

TEST_F(SymbolTextTest, SymbolStandsHalfADigitAboveItsOrigin)
{
    TZvk4SymbolText symbol(TextRec(QStringLiteral("Allegro")));
    EXPECT_EQ(symbol.GetSymbolType(), sbstText);
    EXPECT_EQ(symbol.Text(), QStringLiteral("Allegro"));
    // The digit height of a default note style, which is what the symbol's own record uses here.
    const float H = TrecZvk4NoteStyleIndex().GetDigitSize().Height;
    const TGPRectF bounds = symbol.CalcBounds();
    // The text is centred on the line at -H / 2, which is above the origin because Y grows
    // downwards.
    ExpectRectNear(bounds, TextBox(QStringLiteral("Allegro"), TGPPointF(0.0f, -H / 2.0f)), 0.01f, "bounds");

    const TGPPointF pos(10.0f, 30.0f);
    const TGPRectF ink = DrawAlone(symbol, pos);
    // Stops the test here, since an empty rectangle would say nothing about lying inside the
    // bounds.
    ASSERT_FALSE(Symbol_RectIsEmptyArea(ink));
    // The ink lies inside the text box around the line half a digit above the position.
    EXPECT_TRUE(RectF_ContainsRect(Moved(bounds, pos), ink, cInkTol));
    EXPECT_NEAR(ink.X, pos.X, 0.5f);

    const QString dir = QDir::tempPath() + QStringLiteral("/soverse-symbols");
    // Saving an image does not create directories, so the folder is made first. The picture is
    // there to be looked at; the result of the save is not checked, so a full or read-only disk
    // does not fail the test.
    QDir().mkpath(dir);
    Canvas.Image.save(dir + QStringLiteral("/text-symbol.png"));
}

TEST_F(SymbolTextTest, UnreadableTextSymbolDrawsNothing)
{
    // The empty text is the one GetElementArray_FromABCText reads as no elements, so neither
    // measuring nor drawing has anything to work on.
    TZvk4SymbolText symbol(TextRec(QString()));
    EXPECT_TRUE(Symbol_RectIsEmptyArea(symbol.CalcBounds()));
    EXPECT_TRUE(Symbol_RectIsEmptyArea(DrawAlone(symbol, TGPPointF(10, 10))));
}

TEST_F(SymbolTextTest, MeterKeyAndTempoOfTheText)
{
    TZvk4SymbolText symbol(TextRec(QStringLiteral("{1=D,3/4} {J=90}")));
    // The meter and key sit in one element and the tempo in another; the call gathers them from
    // the whole text into one value.
    const TrecZvk5MeterAndKeyAndTempo value = symbol.GetMeterAndKeyAndTempo();
    EXPECT_TRUE(value.MeterIsValid());
    EXPECT_TRUE(value.Meter.Equal(3, 4));
    EXPECT_TRUE(value.KeyIsValid());
    EXPECT_TRUE(value.TempoIsValid());
    EXPECT_NEAR(value.Tempo, 90.0f, 0.001f);
}

TEST_F(SymbolTextTest, WritersOfDrawingCommands)
{
    // The second argument is the frame and the third the least number of digits: 7 is padded to
    // "07", while 123 below is longer than 2 digits and is not cut.
    EXPECT_EQ(TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(7, 2, 2), QStringLiteral("{bny:07,2,0.00}"));
    EXPECT_EQ(TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(123, 0, 2), QStringLiteral("{bny:123,0,0.00}"));
    EXPECT_EQ(TZvk4SymbolText::GetABCText_BarNumber_ForGeneral(QStringLiteral("A"), 18, 0.25f),
              QStringLiteral("{bny:A,18,0.25}"));
    // What the writers give reads back as the element it describes.
    const TZvk4TextElementArray elements =
        TZvk4SymbolText::GetElementArray_FromABCText(TZvk4SymbolText::GetABCText_BarNumber_FromBarNumber(7, 2, 2));
    ASSERT_EQ(elements.size(), 1);
    QString number;
    int frame = -1;
    ASSERT_TRUE(elements[0].IsBarNumber(number, frame));
    // The number is read back as text, so the padding zero survives.
    EXPECT_EQ(number, QStringLiteral("07"));
    EXPECT_EQ(frame, 2);
}

TEST_F(SymbolTextTest, MixedTextInksInsideItsBounds)
{
    // Puts gaps, figures, a framed number, a shape and a word in one text, so an element whose ink
    // sticks out of its share of the bounds is caught here.
    TZvk4SymbolText symbol(
        TextRec(QStringLiteral("{1=bE,3/4}{GAP:2}{J=72}{GAP:2}{1'}{[135]}{bny:12,0}{rct:4,2,false}rit...")));
    const TGPRectF bounds = symbol.CalcBounds();
    const TGPPointF pos(4.0f, 30.0f);
    const TGPRectF ink = DrawAlone(symbol, pos);
    ASSERT_FALSE(Symbol_RectIsEmptyArea(ink));
    EXPECT_TRUE(RectF_ContainsRect(Moved(bounds, pos), ink, cInkTol));
    // A floor on the width, so that a text with most of its elements missing does not pass by
    // drawing very little.
    EXPECT_GT(ink.Width, 30.0f);
    const QString dir = QDir::tempPath() + QStringLiteral("/soverse-symbols");
    QDir().mkpath(dir);
    Canvas.Image.save(dir + QStringLiteral("/text-symbol-mixed.png"));
}
