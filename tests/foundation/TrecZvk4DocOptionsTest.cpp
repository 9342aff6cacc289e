/*
 * Checks the document options: their defaults, the conversion between coefficients and
 * millimetres, paper geometry, horizontal and vertical spacing, arc and chord styles, and the
 * destination graphics used for pixel tolerance. Several helpers take no options argument and read
 * DocOptions_Current(), so the fixture resets that shared object around each test. Parameter
 * structs that can work alone are built locally and checked with hand-calculated values.
 * Destination graphics form a nested stack outside the fixture's reset, so tests that push one
 * must unwind it.
 */
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"

#include <QPainterPath>

#include "platform/IGPGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The reset runs on both sides: before, so a test doesn't depend on earlier changes, and after, so
// tests outside this fixture see defaults. It covers the document options only; a test that
// changes the application options has to restore them itself.
class DocOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { DocOptions_Current().SetToDefault(); }
    void TearDown() override { DocOptions_Current().SetToDefault(); }
};

// Name is printed on failure, because one loop checks the whole table and the line number alone
// wouldn't tell which field was wrong.
struct TFloatDefault
{
    const char* Name;
    float Actual;
    float Expected;
};

TEST_F(DocOptionsTest, EveryDefaultOfTheRecord)
{
    TrecZvk4DocOptions o;
    // Spoil every field, then SetToDefault must bring all back.
    o.bAutoBeam = false;
    o.Param_Paper.Initialize(1, 2, 3, 4, 5, 6);
    o.NoteMainStyle_Default = 7;
    o.NoteSubStyle_Default = nssGrace;
    o.Param_MainDigit.Face = dfCustom;
    o.Param_MainDigit.Height = 9;
    o.Param_MainDigit.WHRatio = 9;
    o.bSubStyleSmallSizeIsItalic = true;
    o.SubStyleSmallSizeScaleXY = o.SubStyleChordScaleX = o.SubStyleChordScaleY = o.SubStyleGraceScaleXY = 9;
    o.Accidental_HeightCoef = o.Accidental_WHRatio = 9;
    o.Accidental_PosCoef = o.RightDot_DefaultPosCoef = o.Grace_PosCoef = {9, 9};
    o.RightDot_HorzPosAdjustable = true;
    o.RightLine_SpacingCoef_Default = 9;
    o.Param_Chord.NoteSubStyle = nssNormal;
    o.Param_Chord.bUseCommonRightDuration = true;
    o.Param_Chord.CommonRightDurationPosYCoef = 9;
    o.Param_Chord.NoteSpacing.bGapMode = true;
    o.Param_Chord.NoteSpacing.SpacingCoef_GapMode = o.Param_Chord.NoteSpacing.SpacingCoef_NonGapMode = 9;
    o.Param_Chord.bEnableSamePitch = true;
    o.BarlineHeightCoef_Top = o.BarlineHeightCoef_Bottom = 9;
    o.ArticulationScales.fill(9);
    o.ArticulationPosCoefY = 9;
    o.Param_HorzSpacing_AW.bUseAWCoefTable = true;
    o.Param_HorzSpacing_AW.RefDuration = sd1th;
    o.Param_HorzSpacing_AW.RefAWCoef = o.Param_HorzSpacing_AW.PowerFactor = 9;
    o.Param_HorzSpacing_AW.AWCoefTable.fill(9);
    o.Param_HorzSpacing_Gap.Scale(9);
    o.Param_HorzSpacing_Gap.bNoteBarlineGapIsFixed = false;
    o.Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = o.Param_HorzSpacing_Gap.bCompactAccompMarkerGapX = true;
    o.Param_FitFactor = {9, false, 9, false};
    o.HorzSpacing_IgnoreLockedAWCoef = false;
    o.Param_Lyric = {false, 9, 9, lctCompressY};
    o.Param_VertSpacing = {9, 9, 9, 9};
    o.bFirstLineLyricGapYIsRelToBaseline = true;
    o.TitleBlock_HeightForLayout = 9;
    o.Param_Arc = {assFlatStroke, cfactfNever, 9, 9, 9};
    o.Param_Accomp = {nssZip, true};
    o.Param_SpecialMeter.bUCDVIs4thDotForMeter38 = false;
    o.Param_DrumPitchChar = {{9, 9}, 9, {9, 9}, 9};
    o.FangZiGapCoefY_Barline = o.FangZiGapCoefY_Arc = 9;

    o.SetToDefault();

    // Actual is copied when the array is built, so the table has to come after SetToDefault; built
    // earlier, it would hold the spoiled values.
    const TFloatDefault floats[] = {
        {"Paper.Width", o.Param_Paper.Width, 210},
        {"Paper.Height", o.Param_Paper.Height, 297},
        {"Paper.MarginLeft", o.Param_Paper.MarginLeft, 20},
        {"Paper.MarginRight", o.Param_Paper.MarginRight, 20},
        {"Paper.MarginTop", o.Param_Paper.MarginTop, 20},
        {"Paper.MarginBottom", o.Param_Paper.MarginBottom, 20},
        {"MainDigit.Height", o.Param_MainDigit.Height, 3.0f},
        {"MainDigit.WHRatio", o.Param_MainDigit.WHRatio, 0.8f},
        {"SubStyleSmallSizeScaleXY", o.SubStyleSmallSizeScaleXY, 0.85f},
        {"SubStyleChordScaleX", o.SubStyleChordScaleX, 1.0f},
        {"SubStyleChordScaleY", o.SubStyleChordScaleY, 0.7f},
        {"SubStyleGraceScaleXY", o.SubStyleGraceScaleXY, 0.65f},
        {"Accidental_HeightCoef", o.Accidental_HeightCoef, 1.2f},
        {"Accidental_WHRatio", o.Accidental_WHRatio, 0.35f},
        {"Accidental_PosCoef.X", o.Accidental_PosCoef.X, -0.6f},
        {"Accidental_PosCoef.Y", o.Accidental_PosCoef.Y, -0.8f},
        {"RightDot_DefaultPosCoef.X", o.RightDot_DefaultPosCoef.X, 0.9f},
        {"RightDot_DefaultPosCoef.Y", o.RightDot_DefaultPosCoef.Y, -0.4f},
        {"RightLine_SpacingCoef_Default", o.RightLine_SpacingCoef_Default, 1.0f},
        {"Grace_PosCoef.X", o.Grace_PosCoef.X, 0.1f},
        {"Grace_PosCoef.Y", o.Grace_PosCoef.Y, 0.0f},
        {"Chord.CommonRightDurationPosYCoef", o.Param_Chord.CommonRightDurationPosYCoef, 2.0f},
        {"Chord.SpacingCoef_GapMode", o.Param_Chord.NoteSpacing.SpacingCoef_GapMode, 0.4f},
        {"Chord.SpacingCoef_NonGapMode", o.Param_Chord.NoteSpacing.SpacingCoef_NonGapMode, 1.7f},
        {"BarlineHeightCoef_Top", o.BarlineHeightCoef_Top, 1.6f},
        {"BarlineHeightCoef_Bottom", o.BarlineHeightCoef_Bottom, 0.5f},
        {"ArticulationPosCoefY", o.ArticulationPosCoefY, -0.3f},
        {"AW.RefAWCoef", o.Param_HorzSpacing_AW.RefAWCoef, 1.3f},
        {"AW.PowerFactor", o.Param_HorzSpacing_AW.PowerFactor, 0.6f},
        {"Gap.Note_Note", o.Param_HorzSpacing_Gap.Note_Note, 0.0f},
        {"Gap.Note_Note_FullBeat", o.Param_HorzSpacing_Gap.Note_Note_FullBeat, 1.0f},
        {"Gap.Note_Note_NonFullBeat_To4th", o.Param_HorzSpacing_Gap.Note_Note_NonFullBeat_To4th, 0.7f},
        {"Gap.Note_Barline", o.Param_HorzSpacing_Gap.Note_Barline, 1.0f},
        {"Gap.Note_Other", o.Param_HorzSpacing_Gap.Note_Other, 0.5f},
        {"Fit.MaxFactorForFitWidth", o.Param_FitFactor.MaxFactorForFitWidth, 3.0f},
        {"Fit.MaxFactorForFitHeight", o.Param_FitFactor.MaxFactorForFitHeight, 2.0f},
        {"Lyric.GapBetweenLyrics", o.Param_Lyric.GapBetweenLyrics, 0.0f},
        {"Lyric.GapBetweenEnglishLyrics", o.Param_Lyric.GapBetweenEnglishLyrics, 1.0f},
        {"Vert.TitleBlock_Score", o.Param_VertSpacing.GapCoef_TitleBlock_Score, 1.0f},
        {"Vert.Score_Lyric", o.Param_VertSpacing.GapCoef_Score_Lyric, 0.3f},
        {"Vert.Lyric_Lyric", o.Param_VertSpacing.GapCoef_Lyric_Lyric, 0.2f},
        {"Vert.Lyric_Score", o.Param_VertSpacing.GapCoef_Lyric_Score, 2.0f},
        {"TitleBlock_HeightForLayout", o.TitleBlock_HeightForLayout, 0.0f},
        {"Arc.MaxLengthForConvertToFlat", o.Param_Arc.MaxLengthForConvertToFlat, 20.0f},
        {"Arc.GapCoefY_Arc_Underlay", o.Param_Arc.GapCoefY_Arc_Underlay, 0.4f},
        {"Arc.GapCoefY_Arcs", o.Param_Arc.GapCoefY_Arcs, 0.2f},
        {"Drum.ExternalFont_OffsetCoef.X", o.Param_DrumPitchChar.ExternalFont_OffsetCoef.X, 0.0f},
        {"Drum.ExternalFont_OffsetCoef.Y", o.Param_DrumPitchChar.ExternalFont_OffsetCoef.Y, -0.1f},
        {"Drum.ExternalFont_ScaleX", o.Param_DrumPitchChar.ExternalFont_ScaleX, 1.0f},
        {"Drum.CoreFont_OffsetCoef.X", o.Param_DrumPitchChar.CoreFont_OffsetCoef.X, 0.0f},
        {"Drum.CoreFont_OffsetCoef.Y", o.Param_DrumPitchChar.CoreFont_OffsetCoef.Y, 0.0f},
        {"Drum.CoreFont_Scale", o.Param_DrumPitchChar.CoreFont_Scale, 1.0f},
        {"FangZiGapCoefY_Barline", o.FangZiGapCoefY_Barline, 0.3f},
        {"FangZiGapCoefY_Arc", o.FangZiGapCoefY_Arc, 0.5f},
    };
    // EXPECT_FLOAT_EQ allows a few units in the last place, needed where a default is calculated
    // and not stored as the same literal.
    for (const TFloatDefault& f : floats)
        EXPECT_FLOAT_EQ(f.Actual, f.Expected) << f.Name;
    for (float s : o.ArticulationScales)
        EXPECT_FLOAT_EQ(s, 1.0f);

    EXPECT_TRUE(o.bAutoBeam);
    EXPECT_EQ(o.NoteMainStyle_Default, 0);
    EXPECT_EQ(o.NoteSubStyle_Default, nssNormal);
    EXPECT_EQ(o.Param_MainDigit.Face, dfFace0);
    EXPECT_FALSE(o.bSubStyleSmallSizeIsItalic);
    EXPECT_FALSE(o.RightDot_HorzPosAdjustable);
    EXPECT_EQ(o.Param_Chord.NoteSubStyle, nssZip);
    EXPECT_FALSE(o.Param_Chord.bUseCommonRightDuration);
    EXPECT_FALSE(o.Param_Chord.NoteSpacing.bGapMode);
    EXPECT_FALSE(o.Param_Chord.bEnableSamePitch);
    EXPECT_FALSE(o.Param_HorzSpacing_AW.bUseAWCoefTable);
    EXPECT_EQ(o.Param_HorzSpacing_AW.RefDuration, sd16th);
    EXPECT_TRUE(o.Param_HorzSpacing_Gap.bNoteBarlineGapIsFixed);
    EXPECT_FALSE(o.Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX);
    EXPECT_FALSE(o.Param_HorzSpacing_Gap.bCompactAccompMarkerGapX);
    EXPECT_TRUE(o.Param_FitFactor.bFitWidthForLastLine);
    EXPECT_TRUE(o.Param_FitFactor.bFitHeightForLastPage);
    EXPECT_TRUE(o.HorzSpacing_IgnoreLockedAWCoef);
    EXPECT_TRUE(o.Param_Lyric.bCompressBiaoDian);
    EXPECT_EQ(o.Param_Lyric.CompressType, lctNormal);
    EXPECT_FALSE(o.bFirstLineLyricGapYIsRelToBaseline);
    EXPECT_EQ(o.Param_Arc.DefaultShape, assEllipseFill);
    EXPECT_EQ(o.Param_Arc.CaseForConvertToFlat, cfactfWrapOrOverMeasureAndOverLength);
    EXPECT_TRUE(o.Param_Arc.IsDefault_All());
    EXPECT_EQ(o.Param_Accomp.NoteSubStyle, nssNormal);
    EXPECT_FALSE(o.Param_Accomp.bAccompMarkerBreakUnderline);
    EXPECT_TRUE(o.Param_SpecialMeter.bUCDVIs4thDotForMeter38);
    EXPECT_TRUE(o.Param_Paper.IsDefault_All());

    // The table is filled from the default parameters.
    const auto& aw = o.Param_HorzSpacing_AW;
    // Each slot belongs to the duration at the same position in TableDurations(). The table must
    // be refilled although bUseAWCoefTable is off by default, so that switching it on starts from
    // the same spacing as the formula.
    for (int k = 0; k < TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::cTableCount; ++k)
        EXPECT_FLOAT_EQ(aw.AWCoefTable[k], aw.GetAWCoef_FromParams(Duration_ToDV(aw.TableDurations()[k]))) << k;
    // The text form writes the flag as a word and the two coefficients with two decimals, so 0.4
    // becomes 0.40.
    EXPECT_EQ(o.Param_Chord.NoteSpacing.ToABCText(), QStringLiteral("False, 0.40, 1.70"));
}

