// Barlines and meters: bounds and drawn ink against the figure geometry, script face, the
// volta rules and the meter's scale options.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolMeter.h"

#include <functional>

using namespace figure_test;

namespace
{

// Checks barlines and meters in two ways: by the bounds a symbol computes and by the ink it leaves
// on the fixture's canvas. Barline and Meter build a record, a symbol is made from it, and
// DrawAlone draws it at a position, after which Canvas.IsInked can probe points of that same
// drawing. Expected sizes are multiples of the note digit's width W and height H, taken from the
// symbol's position with Y growing downwards. Some tests change document or program options, so it
// matters whether a symbol is updated before or after the change.
class BarlineMeterTest : public FigureTest
{
protected:
    TGPSizeF Digit() const { return TrecZvk4NoteStyleIndex().GetDigitSize(); }
};

TrecZvk4SymbolBarline Barline(TZvk4BarlineStyle AStyle)
{
    TrecZvk4SymbolBarline rec;
    rec.Initialize(AStyle);
    return rec;
}

TrecZvk4SymbolMeter Meter(int AFenZi, int AFenMu, float AScale = 1.0f)
{
    TrecZvk4SymbolMeter rec;
    rec.Initialize(TrecZvk4Meter::Create(AFenZi, AFenMu), AScale);
    return rec;
}

} // namespace

TEST_F(BarlineMeterTest, EveryBarlineStyleHasItsWidthAndDrawsInsideItsBounds)
{
    const float W = Digit().Width, H = Digit().Height;
    const float top = 1.6f * H, bottom = 0.5f * H;
    // Left and right edges in digit widths: thin 0.1, thick 0.3, gap 0.15, dots 0.3 centred
    // 0.5 beyond the thin line.
    struct TCase
    {
        TZvk4BarlineStyle Style;
        float Left, Right;
        // False skips the comparison of ink with bounds; the invisible style is then checked for
        // having no elements, and the dashes are probed in their own test.
        bool bInkFillsBounds;
    };
    // The final bar has its thin line up to 0.05, a gap to 0.2 and the thick line to 0.5. The
    // start repeat centres its thick line on 0, which puts the thin line's centre at 0.35, the
    // dots' at 0.85 and the right edge at 1.0. The double-sided repeat has thin lines centred on 0
    // and 0.7, so its dots are centred on -0.5 and 1.2 and end at -0.65 and 1.35.
    const TCase cases[] = {
        {blsNormal, -0.05f, 0.05f, true},      {blsFinal, -0.05f, 0.5f, true},
        {blsDouble, -0.05f, 0.3f, true},       {blsRepeatEnd, -0.65f, 0.5f, true},
        {blsRepeatStart, -0.15f, 1.0f, true},  {blsRepeatBoth, -0.65f, 1.35f, true},
        {blsDashed, -0.05f, 0.05f, false},     {blsInvisible, -0.05f, 0.05f, false},
    };
    const TGPPointF pos(20.0f, 30.0f);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(int(c.Style));
        TZvk4SymbolBarline barline(Barline(c.Style));
        const TGPRectF expected(c.Left * W, -top, (c.Right - c.Left) * W, top + bottom);
        ExpectRectNear(barline.CalcBounds(), expected, 1e-4f, "bounds");
        const TGPRectF ink = DrawAlone(barline, pos);
        if (c.bInkFillsBounds)
            ExpectRectNear(ink, Moved(expected, pos), cInkTol, "ink");
        else if (c.Style == blsInvisible)
        {
            EXPECT_EQ(barline.ElementsCount(), 0);
            EXPECT_TRUE(ink.IsEmptyArea());
        }
    }
}

