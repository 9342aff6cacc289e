/*
 * Checks the functions that turn text into outline paths: placement by anchor, several lines, row
 * breaking, stretching into a rectangle and a diagonal watermark. A shared fixture supplies a
 * millimetre graphics over a small image and a matching 5 mm font. The tests build paths from
 * these and compare bounds, points and returned boxes; the image's pixels are not read. One test
 * turns on the global gUseGDIWhenCreateTextPath and has to turn it off again, because the flag
 * outlives the test.
 */
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TQXGDIPlusText.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
class TQXGDIPlusTextPathTest : public ::testing::Test
{
protected:
    // 3780 dots per metre is about 96 DPI (3780 × 0.0254 = 96.01), so the 50-pixel image is only
    // some 13 mm wide. Points such as (30, 40) mm lie outside it, which does no harm because only
    // geometry is compared.
    TQXGDIPlusTextPathTest() : FImage(50, 50, QImage::Format_ARGB32_Premultiplied)
    {
        FImage.setDotsPerMeterX(3780);
        FImage.setDotsPerMeterY(3780);
        FG = IGPGraphics::FromImage(&FImage);
        // The page unit has to equal the font's unit: path creation returns nothing when they
        // differ, as UnitMismatchGivesNothing shows.
        TQXGDIPlusTransform::SetPageTransform(FG.get(), UnitMillimeter, 1.0f);
        FFont = TQXGDIPlusFont::CreateFont(QStringLiteral("DejaVu Sans"), 5.0f, FontStyleRegular, UnitMillimeter);
    }
    // Declared before FG, so it is destroyed after it; FG is built on this image's address.
    QImage FImage;
    PGPGraphics FG;
    PGPFont FFont;
};

TEST_F(TQXGDIPlusTextPathTest, AnchorsPlaceTheBoxAroundThePoint)
{
    ASSERT_TRUE(FFont);
    const QString text = QStringLiteral("Hxg");
    const TGPPointF pt(30, 40);
    TGPRectF lt;
    // The left-top path is the reference: its box gives the width and height from which the
    // offsets of the other anchors are worked out.
    const PGPGraphicsPath ref = TQXGDIPlusPath::CreateTextPath_2(FG.get(), FFont, text, pt, rpLeftTop, lt);
    ASSERT_FALSE(TQXGDIPlusPath::PathIsEmpty(ref));
    const float w = lt.Width, h = lt.Height;
    const float asc = TQXGDIPlusFont::GetFontMetrics_WinAscent(FFont);
    const float desc = TQXGDIPlusFont::GetFontMetrics_WinDescent(FFont);
    // With a zero width or ascent many of the offsets below would coincide, and the cases could no
    // longer tell the anchors apart.
    ASSERT_GT(w, 0.0f);
    ASSERT_GT(asc, 0.0f);
    // Compared exactly, since left-top shifts the box by nothing.
    EXPECT_EQ(lt.X, pt.X);
    EXPECT_EQ(lt.Y, pt.Y);
    struct Case
    {
        TTextRectPos pos;
        float dx, dy;
    };
    // Each row gives the offset from the point to the box's top left corner. With rpRightBottom
    // the point (30, 40) is the bottom right corner, so the box starts at (30 - w, 40 - h).
    // Baseline rows go up by the ascent, and descent rows by ascent plus descent, which need not
    // equal the box height h.
    const Case cases[] = {
        {rpLeftTop, 0, 0},           {rpMiddleTop, -w / 2, 0},         {rpRightTop, -w, 0},
        {rpLeftMiddle, 0, -h / 2},   {rpMiddleMiddle, -w / 2, -h / 2}, {rpRightMiddle, -w, -h / 2},
        {rpLeftBottom, 0, -h},       {rpMiddleBottom, -w / 2, -h},     {rpRightBottom, -w, -h},
        {rpLeftBaseline, 0, -asc},   {rpMiddleBaseline, -w / 2, -asc}, {rpRightBaseline, -w, -asc},
        {rpLeftDescent, 0, -asc - desc}, {rpMiddleDescent, -w / 2, -asc - desc}, {rpRightDescent, -w, -asc - desc},
    };
    // Glyph bounds differ from the box by the space around the letters. Comparing against this
    // reference cancels that space and leaves the pure shift.
    const TGPRectF refGlyphs = ref->GetBounds();
    for (const Case& c : cases)
    {
        TGPRectF box;
        const PGPGraphicsPath p = TQXGDIPlusPath::CreateTextPath_2(FG.get(), FFont, text, pt, c.pos, box);
        // Fatal rather than EXPECT, because p is dereferenced a few lines further on.
        ASSERT_TRUE(p) << c.pos;
        EXPECT_NEAR(box.X, pt.X + c.dx, 1e-3f) << c.pos;
        EXPECT_NEAR(box.Y, pt.Y + c.dy, 1e-3f) << c.pos;
        // The outline moves with the box.
        const TGPRectF glyphs = p->GetBounds();
        EXPECT_NEAR(glyphs.X - refGlyphs.X, c.dx, 1e-3f) << c.pos;
        EXPECT_NEAR(glyphs.Y - refGlyphs.Y, c.dy, 1e-3f) << c.pos;
        // The plain form gives the same outline.
        EXPECT_EQ(TQXGDIPlusPath::CreateTextPath(FG.get(), FFont, text, pt, c.pos)->GetPathPoints(), p->GetPathPoints());
    }
}