TEST_F(DocOptionsTest, DerivedPositionsFollowTheCompactFlag)
{
    TrecZvk4DocOptions o;
    EXPECT_FLOAT_EQ(o.GetAccidentalPosCoef().X, -0.6f);
    EXPECT_FLOAT_EQ(o.GetGracePosCoef().X, 0.1f);
    // The flag moves only the X results: the accidental goes from -0.6 to -0.5 and the grace note
    // from 0.1 to 0.0, while Y stays at -0.8. Callers therefore need the getters, since the plain
    // fields don't tell them about this shift.
    o.Param_HorzSpacing_Gap.bCompactGraceAndAccidentalGapX = true;
    EXPECT_FLOAT_EQ(o.GetAccidentalPosCoef().X, -0.5f);
    EXPECT_FLOAT_EQ(o.GetAccidentalPosCoef().Y, -0.8f);
    EXPECT_FLOAT_EQ(o.GetGracePosCoef().X, 0.0f);
    o.ArticulationScales[mfsaChanYin] = 1.5f;
    EXPECT_FLOAT_EQ(o.GetArticulationScale(mfsaChanYin), 1.5f);
    EXPECT_FLOAT_EQ(o.GetArticulationScale(mfsaDunYin), 1.0f);
}

TEST_F(DocOptionsTest, CoefficientConversionsUseTheCurrentDigit)
{
    // Width is derived as height times ratio, 3.0 * 0.8 = 2.4. X coefficients are multiplied by
    // the width and Y coefficients by the height, so the same 2.0 becomes 4.8 across and 6.0 down.
    EXPECT_FLOAT_EQ(GetNormalDigitSize().Width, 2.4f);
    EXPECT_FLOAT_EQ(GetNormalDigitSize().Height, 3.0f);
    EXPECT_FLOAT_EQ(CoefToWorld_X(2.0f), 4.8f);
    EXPECT_FLOAT_EQ(CoefToWorld_Y(2.0f), 6.0f);
    EXPECT_FLOAT_EQ(WorldToCoef_X(4.8f), 2.0f);
    EXPECT_FLOAT_EQ(WorldToCoef_Y(6.0f), 2.0f);
    EXPECT_FLOAT_EQ(GetDigitHeight_Third(), 1.0f);
    EXPECT_FLOAT_EQ(GetDigitWidth_Tenth(), 0.24f);
    EXPECT_FLOAT_EQ(GetGridSize(), 2.4f * References_Current().GridSizeCoef);

    // Changing the shared digit must show at once in the free functions, with no cached size. The
    // new digit is 6.0 high and 6.0 * 0.5 = 3.0 wide, so (1, -0.5) becomes (3, -3) and converts
    // back to the same pair.
    auto& digit = DocOptions_Current().Param_MainDigit;
    digit.Height = 6.0f;
    digit.WHRatio = 0.5f;
    const TGPPointF w = CoefToWorld_Pt({1.0f, -0.5f});
    EXPECT_FLOAT_EQ(w.X, 3.0f);
    EXPECT_FLOAT_EQ(w.Y, -3.0f);
    const TGPPointF c = WorldToCoef_Pt(w);
    EXPECT_FLOAT_EQ(c.X, 1.0f);
    EXPECT_FLOAT_EQ(c.Y, -0.5f);
    EXPECT_FLOAT_EQ(GetMainDigitHeight_Third(), 2.0f);
    EXPECT_FLOAT_EQ(GetDigitHeight_Third(), 2.0f);
    EXPECT_FLOAT_EQ(DocOptions_Current().GetLyricTextLineExtraSpacing(), 0.2f * 6.0f);
}

