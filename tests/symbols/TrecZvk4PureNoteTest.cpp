// Note styles and pure notes: the style table, element rectangles, layout boxes and paths.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkUnderlineWidthCoef.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPGraphics.h"
#include "symbols/PureNotePathes.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/TrecZvk4PureNote.h"

namespace
{

// Absolute tolerance for layout arithmetic. Bounds measured on finished outlines get looser ones,
// from 0.001 to 0.02.
constexpr float cTol = 1e-4f;

// The document options, application options and style table are shared by the whole process. The
// fixture sets them to known values before a test and puts defaults back afterwards, so a test may
// change them freely.
class PureNoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Defaults come first, because the lines below then pin the settings that the expected
        // numbers depend on.
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().General.bUnderlineAlignToRightDots = false;
        ApplicationOptions_Current().General.bRightlineForceUseNormalStyle = false;
        ApplicationOptions_Current().General.bUseSmallAcciental = false;
        ApplicationOptions_Current().General.ScaleForPureNote = 1.0f;
        GlobalUnderlineWidthCoef = 0.8f;
        // The table stores values derived from the options, so it is rebuilt after they are set.
        // Rebuilding earlier would leave styles computed from the previous settings.
        PureNoteStyles_UpdateAll();
    }
    void TearDown() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().General = TrecZvk4ApplicationOptions_General();
        // Without this rebuild the table would still hold sizes from a test's own digit height or
        // chord scales, although the options are back to default.
        PureNoteStyles_UpdateAll();
    }

    // H = 5, W = 4
    static void UseDigit5x4()
    {
        DocOptions_Current().Param_MainDigit.Height = 5.0f;
        DocOptions_Current().Param_MainDigit.WHRatio = 0.8f;
        // The digit width is derived as 5 * 0.8 = 4. Style sizes change with the rebuild, not with
        // the assignment to the options.
        PureNoteStyles_UpdateAll();
    }

    // The sub style is left at its initial value, which gives the normal digit size. Tests that
    // need a grace or italic note call SetSubStyle on the result.
    static TrecZvk4PureNote Note(TZvk4Digit d, TZvk4Octave octave, TZvk4Accidental acc, TZvk4Duration dur)
    {
        TrecZvk4Pitch pitch;
        pitch.Initialize_ToNormalPitch(d, octave, acc);
        TrecZvk4PureNote note;
        note.Initialize(pitch, dur);
        return note;
    }

    // The element counts come out of the same call and are dropped here, as the tests check the
    // extents.
    static TrecPureNoteBoundsInfo Info(const TrecZvk4PureNote& note)
    {
        TrecPureNoteElementCountInfo counts;
        TrecPureNoteBoundsInfo info;
        note.GetElementCountAndBoundsInfo(counts, info);
        return info;
    }
};

// Uses EXPECT rather than ASSERT, so one failure reports each side that is off.
void ExpectRectNear(const TGPRectF& a, const TGPRectF& b, float tol)
{
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Width, b.Width, tol);
    EXPECT_NEAR(a.Height, b.Height, tol);
}

} // namespace

// Coordinates put x = 0 at the digit's middle and y = 0 at its bottom edge, with negative y
// upwards. The default digit is 3 high and 2.4 wide, so the expected values are fractions of
// these: the accidental is 1.2 * 3 = 3.6 high, for instance.
TEST_F(PureNoteTest, NormalStyleFromDefaultOptions)
{
    const PZvk4PureNoteStyle s = PureNoteStyle_GetPtr(0, nssNormal);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->GetAccidentalHeight(), 3.6f, cTol);
    EXPECT_NEAR(s->GetAccidentalWidth(), 1.26f, cTol);
    EXPECT_NEAR(s->GetAccidentalPos().X, -1.44f, cTol);
    EXPECT_NEAR(s->GetAccidentalPos().Y, -2.4f, cTol);
    EXPECT_NEAR(s->GetOctaveDotSize(), 0.75f, cTol);
    const TGPRectF high = s->GetBounds_OctaveDotHigh(0);
    // The dot's centre lies 0.3 digit heights above the digit's top: -3 - 0.9 = -3.9.
    EXPECT_NEAR(high.Y + high.Height / 2, -3.9f, cTol);
    const TGPRectF under = s->GetBounds_Underline(0, false, 0);
    // The line is centred on y = 0.75 and 0.21 thick, so its top is half a thickness higher. Its
    // width is the 0.8 set in SetUp times 2.4, which is 1.92.
    ExpectRectNear(under, TGPRectF(-0.96f, 0.75f - 0.105f, 1.92f, 0.21f), cTol);
    const TGPRectF dot = s->GetBounds_RightDot(0);
    // The centre is 0.9 digit widths to the right, 0.9 * 2.4 = 2.16, and 0.4 digit heights up, 0.4
    // * 3 = 1.2.
    EXPECT_NEAR(dot.X + dot.Width / 2, 2.16f, cTol);
    EXPECT_NEAR(dot.Y + dot.Height / 2, -1.2f, cTol);
    EXPECT_NEAR(s->GetRightLineWidth(), 1.92f, cTol);
    EXPECT_NEAR(s->GetRightLineHeight(), 0.45f, cTol);
    EXPECT_NEAR(s->GetRightLineY(), -1.5f, cTol);
    EXPECT_FALSE(s->IsScript());
}