TEST_F(TQXGDIPlusTextPathTest, BaselineSitsOnThePoint)
{
    // "H" has no descender: its outline ends on the baseline.
    const PGPGraphicsPath p = TQXGDIPlusPath::CreateTextPath(FG.get(), FFont, QStringLiteral("H"), TGPPointF(10, 20),
                                                             rpLeftBaseline);
    const TGPRectF b = p->GetBounds();
    EXPECT_NEAR(b.GetBottom(), 20.0f, 0.01f);
    // 5 mm × 0.729 is 3.645 mm. The wide tolerance checks only that the em size is taken as
    // millimetres, not the exact contour.
    EXPECT_NEAR(b.Height, 5.0f * 0.729f, 0.1f);  // cap height of the face
}

TEST_F(TQXGDIPlusTextPathTest, UnitMismatchGivesNothing)
{
    // A font in points against a page in millimetres.
    const PGPFont points = TQXGDIPlusFont::CreateFont(QStringLiteral("DejaVu Sans"), 12.0f, FontStyleRegular, UnitPoint);
    // Filled with non-zero values so that the comparison with an empty rectangle proves the
    // failing call clears its output.
    TGPRectF box(1, 2, 3, 4);
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath_2(FG.get(), points, QStringLiteral("A"), TGPPointF(0, 0), rpLeftTop, box));
    EXPECT_EQ(box, TGPRectF());
    // A null graphics and a null font are refused in the same way, by an empty result.
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath_2(nullptr, FFont, QStringLiteral("A"), TGPPointF(0, 0), rpLeftTop, box));
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath(FG.get(), nullptr, QStringLiteral("A"), TGPPointF(0, 0), rpLeftTop));
}

TEST_F(TQXGDIPlusTextPathTest, TextAtLeftTopWithAnotherFamily)
{
    // Without a family argument the outline comes from the font's own family; this is the baseline
    // for both comparisons below.
    const PGPGraphicsPath own = TQXGDIPlusPath::CreateTextPath_AtLT(FFont, QStringLiteral("Ag"), TGPPointF(5, 5));
    ASSERT_FALSE(TQXGDIPlusPath::PathIsEmpty(own));
    const TGPRectF b = own->GetBounds();
    EXPECT_GT(b.Y, 5.0f);  // the box's top is above the glyphs
    EXPECT_GE(b.X, 5.0f);
    const PGPGraphicsPath serif = TQXGDIPlusPath::CreateTextPath_AtLT(FFont, QStringLiteral("Ag"), TGPPointF(5, 5),
                                                                      IGPFontFamily::Create(QStringLiteral("DejaVu Serif")));
    ASSERT_FALSE(TQXGDIPlusPath::PathIsEmpty(serif));
    // Different points show that the family argument, not the font's own face, shaped this
    // outline.
    EXPECT_NE(serif->GetPathPoints(), own->GetPathPoints());
    // With the window-system switch on, the outline is made in the font's own family.
    gUseGDIWhenCreateTextPath = true;
    // The serif family is passed again, yet the width must match the sans outline, which shows the
    // argument is ignored while the switch is on.
    const PGPGraphicsPath gdi = TQXGDIPlusPath::CreateTextPath_AtLT(FFont, QStringLiteral("Ag"), TGPPointF(5, 5),
                                                                    IGPFontFamily::Create(QStringLiteral("DejaVu Serif")));
    // Reset before the next ASSERT, which returns from the test on failure and would leave the
    // switch on for later tests.
    gUseGDIWhenCreateTextPath = false;
    ASSERT_FALSE(TQXGDIPlusPath::PathIsEmpty(gdi));
    EXPECT_NEAR(gdi->GetBounds().Width, b.Width, 0.05f);
}