TEST_F(DocOptionsTest, BadDigitValuesFromTextAreRefused)
{
    auto& digit = DocOptions_Current().Param_MainDigit;
    // World to coefficient conversion divides by the digit size, so zero, negative, NaN and
    // infinite values are all refused. A refusal returns false and keeps the old value, which the
    // 3.0 and 0.8 checked after the loop confirm.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY})
    {
        EXPECT_FALSE(digit.SetHeightIfValid(bad)) << bad;
        EXPECT_FALSE(digit.SetWHRatioIfValid(bad)) << bad;
    }
    EXPECT_FLOAT_EQ(digit.Height, 3.0f);
    EXPECT_FLOAT_EQ(digit.WHRatio, 0.8f);
    EXPECT_FLOAT_EQ(WorldToCoef_X(2.4f), 1.0f);
    EXPECT_TRUE(digit.SetHeightIfValid(4.0f));
    EXPECT_TRUE(digit.SetWHRatioIfValid(0.5f));
    EXPECT_FLOAT_EQ(CoefToWorld_X(1.0f), 2.0f);

    // A zero digit set behind the setters' back still gives no inf or NaN.
    digit.WHRatio = 0.0f;
    EXPECT_FALSE(digit.IsValid());
    // Width is now 3.0 * 0 = 0, and the conversion has to return exactly 0 in place of dividing by
    // it. The same goes for Y once the height is zero.
    EXPECT_EQ(WorldToCoef_X(5.0f), 0.0f);
    digit.Height = 0.0f;
    EXPECT_EQ(WorldToCoef_Y(5.0f), 0.0f);
    // The measure count depends on the digit width too. Dividing by zero would give infinity, and
    // converting that to int is undefined in C++, so the result must be 0.
    EXPECT_EQ(DocOptions_Current().Param_Paper.AutoCalc_MeasureCountPerLine(), 0);
}

