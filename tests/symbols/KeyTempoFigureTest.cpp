// Key signature and tempo figures: placement of their glyphs and the gaps between them, the ranges
// that draw nothing and the tempo scale option; a key followed by its meters.

#include "FigureTestSupport.h"

#include "foundation/TQXGDIPlusPath.h"
#include "symbols/ZvkABCKeyAndMeters.h"
#include "symbols/ZvkSymbolKeySignature.h"

#include <cmath>
#include <limits>

using namespace figure_test;

namespace
{

class KeyTempoFigureTest : public FigureTest
{
protected:
    // Fills the path on a cleared canvas and returns the ink box.
    TGPRectF Ink(const PGPGraphicsPath& APath)
    {
        Canvas.Clear();
        if (APath)
            TQXGDIPlusPath::PathFill(Canvas.G.get(), APath, 0xFF000000, true);
        return Canvas.InkBox();
    }
    // Ink box of the canvas columns from X0 to X1 (millimetres).
    TGPRectF InkBetween(float X0, float X1) const
    {
        return Canvas.InkBox(TGPRectF(X0, 0.0f, X1 - X0, 60.0f));
    }
};

TrecZvk4SymbolKeySignature Key(int AMainKey, int AAccidental, bool bWithOneIs = true, int ADigit = 1)
{
    TrecZvk4KeySignature key;
    key.MainKey = AMainKey;
    key.Accidental = AAccidental;
    key.bWithOneIs = bWithOneIs;
    key.DigitWithinOneIs = ADigit;
    TrecZvk4SymbolKeySignature rec;
    InitializeSymbolRecKeySignature(rec, key, 1.0f);
    return rec;
}

} // namespace

TEST_F(KeyTempoFigureTest, KeyGlyphsFollowEachOtherAndTheLetterSitsOnTheMiddleLine)
{
    const TGPSizeF D = TrecZvk4NoteStyleIndex().GetDigitSize();
    const float W = D.Width, H = D.Height;
    // In digit heights: "1=" is 2.2 wide, the accidental 0.4 wide and 1.186 high, a letter 1.0;
    // the letter follows 0.1 W after the glyphs before it, and an accidental 0.1 W after "1=".
    struct TCase
    {
        int Accidental;
        bool bWithOneIs;
        float LetterLeft; // in H, plus Gaps x 0.1 W
        int Gaps;
    };
    const TCase cases[] = {
        {0, true, 2.2f, 1}, {1, true, 2.6f, 2}, {-1, true, 2.6f, 2}, {0, false, 0.0f, 1}, {1, false, 0.4f, 1}};
    const TGPPointF at(10.0f, 30.0f);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Accidental * 10 + int(c.bWithOneIs));
        TGPRectF bounds;
        float centerY = 0.0f;
        const PGPGraphicsPath path = CreatePath_KeySignature(Key(3, c.Accidental, c.bWithOneIs), bounds, centerY, false);
        ASSERT_TRUE(path);
        EXPECT_FLOAT_EQ(centerY, -H / 2.0f);
        const float letterLeft = c.LetterLeft * H + float(c.Gaps) * 0.1f * W;
        const float left = (c.bWithOneIs || c.Accidental != 0) ? 0.0f : 0.1f * W;
        EXPECT_NEAR(bounds.X, left, 1e-4f);
        EXPECT_NEAR(bounds.GetRight(), letterLeft + H, 1e-4f);
        if (c.Accidental == 0)
            ExpectRectNear(bounds, TGPRectF(left, -H, letterLeft + H - left, H), 1e-4f);
        else
            EXPECT_GT(bounds.Height, 1.18f * H);

        TQXGDIPlusPath::PathTranslate(path, at.X, at.Y);
        Ink(path);
        // The letter alone fills its box, centred on the middle line.
        ExpectRectNear(InkBetween(at.X + letterLeft - 0.01f, at.X + letterLeft + H + 0.2f),
                       TGPRectF(at.X + letterLeft, at.Y - H, H, H), 0.25f, "letter");
        if (c.bWithOneIs)
        {
            EXPECT_LT(InkBetween(at.X, at.X + 2.2f * H).X, at.X + 0.3f * H);
        }
        if (c.Accidental != 0)
        {
            EXPECT_FALSE(InkBetween(at.X + letterLeft - 0.1f * W - 0.4f * H, at.X + letterLeft - 0.1f * W).IsEmptyArea());
        }
    }
}