TEST_F(TQXGDIPlusTextPathTest, MultiLinesBoxStartsAtThePoint)
{
    TGPRectF b;
    // "\r\n" has to count as one break: the height check below expects two lines, not three.
    const QString text = QStringLiteral("WWWW\r\nI");
    // A layout width of 0 does not wrap: "WWWW" stays on one line, as the two-line height
    // confirms.
    const PGPGraphicsPath p = TQXGDIPlusPath::CreateTextPath_MultiLines(FG.get(), FFont, text, TGPPointF(10, 10), 0.0f,
                                                                        StringAlignmentCenter, b, false);
    ASSERT_TRUE(p);
    const float spacing = FFont->MakeTextLayout().LineSpacing();
    EXPECT_EQ(b.X, 10.0f);
    EXPECT_EQ(b.Y, 10.0f);
    EXPECT_NEAR(b.Height, 2 * spacing, 1e-3f);
    // The short line is centred within the widest one.
    const PGPGraphicsPath second = TQXGDIPlusPath::GetSubPath(p, p->GetFigureCount() - 1);
    const TGPRectF i = second->GetBounds();
    EXPECT_NEAR(i.X + i.Width / 2, b.X + b.Width / 2, 0.1f);
    // Only the box when asked.
    TGPRectF b2;
    // With the last argument true no path is returned, but the box is still filled in, equal to
    // that of the full call.
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath_MultiLines(FG.get(), FFont, text, TGPPointF(10, 10), 0.0f,
                                                           StringAlignmentCenter, b2, true));
    EXPECT_EQ(b2, b);
}

TEST_F(TQXGDIPlusTextPathTest, OwnLineSpacingCutsRowsByCharacters)
{
    // The distance from one row to the next is the coefficient times the font's natural line
    // spacing.
    const float step = 1.5f * FFont->MakeTextLayout().LineSpacing();
    // The last row adds only its ascent plus descent, not a full step.
    const float full = TQXGDIPlusFont::GetFontMetrics_WinAscent(FFont) + TQXGDIPlusFont::GetFontMetrics_WinDescent(FFont);
    const float wAB = TQXGDIPlusText::GetStringWidth(FG.get(), QStringLiteral("AB"), FFont);
    // When each row holds a single character, the box is as wide as the wider of the two letters.
    const float wChar = std::max(TQXGDIPlusText::GetStringWidth(FG.get(), QStringLiteral("A"), FFont),
                              TQXGDIPlusText::GetStringWidth(FG.get(), QStringLiteral("B"), FFont));
    struct Case
    {
        QString text;
        float layoutWidth;
        int rows;
        float widest;
    };
    // At 0.1 a row still takes one character, so "ABAB" gives four rows. At exactly wAB the second
    // letter no longer fits, again giving four; 0.01 more gives two rows of "AB". The last two
    // cases have room to spare and break only at "\r\n", "\n" or "\r".
    const Case cases[] = {
        {QStringLiteral("ABAB"), 0.1f, 4, wChar},  // narrower than a character; widest is B
        {QStringLiteral("ABAB"), wAB, 4, wChar},                       // equal width breaks one earlier
        {QStringLiteral("ABAB"), wAB + 0.01f, 2, wAB},
        {QStringLiteral("AB\r\n\r\nAB"), 100.0f, 3, wAB},           // an empty line still advances
        {QStringLiteral("AB\nAB\rAB"), 100.0f, 3, wAB},
    };
    for (const Case& c : cases)
    {
        TGPRectF b;
        const PGPGraphicsPath p = TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(
            FG.get(), FFont, c.text, TGPPointF(2, 3), c.layoutWidth, StringAlignmentNear, 1.5f, b, false);
        ASSERT_TRUE(p) << c.text.toStdString();
        // Four rows make 3 × step + full; the case with an empty middle line has three rows and
        // makes 2 × step + full.
        EXPECT_NEAR(b.Height, (c.rows - 1) * step + full, 1e-3f) << c.text.toStdString() << " " << c.layoutWidth;
        EXPECT_NEAR(b.Width, c.widest, 1e-3f) << c.text.toStdString() << " " << c.layoutWidth;
        EXPECT_EQ(b.X, 2.0f);
        EXPECT_EQ(b.Y, 3.0f);
    }
    // Far alignment: rows end at the widest row's right edge.
    TGPRectF b;
    const PGPGraphicsPath far = TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(
        FG.get(), FFont, QStringLiteral("WWW\nI"), TGPPointF(0, 0), 50.0f, StringAlignmentFar, 1.5f, b, false);
    // The last figure is the "I", a single contour in this face, so its bounds stand for the whole
    // last row.
    const PGPGraphicsPath last = TQXGDIPlusPath::GetSubPath(far, far->GetFigureCount() - 1);
    // The tolerance leaves room for the blank space between the stem of the "I" and the end of its
    // advance.
    EXPECT_NEAR(last->GetBounds().GetRight(), b.GetRight(), 0.6f);
    EXPECT_LT(far->GetBounds().GetRight(), b.GetRight() + 0.1f);

    // Coefficient 1 is the layer's own multi-line layout.
    TGPRectF one, plain;
    // Both calls ask only for the box, and the boxes must agree exactly, not just within a
    // tolerance.
    TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(FG.get(), FFont, QStringLiteral("AB\nC"), TGPPointF(0, 0),
                                                               100.0f, StringAlignmentNear, 1.0f, one, true);
    TQXGDIPlusPath::CreateTextPath_MultiLines(FG.get(), FFont, QStringLiteral("AB\nC"), TGPPointF(0, 0), 100.0f,
                                              StringAlignmentNear, plain, true);
    EXPECT_EQ(one, plain);
    // An empty text gives no path.
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(FG.get(), FFont, QString(), TGPPointF(0, 0),
                                                                           10.0f, StringAlignmentNear, 2.0f, b, false));
}