TEST_F(DocOptionsTest, PaperFromTextMustLeaveRoomForTheLayout)
{
    TrecZvk4DocOptionsParam_Paper p;
    struct
    {
        // Order is width, height, then left, right, top and bottom margin, the same as in the call
        // below.
        float W, H, L, R, T, B;
    } const bad[] = {
        {210, 297, 150, 150, 20, 20}, // margins wider than the paper
        {210, 297, 20, 20, 200, 97},  // no height left
        {0, 297, 0, 0, 0, 0},
        {210, 297, -1, 20, 20, 20},
        {NAN, 297, 20, 20, 20, 20},
    };
    // One object serves all rows, so a refused call that wrote even part of its values would fail
    // the default check. The second row leaves 297 - 200 - 97 = 0, which is already too little.
    // NaN needs care because ordinary comparisons with it are false, so a test such as "width <=
    // 0" alone would let it through.
    for (const auto& b : bad)
    {
        EXPECT_FALSE(p.InitializeIfValid(b.W, b.H, b.L, b.R, b.T, b.B)) << b.W << " " << b.L << " " << b.T;
        EXPECT_TRUE(p.IsDefault_All());
    }
    EXPECT_TRUE(p.InitializeIfValid(100, 200, 5, 6, 7, 8));
    // 100 - 5 - 6 = 89 and 200 - 7 - 8 = 185.
    EXPECT_FLOAT_EQ(p.GetLayoutWidth(), 89.0f);
    EXPECT_FLOAT_EQ(p.GetLayoutHeight(), 185.0f);
}