TEST_F(BarlineMeterTest, RepeatSignsStandWithTheirThickOrThinLineOnThePosition)
{
    const float W = Digit().Width, H = Digit().Height;
    const TGPPointF pos(20.0f, 30.0f);
    // The column at the position is covered by the thick line of a start repeat (0.3 W wide)
    // and by the thin line of an end repeat (0.1 W wide); the dots lie on the far side.
    const float midY = pos.Y - H / 2.0f;
    // The dots lie 0.325 H above and below the middle, so the lower one is at dotY plus 0.65 H and
    // the middle between them stays blank.
    const float dotY = midY - 0.325f * H;
    {
        TZvk4SymbolBarline start(Barline(blsRepeatStart));
        DrawAlone(start, pos);
        // An offset of 0.12 W is inside the thick line's half width of 0.15 W but outside the thin
        // line's 0.05 W, so these two probes tell which line stands on the position.
        EXPECT_TRUE(Canvas.IsInked(pos.X - 0.12f * W, pos.Y));
        EXPECT_TRUE(Canvas.IsInked(pos.X + 0.12f * W, pos.Y));
        EXPECT_TRUE(Canvas.IsInked(pos.X + 0.85f * W, dotY));
        EXPECT_TRUE(Canvas.IsInked(pos.X + 0.85f * W, dotY + 0.65f * H));
        EXPECT_FALSE(Canvas.IsInked(pos.X + 0.85f * W, midY));
        EXPECT_FALSE(Canvas.IsInked(pos.X - 0.5f * W, dotY));
    }
    {
        TZvk4SymbolBarline end(Barline(blsRepeatEnd));
        DrawAlone(end, pos);
        EXPECT_TRUE(Canvas.IsInked(pos.X, pos.Y));
        // 0.1 W is past the thin line's edge at 0.05 W and short of the thick line's start at 0.2
        // W.
        EXPECT_FALSE(Canvas.IsInked(pos.X - 0.1f * W, pos.Y));
        EXPECT_FALSE(Canvas.IsInked(pos.X + 0.1f * W, pos.Y));
        EXPECT_TRUE(Canvas.IsInked(pos.X - 0.5f * W, dotY));
        EXPECT_TRUE(Canvas.IsInked(pos.X - 0.5f * W, dotY + 0.65f * H));
    }
}

TEST_F(BarlineMeterTest, DashedBarlineDrawsFourDashesAlsoInTheScriptFace)
{
    const float H = Digit().Height;
    // A gap is dash / 1.5, so four dashes and three gaps take 4 + 3 / 1.5 = 6 dashes, the whole
    // length: the last dash ends exactly at the foot of the line.
    const float top = 1.6f * H, length = 2.1f * H, dash = length / 6.0f, step = dash * (1.0f + 1.0f / 1.5f);
    const TGPPointF pos(20.0f, 30.0f);
    for (const bool bScript : {false, true})
    {
        SCOPED_TRACE(bScript);
        DocOptions_Current().Param_MainDigit.Face = bScript ? dfFace3 : dfFace0;
        TZvk4SymbolBarline barline(Barline(blsDashed));
        DrawAlone(barline, pos);
        for (int i = 0; i < 4; ++i)
        {
            const float y0 = pos.Y - top + float(i) * step;
            EXPECT_TRUE(Canvas.IsInked(pos.X, y0 + dash / 2.0f)) << "dash " << i;
            // For i = 3 this point lies below the end of the barline, which shows that no fifth
            // dash follows.
            EXPECT_FALSE(Canvas.IsInked(pos.X, y0 + dash + (step - dash) / 2.0f)) << "gap after " << i;
        }
        ASSERT_EQ(barline.ElementsCount(), 1);
        EXPECT_EQ(barline.ReadElement(0)->GetPath()->GetFigureCount(), 4);
    }
}

TEST_F(BarlineMeterTest, ScriptFaceDrawsLinesAsHandWrittenShapesInTheSamePlaces)
{
    TZvk4SymbolBarline plain(Barline(blsFinal));
    // Must come before the face changes: the face is a document-wide option that shapes the figure
    // when it is built.
    plain.Update(true);
    DocOptions_Current().Param_MainDigit.Face = dfFace3;
    TZvk4SymbolBarline script(Barline(blsFinal));
    script.Update(true);
    // Bounds never depend on the face; the outline is the font's shape, not two rectangles.
    ExpectRectNear(script.Bounds(), plain.Bounds(), 1e-4f);
    ASSERT_EQ(script.ElementsCount(), 1);
    EXPECT_NE(script.ReadElement(0)->GetPath()->GetPointCount(), plain.ReadElement(0)->GetPath()->GetPointCount());
    ExpectRectNear(script.BlackBox(), plain.BlackBox(), 0.05f);
}