TEST_F(KeyTempoFigureTest, KeysOutsideTheGlyphRunsDrawNothing)
{
    for (const TrecZvk4SymbolKeySignature& rec : {Key(7, 0), Key(-1, 0)})
    {
        TGPRectF bounds(1, 1, 1, 1);
        float centerY = 1.0f;
        EXPECT_FALSE(CreatePath_KeySignature(rec, bounds, centerY, false));
        EXPECT_EQ(bounds, TGPRectF());
    }
    // Without "N=" the digit is not looked at.
    TGPRectF bounds;
    float centerY = 0.0f;
    EXPECT_TRUE(CreatePath_KeySignature(Key(2, 0, false, 0), bounds, centerY, false));
    // "5=" uses the fifth glyph of the run: same size as "1=".
    TGPRectF five;
    EXPECT_TRUE(CreatePath_KeySignature(Key(2, 0, true, 5), five, centerY, false));
    EXPECT_NEAR(five.GetRight(), bounds.GetRight() + 2.2f * TrecZvk4NoteStyleIndex().GetDigitSize().Height, 1e-4f);
}

// A digit outside 1..7 is written "1=", and drawn as written.
TEST_F(KeyTempoFigureTest, KeyDigitOutsideTheRunIsDrawnAsOne)
{
    const TGPPointF at(10.0f, 30.0f);
    // The figure's bounds and its pixels on the canvas.
    auto draw = [&](int ADigit, TGPRectF& ABounds) {
        float centerY = 0.0f;
        const PGPGraphicsPath path = CreatePath_KeySignature(Key(2, -1, true, ADigit), ABounds, centerY, false);
        if (path)
            TQXGDIPlusPath::PathTranslate(path, at.X, at.Y);
        Ink(path);
        return Canvas.Image.copy();
    };
    TGPRectF oneBounds, twoBounds;
    const QImage one = draw(1, oneBounds);
    const QImage two = draw(2, twoBounds);
    ASSERT_FALSE(Canvas.InkBox().IsEmptyArea());
    ASSERT_NE(one, two);
    for (int digit : {0, 8, -3, 70000})
    {
        SCOPED_TRACE(digit);
        TrecZvk4KeySignature key;
        key.MainKey = 2;
        key.Accidental = -1;
        key.DigitWithinOneIs = digit;
        EXPECT_EQ(key.ToABCString(false), QStringLiteral("1=bE"));
        TGPRectF bounds;
        EXPECT_TRUE(draw(digit, bounds) == one);
        ExpectRectNear(bounds, oneBounds, 1e-4f);
    }
}

TEST_F(KeyTempoFigureTest, KeyScaleAndOnlyCalc)
{
    TGPRectF plain, scaled, calc;
    float centerY = 0.0f;
    TrecZvk4SymbolKeySignature rec = Key(0, 1);
    CreatePath_KeySignature(rec, plain, centerY, false);
    rec.Scale = 2.0f;
    CreatePath_KeySignature(rec, scaled, centerY, false);
    EXPECT_FALSE(CreatePath_KeySignature(rec, calc, centerY, true));
    ExpectRectNear(calc, scaled, 1e-4f);
    const float W = TrecZvk4NoteStyleIndex().GetDigitSize().Width;
    // Glyphs double; the two gaps of 0.1 W (before the accidental and the letter) do not.
    EXPECT_NEAR(scaled.Width, 2.0f * (plain.Width - 0.2f * W) + 0.2f * W, 1e-3f);
}

