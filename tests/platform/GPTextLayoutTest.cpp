/*
 * Checks text measuring for one font: line metrics, wrapping, padding, alignment, the boxes of
 * single characters and whether a glyph has an outline. Each test makes a layout for a family,
 * style and em size, then passes it text, a rectangle and a format. A width of 0 in that rectangle
 * means no limit, so the text is not wrapped. Expected values come from the layout's own line
 * spacing or from a second measurement, which keeps them independent of the exact font data.
 */
#include "platform/GPTextLayout.h"

#include <gtest/gtest.h>

namespace
{
const QString cFamily = QStringLiteral("DejaVu Sans");

TEST(GPTextLayoutTest, MetricsScaleWithTheEmSize)
{
    const TGPTextLayout a(cFamily, FontStyleRegular, 2.0f), b(cFamily, FontStyleRegular, 4.0f);
    ASSERT_TRUE(a.IsValid());
    EXPECT_GT(a.DesignAscent(), 0);
    EXPECT_GT(a.DesignLineSpacing(), a.DesignAscent());
    // Ascent and line spacing are proportional to the em size, so going from 2 to 4 doubles both.
    EXPECT_FLOAT_EQ(b.Ascent(), 2.0f * a.Ascent());
    EXPECT_FLOAT_EQ(b.LineSpacing(), 2.0f * a.LineSpacing());
    // An empty family name or an em size of 0 gives an invalid layout.
    EXPECT_FALSE(TGPTextLayout(QString(), FontStyleRegular, 2.0f).IsValid());
    EXPECT_FALSE(TGPTextLayout(cFamily, FontStyleRegular, 0.0f).IsValid());
}

TEST(GPTextLayoutTest, MeasuredWidthLaysOutOnOneLineAgain)
{
    const TGPTextLayout l(cFamily, FontStyleRegular, 3.7f);
    for (bool typographic : {true, false})
        for (const QString& text : {QStringLiteral("ABC"), QStringLiteral("Stretch me"), QStringLiteral("iiiiiii")})
        {
            TGPTextFormat f;
            f.Typographic = typographic;
            const TGPRectF box = l.Measure(text, TGPRectF(0, 0, 0, 0), f);
            // The measured width is fed back as the limit. If it were rounded even slightly too
            // small, "Stretch me" would break at its space and the height would become two lines.
            const TGPRectF again = l.Measure(text, TGPRectF(0, 0, box.Width, 0), f);
            EXPECT_FLOAT_EQ(again.Height, l.LineSpacing()) << text.toStdString() << typographic;
        }
}

TEST(GPTextLayoutTest, PaddingWrappingAndAlignment)
{
    const TGPTextLayout l(cFamily, FontStyleRegular, 6.0f);
    TGPTextFormat typo, padded;
    padded.Typographic = false;
    const TGPRectF t = l.Measure(QStringLiteral("Ab"), TGPRectF(10, 20, 0, 0), typo);
    const TGPRectF p = l.Measure(QStringLiteral("Ab"), TGPRectF(10, 20, 0, 0), padded);
    EXPECT_EQ(t.X, 10.0f);
    EXPECT_EQ(t.Y, 20.0f);
    // With an em of 6 the padding is 1 per side, so the padded box is 2 wider.
    EXPECT_NEAR(p.Width - t.Width, 2.0f, 1e-4f);  // an em / 6 on each side

    // Words wrap within the width; lines split at CR, LF and CR LF.
    const TGPRectF wrapped = l.Measure(QStringLiteral("one two three"), TGPRectF(0, 0, 20, 0), typo);
    // A width of 20 has room for one of these words per line, hence three lines.
    EXPECT_NEAR(wrapped.Height, 3 * l.LineSpacing(), 1e-3f);
    EXPECT_LE(wrapped.Width, 20.0f);
    // CR LF counts as one break: a, b, c and d make four lines, not five.
    EXPECT_NEAR(l.Measure(QStringLiteral("a\rb\nc\r\nd"), TGPRectF(), typo).Height, 4 * l.LineSpacing(), 1e-3f);

    // Without a width, centre and far align about the origin.
    TGPTextFormat centre;
    centre.Alignment = StringAlignmentCenter;
    // The rectangle has no width, so X = 10 itself becomes the middle of the text.
    const TGPRectF c = l.Measure(QStringLiteral("Ab"), TGPRectF(10, 0, 0, 0), centre);
    EXPECT_NEAR(c.X + c.Width / 2, 10.0f, 1e-4f);
    TGPTextFormat far;
    far.Alignment = StringAlignmentFar;
    far.LineAlignment = StringAlignmentFar;
    const TGPRectF f = l.Measure(QStringLiteral("Ab"), TGPRectF(0, 0, 50, 30), far);
    EXPECT_NEAR(f.GetRight(), 50.0f, 1e-4f);
    EXPECT_NEAR(f.GetBottom(), 30.0f, 1e-4f);
}

TEST(GPTextLayoutTest, CharacterRanges)
{
    const TGPTextLayout l(cFamily, FontStyleRegular, 5.0f);
    const TGPTextFormat f;
    // The line break takes an index too: A is 0, B is 1, the break 2, C 3 and D 4.
    const QString text = QStringLiteral("AB\nCD");
    const TGPRectF whole = l.Measure(QStringLiteral("AB"), TGPRectF(), f);
    const TGPRectF b = l.MeasureRange(text, TGPRectF(), f, 1, 1);
    const TGPRectF a = l.MeasureRange(text, TGPRectF(), f, 0, 1);
    EXPECT_NEAR(a.Width + b.Width, whole.Width, 1e-3f);
    EXPECT_NEAR(b.X, a.GetRight(), 1e-3f);
    // D stands on the second line, so its box starts one line spacing down.
    const TGPRectF d = l.MeasureRange(text, TGPRectF(), f, 4, 1);
    EXPECT_NEAR(d.Y, l.LineSpacing(), 1e-3f);
    // Ranges that are empty or leave the text give an empty rectangle: a start of -1, a length of
    // 0, and 4 + 2 = 6 past the five characters.
    for (const auto& [s, n] : {std::pair{-1, 1}, std::pair{0, 0}, std::pair{4, 2}})
        EXPECT_EQ(l.MeasureRange(text, TGPRectF(), f, s, n), TGPRectF()) << s << "," << n;
    EXPECT_FALSE(l.HasGlyphOutline(QChar(u' ')));
    EXPECT_TRUE(l.HasGlyphOutline(QChar(u'A')));
}
}