TEST_F(DocOptionsTest, PaperGeometry)
{
    TrecZvk4DocOptionsParam_Paper p;
    p.Initialize(200, 300, 10, 20, 30, 40);
    EXPECT_TRUE(p.Check());
    // Rectangles are given as x, y, width, height: 200 - 10 - 20 = 170 and 300 - 30 - 40 = 230.
    // The layout centre is then 10 + 170 / 2 = 95 and 30 + 230 / 2 = 145, which differs from the
    // paper centre when margins are uneven.
    EXPECT_EQ(p.GetLayoutRect(), TGPRectF(10, 30, 170, 230));
    EXPECT_FLOAT_EQ(p.GetLayoutRight(), 180.0f);
    EXPECT_FLOAT_EQ(p.GetLayoutBottom(), 260.0f);
    EXPECT_EQ(p.GetLayoutCenter(), TGPPointF(95, 145));
    // This rectangle runs along the middle of each margin: it starts at 10 / 2 = 5 and 30 / 2 = 15
    // and ends at 200 - 20 / 2 = 190 and 300 - 40 / 2 = 280.
    EXPECT_EQ(p.GetCenterRect(), TGPRectF(5, 15, 185, 265));
    EXPECT_EQ(p.GetPaperCenterPt(), TGPPointF(100, 150));
    // Setting the layout size keeps the margins and resizes the paper: 100 + 10 + 20 = 130 wide
    // and 100 + 30 + 40 = 170 high.
    p.SetLayoutWidth(100);
    p.SetLayoutHeight(100);
    EXPECT_FLOAT_EQ(p.Width, 130.0f);
    EXPECT_FLOAT_EQ(p.Height, 170.0f);
    EXPECT_FALSE(p.IsDefault_AfterHeight());

    p.InitializeToFangAn(2);
    EXPECT_EQ(p.GetPaperRect(), TGPRectF(0, 0, 1500, 100));
    EXPECT_FLOAT_EQ(p.MarginLeft, 10.0f);
    p.InitializeToFangAn(6);
    EXPECT_EQ(p.GetPaperRect(), TGPRectF(0, 0, 1500, 100));
    // Going back to the default paper is needed for the measure count that follows. The digit
    // width in that count comes from the current document options, and the fraction is dropped.
    p.InitializeToFangAn(3);
    EXPECT_TRUE(p.IsDefault_All());
    // 170 mm of layout over 16 digit widths of 2.4 mm: 4.43 measures.
    EXPECT_EQ(p.AutoCalc_MeasureCountPerLine(), 4);
}

TEST_F(DocOptionsTest, TitleBlockRectIsNarrowedByTheProgramGap)
{
    TrecZvk4DocOptions o;
    // The gap lives in the application options, which the fixture doesn't reset, so the old value
    // is saved and put back. The check in between is an EXPECT, so a failure there still reaches
    // the restoring line.
    float& gap = ApplicationOptions_Current().General.GapForTitleBlock;
    const float oldGap = gap;
    gap = 5.0f;
    // The default layout is (20, 20, 170, 257). A gap of 5 is taken from both sides, giving x = 25
    // and width 170 - 10 = 160, while top and height are unchanged.
    EXPECT_EQ(o.GetLayoutRectForTitleBlock(), TGPRectF(25, 20, 160, 257));
    gap = oldGap;
    EXPECT_EQ(o.GetLayoutRectForTitleBlock_Preview(), TGPRectF(0, 0, 170, 0));
}

TEST_F(DocOptionsTest, PaperSizeAndOrientationWithinTolerance)
{
    // Deviations of 0.005 and 0.009 still match a named size but 0.02 does not, so the tolerance
    // lies between them. Orientation is reported for unnamed sizes as well, and a square counts as
    // portrait.
    struct
    {
        float W, H;
        TZvk4PaperSize Size;
        bool bLandscape;
    } const cases[] = {
        {210.005f, 296.995f, psA4, false}, {297, 210, psA4, true},  {176, 250, psB5, false},
        {250, 176, psB5, true},            {297, 420, psA3, false}, {420.009f, 297, psA3, true},
        {210.02f, 297, psOther, false},    {200, 200, psOther, false}, {300, 200, psOther, true},
    };
    for (const auto& c : cases)
    {
        TrecZvk4DocOptionsParam_Paper p;
        p.Width = c.W;
        p.Height = c.H;
        TZvk4PaperSize size = psOther;
        // Starts as the opposite of the expected value, so an output that is not written fails the
        // check.
        bool bLandscape = !c.bLandscape;
        p.GetPaperSizeAndOrientation(size, bLandscape);
        EXPECT_EQ(size, c.Size) << c.W << "x" << c.H;
        EXPECT_EQ(bLandscape, c.bLandscape) << c.W << "x" << c.H;
    }
}