TEST_F(BarlineMeterTest, VoltasEndOnlyAtClosingBarlines)
{
    const TZvk4BarlineStyle closing[] = {blsRepeatEnd, blsFinal, blsDouble, blsRepeatBoth};
    const TZvk4BarlineStyle never[] = {blsNormal, blsDashed, blsInvisible};
    for (const bool bOption : {false, true})
    {
        ApplicationOptions_Current().General.bFangZiCanEndsWithMoreTypeBarline = bOption;
        for (TZvk4BarlineStyle s : closing)
            EXPECT_TRUE(TZvk4SymbolBarline(Barline(s)).CanEndWithFangZi()) << int(s);
        for (TZvk4BarlineStyle s : never)
            EXPECT_FALSE(TZvk4SymbolBarline(Barline(s)).CanEndWithFangZi()) << int(s);
        // Only the start repeat follows the option; the closing styles accept a volta's end, and
        // the plain ones refuse it, with the option on or off.
        EXPECT_EQ(TZvk4SymbolBarline(Barline(blsRepeatStart)).CanEndWithFangZi(), bOption);
    }
    EXPECT_TRUE(TZvk4SymbolBarline(Barline(blsRepeatEnd)).IsRightRepeat());
    EXPECT_FALSE(TZvk4SymbolBarline(Barline(blsRepeatBoth)).IsRightRepeat());
}

TEST_F(BarlineMeterTest, StyleChangeRebuildsTheFigure)
{
    TZvk4SymbolBarline barline(Barline(blsNormal));
    barline.Update(true);
    const float narrow = barline.Bounds().Width;
    barline.SetStyle(blsFinal);
    EXPECT_TRUE(barline.NeedUpdate());
    barline.Update(false);
    // The normal bar is 0.1 W wide and the final one 0.55 W, from -0.05 to 0.5.
    EXPECT_NEAR(barline.Bounds().Width, narrow + 0.45f * Digit().Width, 1e-4f);
}

TEST_F(BarlineMeterTest, MeterFiguresHaveTheirLineWidthAndStandOnTheMiddleLine)
{
    const float W = Digit().Width, H = Digit().Height;
    const float BH = 0.7f * H, gap = 0.2f * H;
    struct TCase
    {
        int FenZi, FenMu;
        float LineWidthInW; // 0: nothing drawn
    };
    // The line is 1.5 W wide when both numbers have one digit and 2 W as soon as either has two,
    // so 3/16 is as wide as 12/8. A number below zero or above 99 on either side suppresses the
    // whole figure, not just that number.
    const TCase cases[] = {{3, 4, 1.5f}, {6, 8, 1.5f}, {12, 8, 2.0f}, {3, 16, 2.0f}, {99, 99, 2.0f},
                           {100, 4, 0.0f}, {-1, 4, 0.0f}, {4, 100, 0.0f}, {4, -2, 0.0f}};
    const TGPPointF pos(20.0f, 30.0f);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.FenZi).arg(c.FenMu).toStdString());
        TZvk4SymbolMeter meter(Meter(c.FenZi, c.FenMu));
        const TGPRectF ink = DrawAlone(meter, pos);
        if (c.LineWidthInW == 0.0f)
        {
            EXPECT_EQ(meter.CalcBounds(), TGPRectF());
            EXPECT_EQ(meter.ElementsCount(), 0);
            EXPECT_TRUE(ink.IsEmptyArea());
            continue;
        }
        const float lw = c.LineWidthInW * W;
        // With 0.7 H digits and a 0.2 H gap on each side of a line at -H / 2, the figure runs from
        // -1.4 H to 0.4 H.
        const TGPRectF expected(0.0f, -H / 2.0f - (BH + gap), lw, 2.0f * (BH + gap));
        ExpectRectNear(meter.CalcBounds(), expected, 1e-4f, "bounds");
        // The line spans the figure; digits reach the top and bottom of the bounds.
        ExpectRectNear(ink, Moved(expected, pos), cInkTol, "ink");
        EXPECT_TRUE(Canvas.IsInked(pos.X + 0.02f * lw, pos.Y - H / 2.0f));
        EXPECT_TRUE(Canvas.IsInked(pos.X + 0.98f * lw, pos.Y - H / 2.0f));
        // Nothing between the digits and the line.
        EXPECT_FALSE(Canvas.IsInked(pos.X + 0.02f * lw, pos.Y - H / 2.0f - gap / 2.0f));
    }
}