TEST_F(PureNoteTest, SubStylesScaleFromTheBaseEntry)
{
    const PZvk4PureNoteStyle base = PureNoteStyle_GetPtr(0, nssNormal);
    // default chord scales 0.7 high, 1.0 wide
    const PZvk4PureNoteStyle zip = PureNoteStyle_GetPtr(0, nssZip);
    EXPECT_NEAR(zip->GetDigitHeight(), 2.1f, cTol);
    EXPECT_NEAR(zip->GetDigitWidth(), 2.4f, cTol);
    // Unequal scales cannot both apply to a round dot. The expected factor equals the root of
    // their product, sqrt(0.7 * 1.0), about 0.837, which takes 0.75 to about 0.63.
    EXPECT_NEAR(zip->GetOctaveDotSize(), base->GetOctaveDotSize() * std::sqrt(0.7f), cTol);
    // Chord underlines keep the absolute height and gap of the base entry although the digit
    // shrinks to 2.1. Their coefficients relative to the digit must therefore differ from the base
    // ones.
    EXPECT_NEAR(zip->GetUnderLineHeight(), base->GetUnderLineHeight(), cTol);
    EXPECT_NEAR(zip->GetUnderLinesGap(), base->GetUnderLinesGap(), cTol);
    EXPECT_FALSE(zip->GetbItalic());
    // grace notes scale their underlines with the note
    const PZvk4PureNoteStyle grace = PureNoteStyle_GetPtr(0, nssGrace);
    EXPECT_NEAR(grace->GetDigitHeight(), 1.95f, cTol);
    EXPECT_NEAR(grace->GetUnderLineHeight(), 0.65f * base->GetUnderLineHeight(), cTol);
    EXPECT_TRUE(PureNoteStyle_GetPtr(0, nssItalicGrace)->GetbItalic());
    EXPECT_TRUE(PureNoteStyle_GetPtr(0, nssItalicNormal)->GetbItalic());
    EXPECT_NEAR(PureNoteStyle_GetPtr(0, nssItalicNormal)->GetDigitHeight(), 3.0f, cTol);
    // Compares addresses: the chord getter must hand out the same table entry, not an equal copy.
    EXPECT_EQ(PureNoteStyle_GetPtr_Chord(0), zip);

    // equal scales keep the dot coefficients
    DocOptions_Current().SubStyleChordScaleX = 0.8f;
    DocOptions_Current().SubStyleChordScaleY = 0.8f;
    // The rebuild writes into the existing entries, so the pointers fetched above stay valid and
    // now show the new sizes.
    PureNoteStyles_UpdateAll();
    // With 0.8 both ways dot and digit shrink alike, so the ratio stays put: 0.6 / 2.4 is the same
    // as 0.75 / 3.
    EXPECT_NEAR(zip->OctaveDotSizeCoef, base->OctaveDotSizeCoef, cTol);
    EXPECT_NEAR(zip->RightDotSizeCoef, base->RightDotSizeCoef, cTol);
    EXPECT_NEAR(zip->GetDigitHeight(), 2.4f, cTol);
    EXPECT_NEAR(zip->GetUnderLineHeight(), base->GetUnderLineHeight(), cTol);

    // all main styles are built alike
    const auto& table = PureNoteStyles_Table();
    for (int sub = 0; sub < cZvk4NoteSubStyleCount; ++sub)
    {
        // Rows 0 and 10 are the first and last valid main styles. The comparison is exact because
        // both must come from the same calculation.
        const TrecZvk4PureNoteStyle &a = table[0][sub], &b = table[10][sub];
        EXPECT_EQ(a.DigitHeight, b.DigitHeight);
        EXPECT_EQ(a.DigitWHRatio, b.DigitWHRatio);
        EXPECT_EQ(a.bItalic, b.bItalic);
        EXPECT_EQ(a.AccidentalHeightCoef, b.AccidentalHeightCoef);
        EXPECT_EQ(a.OctaveDotSizeCoef, b.OctaveDotSizeCoef);
        EXPECT_EQ(a.UnderLineHeightCoef, b.UnderLineHeightCoef);
        EXPECT_EQ(a.RightDotSizeCoef, b.RightDotSizeCoef);
    }
}

