/*
 * Lays out and draws brace and bracket figures, then compares the ink with the computed geometry.
 * The usual path is a record from Rec, a figure built on it, Bounds for the layout, and DrawAlone,
 * whose returned rectangle is compared with those bounds moved to the drawing point P.
 * Canvas.IsInked then probes single spots of the drawing, so a probe has to follow the DrawAlone
 * call it is about. Widths are expressed as fractions of the digit width from W, which keeps the
 * expected numbers tied to the record's digit size.
 */
#include "symbols/TZvk4SymbolAttachBrace.h"
#include "tests/symbols/FigureTestSupport.h"

using namespace figure_test;

namespace {

class AttachBraceTest : public FigureTest
{
protected:
    // Takes style and direction first, whereas Initialize wants the length first; AExtra is the
    // length of the extra line, 0 for none.
    static TrecZvk4SymbolAttachBrace Rec(TZvk4AttachBraceStyle AStyle, TZvk4AttachBraceDirection ADirection,
                                         float ALength, float AExtra = 0.0f)
    {
        TrecZvk4SymbolAttachBrace r;
        r.Initialize(ALength, AStyle, ADirection, AExtra);
        return r;
    }
    // Reads the digit width from a default record, so the expected widths hold for records that
    // keep the default note style.
    float W() const
    {
        TrecZvk4SymbolAttachBrace r;
        r.SetToDefault();
        return r.GetDigitSize().Width;
    }
};

} // namespace

TEST_F(AttachBraceTest, DefaultBracketHasHooksAndAThickLineBetweenThem)
{
    TZvk4SymbolAttachBrace B(Rec(absZhiKuoHao, abdRight, 15.0f));
    const float w = 0.8f * W();
    const TGPRectF b = B.Bounds();
    ExpectRectNear(b, TGPRectF(0.0f, 0.0f, w, 15.0f), 1e-4f);
    const TGPPointF P(10.0f, 10.0f);
    const TGPRectF Ink = DrawAlone(B, P);
    ExpectRectNear(Ink, Moved(b, P), cInkTol, "ink");

    const float Gap = TZvk4SymbolAttachBrace::GetGapBetweenBarlineAndTop(true);
    EXPECT_NEAR(Gap, 1.1594f * 1.5f * GetDigitHeight_Third(), 1e-4f);
    EXPECT_FLOAT_EQ(TZvk4SymbolAttachBrace::GetGapBetweenBarlineAndTop(false), 0.0f);
    EXPECT_NEAR(B.GetThickLineOffsetX(), 0.52f * W(), 1e-4f);
    // The back and the thick line are inked in the middle, the gap between them is not.
    const float MidY = P.Y + 7.5f;
    // The probes are fractions of the figure width w = 0.8 W. The thick line offset 0.52 W is
    // therefore 0.52 / 0.8 = 0.65 w, the back is hit at 0.15 w, and 0.5 w falls in the white space
    // between them.
    EXPECT_TRUE(Canvas.IsInked(P.X + 0.15f * w, MidY));
    EXPECT_TRUE(Canvas.IsInked(P.X + 0.65f * w, MidY));
    EXPECT_FALSE(Canvas.IsInked(P.X + 0.5f * w, MidY));
    // The thick line starts below the hook's inner end, not at the top.
    EXPECT_FALSE(Canvas.IsInked(P.X + 0.65f * w, P.Y + Gap - 0.3f));
    EXPECT_TRUE(Canvas.IsInked(P.X + 0.65f * w, P.Y + Gap + 0.3f));
}

TEST_F(AttachBraceTest, EveryStyleAndDirectionInksItsBounds)
{
    const TZvk4AttachBraceStyle Styles[] = {absZhiKuoHao, absHuaKuoHao, absHuaKuoHao2, absHuaKuoHao3};
    const TZvk4AttachBraceDirection Directions[] = {abdUp, abdDown, abdLeft, abdRight};
    // Parallel to Styles: entry s is the figure's thickness in digit widths, so both arrays must
    // keep the same order.
    const float Widths[] = {0.8f, 0.5f, 0.5f, 0.33f};
    for (int s = 0; s < 4; ++s)
        for (TZvk4AttachBraceDirection d : Directions)
        {
            SCOPED_TRACE(testing::Message() << "style " << s << " direction " << int(d));
            TZvk4SymbolAttachBrace B(Rec(Styles[s], d, 20.0f));
            const float w = Widths[s] * W();
            // The length of 20 runs along x for up and down and along y for left and right; the
            // other side is the style's width.
            const TGPRectF Want = (d == abdUp || d == abdDown) ? TGPRectF(0.0f, 0.0f, 20.0f, w)
                                                               : TGPRectF(0.0f, 0.0f, w, 20.0f);
            ExpectRectNear(B.Bounds(), Want, 1e-4f);
            const TGPPointF P(30.0f, 20.0f);
            const TGPRectF Ink = DrawAlone(B, P);
            // An empty rectangle would make the edge comparisons below meaningless. ASSERT leaves
            // the whole test here, so later combinations are not run after such a failure.
            ASSERT_FALSE(Ink.IsEmptyArea());
            // Along its length the figure fills its bounds exactly.
            if (d == abdUp || d == abdDown)
            {
                EXPECT_NEAR(Ink.X, P.X, cInkTol);
                EXPECT_NEAR(Ink.GetRight(), P.X + 20.0f, cInkTol);
            }
            else
            {
                EXPECT_NEAR(Ink.Y, P.Y, cInkTol);
                EXPECT_NEAR(Ink.GetBottom(), P.Y + 20.0f, cInkTol);
            }
            // The bracket and the plain brace stay inside their bounds; the thick lines of the
            // other two braces stand beside the glyph, beyond its width.
            if (s < 2)
            {
                const TGPRectF Box = Moved(Want, P);
                EXPECT_GE(Ink.X, Box.X - cInkTol);
                EXPECT_GE(Ink.Y, Box.Y - cInkTol);
                EXPECT_LE(Ink.GetRight(), Box.GetRight() + cInkTol);
                EXPECT_LE(Ink.GetBottom(), Box.GetBottom() + cInkTol);
            }
            // The bracket alone is held to its bounds on all four sides; for the plain brace it is
            // enough to stay within them across its width.
            if (s == 0)
                ExpectRectNear(Ink, Moved(Want, P), cInkTol);
        }
}