TEST_F(DocOptionsTest, AWCoefFromParams)
{
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef aw;
    // Up to the reference DV of 0.25 the coefficient rises in a straight line from 1 to 1.3, so
    // 0.125 gives 1.15. Above it the formula is (DV / 0.25) ^ 0.6 * 1.3: for DV 1 that is 4 ^ 0.6
    // * 1.3, about 2.99.
    struct
    {
        float DV, Expected;
    } const cases[] = {
        {0.0f, 1.0f},
        {0.125f, 1.15f},
        {0.25f, 1.3f},
        {1.0f, std::pow(4.0f, 0.6f) * 1.3f},
        {4.0f, std::pow(16.0f, 0.6f) * 1.3f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(aw.GetAWCoef_FromParams(c.DV), c.Expected, 1e-4f) << c.DV;

    // Never below the DV itself.
    aw.PowerFactor = 0.0f;
    // A power of 0 makes the factor 1, leaving 1.3 at any longer DV. At DV 4 that is below 4, so
    // the DV itself is returned.
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromParams(1.0f), 1.3f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef_FromParams(4.0f), 4.0f);
    EXPECT_FALSE(aw.IsFullLinear());
    // Linear is tested with a small tolerance, so 1.005 counts as a power of 1.
    aw.PowerFactor = 1.005f;
    EXPECT_TRUE(aw.IsFullLinear());
}

TEST_F(DocOptionsTest, AWCoefFromTableInterpolates)
{
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef aw;
    aw.bUseAWCoefTable = true;
    aw.AWCoefTable = {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f, 6.0f};
    // Values between two table points are interpolated: 0.625 lies halfway between 0.5 and 0.75,
    // so it gives (2.0 + 2.5) / 2 = 2.25. Below the first point the line starts from 1 at DV 0.
    // Past the last point the final slope goes on: from 5 at DV 3 and 6 at DV 4 to 7 at DV 5.
    struct
    {
        float DV, Expected;
    } const cases[] = {
        {0.0f, 1.0f},   {0.125f, 1.25f}, {0.25f, 1.5f}, {0.625f, 2.25f},
        {1.25f, 3.25f}, {2.5f, 4.5f},    {4.0f, 6.0f},  {5.0f, 7.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(aw.GetAWCoef(c.DV), c.Expected) << c.DV;

    EXPECT_TRUE(aw.CheckAWCoefTable());
    aw.AWCoefTable[3] = 2.4f; // falls below the one before
    EXPECT_FALSE(aw.CheckAWCoefTable());
    // This row rises throughout, so the first value is what gets it refused: 0.9 is below the 1
    // used at DV 0.
    aw.AWCoefTable = {0.9f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f, 6.0f};
    EXPECT_FALSE(aw.CheckAWCoefTable());
}

TEST_F(DocOptionsTest, AdjustScaleChangesTableOrParams)
{
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef aw;
    // With true the scale divides, and only the part of the coefficient above 1 is scaled: 1 + 0.3
    // / 2 = 1.15. The power is adjusted by an exponent of its own, 0.5 ^ -0.5 or about 1.414,
    // giving 0.6 ^ 1.414, about 0.486.
    aw.AdjustScale(true, 2.0f);
    EXPECT_FLOAT_EQ(aw.RefAWCoef, 1.15f);
    EXPECT_NEAR(aw.PowerFactor, std::pow(0.6f, std::pow(0.5f, -0.5f)), 1e-6f);

    // Undoes the first adjustment, so that the final check can show RefAWCoef still at 1.3 while
    // the table is in use.
    aw.SetToDefault();
    aw.bUseAWCoefTable = true;
    aw.AWCoefTable = {1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f, 6.0f};
    aw.AdjustScale(false, 2.0f);
    // With false the scale multiplies, again on the part above 1: 1 + 0.5 * 2 = 2 for the first
    // entry and 1 + 5 * 2 = 11 for the last.
    EXPECT_FLOAT_EQ(aw.AWCoefTable[0], 2.0f);
    EXPECT_FLOAT_EQ(aw.AWCoefTable[7], 11.0f);
    EXPECT_FLOAT_EQ(aw.RefAWCoef, 1.3f);

    TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef gap;
    // Gaps are plain distances with no base of 1 to keep, so they are divided whole: 1.0 / 2 = 0.5
    // and 0.5 / 2 = 0.25.
    gap.AdjustScale(true, 2.0f);
    EXPECT_FLOAT_EQ(gap.Note_Note_FullBeat, 0.5f);
    EXPECT_FLOAT_EQ(gap.Note_Other, 0.25f);
    EXPECT_TRUE(gap.bNoteBarlineGapIsFixed);
}

TEST_F(DocOptionsTest, HorzSpacingFavoritesRoundTrip)
{
    for (int i = hsfVeryNarrow; i <= hsfSameGap; ++i)
    {
        // Resetting before each favourite keeps the lookup from matching on values left by the one
        // before. It also means a favourite has to be recognised after being applied on top of the
        // defaults.
        DocOptions_Current().SetToDefault();
        DocOptions_ApplyHorzSpacingFavorite(i);
        EXPECT_EQ(DocOptions_GetHorzSpacingFavoriteIndex(), i) << i;
    }

    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef aw;
    TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef gap;
    // The same two objects are reused for the favourites below, so each one has to overwrite what
    // the last one set. The compact flag switched on here must be off again after hsfWidely.
    HorzSpacing_ApplyFavorite(hsfVeryNarrow, aw, gap);
    EXPECT_FLOAT_EQ(gap.Note_Note_NonFullBeat_To4th, 0.15f);
    EXPECT_TRUE(gap.bCompactGraceAndAccidentalGapX);
    EXPECT_TRUE(gap.bCompactAccompMarkerGapX);

    HorzSpacing_ApplyFavorite(hsfSameGap, aw, gap);
    EXPECT_TRUE(aw.bUseAWCoefTable);
    EXPECT_FLOAT_EQ(aw.AWCoefTable[4], 2.25f);
    EXPECT_FLOAT_EQ(aw.GetAWCoef(2.0f), 3.0f);
    EXPECT_FLOAT_EQ(gap.Note_Note, 0.0f);
    EXPECT_FLOAT_EQ(gap.Note_Barline, 0.75f);

    HorzSpacing_ApplyFavorite(hsfWidely, aw, gap);
    EXPECT_FLOAT_EQ(gap.Note_Note_FullBeat, 1.5f);
    EXPECT_FALSE(gap.bCompactGraceAndAccidentalGapX);

    // Beyond the list nothing changes.
    const float before = aw.RefAWCoef;
    HorzSpacing_ApplyFavorite(7, aw, gap);
    EXPECT_FLOAT_EQ(aw.RefAWCoef, before);
    // The lookup takes only the AW parameters, not the gaps. A reference coefficient of 1.37 fits
    // no favourite, and 255 is the answer for no match.
    aw.RefAWCoef = 1.37f;
    EXPECT_EQ(HorzSpacing_GetFavoriteIndex(aw), 255);
}

TEST_F(DocOptionsTest, VertSpacingStyles)
{
    TrecZvk4DocOptionsParam_VertSpacing v;
    EXPECT_EQ(v.GetStyle(), vsfNormal);
    v.SetToCompactStyle();
    EXPECT_EQ(v.GetStyle(), vsfNarrow);
    v = {3.0f, 0.8f, 0.5f, 4.005f};
    EXPECT_EQ(v.GetStyle(), vsfWidely);
    v = {1.0f, 0.1f, 0.1f, 1.0f};
    EXPECT_EQ(v.GetStyle(), vsfMidiImport);
    // One coefficient out of place is enough to lose the match, and here no match is -1, unlike
    // the 255 of the horizontal lookup.
    v.GapCoef_Lyric_Score = 1.5f;
    EXPECT_EQ(v.GetStyle(), -1);
    DocOptions_Current().Param_VertSpacing.SetToCompactStyle();
    EXPECT_EQ(DocOptions_GetVertSpacingStyle(), vsfNarrow);
}

TEST_F(DocOptionsTest, ArcShapeByCase)
{
    struct
    {
        TZvk4CaseForArcConvertToFlat Case;
        // Order matters when reading the rows: wrap, over measure, inner, tuplet, then the length
        // and the expected flatness.
        bool bWrap, bOverMeasure, bInner, bTuplet;
        float Length;
        bool bFlat;
    } const cases[] = {
        {cfactfNever, true, false, false, false, 1, true},
        {cfactfNever, false, true, true, false, 99, false},
        {cfactfWrapOrOverMeasure, false, true, false, false, 1, true},
        {cfactfWrapOrOverLength, false, false, false, false, 20, false},
        {cfactfWrapOrOverLength, false, false, false, false, 20.5f, true},
        {cfactfWrapOrOverMeasureAndOverLength, false, true, false, false, 10, false},
        {cfactfWrapOrOverMeasureAndOverLength, false, true, false, false, 30, true},
        {cfactfWrapOrOverMeasureOrOverLength, false, false, false, false, 30, true},
        {cfactfWrapOrOutter, false, false, true, true, 1, false},
        {cfactfWrapOrOutter, false, false, true, false, 1, true},
        {cfactfWrapOrOutterOrOverMeasure, false, true, false, false, 1, true},
        {cfactfWrapOrOutterOrOverMeasureOrOrOverLength, false, false, false, false, 30, true},
        {cfactfWrapOrOutterAndOverLength, false, false, true, false, 10, false},
        {cfactfWrapOrOutterAndOverLength, false, false, true, false, 30, true},
    };
    // A wrapped arc is flat even under cfactfNever. The length limit is the default 20 and is
    // exclusive: 20 stays curved and 20.5 turns flat. In the AndOverLength cases the other
    // condition isn't enough by itself, so 10 stays curved and 30 doesn't. For cfactfWrapOrOutter
    // the rows with bInner set are flat unless bTuplet is set too.
    for (const auto& c : cases)
    {
        TrecZvk4DocOptionsParam_Arc arc;
        arc.CaseForConvertToFlat = c.Case;
        EXPECT_EQ(arc.GetArcShape(c.bWrap, c.bOverMeasure, c.bInner, c.bTuplet, c.Length),
                  c.bFlat ? assFlatFill : assEllipseFill)
            << int(c.Case) << " length " << c.Length;
        // The case decides between flat and curved, while DefaultShape decides between fill and
        // stroke, so the same rows must hold with only the drawing style changed.
        arc.DefaultShape = assEllipseStroke;
        EXPECT_EQ(arc.GetArcShape(c.bWrap, c.bOverMeasure, c.bInner, c.bTuplet, c.Length),
                  c.bFlat ? assFlatStroke : assEllipseStroke);
    }
    TrecZvk4DocOptionsParam_Arc flat;
    // A default shape that is already flat stays flat with no condition met and a length of 0.
    flat.DefaultShape = assFlatStroke;
    EXPECT_EQ(flat.GetArcShape(false, false, false, false, 0), assFlatStroke);
    EXPECT_FALSE(flat.IsDefault_All());
    EXPECT_TRUE(flat.IsDefault_After_DefaultShape());
    // 0.205 still counts as the default 0.2 because the comparison has a tolerance; 0.3 is beyond
    // it.
    flat.GapCoefY_Arcs = 0.205f;
    EXPECT_TRUE(flat.IsDefault_GapCoefY_Arcs());
    flat.GapCoefY_Arcs = 0.3f;
    EXPECT_FALSE(flat.IsDefault_After_MaxLengthForConvertToFlat());
}

TEST_F(DocOptionsTest, ChordRightDurationStylesRoundTrip)
{
    TrecZvk4DocOptionsParam_Chord chord;
    EXPECT_EQ(chord.GetChordRightDurationStyle(), crdsLineCommonMiddle_DotNoCommon);
    // The style isn't compared with a stored number but worked out again from the chord's fields,
    // so each style must leave a distinct combination. Only one of them turns on
    // bUseCommonRightDuration.
    for (int s = 0; s <= crdsLineCommonBottom_DotCommonBottom; ++s)
    {
        chord.SetChordRightDurationStyle(static_cast<TZvk4ChordRightDurationStyle>(s));
        EXPECT_EQ(chord.GetChordRightDurationStyle(), s) << s;
        EXPECT_EQ(chord.bUseCommonRightDuration, s == crdsLineCommonMiddle_DotCommonMiddle) << s;
    }
    // With the flag off the position coefficient can still decide the style: 8.0 reads as common
    // middle for both line and dot, and 1.5 as common bottom for both.
    chord.bUseCommonRightDuration = false;
    chord.CommonRightDurationPosYCoef = 8.0f;
    EXPECT_EQ(chord.GetChordRightDurationStyle(), crdsLineCommonMiddle_DotCommonMiddle);
    chord.CommonRightDurationPosYCoef = 1.5f;
    EXPECT_EQ(chord.GetChordRightDurationStyle(), crdsLineCommonBottom_DotCommonBottom);
}

TEST_F(DocOptionsTest, DestGraphicsNestAndGuardsUnwind)
{
    // The images are declared before the graphics that draw on them, so they are destroyed after
    // them.
    QImage imageA(50, 50, QImage::Format_ARGB32);
    QImage imageB(50, 50, QImage::Format_ARGB32);
    QImage imageC(50, 50, QImage::Format_ARGB32);
    IGPGraphics a(&imageA, 96, 96);
    IGPGraphics b(&imageB, 96, 96);
    IGPGraphics c(&imageC, 96, 96);
    // The rest counts on an empty stack. The fixture doesn't clear it, so a destination left by
    // another test stops this one here.
    ASSERT_EQ(DocOptions_GetDestGraphics(), nullptr);

    // Two sets and two restores return to nothing, not to the first destination again.
    DocOptions_SetDestGraphics(&a);
    DocOptions_SetDestGraphics(&b);
    DocOptions_RestoreDestGraphics();
    EXPECT_EQ(DocOptions_GetDestGraphics(), &a);
    DocOptions_RestoreDestGraphics();
    EXPECT_EQ(DocOptions_GetDestGraphics(), nullptr);
    DocOptions_RestoreDestGraphics(); // one too many is harmless
    EXPECT_EQ(DocOptions_GetDestGraphicsDepth(), 0);

    {
        // A guard returns to the depth it found, not just one level down. Inside the inner block
        // the stack is a, b, c; removing only the top would leave b current, but a is expected
        // once that block ends.
        TZvk4DestGraphicsGuard outer(&a);
        {
            TZvk4DestGraphicsGuard inner(&b);
            EXPECT_EQ(DocOptions_GetDestGraphics(), &b);
            DocOptions_SetDestGraphics(&c); // left unpaired
        }
        EXPECT_EQ(DocOptions_GetDestGraphics(), &a);
    }
    EXPECT_EQ(DocOptions_GetDestGraphics(), nullptr);
    EXPECT_EQ(DocOptions_GetDestGraphicsDepth(), 0);
}

TEST_F(DocOptionsTest, PixelToleranceComesFromTheDestination)
{
    const TGPRectF r(10, 10, 20, 20);
    const TGPPointF nearOutside(30.4f, 20.0f); // 2 px at 96 dpi are 0.53 mm
    const TGPPointF farOutside(30.7f, 20.0f);
    // Without a destination there is no resolution to convert pixels with, so the tolerance is
    // zero. The rectangle's own right and bottom edges still count as inside, as the point (30,
    // 30) shows.
    EXPECT_FALSE(PtInRect_WithPixelTolerance(r, nearOutside));
    EXPECT_TRUE(PtInRect_WithPixelTolerance(r, TGPPointF(30.0f, 30.0f)));

    QImage image(50, 50, QImage::Format_ARGB32);
    IGPGraphics g(&image, 96, 96);
    // The second argument also switches the graphics to millimetres. At 96 dpi, 2 pixels are 2 *
    // 25.4 / 96 = 0.53 mm, so the point 0.4 mm outside is accepted and the one at 0.7 mm is not.
    TZvk4DestGraphicsGuard guard(&g, true);
    EXPECT_EQ(g.GetPageUnit(), UnitMillimeter);
    EXPECT_TRUE(PtInRect_WithPixelTolerance(r, nearOutside));
    EXPECT_FALSE(PtInRect_WithPixelTolerance(r, farOutside));
    // A rectangle without width contains nothing, even a point lying exactly on its line; the
    // tolerance must not widen it into something that can be hit.
    EXPECT_FALSE(PtInRect_WithPixelTolerance(TGPRectF(10, 10, 0, 20), TGPPointF(10, 15)));
}

} // namespace