TEST_F(BarlineMeterTest, FreeBeatDrawsOnlyItsGlyphCentredOnTheMiddleLine)
{
    const float W = Digit().Width, H = Digit().Height;
    TZvk4SymbolMeter meter(Meter(0, 4));
    const TGPRectF expected(0.0f, -H / 2.0f - 0.75f * H, 1.5f * W, 1.5f * H);
    ExpectRectNear(meter.CalcBounds(), expected, 1e-4f);
    const TGPPointF pos(20.0f, 30.0f);
    const TGPRectF ink = DrawAlone(meter, pos);
    EXPECT_FALSE(ink.IsEmptyArea());
    EXPECT_GE(ink.X, pos.X - cInkTol);
    EXPECT_LE(ink.GetRight(), pos.X + 1.5f * W + cInkTol);
    EXPECT_NEAR((ink.Y + ink.GetBottom()) / 2.0f, pos.Y - H / 2.0f, 0.3f);
}

TEST_F(BarlineMeterTest, ScaleGrowsTheDigitsButOnlyTheOptionScalesTheDrawing)
{
    const float W = Digit().Width, H = Digit().Height;
    const TGPPointF pos(20.0f, 30.0f);
    // The record's scale is part of the bounds.
    TZvk4SymbolMeter big(Meter(3, 4, 2.0f));
    EXPECT_NEAR(big.CalcBounds().Width, 3.0f * W, 1e-4f);
    // Scale 2 doubles the digits to 1.4 H, but the gap stays at 0.2 H, giving a height of 3.2 H.
    EXPECT_NEAR(big.CalcBounds().Height, 2.0f * (1.4f * H + 0.2f * H), 1e-4f);

    // The program's key-and-meter scale leaves the bounds and scales the drawing about the
    // left end of the fraction line.
    ApplicationOptions_Current().General.ScaleForKeyAndMeter = 2.0f;
    TZvk4SymbolMeter meter(Meter(3, 4));
    const TGPRectF ink = DrawAlone(meter, pos);
    EXPECT_NEAR(meter.Bounds().Width, 1.5f * W, 1e-4f);
    const float BH = 0.7f * H, gap = 0.2f * H;
    // Here the gap grows with the digits: each half is 2 * (0.7 H + 0.2 H) = 1.8 H, so the ink is
    // 3.6 H high and reaches outside the unscaled bounds.
    ExpectRectNear(ink, TGPRectF(pos.X, pos.Y - H / 2.0f - 2.0f * (BH + gap), 3.0f * W, 4.0f * (BH + gap)), cInkTol);
}

TEST_F(BarlineMeterTest, BarlinesDrawnAlikeShareOneFigureAndADifferenceGetsItsOwn)
{
    const float H = Digit().Height;
    struct TCase
    {
        const char* Name;
        std::function<void()> Change;
        TZvk4BarlineStyle SecondStyle;
        bool bShared;
        float SecondTop; // in digit heights above the line
    };
    const TCase cases[] = {
        {"alike", [] {}, blsNormal, true, 1.6f},
        {"taller by option", [] { DocOptions_Current().BarlineHeightCoef_Top = 2.5f; }, blsNormal, false, 2.5f},
        {"other style", [] {}, blsFinal, false, 1.6f},
        {"script face", [] { DocOptions_Current().Param_MainDigit.Face = dfFace3; }, blsNormal, false, 1.6f},
    };
    const TGPPointF pos(20.0f, 30.0f);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Without this reset the previous case's change would carry over: a height of 2.5 would
        // break the 1.6 expected of the other style.
        DocOptions_Current().SetToDefault();
        TZvk4SymbolBarline first(Barline(blsNormal));
        // Builds the first figure before Change runs, so that only the second sees the changed
        // option.
        first.Update(true);
        const TGPRectF firstBox = first.BlackBox();
        c.Change();
        TZvk4SymbolBarline second(Barline(c.SecondStyle));
        second.Update(true);
        ASSERT_TRUE(second.ShareElements());
        EXPECT_EQ(second.ShareElements() == first.ShareElements(), c.bShared);
        EXPECT_NEAR(second.BlackBox().Y, -c.SecondTop * H, 0.05f * H);
        const TGPRectF ink = DrawAlone(second, pos);
        EXPECT_NEAR(ink.Y, pos.Y - c.SecondTop * H, 1.0f);
        // The first keeps its own figure whatever the second drew.
        ExpectRectNear(first.BlackBox(), firstBox, 1e-4f, "first");
    }
}