// Pins the exact break positions of SplitIntoRows for words, CJK text, runs of blanks and
// surrogate pairs, so a change in measuring or breaking shows up as a changed start index.
TEST_F(TQXGDIPlusTextPathTest, RowsBreakWhereTheyAlwaysHave)
{
    ASSERT_TRUE(FFont);
    const TGPPointF at(2.5f, 3.0f);
    struct Case
    {
        QString line;
        float layoutWidth;
        // Index of each row's first UTF-16 unit. In "AB    CD   EF  GH" the first row keeps its
        // four trailing blanks, so the next starts at 6; "CD" does not fit in 7 mm, so "D" starts
        // its own row at 7. A surrogate pair counts as two units and stays together: in the last
        // case the row at 1 is followed by one at 3.
        std::vector<int> starts;
    };
    const Case cases[] = {
        {QStringLiteral("The quick brown fox jumps over the lazy dog"), 20.0f, {0, 7, 14, 22, 28, 36}},
        {QStringLiteral("Allegro moderato, ma non troppo"), 7.3f,
         {0, 3, 5, 8, 9, 11, 13, 15, 18, 19, 21, 23, 26, 28, 30}},
        {QStringLiteral("一二三四五六七八九十百千万"), 12.0f, {0, 2, 4, 6, 8, 10, 12}},
        {QStringLiteral("简谱 1=C 4/4 中速 Andante 稍慢"), 15.0f, {0, 4, 9, 14, 18, 23}},
        {QStringLiteral("AB    CD   EF  GH"), 7.0f, {0, 6, 7, 11, 15, 16}},
        {QStringLiteral("AB\u3000\u3000CD\tEF"), 7.0f, {0, 4, 5, 7}},
        {QStringLiteral("Wi 中 x"), 0.1f, {0, 1, 2, 3, 4, 5}},
        {QStringLiteral("A\U0001D11EB\U0001D11E"), 4.0f, {0, 1, 3, 4}}, // a half pair measures wider
    };
    for (const Case& c : cases)
    {
        const std::vector<TQXGDIPlusText::TRow> rows =
            TQXGDIPlusText::SplitIntoRows(FG.get(), c.line, FFont, at, c.layoutWidth);
        std::vector<int> starts;
        int next = 0;
        // Rows must join without gap or overlap: each starts where the one before ended, and the
        // last ends at the end of the line. Blanks at a break therefore belong to a row and are
        // not dropped.
        for (const TQXGDIPlusText::TRow& r : rows)
        {
            starts.push_back(r.Start);
            EXPECT_EQ(r.Start, next) << c.line.toStdString();
            // A row without characters would mean that splitting makes no progress.
            EXPECT_GT(r.Length, 0) << c.line.toStdString();
            next = r.Start + r.Length;
            // A row is as wide as its text, or as its first half character alone where that is wider.
            const float whole =
                TQXGDIPlusText::MeasureStringAtLT(FG.get(), c.line.mid(r.Start, r.Length), FFont, at).Width;
            const float first = TQXGDIPlusText::MeasureStringAtLT(FG.get(), c.line.mid(r.Start, 1), FFont, at).Width;
            // Exact equality works because both sides are measured at the same point. The maximum
            // matters for a surrogate pair, whose first half alone can measure wider than the
            // whole character.
            EXPECT_EQ(r.Width, std::max(whole, first)) << c.line.toStdString() << " row at " << r.Start;
        }
        EXPECT_EQ(next, int(c.line.size())) << c.line.toStdString();
        EXPECT_EQ(starts, c.starts) << c.line.toStdString() << " at width " << c.layoutWidth;
    }
}

