// Forced justification: measures given a wanted width in the three modes, lines stretched to the
// layout width, applied to the document text and compiled again.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "platform/IGPGraphics.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace
{

using TOptions = TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options;

// The width comes from the current document options, not from a document passed in, so the result
// belongs to whatever options are current at the call. Tests that need it for several comparisons
// read it once into L.
float LayoutWidth()
{
    return DocOptions_Current().GetLayoutWidth();
}

// Turns a coefficient into a width: an advance coefficient times this digit width gives the
// distance, which is how the line-end query below is checked.
float DigitWidth(const TEditDoc& D, int AIndex)
{
    return D->Basic_GetSymbol(AIndex)->DigitSize().Width;
}

// Both ends are included. To get a measure's width, callers start at the barline that opens it and
// stop one symbol before the closing barline, because the closing barline's advance belongs to
// what follows.
float SumAW(const TEditDoc& D, int AFrom, int ATo)
{
    float s = 0.0f;
    for (int i = AFrom; i <= ATo; ++i)
        s += D->Basic_GetAW(i);
    return s;
}

// No coefficient written is infinite or undefined.
void ExpectFiniteTexts(const TZvk4ABCTextReplaceItems& AItems)
{
    // The search is for bare letters in the whole replacement, so it suits replacements that carry
    // coefficients; a lyric or text containing "inf" would fail it too. An empty list passes,
    // which is why callers first assert that the edit succeeded.
    for (const TrecZvk4ABCTextReplaceItem& Item : AItems)
    {
        EXPECT_FALSE(Item.NewText.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << Item.NewText.toStdString();
        EXPECT_FALSE(Item.NewText.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << Item.NewText.toStdString();
    }
}

// --- the options record -------------------------------------------------------------------------

TEST(ForcedJustifyOptionsTest, GapsAndPresets)
{
    // A default-constructed record is already in simple mode. Later tests rely on this when they
    // declare an options variable named Simple and never initialise it.
    TOptions o;
    EXPECT_TRUE(o.ModeIsSimple());
    const struct
    {
        // The last row casts 9, which is none of the named types, and expects the normal gap of
        // 1.4 as the fallback.
        TZvk4SimpleBuffer::TAdjustMeasureWidth_ControlGap_GapType Type;
        float Gap;
    } Gaps[] = {{TZvk4SimpleBuffer::amwctVeryNarrow, 0.6f},
                {TZvk4SimpleBuffer::amwctNarrow, 1.0f},
                {TZvk4SimpleBuffer::amwctNormal, 1.4f},
                {TZvk4SimpleBuffer::amwctWidely, 1.8f},
                {TZvk4SimpleBuffer::amwctVeryWidely, 2.2f},
                {TZvk4SimpleBuffer::TAdjustMeasureWidth_ControlGap_GapType(9), 1.4f}};
    // One record is reused for all the rows, so each initialisation has to overwrite the gap left
    // by the row before.
    for (const auto& g : Gaps)
    {
        o.InitializeToControlGap(g.Type, true, false);
        EXPECT_FLOAT_EQ(o.ControlGap_GetGap(), g.Gap) << int(g.Type);
    }
    // This reads the state left by the last row, whose second argument asked for the gap at the
    // left of the barline; an unknown gap type does not drop that request.
    EXPECT_TRUE(o.NeedControlBarlineLeftGap());

    // Runs while the left-gap request is still set, so the check below also shows that the preset
    // clears it.
    o.InitializeToControlGap_VeryNarrow();
    EXPECT_TRUE(o.ModeIsControlGap());
    EXPECT_FALSE(o.NeedControlBarlineLeftGap());
    EXPECT_TRUE(o.ControlGap_LetTextCentered);
    EXPECT_EQ(o.ControlGap_GapType, TZvk4SimpleBuffer::amwctVeryNarrow);

    o.InitializeToAutoLayout_VeryNarrow();
    EXPECT_TRUE(o.ModeIsAutoLayout());
    EXPECT_FALSE(o.NeedControlBarlineLeftGap());
    EXPECT_EQ(o.AutoLayout_Favorite, hsfVeryNarrow);

    // Called from auto layout, so returning to simple mode is a real change and not the initial
    // state seen again.
    o.SetToDefault();
    EXPECT_TRUE(o.ModeIsSimple());
}

// --- a whole line in each mode ------------------------------------------------------------------

struct TModeCase
{
    // Serves both as the printed parameter and, with punctuation replaced, as the test name, so
    // two cases must still differ after that replacement.
    const char* Name;
    // Applied to a fresh options record at the start of each parameterised run, so no mode
    // inherits settings from another.
    std::function<void(TOptions&)> Init;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside TModeCase;
// without it a failure would show the struct's raw bytes.
void PrintTo(const TModeCase& C, std::ostream* AStream)
{
    *AStream << C.Name;
}

// Eighths before a barline, a dashed note, a gap between a closing and an opening barline, and
// a second line that must stay as it is.
const QStringList cLineVoice{QStringLiteral("1 2 3_ 4_ | 5- 6 7 | |: 1' 7 6 5_ 4_ | 3 2 1- :| $"),
                             QStringLiteral("5 6 7 1' | 2'--- |")};
// A line that ends with a dashed note and no barline.
const QStringList cDashEndVoice{QStringLiteral("1 2 3 4 | 5 6_ 7_ 1'- $"), QStringLiteral("5 6 7 1' |")};

// Holds no state of its own; it only ties the mode case to the parameterised test.
class ForcedJustifyLineTest : public ::testing::TestWithParam<TModeCase>
{
};

// Works through three documents: A is the source, B is A after one justification and C is B after
// a second. B shows that the line reaches the width, C that justifying a finished line leaves it
// in place.
TEST_P(ForcedJustifyLineTest, LineEndsAtTheLayoutWidthAndStaysThere)
{
    TOptions Options;
    GetParam().Init(Options);
    for (const QStringList& Voice : {cLineVoice, cDashEndVoice})
    {
        SCOPED_TRACE(Voice.first().toStdString());
        TEditDoc A(Voice);
        const float L = LayoutWidth();
        // Kept from A and compared with B and C, since measure and symbol indices can be carried
        // between the documents only while the edits leave the structure alone.
        const TQXRange Measures = A->Line_GetMeasureRange(0);
        ASSERT_GE(Measures.Length, 2);
        // The line must start at least a tenth short of the layout width; otherwise an edit that
        // did nothing could pass the width check.
        ASSERT_LT(A->Layout_GetTotalWidth_2(0), 0.9f * L);

        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(A->CanForceJustify_Line(0, Options, Items));
        ExpectFiniteTexts(Items);
        const TEditDoc B = A.AppliedDoc(Items);
        ASSERT_EQ(B->Line_GetMeasureRange(0), Measures);
        // The tolerance is relative, a thousandth of the layout width: for a width of 180 the line
        // may end between 179.82 and 180.18. Coefficients are written as rounded text, so an exact
        // match cannot be expected.
        EXPECT_NEAR(B->Layout_GetTotalWidth_2(0), L, 0.001f * L);
        // Starts at the first symbol of the second line and runs to the document's end. The
        // comparison is tight because no replacement should touch those coefficients.
        for (int i = A->Line_GetFirstBasicIndex(1); i < A->Basic_GetCount(); ++i)
            EXPECT_FLOAT_EQ(B->Basic_GetAWCoef(i), A->Basic_GetAWCoef(i)) << i;

        // Again: nothing moves by more than the rounding of the written coefficients.
        ASSERT_TRUE(B->CanForceJustify_Line(0, Options, Items));
        // Items is not emptied between the passes, so the second call must have replaced its
        // contents: ranges measured in A's text would not belong to B's.
        const TEditDoc C = B.AppliedDoc(Items);
        ASSERT_EQ(C->Line_GetMeasureRange(0), Measures);
        // Comparing measure by measure is stricter than comparing the line's total, which would
        // stay the same if one measure grew by what another lost.
        for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
            EXPECT_NEAR(C->_GetAWSum_Measure_WithAccompSmallNoteStyle(m),
                        B->_GetAWSum_Measure_WithAccompSmallNoteStyle(m), 0.01f)
                << m;
        EXPECT_NEAR(C->Layout_GetTotalWidth_2(0), L, 0.001f * L);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForcedJustifyLineTest,
    ::testing::Values(
        TModeCase{"simple", [](TOptions& o) { o.InitializeToSimple(); }},
        TModeCase{"control gap, normal",
                  [](TOptions& o) { o.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, false, false); }},
        TModeCase{"control gap, very narrow with the left gap",
                  [](TOptions& o) { o.InitializeToControlGap(TZvk4SimpleBuffer::amwctVeryNarrow, true, true); }},
        TModeCase{"control gap, very widely",
                  [](TOptions& o) { o.InitializeToControlGap(TZvk4SimpleBuffer::amwctVeryWidely, true, false); }},
        TModeCase{"auto layout, normal", [](TOptions& o) { o.InitializeToAutoLayout(hsfNormal); }},
        TModeCase{"auto layout, very narrow", [](TOptions& o) { o.InitializeToAutoLayout_VeryNarrow(); }},
        TModeCase{"auto layout, linear", [](TOptions& o) { o.InitializeToAutoLayout(hsfLinear); }}),
    [](const ::testing::TestParamInfo<TModeCase>& Info) {
        // GoogleTest accepts only letters, digits and underscores here, so "control gap, normal"
        // becomes "control_gap__normal". The cast to unsigned char is needed because isalnum is
        // undefined for negative character values.
        std::string s = Info.param.Name;
        std::replace_if(s.begin(), s.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return s;
    });

TEST(ForcedJustifyQueriesTest, RightSideGapAndDashedLineEnd)
{
    TEditDoc A(cLineVoice);
    // Left without a value on purpose of the check below: the query has to set its outputs even
    // when it answers false.
    int Barline;
    float GapCoef, Gap;
    // Only the closing barline that an opening barline follows on the same line has the gap.
    EXPECT_FALSE(A->ForForceJustify_MeasureRightSideGapExists(0, Barline, GapCoef, Gap));
    EXPECT_EQ(Barline, -1);
    ASSERT_TRUE(A->ForForceJustify_MeasureRightSideGapExists(1, Barline, GapCoef, Gap));
    EXPECT_EQ(Barline, A->Measure_GetRightBarline(1));
    // The gap reported is the closing barline's own advance, that is, the room between it and the
    // opening barline after it, given both as a width and as a coefficient.
    EXPECT_NEAR(Gap, A->Basic_GetAW(Barline), 1e-4f);
    EXPECT_NEAR(GapCoef, A->Basic_GetAWCoef(Barline), 1e-4f);
    EXPECT_FALSE(A->ForForceJustify_MeasureRightSideGapExists(3, Barline, GapCoef, Gap));
    // A measure number past the end is answered with false and with cleared outputs, so a caller
    // does not go on with the barline and gap of an earlier successful call.
    EXPECT_FALSE(A->ForForceJustify_MeasureRightSideGapExists(99, Barline, GapCoef, Gap));
    EXPECT_EQ(Barline, -1);
    EXPECT_EQ(Gap, 0.0f);

    // A dashed note counts up to its last dash only where it ends a line.
    TEditDoc D({QStringLiteral("1 2 3 4 | 5- 6- $"), QStringLiteral("1 2 3 4 |")});
    float c, w, f;
    // The line break is itself a symbol at the end of the line, so it has to be skipped to reach
    // the dashed 6.
    const int LineEnd = D->Line_GetLastBasicIndexExcludeReturn(0);
    ASSERT_TRUE(D->ForJustify_GetRightLineInfo_FromBasicIndex(LineEnd, c, w, f));
    EXPECT_GT(c, 0.0f);
    EXPECT_NEAR(w, c * DigitWidth(D, LineEnd), 1e-4f);
    EXPECT_GT(f, 0.0f);
    EXPECT_FALSE(D->ForJustify_GetRightLineInfo_FromBasicIndex(LineEnd - 1, c, w, f)); // dashed, mid-line
    // The last symbol is the closing barline, so one before it is the undashed 4. The refusal also
    // puts the coefficient back to zero after the successful call above.
    EXPECT_FALSE(D->ForJustify_GetRightLineInfo_FromBasicIndex(D->Basic_GetLast() - 1, c, w, f)); // a quarter
    EXPECT_EQ(c, 0.0f);
}

// --- texts ----------------------------------------------------------------------------------------

TEST(ForcedJustifyTextMeasureTest, TextsCentredInTheWantedWidth)
{
    // The text is measured in the default fonts, so that it has a width to centre.
    FontUsage_SetAllToDefault();
    // One pixel is enough because nothing is drawn; the image only gives the graphics object a
    // surface and a resolution to measure text with.
    QImage Probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics ProbeGraphics(&Probe, 96.0f, 96.0f);
    // Declared last so that it is destroyed first, while the graphics it was given still exists.
    // It needs a name, since a temporary would end with this statement.
    const TZvk4DestGraphicsGuard Dest(&ProbeGraphics, true);

    TEditDoc A({QStringLiteral("1 2 3 4 | \"rit.\" | 5 6 7 1 |")});
    const int Lb = A->Measure_GetRightBarline(0);
    const int Rb = A->Measure_GetRightBarline(1);
    // A difference of 2 means that exactly one symbol, the text, stands between the two barlines.
    ASSERT_EQ(Rb - Lb, 2);
    ASSERT_TRUE(A->Basic_IsText(Lb + 1));
    const TZvk4Symbol* Text = A->Basic_GetSymbol(Lb + 1);
    const float Content = Text->LeftWidth() + Text->RightWidth();
    // Guards against a text measured as having no width, for which centring would prove nothing.
    ASSERT_GT(Content, 2.0f);
    // Placed plainly, the text does not start in the middle of the wanted width.
    ASSERT_GT(std::abs(A->Basic_GetAW(Lb) - (40.0f - Content) / 2), 1.0f);

    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(A->ForForceJustify_ProcessMeasure_HasText(1, 40.0f, Items));
    const TEditDoc B = A.AppliedDoc(Items);
    // The left margin is made by the advance of the opening barline. With a content of 10 in a
    // width of 40, the barline gets (40 - 10) / 2 = 15 and the text takes the other 25, its own 10
    // and a right margin of 15.
    EXPECT_NEAR(B->Basic_GetAW(Lb), (40.0f - Content) / 2, 0.01f);
    EXPECT_NEAR(SumAW(B, Lb, Rb - 1), 40.0f, 0.01f);
}

TEST(ForcedJustifyTextMeasureTest, NotATextMeasure)
{
    const struct
    {
        const char* Name;
        QStringList Voice;
        int Measure;
    } Cases[] = {
        {"at the document's start without an opening barline", {QStringLiteral("\"rit.\" | 5 6 7 1 |")}, 0},
        {"at a line's start after a line break",
         {QStringLiteral("1 2 3 4 | $"), QStringLiteral("\"rit.\" | 5 6 7 1 |")},
         1},
        {"a note among the texts", {QStringLiteral("1 2 3 4 | \"rit.\" 5 | 5 6 7 1 |")}, 1},
        {"no closing barline", {QStringLiteral("1 2 3 4 | \"Fine\"")}, 1},
    };
    for (const auto& C : Cases)
    {
        TEditDoc A(C.Voice);
        TZvk4ABCTextReplaceItems Items;
        // The wanted width is the 40 that the centring test accepts, so the refusal comes from the
        // measure's contents and not from the width.
        EXPECT_FALSE(A->ForForceJustify_ProcessMeasure_HasText(C.Measure, 40.0f, Items)) << C.Name;
        EXPECT_TRUE(Items.isEmpty()) << C.Name;
    }
}

// --- control gap ---------------------------------------------------------------------------------

TEST(ForcedJustifyControlGapTest, OpeningGapAtLeastNoGapAndTheGapType)
{
    // The sharp stands to the left of its note and needs room after the barline, which is what can
    // push the no-gap coefficient up.
    TEditDoc A({QStringLiteral("1 2 3 4 | #5 6 7 1 | 1 2 3 4 |")});
    TOptions o;
    o.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, false, false);
    const int Lb = A->Measure_GetRightBarline(0);
    float c0, w0;
    // Gives the coefficient at which the barline and the sharp note just leave no gap; the opening
    // may not become tighter than this.
    A->GetNoGapAWCoef(Lb, c0, w0);
    const float NewWidth = 1.3f * A->_GetAWSum_Measure_WithAccompSmallNoteStyle(1);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(A->ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(1, NewWidth, o, Items));
    const TEditDoc B = A.AppliedDoc(Items);
    // The larger value wins: a no-gap coefficient of 1.1 gives way to the normal gap's 1.4, while
    // one of 1.7 would be kept.
    EXPECT_NEAR(B->Basic_GetAWCoef(Lb), std::max(c0, 1.4f), 0.001f);
    EXPECT_NEAR(SumAW(B, Lb, A->Measure_GetRightBarline(1) - 1), NewWidth, 0.01f);
}

TEST(ForcedJustifyControlGapTest, GapBeforeTheClosingBarlineFixedOnlyAfterAShortNote)
{
    const QStringList Voice{QStringLiteral("1 2 3 4_ 5_ | 1 2 3 4 | 5 6 7 1 |")};
    const struct
    {
        const char* Name;
        int Measure;
        bool bWithLeft;
        bool bFixed;
    } Cases[] = {
        {"eighth before the barline", 0, true, true},
        {"quarter before the barline", 1, true, false},
        {"eighth, the left gap not asked", 0, false, false},
    };
    for (const auto& C : Cases)
    {
        TEditDoc A(Voice);
        TOptions o;
        o.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, C.bWithLeft, false);
        // The symbol just before the closing barline, whose advance is the gap being tested.
        const int P = A->Measure_GetRightBarline(C.Measure) - 1;
        const float NewWidth = 1.5f * A->_GetAWSum_Measure_WithAccompSmallNoteStyle(C.Measure);
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(A->ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(C.Measure, NewWidth, o, Items))
            << C.Name;
        const TEditDoc B = A.AppliedDoc(Items);
        float c0, w0;
        A->GetNoGapAWCoef(P, c0, w0);
        // What the last note would get if it were merely scaled with the note before it. If that
        // note went from 1.0 to 1.6, a last note of 0.8 would come out at 1.28; a fixed gap does
        // not follow this ratio.
        const float ScaledLikeItsNeighbour =
            B->Basic_GetAWCoef(P - 1) / A->Basic_GetAWCoef(P - 1) * A->Basic_GetAWCoef(P);
        if (C.bFixed)
            EXPECT_NEAR(B->Basic_GetAWCoef(P), std::max(c0, 1.4f), 0.001f) << C.Name;
        else
            EXPECT_NEAR(B->Basic_GetAWCoef(P), ScaledLikeItsNeighbour, 0.002f) << C.Name;
        // The first measure has no opening barline and starts at symbol 0; the others start at the
        // barline that closes the measure before, whose advance counts in their width.
        const int From = C.Measure == 0 ? 0 : A->Measure_GetRightBarline(C.Measure - 1);
        EXPECT_NEAR(SumAW(B, From, P), NewWidth, 0.01f) << C.Name;
    }
}

TEST(ForcedJustifyControlGapTest, RefusedMeasures)
{
    TOptions Gap;
    Gap.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, true, false);
    // Left in the default simple mode, which this function refuses because it handles only control
    // gap and auto layout.
    TOptions Simple;
    const struct
    {
        const char* Name;
        const char* Voice;
        int Measure;
        const TOptions* Options;
    } Cases[] = {
        {"one note without barlines", "5", 0, &Gap},
        {"an opening barline and one note", "| 5", 0, &Gap},
        {"simple mode", "1 2 3 4 | 5 6 7 1 |", 1, &Simple},
        {"bad measure", "1 2 3 4 |", 5, &Gap},
    };
    for (const auto& C : Cases)
    {
        TEditDoc A({QString::fromUtf8(C.Voice)});
        TZvk4ABCTextReplaceItems Items;
        EXPECT_FALSE(A->ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(C.Measure, 30.0f, *C.Options,
                                                                                      Items))
            << C.Name;
        EXPECT_TRUE(Items.isEmpty()) << C.Name;
    }
}

// --- auto layout ----------------------------------------------------------------------------------

TEST(ForcedJustifyAutoLayoutTest, PresetProportionsSummingToTheWidth)
{
    TEditDoc A({QStringLiteral("1 2 3_ 4_ | 5 6_ 7_ 1 2 | 3 4 5 6 |")});
    TOptions o;
    o.InitializeToAutoLayout_VeryNarrow();
    // The range whose coefficients may change starts at the barline before the measure, not at its
    // first note, so that barline takes part in the proportions too.
    const TQXRange R = A->GetBasicIndexRange_ForChangeAWCoef_FromMeasure(1);
    ASSERT_EQ(R.StartIndex, A->Measure_GetRightBarline(0));
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(A->ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(1, 50.0f, o, Items));
    const TEditDoc B = A.AppliedDoc(Items);
    EXPECT_NEAR(SumAW(B, R.StartIndex, R.GetEndIndex()), 50.0f, 0.01f);
    // Each new width divided by its preset width must give one common ratio. Presets of 4, 6 and
    // 10, stretched to 50, would become 10, 15 and 25, all 2.5 times as wide. The first symbol
    // sets the reference.
    float Ref = 0.0f;
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
    {
        float c, c0, w, w0;
        A->GetAutoAWCoef_FromBasicIndex(i, hsfVeryNarrow, c, c0, w, w0);
        // The preset width is the divisor in the next step, so it has to be positive.
        ASSERT_GT(w, 0.0f);
        const float Ratio = B->Basic_GetAW(i) / w;
        if (i == R.StartIndex)
            Ref = Ratio;
        EXPECT_NEAR(Ratio, Ref, 0.002f * Ref) << i;
    }
}

// --- measure width and line scaling -------------------------------------------------------------

TEST(ChangeMeasureWidthTest, CoefficientsNeverBelowTheFloor)
{
    TEditDoc A({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    TOptions Simple;
    const TQXRange R = A->GetBasicIndexRange_ForChangeAWCoef_FromMeasure(1);
    TZvk4ABCTextReplaceItems Items;
    // The edit succeeds although the width cannot be met: every coefficient stops at 0.01, so the
    // measure ends up wider than asked. That is why the coefficients are checked here and not the
    // sum.
    ASSERT_TRUE(A->CanChangeMesaureWidth(1, 0.001f, Simple, Items));
    const TEditDoc B = A.AppliedDoc(Items);
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        EXPECT_FLOAT_EQ(B->Basic_GetAWCoef(i), 0.01f) << i;
}

TEST(ChangeMeasureWidthTest, OneSymbolGetsTheWholeWidth)
{
    TEditDoc A({QStringLiteral("5 | 1 2 3 4 |")});
    TOptions o;
    o.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, false, false);
    // Without an opening barline the range holds the note alone, so there is nothing to share the
    // width with and the control gap's 1.4 does not decide the result.
    ASSERT_EQ(A->GetBasicIndexRange_ForChangeAWCoef_FromMeasure(0).Length, 1);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(A->CanChangeMesaureWidth(0, 12.0f, o, Items));
    EXPECT_NEAR(A.AppliedDoc(Items)->Basic_GetAW(0), 12.0f, 0.01f);
}

TEST(ChangeMeasureWidthTest, ZeroAdvanceMeasureKeepsItsBarlineItemAndStops)
{
    // The notes after the opening barline take no room: the control gap has nothing to scale and
    // the fallback resets the barline only.
    TEditDoc A({QStringLiteral("1 2 3 4 | |: 5{C:0.001} 6{C:0.001} 7{C:0.001} |")});
    const int Lb = A->Measure_GetLeftBarline(1);
    ASSERT_GE(Lb, 0);
    // Confirms that the three notes take practically no room, which is the condition that leads to
    // the fallback.
    ASSERT_LT(SumAW(A, Lb + 1, Lb + 3), 0.01f);
    TOptions o;
    o.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, false, false);
    TZvk4ABCTextReplaceItems Items;
    // True here means that a replacement was produced, not that the measure reached 30; the checks
    // below look only at the barline's item and its coefficient.
    ASSERT_TRUE(A->CanChangeMesaureWidth(1, 30.0f, o, Items));
    ASSERT_EQ(Items.size(), 1);
    EXPECT_EQ(Items[0].TextRange, A->GetABCTextRangeForAllSymbol_ControlOptions(A->Basic_GetSymbol(Lb)));
    float c, c0, w, w0;
    A->GetAutoAWCoef_FromBasicIndex(Lb, 255, c, c0, w, w0);
    EXPECT_NEAR(A.AppliedDoc(Items)->Basic_GetAWCoef(Lb), c, 0.001f);
}

// Divisions by a width that is not there leave the text as it is.
TEST(ChangeMeasureWidthTest, NothingToDivideLeavesTheTextAlone)
{
    // The opening barline is shrunk along with the notes, since its advance is part of the
    // measure's width and would otherwise leave something to scale.
    TEditDoc Zero({QStringLiteral("1 2 3 4 |{C:0.001} 5{C:0.001} 6{C:0.001} | 2 3 4 5 |")});
    ASSERT_LT(Zero->_GetAWSum_Measure_WithAccompSmallNoteStyle(1), 0.01f);
    // Serves two kinds of case: in the first line every note has a fixed coefficient, and the
    // second consists of a single barline.
    TEditDoc Locked({QStringLiteral("1{C:2} 2{C:2} 3{C:2} 4{C:2} | $"), QStringLiteral("|")});
    TOptions Simple;
    const struct
    {
        const char* Name;
        // A reference, because a TEditDoc owns its buffers through unique pointers and cannot be
        // copied; both documents outlive the table.
        const TEditDoc& Doc;
        std::function<bool(const TEditDoc&, TZvk4ABCTextReplaceItems&)> Edit;
    } Cases[] = {
        {"measure of zero advance, simple", Zero,
         [&](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanChangeMesaureWidth(1, 30.0f, Simple, I); }},
        {"all-locked line", Locked,
         [](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) {
             // With false the fixed coefficients are respected, which leaves no free width to
             // spread the missing room over.
             return D->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(0, false, I);
         }},
        {"line of one barline", Locked,
         [](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) {
             return D->CanAdjustAllSymbolPosAtLineToJustifyLine_Line_2(1, I);
         }},
        {"line of one barline, forced simply", Locked,
         [&](const TEditDoc& D, TZvk4ABCTextReplaceItems& I) { return D->CanForceJustify_Line(1, Simple, I); }},
    };
    for (const auto& C : Cases)
    {
        TZvk4ABCTextReplaceItems Items;
        EXPECT_FALSE(C.Edit(C.Doc, Items)) << C.Name;
        EXPECT_TRUE(Items.isEmpty()) << C.Name;
        // Applied gives an empty string when a replacement does not fit, so equality with the
        // source rules out a failed application as well as a changed text.
        EXPECT_EQ(C.Doc.Applied(Items), C.Doc.Text()) << C.Name;
    }
}

TEST(AdjustLineToLayoutWidthTest, LockedSymbolsStretchOnlyWhenAsked)
{
    // The first line has a fixed coefficient on every note; the second has one on its first note
    // only, so three notes remain free to stretch.
    TEditDoc A({QStringLiteral("1{C:2} 2{C:2} 3{C:2} 4{C:2} | $"), QStringLiteral("1{C:2} 2 3 4 |")});
    const float L = LayoutWidth();
    const struct
    {
        const char* Name;
        int Line;
        std::function<bool(TZvk4ABCTextReplaceItems&)> Edit;
    } Cases[] = {
        {"locks ignored", 0,
         [&](TZvk4ABCTextReplaceItems& I) { return A->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(0, true, I); }},
        {"second widths", 0,
         [&](TZvk4ABCTextReplaceItems& I) { return A->CanAdjustAllSymbolPosAtLineToJustifyLine_Line_2(0, I); }},
        {"locks kept, some unlocked", 1,
         [&](TZvk4ABCTextReplaceItems& I) { return A->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(1, false, I); }},
    };
    for (const auto& C : Cases)
    {
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(C.Edit(Items)) << C.Name;
        ExpectFiniteTexts(Items);
        const TEditDoc B = A.AppliedDoc(Items);
        EXPECT_NEAR(B->Layout_GetTotalWidth(C.Line), L, 0.001f * L) << C.Name;
    }
    // The locked note keeps its coefficient when the locks count.
    TZvk4ABCTextReplaceItems Items;
    // The line still reaches the layout width in the table above, so the free symbols take up all
    // the extra room while the first note stays at 2.
    ASSERT_TRUE(A->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(1, false, Items));
    EXPECT_FLOAT_EQ(A.AppliedDoc(Items)->Basic_GetAWCoef(A->Line_GetFirstBasicIndex(1)), 2.0f);
}

TEST(AdjustLineToLayoutWidthTest, JustifiedParagraphRefusedButForcedSimply)
{
    TEditDoc A({QStringLiteral("1 2 3 4 | 5 6 7 1 | $(True)"), QStringLiteral("1 2 3 4 |")});
    // Confirms that "$(True)" made the line justified, the property that causes the first refusal
    // below.
    ASSERT_TRUE(A->Line_GetJustifyHorz(0));
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(A->CanAdjustAllSymbolPosAtLineToJustifyLine_Line(0, false, Items));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_TRUE(A->CanAdjustAllSymbolPosAtLineToJustifyLine_Line_2(0, Items));
    TOptions Simple;
    EXPECT_TRUE(A->CanForceJustify_Line(0, Simple, Items));
    // Items still holds the replacements of the successful call above, so this also shows that a
    // refused line number empties the list.
    EXPECT_FALSE(A->CanForceJustify_Line(7, Simple, Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(ForceJustifyLineRangeTest, EveryLineOfTheRange)
{
    TEditDoc A({QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 |")});
    TOptions o;
    o.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, true, false);
    const float L = LayoutWidth();
    TZvk4ABCTextReplaceItems Items;
    // The range is given by its first and last line. The replacements for both lines are collected
    // in one list with positions in A's text, so they have to be applied together.
    ASSERT_TRUE(A->CanForceJustify_LineRange(TQXRange::Create2(0, 1), o, Items));
    const TEditDoc B = A.AppliedDoc(Items);
    EXPECT_NEAR(B->Layout_GetTotalWidth_2(0), L, 0.001f * L);
    EXPECT_NEAR(B->Layout_GetTotalWidth_2(1), L, 0.001f * L);
    // The third line lies outside the range, so its width may not move even by the rounding
    // allowed for the other two.
    EXPECT_NEAR(B->Layout_GetTotalWidth_2(2), A->Layout_GetTotalWidth_2(2), 1e-4f);
    EXPECT_FALSE(A->CanForceJustify_LineRange(TQXRange::Create2(2, 9), o, Items));
    EXPECT_TRUE(Items.isEmpty());
}

} // namespace