TEST_F(KeyTempoFigureTest, TempoDigitsFollowTheNoteGlyph)
{
    const float H = GetNormalDigitSize().Height;
    const float gap = 0.1f * GetNormalDigitSize().Width;
    // Note glyphs in digit heights; each digit is 0.8 wide and the first stands 0.1 W after the note.
    struct TCase
    {
        TZvk4TempoIsType Type;
        float Tempo;
        float NoteWidth;
        int DigitCount;
    };
    const TCase cases[] = {{tit4th, 60.0f, 2.2f, 2},   {tit8th, 120.0f, 2.4f, 3}, {tit4thDot, 9.6f, 2.6f, 2},
                           {tit2th, 999.4f, 2.2f, 3},  {tit2thDot, 1.0f, 2.6f, 1}, {tit4th, 0.5f, 2.2f, 1},
                           {TZvk4TempoIsType(9), 72.0f, 2.2f, 2}};
    const TGPPointF at(10.0f, 30.0f);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Tempo);
        TGPRectF bounds;
        float centerY = 0.0f;
        const PGPGraphicsPath path = CreatePath_Tempo(c.Type, at, bounds, c.Tempo, centerY, false);
        ASSERT_TRUE(path);
        EXPECT_FLOAT_EQ(centerY, at.Y);
        const float noteW = c.NoteWidth * H;
        const TGPRectF expected(at.X, at.Y - H / 2.0f, noteW + gap + float(c.DigitCount) * 0.8f * H, H);
        ExpectRectNear(bounds, expected, 1e-4f);
        Ink(path);
        // The last digit ends at the right edge; nothing of the digits left of the note's end.
        const TGPRectF digits = InkBetween(at.X + noteW - 0.01f, at.X + 20.0f);
        EXPECT_NEAR(digits.GetRight(), expected.GetRight(), 0.35f);
        EXPECT_GT(digits.Width, (float(c.DigitCount) - 0.5f) * 0.8f * H);
        EXPECT_LE(Canvas.InkBox().GetBottom(), expected.GetBottom() + cInkTol);
    }
}

TEST_F(KeyTempoFigureTest, TheEqualsSignKeepsAGapToWhatFollows)
{
    // "=" ends its glyph's box; the accidental of a key and the digits of a tempo stand 0.1 W
    // after it. A clear band of columns in between, ink on both sides of it.
    const float H = GetNormalDigitSize().Height;
    const float gap = 0.1f * GetNormalDigitSize().Width;
    const float tol = 1.0f / cPxPerMM;
    struct TCase
    {
        const char* Name;
        bool bKey;
        int MainKey, Accidental; // key
        TZvk4TempoIsType Type;   // tempo
        float Tempo;
        float SeamCoef;          // right edge of the glyph holding "=", in H
    };
    const TCase cases[] = {
        {"1=bE", true, 2, -1, tit4th, 0.0f, 2.2f},  {"1=#F", true, 3, 1, tit4th, 0.0f, 2.2f},
        {"J=72", false, 0, 0, tit4th, 72.0f, 2.2f}, {"8th=120", false, 0, 0, tit8th, 120.0f, 2.4f},
        {"2th.=40", false, 0, 0, tit2thDot, 40.0f, 2.6f},
    };
    const TGPPointF at(10.0f, 30.0f);
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TGPRectF bounds;
        float centerY = 0.0f;
        const PGPGraphicsPath path =
            c.bKey ? CreatePath_KeySignature(Key(c.MainKey, c.Accidental), bounds, centerY, false)
                   : CreatePath_Tempo(c.Type, TGPPointF(0.0f, 0.0f), bounds, c.Tempo, centerY, false);
        ASSERT_TRUE(path);
        TQXGDIPlusPath::PathTranslate(path, at.X, at.Y);
        Ink(path);
        const float seam = at.X + c.SeamCoef * H;
        EXPECT_TRUE(InkBetween(seam + tol, seam + gap - tol).IsEmptyArea()) << "glyphs touch";
        EXPECT_FALSE(InkBetween(seam - 3 * tol, seam).IsEmptyArea()) << "the \"=\" ends at its box";
        EXPECT_FALSE(InkBetween(seam + gap, seam + gap + 3 * tol).IsEmptyArea()) << "the next glyph starts after the gap";
    }
}