// Main styles run from 0 to 10. An index outside the table gives a null style pointer and an empty
// digit size, while a default-constructed index is valid and gives the normal digit.
TEST_F(PureNoteTest, StyleIndexValidity)
{
    EXPECT_NE(TrecZvk4NoteStyleIndex::Create(10, nssItalicGrace).GetStylePtr(), nullptr);
    EXPECT_EQ(TrecZvk4NoteStyleIndex::Create(11, nssNormal).GetStylePtr(), nullptr);
    EXPECT_EQ(TrecZvk4NoteStyleIndex::Create(0, TZvk4NoteSubStyle(8)).GetStylePtr(), nullptr);
    EXPECT_EQ(TrecZvk4NoteStyleIndex::Create(11, nssNormal).GetDigitSize(), TGPSizeF());
    EXPECT_EQ(TrecZvk4NoteStyleIndex().GetDigitSize(), TGPSizeF(2.4f, 3.0f));
}

TEST_F(PureNoteTest, VerticalExtentsOfOctaveDotsAndUnderlines)
{
    UseDigit5x4();
    struct TCase
    {
        TZvk4Octave Octave;
        TZvk4Duration Duration;
        float Top, Bottom;
    };
    // With a digit 5 high a dot has radius 0.625. Two high dots reach 0.625 + 5 + 1.5 + 1.65 =
    // 8.775 above the baseline. For the eighth, the underline is centred at 1.25 and the dot 1.5
    // below it, so the bottom is 3.375. Without an underline the first low dot starts from 1.35
    // instead.
    const TCase cases[] = {
        {2, sd4th, -(0.625f + 5 + 1.5f + 1.65f), 0},         // two high dots
        {-1, sd8th, -5, 1.25f + 1.5f + 0.625f},              // low dot under the underline
        {-2, sd4th, -5, 1.35f + 1.65f + 0.625f},             // two low dots, no underline
        {0, sd16th, -5, 1.25f + 1.0f + 0.175f},              // two underlines
    };
    for (const TCase& c : cases)
    {
        const TrecPureNoteBoundsInfo info = Info(Note(Digit5, c.Octave, ssNone, c.Duration));
        EXPECT_NEAR(info.Y_Top, c.Top, cTol) << int(c.Octave) << " " << int(c.Duration);
        EXPECT_NEAR(info.Y_Bottom, c.Bottom, cTol) << int(c.Octave) << " " << int(c.Duration);
    }
}