TEST_F(AttachBraceTest, ExtraLinesAndThickLinesOfTheBraces)
{
    const TGPPointF P(20.0f, 20.0f);
    // The plain brace has no thick line until it gets an extra line, at x = 1.3 whatever the size.
    TZvk4SymbolAttachBrace Plain(Rec(absHuaKuoHao, abdRight, 15.0f));
    DrawAlone(Plain, P);
    EXPECT_FALSE(Canvas.IsInked(P.X + 1.3f, P.Y + 7.5f));
    TZvk4SymbolAttachBrace WithExtra(Rec(absHuaKuoHao, abdRight, 15.0f, 2.0f));
    EXPECT_TRUE(WithExtra.WithExtraLine());
    EXPECT_FLOAT_EQ(WithExtra.TotalLength(), 17.0f);
    const TGPRectF Ink = DrawAlone(WithExtra, P);
    EXPECT_TRUE(Canvas.IsInked(P.X + 1.3f, P.Y + 7.5f));
    // The extra line grows upwards from the figure's top: with 2 units of it, a point 1 unit above
    // P is inked and the ink starts at P.Y - 2. TotalLength counts it too, 15 + 2 = 17.
    EXPECT_TRUE(Canvas.IsInked(P.X + 1.3f, P.Y - 1.0f));
    EXPECT_NEAR(Ink.Y, P.Y - 2.0f, cInkTol);
    // The second form always has it, from the top when there is no extra line.
    TZvk4SymbolAttachBrace Second(Rec(absHuaKuoHao2, abdRight, 15.0f));
    DrawAlone(Second, P);
    const float c = Second.GetThickLineOffsetX();
    // Here 1.3 is multiplied by the brace width 0.5 W, unlike the plain brace's extra line, which
    // sits at a fixed 1.3.
    EXPECT_NEAR(c, 1.3f * 0.5f * W(), 1e-4f);
    EXPECT_TRUE(Canvas.IsInked(P.X + c, P.Y + 0.2f));
    EXPECT_TRUE(Canvas.IsInked(P.X + c, P.Y + 14.8f));
    // A bracket's extra line is its own rectangle above the figure.
    TZvk4SymbolAttachBrace Bracket(Rec(absZhiKuoHao, abdRight, 15.0f, 3.0f));
    DrawAlone(Bracket, P);
    EXPECT_TRUE(Canvas.IsInked(P.X + Bracket.GetThickLineOffsetX(), P.Y - 1.5f));
    // Just below the top the column is blank again, because the bracket's own thick line starts
    // only after the gap that leaves room for the hook.
    EXPECT_FALSE(Canvas.IsInked(P.X + Bracket.GetThickLineOffsetX(), P.Y + 0.4f));
}

TEST_F(AttachBraceTest, HiddenStylesAreLaidOutLikeTheirVisibleStyles)
{
    TZvk4SymbolAttachBrace Hidden(Rec(absHuaKuoHao3_Hide, abdRight, 12.0f));
    TZvk4SymbolAttachBrace Shown(Rec(absHuaKuoHao3, abdRight, 12.0f));
    // Both figures are updated before their layout is read, so the comparison is between two
    // freshly computed results.
    Hidden.Update(true);
    Shown.Update(true);
    EXPECT_TRUE(Hidden.Hided());
    EXPECT_FALSE(Shown.Hided());
    ExpectRectNear(Hidden.Bounds(), Shown.Bounds(), 1e-5f);
    EXPECT_NEAR(Hidden.GetThickLineOffsetX(), Shown.GetThickLineOffsetX(), 1e-5f);
    EXPECT_NEAR(Shown.GetThickLineOffsetX(), 0.52f * W(), 1e-3f);
}

TEST_F(AttachBraceTest, RecordTextAndPartCounts)
{
    TrecZvk4SymbolAttachBrace r;
    r.SetToDefault();
    const QString t = r.ToABCText();
    EXPECT_TRUE(t.startsWith(QStringLiteral("ZhiKuoHao, Right, 15.0, [], 0.00, $"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral(", True, 0"))) << t.toStdString();
    // Both counts are packed into the single ExtraOptions number, so changing either one changes
    // the stored value.
    r.SetPartsCount(3, 2);
    EXPECT_EQ(r.ExtraOptions, 131);
}