TEST_F(TQXGDIPlusTextPathTest, StretchedIntoARectangle)
{
    // Wide and flat on purpose, so the text has to be scaled differently in x and y to fill it.
    const TGPRectF limit(10, 20, 30, 8);
    struct Case
    {
        const char* name;
        PGPGraphicsPath path;
    };
    // The order matters: the stacked variant is picked out below as cases[1].
    const Case cases[] = {
        {"horz", TQXGDIPlusPath::CreateTextPath_Horz_WithLimitRect(FG.get(), FFont, QStringLiteral("ABC"), limit)},
        {"vert", TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(FG.get(), FFont, QStringLiteral("ABC"), limit, false)},
        {"rot", TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(FG.get(), FFont, QStringLiteral("ABC"), limit, true)},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(TQXGDIPlusPath::PathIsEmpty(c.path)) << c.name;
        const TGPRectF b = c.path->GetBounds();
        EXPECT_GE(b.X, limit.X - 0.01f) << c.name;
        EXPECT_GE(b.Y, limit.Y - 0.01f) << c.name;
        EXPECT_LE(b.GetRight(), limit.GetRight() + 0.01f) << c.name;
        EXPECT_LE(b.GetBottom(), limit.GetBottom() + 0.01f) << c.name;
        // Staying inside the limit is not enough. The outline must exceed 18 of the 30 mm in width
        // and 4 of the 8 mm in height, while unscaled 5 mm capitals are only about 3.6 mm high.
        EXPECT_GT(b.Width, 0.6f * limit.Width) << c.name;
        EXPECT_GT(b.Height, 0.5f * limit.Height) << c.name;
    }
    // Stacked: the three letters lie in the top, middle and bottom thirds.
    const PGPGraphicsPath vert = cases[1].path;
    for (int i = 0; i < 3; ++i)
    {
        // Each band is 8 / 3 = 2.67 mm high, so they start at y = 20, 22.67 and 25.33. The strict
        // comparisons below leave out points lying right on an edge.
        const TGPRectF band(limit.X, limit.Y + i * limit.Height / 3, limit.Width, limit.Height / 3);
        bool any = false;
        for (const TGPPointF& pt : vert->GetPathPoints())
            any = any || (pt.Y > band.Y && pt.Y < band.GetBottom());
        EXPECT_TRUE(any) << i;
    }
    // Empty text, a rectangle without height and one without width each give no path.
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath_Horz_WithLimitRect(FG.get(), FFont, QString(), limit));
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath_Horz_WithLimitRect(FG.get(), FFont, QStringLiteral("A"), TGPRectF(0, 0, 5, 0)));
    EXPECT_FALSE(TQXGDIPlusPath::CreateTextPath_Vert_WithLimitRect(FG.get(), FFont, QStringLiteral("A"), TGPRectF(0, 0, 0, 5), true));
}

TEST_F(TQXGDIPlusTextPathTest, WatermarkRunsAlongTheDiagonal)
{
    const TGPRectF page(0, 0, 210, 297);
    // "I" is one contour in this face, so the first and the last figure are the first and the last
    // letter of the watermark.
    const PGPGraphicsPath p =
        TQXGDIPlusPath::CreateWaterMarker(FG.get(), FFont, page, QStringLiteral("IIIIIIIIIIIIIIIIIIII"), 1.0f);
    ASSERT_FALSE(TQXGDIPlusPath::PathIsEmpty(p));
    const TGPRectF b = p->GetBounds();
    // The centre of the 210 × 297 page.
    EXPECT_NEAR(b.X + b.Width / 2, 105.0f, 3.0f);
    EXPECT_NEAR(b.Y + b.Height / 2, 148.5f, 3.0f);
    // The first stroke is upper left of the last one, on a line of about 54.7 degrees.
    const TGPRectF first = TQXGDIPlusPath::GetSubPath(p, 0)->GetBounds();
    const TGPRectF last = TQXGDIPlusPath::GetSubPath(p, p->GetFigureCount() - 1)->GetBounds();
    // With y growing downwards, a positive angle runs down to the right. The expected value is the
    // slope of the page diagonal, atan(297 / 210) = 54.7 degrees.
    const double angle = std::atan2(last.Y - first.Y, last.X - first.X) * 180.0 / 3.14159265358979;
    EXPECT_NEAR(angle, 54.7, 0.5);
    EXPECT_FALSE(TQXGDIPlusPath::CreateWaterMarker(FG.get(), FFont, page, QString(), 1.0f));
}
}