TEST_F(PureNoteTest, HorizontalExtentsOfAccidentalDotsAndDashes)
{
    const float W = 2.4f;
    TrecZvk4PureNote half = Note(Digit3, 0, ssSharp, sd2th);
    // Spacings are counted in digit widths, so the dash centre lands at 1.2 * 2.4 = 2.88.
    half.Options.RightLineSpacingCoefArray.fill(1.2f);
    const TGPRectF dash = half.GetBounds_RightLine(0);
    EXPECT_NEAR(dash.X + dash.Width / 2, 1.2f * W, cTol);
    const TrecPureNoteBoundsInfo info = Info(half);
    EXPECT_NEAR(info.X_Right, 1.2f * W + 0.4f * W, cTol);
    // The accidental hangs to the left of its reference point: 1.44 to the point plus its width of
    // 1.26 gives 2.7.
    EXPECT_NEAR(info.X_Left, -1.44f - 1.26f, cTol);
    EXPECT_NEAR(info.Y_Top, -2.4f - 1.8f, cTol); // the accidental reaches above the digit
    // The first flag leaves out the accidental, so the box starts at the digit's left edge and
    // top. The second leaves out the dashes and dots, so the next box ends at the digit's right
    // edge.
    ExpectRectNear(half.GetBounds(true, false), TGPRectF(-W / 2, -3, 1.6f * W + W / 2, 3), cTol);
    EXPECT_NEAR(half.GetBounds(false, true).GetRight(), W / 2, cTol);
    // A half note has one dash, at index 0. Indexes past the count or below zero give an empty
    // rectangle.
    EXPECT_TRUE(half.GetBounds_RightLine(1).IsEmptyArea());
    EXPECT_TRUE(half.GetBounds_RightLine(-1).IsEmptyArea());

    // a whole note: three dashes one spacing apart
    TrecZvk4PureNote whole = Note(Digit1, 0, ssNone, sd1th);
    // The default spacing is one digit width per dash, and the spacings add up: the third centre
    // is at 3 * 2.4 = 7.2.
    const TGPRectF third = whole.GetBounds_RightLine(2);
    EXPECT_NEAR(third.X + third.Width / 2, 3.0f * W, cTol);
    EXPECT_NEAR(whole.GetRight(), 3.0f * W + 0.4f * W, cTol);

    // a double-dotted quarter: the first dot from the note's options, the second a gap further
    const TrecZvk4PureNote dotted = Note(Digit1, 0, ssNone, sd4thDotDot);
    const TGPRectF d0 = dotted.GetBounds_RightDot(0), d1 = dotted.GetBounds_RightDot(1);
    EXPECT_NEAR(d0.X + d0.Width / 2, 0.9f * W, cTol);
    // Both dots have the same width, so the distance between left edges equals the distance
    // between centres, 0.53 * 2.4 = 1.272.
    EXPECT_NEAR(d1.X - d0.X, 0.53f * W, cTol);
    EXPECT_NEAR(dotted.GetRight(), d1.GetRight(), cTol);
}

TEST_F(PureNoteTest, UnderlineRunsUnderTheDotsWhenAligned)
{
    const float W = 2.4f;
    const TrecZvk4PureNote note = Note(Digit2, 0, ssNone, sd8thDot);
    EXPECT_NEAR(note.GetBounds_Underline(0).Width, 0.8f * W, cTol);
    // The flag is read when the bounds are asked for, so the style table needs no rebuild.
    ApplicationOptions_Current().General.bUnderlineAlignToRightDots = true;
    const TGPRectF u = note.GetBounds_Underline(0);
    // The left end stays where the centred line had it, at -0.96. The line grows to the right
    // alone, up to the dot's outer edge.
    EXPECT_NEAR(u.X, -0.4f * W, cTol);
    EXPECT_NEAR(u.GetRight(), PureNoteStyle_GetPtr(0, nssNormal)->GetBounds_RightDot(0).GetRight(), cTol);
    EXPECT_TRUE(note.GetBounds_Underline(1).IsEmptyArea());
    EXPECT_NEAR(note.GetUnderlineBottom(), u.GetBottom(), cTol);
    // With no underline the bottom is exactly the baseline, hence the exact comparison.
    EXPECT_EQ(Note(Digit2, 0, ssNone, sd4th).GetUnderlineBottom(), 0.0f);
}

TEST_F(PureNoteTest, DashesCanKeepTheNormalSize)
{
    TrecZvk4PureNote grace = Note(Digit1, 0, ssNone, sd2th);
    grace.SetSubStyle(nssGrace);
    const float small = grace.GetBounds_RightLine(0).Width;
    ApplicationOptions_Current().General.bRightlineForceUseNormalStyle = true;
    const TGPRectF normalSized = grace.GetBounds_RightLine(0);
    EXPECT_NEAR(small, 0.65f * normalSized.Width, cTol);
    EXPECT_NEAR(normalSized.Height, 0.45f, cTol);
    // With the option on, a grace note's dash takes width and height from the normal style, but
    // its vertical place still comes from the grace digit: 0.65 * 3 = 1.95, so the centre is at
    // -0.975.
    EXPECT_NEAR(normalSized.Y + normalSized.Height / 2, -1.95f / 2, cTol); // centred on the grace digit
}