TEST_F(KeyTempoFigureTest, TemposOutsideOneTo999DrawNothing)
{
    const float tempos[] = {0.4f, 0.0f, -60.0f, 999.5f, 1000.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    for (float t : tempos)
    {
        TGPRectF bounds(1, 1, 1, 1);
        float centerY = 1.0f;
        EXPECT_FALSE(CreatePath_Tempo(tit4th, TGPPointF(5, 5), bounds, t, centerY, false)) << t;
        EXPECT_EQ(bounds, TGPRectF()) << t;
    }
}

TEST_F(KeyTempoFigureTest, TempoScaleOptionScalesAboutTheAnchor)
{
    const float H = GetNormalDigitSize().Height;
    ApplicationOptions_Current().General.ScaleForTempo = 1.5f;
    const TGPPointF at(10.0f, 30.0f);
    TGPRectF bounds, calc;
    float centerY = 0.0f;
    const PGPGraphicsPath path = CreatePath_Tempo(tit4th, at, bounds, 60.0f, centerY, false);
    CreatePath_Tempo(tit4th, at, calc, 60.0f, centerY, true);
    const float w = (2.2f + 1.6f) * H + 0.1f * GetNormalDigitSize().Width;
    const TGPRectF expected(at.X, at.Y - 0.75f * H, 1.5f * w, 1.5f * H);
    ExpectRectNear(bounds, expected, 1e-4f);
    ExpectRectNear(calc, expected, 1e-4f);
    ExpectRectNear(Ink(path), expected, 0.3f);
}

// A key and its meters in a row, one digit width apart, from the point's x; the key-and-meter
// scale grows the row about the point. Nothing valid draws nothing.
TEST_F(KeyTempoFigureTest, KeyAndMetersFollowEachOtherFromThePoint)
{
    const float W = GetNormalDigitSize().Width;
    TGPRectF keyBounds;
    float keyCenterY = 0.0f;
    ASSERT_TRUE(CreatePath_KeySignature(Key(0, 0), keyBounds, keyCenterY, false));
    const float keyWidth = keyBounds.GetRight() - keyBounds.X;
    const float meterWidth = 1.5f * W; // "3/4" and "2/4": one digit over one
    TrecZvk4KeyAndMeters withKey;
    withKey.SetToInvalid();
    withKey.Key.MainKey = 0;
    withKey.Key.Accidental = 0;
    withKey.Key.bWithOneIs = true;
    withKey.Key.DigitWithinOneIs = 1;
    withKey.Meters = {TrecZvk4Meter::Create(3, 4), TrecZvk4Meter::Create(2, 4)};
    TrecZvk4KeyAndMeters metersOnly = withKey;
    metersOnly.Key.SetToInvalid();
    TrecZvk4KeyAndMeters keyOnly = withKey;
    keyOnly.Meters.clear();
    const struct
    {
        const char* What;
        TrecZvk4KeyAndMeters Figure;
        float Scale;
        float Width;
    } cases[] = {
        {"key and two meters", withKey, 1.0f, keyWidth + W + meterWidth + W + meterWidth},
        {"key and two meters, scaled", withKey, 2.0f, 2.0f * (keyWidth + W + meterWidth + W + meterWidth)},
        {"two meters", metersOnly, 1.0f, meterWidth + W + meterWidth},
        {"key alone, scaled", keyOnly, 1.5f, 1.5f * keyWidth},
    };
    const TGPPointF at(10.0f, 30.0f);
    for (const auto& c : cases)
    {
        ApplicationOptions_Current().General.ScaleForKeyAndMeter = c.Scale;
        TGPRectF bounds, calc;
        const PGPGraphicsPath path = CreatePath_KeyAndMeters(c.Figure, at, bounds, false);
        ASSERT_TRUE(path) << c.What;
        EXPECT_FALSE(CreatePath_KeyAndMeters(c.Figure, at, calc, true)) << c.What;
        ExpectRectNear(calc, bounds, 1e-4f, c.What);
        EXPECT_NEAR(bounds.X, at.X, 1e-4f) << c.What;
        EXPECT_NEAR(bounds.Width, c.Width, 1e-3f) << c.What;
        EXPECT_TRUE(bounds.Y < at.Y && bounds.GetBottom() > at.Y) << c.What;
        const TGPRectF ink = Ink(path);
        EXPECT_NEAR(ink.X, at.X, 0.3f) << c.What;
        EXPECT_NEAR(ink.GetRight(), bounds.GetRight(), 0.3f) << c.What;
    }
    TrecZvk4KeyAndMeters nothing;
    nothing.SetToInvalid();
    TGPRectF bounds(1, 1, 1, 1);
    EXPECT_FALSE(CreatePath_KeyAndMeters(nothing, at, bounds, false));
    EXPECT_EQ(bounds, TGPRectF());
}