TEST_F(PureNoteTest, OptionsAndSpacingValues)
{
    TrecZvk4PureNote note = Note(Digit1, 0, ssNone, sd1th);
    EXPECT_FLOAT_EQ(note.Options.RightLineSpacingCoefArray[6], DocOptions_Current().RightLine_SpacingCoef_Default);
    // The array serves two purposes. For dashes its slots hold spacings, for dotted notes slot 0
    // holds the dot position, so changing the duration refills it.
    note.SetDuration(sd4thDot);
    EXPECT_FLOAT_EQ(note.Options.RightLineSpacingCoefArray[0], DocOptions_Current().RightDot_DefaultPosCoef.X);

    TRightLineSpacingCoefArray values;
    // The total is shared among the gaps, one more than the dash count: 2.0 / (3 + 1) = 0.5. The
    // value goes into every slot. A count of zero or a negative total gives zeros.
    RightLineSpacingCoefArray_SetEqual(3, values, 2.0f);
    for (float v : values)
        EXPECT_FLOAT_EQ(v, 0.5f);
    RightLineSpacingCoefArray_SetEqual(0, values, 2.0f);
    for (float v : values)
        EXPECT_FLOAT_EQ(v, 0.0f);
    RightLineSpacingCoefArray_SetEqual(3, values, -1.0f);
    EXPECT_FLOAT_EQ(values[0], 0.0f);

    note.Options.RightLineSpacingCoefArray = {1, 2, 3, 4, 5, 6, 7};
    // The position is the running sum of the spacings up to the index: 1 + 2 + 3 = 6, and 28 for
    // the seven slots. Indexes outside the array give 0.
    EXPECT_FLOAT_EQ(note.GetRightLinePosCoefX(2), 6.0f);
    EXPECT_FLOAT_EQ(note.GetRightLinePosCoefX(6), 28.0f);
    EXPECT_FLOAT_EQ(note.GetRightLinePosCoefX(7), 0.0f);
    EXPECT_FLOAT_EQ(note.GetRightLinePosCoefX(-1), 0.0f);
}

TEST_F(PureNoteTest, CacheKeyOfTheRightDuration)
{
    TrecZvk4PureNote note = Note(Digit1, 0, ssNone, sd1th);
    // The 9s fill slots beyond the three dashes of a whole note and must not show up in the key,
    // or equal looking notes would get different keys.
    note.Options.RightLineSpacingCoefArray = {1.0f, 1.25f, 1.5f, 9, 9, 9, 9};
    EXPECT_EQ(note.GetDicKey_ForRightDuration(2.5f), QStringLiteral("2.500,1.000,1.250,1.500,"));
    note.SetDuration(sd4thDotDot);
    // Set after SetDuration, which refills slot 0. The key holds this one value even for two dots,
    // since the second dot follows the first at a fixed gap.
    note.Options.RightLineSpacingCoefArray[0] = 0.95f;
    EXPECT_EQ(note.GetDicKey_ForRightDuration(1.0f), QStringLiteral("1.000,0.950,"));
    note.SetDuration(sd4th);
    EXPECT_EQ(note.GetDicKey_ForRightDuration(1.0f), QStringLiteral("1.000,"));
}

TEST_F(PureNoteTest, PathsOfAllElements)
{
    TZvk4MusicFont font;
    TZvk4MusicFont* previous = gZvk4MusicFont;
    // The global points at a local font, so the old pointer must be put back before this function
    // ends, or it would dangle.
    gZvk4MusicFont = &font;
    QImage image(32, 32, QImage::Format_ARGB32);
    const PGPGraphics g = IGPGraphics::FromImage(&image);
    g->SetPageUnit(UnitMillimeter);

    // This note has every element from the digit to the right dots, but no dashes, so those
    // entries stay null.
    const TrecZvk4PureNote note = Note(Digit6, -2, ssFlat, sd8thDot);
    TZvk4NotePathes pathes;
    PureNote_CreatePathes(g.get(), note, 0, false, pathes);
    for (int i = npiDigit; i <= npiRightDots; ++i)
        EXPECT_NE(pathes[i], nullptr) << i;
    EXPECT_EQ(pathes[npiRightLines], nullptr);
    EXPECT_EQ(pathes[npiGraceNotes], nullptr);
    ExpectRectNear(pathes[npiDigit]->GetBounds(), TGPRectF(-1.2f, -3, 2.4f, 3), 0.01f);
    // two low dots below the underline: centres at 0.75 + 0.9 and a further 0.99
    ExpectRectNear(pathes[npiOctaveDots]->GetBounds(), TGPRectF(-0.375f, 1.275f, 0.75f, 1.74f), 0.01f);
    // the accidental's right edge sits at its reference point
    EXPECT_NEAR(pathes[npiAccidental]->GetBounds().GetRight(), -1.44f, 0.01f);
    // the merged outline lies within the layout box
    const TGPRectF all = NotePathes_GetBounds(pathes);
    const TGPRectF box = note.GetBounds(false, false);
    EXPECT_NEAR(all.X, box.X, 0.01f);
    EXPECT_NEAR(all.GetBottom(), box.GetBottom(), 0.01f);
    EXPECT_LE(all.GetRight(), box.GetRight() + 0.01f);

    // skipped elements stay empty; italic styles lean to the right
    PureNote_CreatePathes(g.get(), note, cPureNoteSkipDigit | cPureNoteSkipAccidental, false, pathes);
    EXPECT_EQ(pathes[npiDigit], nullptr);
    EXPECT_EQ(pathes[npiAccidental], nullptr);
    TrecZvk4PureNote italic = Note(Digit1, 0, ssNone, sd2th);
    italic.SetSubStyle(nssItalicNormal);
    PureNote_CreatePathes(g.get(), italic, 0, false, pathes);
    const float t = std::tan(11.3f * 3.14159265f / 180.0f);
    const TGPRectF slanted = pathes[npiRightLines]->GetBounds(); // the dash spans y -1.725 .. -1.275
    // The slant moves a point right by its height times tan(11.3°), about 0.2. The dash's lower
    // edge therefore sets the leftmost x, about 1.695, and its upper edge the rightmost, about
    // 3.705.
    EXPECT_NEAR(slanted.X, 2.4f - 0.96f + 1.275f * t, 0.001f);
    EXPECT_NEAR(slanted.GetRight(), 2.4f + 0.96f + 1.725f * t, 0.001f);

    // hand-written dots and lines
    PureNote_CreatePathes(g.get(), note, 0, true, pathes);
    ASSERT_NE(pathes[npiUnderlines], nullptr);
    EXPECT_NEAR(pathes[npiUnderlines]->GetBounds().Width, 1.92f, 0.01f);

    // Without a graphics object the call must still clear the entries filled just above.
    PureNote_CreatePathes(nullptr, note, 0, false, pathes);
    for (const PGPGraphicsPath& p : pathes)
        EXPECT_EQ(p, nullptr);
    gZvk4MusicFont = previous;
}

TEST_F(PureNoteTest, NoteAtAPointForTexts)
{
    TZvk4MusicFont font;
    TZvk4MusicFont* previous = gZvk4MusicFont;
    gZvk4MusicFont = &font;
    QImage image(32, 32, QImage::Format_ARGB32);
    const PGPGraphics g = IGPGraphics::FromImage(&image);
    g->SetPageUnit(UnitMillimeter);
    ApplicationOptions_Current().General.ScaleForPureNote = 2.0f;

    const TrecZvk4PureNote note = Note(Digit5, 1, ssNone, sd4th);
    const TGPPointF pt(10, 20);
    TZvk4NotePathes pathes;
    TGPRectF calc, drawn;
    // The flag asks for the bounds alone. That pass must give the same rectangle as the one that
    // builds the paths.
    PureNote_CreatePathes_AtPos(g.get(), note, pt, true, pathes, calc);
    PureNote_CreatePathes_AtPos(g.get(), note, pt, false, pathes, drawn);
    ExpectRectNear(calc, drawn, cTol);
    // left edge on the point, the digit's middle on its line, then doubled about the point
    EXPECT_NEAR(drawn.X, pt.X, cTol);
    EXPECT_NEAR(drawn.GetBottom(), pt.Y + 2 * 1.5f, cTol);
    // The digit is 3 high and centred on y = 20. Doubled about the point, it spans 17 to 23 and is
    // 4.8 wide from x = 10.
    ExpectRectNear(pathes[npiDigit]->GetBounds(), TGPRectF(pt.X, pt.Y - 3, 4.8f, 6), 0.02f);
    gZvk4MusicFont = previous;
}
