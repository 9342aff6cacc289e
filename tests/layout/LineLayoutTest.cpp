// Spacing coefficients, line breaking, justification and the line queries of a built model.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "document/ZvkRichEditOps.h"
#include "foundation/TQXFineTimer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4HorzSpacingInfoForGetAW.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using TOptionsHook = std::function<void(TrecZvk4DocOptions&)>;

// A new document holding just this voice text (without the line break a new document adds).
QString DocWithVoice(const QString& AVoice)
{
    QString Text =
        TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, QString());
    // QString::replace changes each match, so a voice that itself holds a blank, $ and blank alone
    // between two line breaks would lose that return too. The voices here keep their $ on the same
    // text line as the music.
    Text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n"));
    return Text;
}

// Builds a document and its model together for one test. The hook lets a test change the current
// options from inside the buffer's own callback, so the changes belong to that build and need no
// separate set-up call.
struct TBuilt
{
    explicit TBuilt(const QString& AVoice, TOptionsHook AHook = {}) : Doc(DocWithVoice(AVoice))
    {
        // Stays empty when no AHook was given. The lambda below captures AHook by value, so it
        // does not depend on the constructor parameter staying alive.
        TZvk4NotifyEvent Hook;
        if (AHook)
            Hook = [AHook](TZvk4SimpleBuffer*) { AHook(DocOptions_Current()); };
        Model = std::make_unique<TZvk4SimpleBuffer>(&Doc, Hook);
    }
    // Must stay declared before Model: the model is built from a pointer to Doc, and members are
    // destroyed in reverse order, so the model goes first.
    TZvk4ABCBuffer Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;
};

// Reads the options that are current at the moment of the call, so the tests call it after
// building the model whose widths they compare with it.
float LayoutWidth()
{
    return DocOptions_Current().GetLayoutWidth();
}

// --- the spacing rule with the default options ------------------------------------------------

// What the rule needs to know of a symbol and its successor.
struct TPair
{
    float G = 0;     // no-gap coefficient
    float D = 0;     // duration coefficient
    float Dw = 0;    // digit width
    float HalfRL = 0; // half a dash
    float NextLeft = 0;
};

// One symbol of one voice and the rule it has to obey. The expected value is a function of TPair
// rather than a number, because the coefficients are worked out from the symbol and the options at
// run time.
struct TSpacingCase
{
    const char* Name;
    const char* Voice;
    // Counts barlines and returns as well as notes: in "1 2 3 4 | 5" the barline is 4 and the last
    // note is 5.
    int Index;
    std::function<float(const TPair&)> Expected;
};

class SpacingRuleTest : public ::testing::TestWithParam<TSpacingCase>
{
};

// Recomputes the two ingredients, no-gap and duration coefficient, from the built symbol and lets
// the case combine them. The test therefore checks which combination the build picked, not the
// ingredients themselves.
TEST_P(SpacingRuleTest, CoefficientFollowsTheRule)
{
    const TSpacingCase& c = GetParam();
    TBuilt b(QString::fromUtf8(c.Voice));
    TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_TRUE(M.Basic_CheckIndex(c.Index)) << c.Name;
    const TZvk4Symbol* S = M.Basic_GetSymbol(c.Index);
    // Null when the symbol is the last one. The spacing info takes the null as "no successor",
    // which the cases at the document end rely on.
    const TZvk4Symbol* Next = M.Basic_CheckIndex(c.Index + 1) ? M.Basic_GetSymbol(c.Index + 1) : nullptr;
    TrecZvk4HorzSpacingInfoForGetAW I;
    I.InitializeFromSymbol(S, Next);
    TPair p;
    p.G = I.GetAWCoefForNoGap();
    p.D = DocOptions_Current().Param_HorzSpacing_AW.GetAWCoef(S->GetDV());
    p.Dw = S->DigitSize().Width;
    // A symbol without a pure note style has no dash to measure, so it gets 0 instead of a null
    // dereference.
    p.HalfRL = S->PureNoteStylePtr() ? S->PureNoteStylePtr()->GetRightLineWidth() / 2 : 0.0f;
    p.NextLeft = Next ? Next->LeftWidth() : 0.0f;
    ASSERT_GT(p.Dw, 0.0f);
    // The inputs go into the message so that a failing coefficient can be worked out again by
    // hand.
    EXPECT_NEAR(S->AWCoef(), c.Expected(p), 0.01f) << c.Name << " G " << p.G << " D " << p.D << " half-dash " << p.HalfRL << " next-left " << p.NextLeft << " dw " << p.Dw;
}

// In the cases with an added gap it is 1.0 on a full beat or beside a barline, 0.7 off the beat
// before a quarter and 0.6 between a barline and an accidental. What counts is where the note
// ends: in "1 2 3_ 4__ 5__ 6 |" symbol 4 starts at 2.75 and ends at 3.0, so it gets 1.0, while 2__
// in "1 2__ 3" ends at 1.25 and gets 0.7.
INSTANTIATE_TEST_SUITE_P(
    Defaults, SpacingRuleTest,
    ::testing::Values(
        TSpacingCase{"quarter on a full beat before a quarter", "1 2 3 4 |", 0,
                     [](const TPair& p) { return std::max(p.D, p.G + 1.0f); }},
        TSpacingCase{"note before a barline: fixed gap", "1 2 3 4 |", 3, [](const TPair& p) { return p.G + 1.0f; }},
        TSpacingCase{"barline before a note", "1 2 3 4 | 5 6 7 1' |", 4, [](const TPair& p) { return p.G + 1.0f; }},
        TSpacingCase{"last note of the document", "1 2 3 4 | 5", 5, [](const TPair& p) { return std::max(p.G, p.D); }},
        TSpacingCase{"note before a line break", "1 2 3 4 | 5 $ 6 7 1' 2' |", 5,
                     [](const TPair& p) { return std::max(p.G, p.D); }},
        TSpacingCase{"barline at the document end", "1 2 3 4 |", 4, [](const TPair& p) { return p.G; }},
        TSpacingCase{"eighth off the beat before an eighth", "1_ 2_ 3_ 4_ 5 6 7 |", 0,
                     [](const TPair& p) { return std::max(p.G, p.D); }},
        TSpacingCase{"eighth off the beat before a quarter", "1 2_ 3 4 5_ |", 1,
                     [](const TPair& p) { return std::max({p.G, p.D, p.G + 0.7f}); }},
        TSpacingCase{"barline before a note with an accidental: narrower gap", "1 2 3 4 | #5 6 7 1 |", 4,
                     [](const TPair& p) { return p.G + 0.6f; }},
        TSpacingCase{"sixteenth on a full beat before a quarter", "1 2 3_ 4__ 5__ 6 |", 4,
                     [](const TPair& p) { return std::max({p.G, p.D, p.G + 1.0f}); }},
        TSpacingCase{"sixteenth off the beat before a quarter", "1 2__ 3 4 5__ |", 1,
                     [](const TPair& p) { return std::max({p.G, p.D, p.G + 0.7f}); }},
        TSpacingCase{"locked note keeps its coefficient", "1{C:2.5} 2 3 4 |", 0,
                     [](const TPair&) { return 2.5f; }}));

// With a power factor of 1 the note before the barline is spaced like any other, by the larger of
// the no-gap and duration coefficients. With the default options the same note 3 gets the no-gap
// coefficient plus 1.
TEST(SpacingRuleLinearTest, NoBarlineGapWhenLinear)
{
    TBuilt b(QStringLiteral("1 2 3 4 |"), [](TrecZvk4DocOptions& o) { o.Param_HorzSpacing_AW.PowerFactor = 1.0f; });
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_TRUE(DocOptions_Current().Param_HorzSpacing_AW.IsFullLinear());
    TrecZvk4HorzSpacingInfoForGetAW I;
    I.InitializeFromSymbol(M.Basic_GetSymbol(3), M.Basic_GetSymbol(4));
    // 1.0 is the duration of the quarter note at index 3.
    const float D = DocOptions_Current().Param_HorzSpacing_AW.GetAWCoef(1.0f);
    EXPECT_NEAR(M.Basic_GetSymbol(3)->AWCoef(), std::max(I.GetAWCoefForNoGap(), D), 0.01f);
}

// Asks for a coefficient under a spacing preset and under 255, and checks that trying the preset
// does not leak into the document's own options.
TEST(SpacingPresetTest, PresetLeavesTheDocumentOptionsAlone)
{
    TBuilt b(QStringLiteral("1 2 3 4 |"));
    const TZvk4SimpleBuffer& M = *b.Model;
    const float RefBefore = DocOptions_Current().Param_HorzSpacing_AW.RefAWCoef;
    float c, c0, w, w0;
    M.GetAutoAWCoef_FromBasicIndex(0, hsfVeryWidely, c, c0, w, w0);
    float cn, c0n, wn, w0n;
    // With 255 the answer agrees with the coefficient the build gave symbol 0, so it is the
    // reference the preset's wider result is compared with.
    M.GetAutoAWCoef_FromBasicIndex(0, 255, cn, c0n, wn, w0n);
    EXPECT_GT(c, cn);
    EXPECT_NEAR(cn, M.Basic_GetSymbol(0)->AWCoef(), 0.01f);
    EXPECT_NEAR(w, c * M.Basic_GetSymbol(0)->DigitSize().Width, 0.001f);
    EXPECT_FLOAT_EQ(DocOptions_Current().Param_HorzSpacing_AW.RefAWCoef, RefBefore);
    // The last symbol has no successor.
    M.GetAutoAWCoef_FromBasicIndex(4, 255, c, c0, w, w0);
    // The variables still hold the non-zero results of the preset call, so zeros here show that
    // the call writes its outputs even when there is no successor to measure against.
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(w0, 0.0f);
}

// --- positions --------------------------------------------------------------------------------

TEST(HorzPositionTest, EachSymbolAdvancesByTheWidthBeforeIt)
{
    TBuilt b(QStringLiteral("1 2 3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 |"));
    const TZvk4SimpleBuffer& M = *b.Model;
    // The position check below needs a single line: at a line break X starts again from the left
    // and the difference between neighbours would be meaningless.
    ASSERT_EQ(M.Line_GetCount(), 1);
    for (int i = 1; i < M.Basic_GetCount(); ++i)
    {
        const TZvk4Symbol* A = M.Basic_GetSymbol(i - 1);
        const TZvk4Symbol* B = M.Basic_GetSymbol(i);
        EXPECT_NEAR(B->Pos().X - A->Pos().X, A->AW(), 0.001f) << i;
        EXPECT_GT(A->AW(), 0.0f) << i;
    }
}

// A huge locked coefficient on a note or a barline: it is kept within 64 digit widths, so both
// lines stay on the paper and the symbols of the second line stay apart.
TEST(HorzPositionTest, HugeLockedCoefficientKeepsBothLinesOnThePaper)
{
    struct TCase
    {
        const char* Name;
        const char* Voice;
    };
    const TCase Cases[] = {
        {"note", "1 2{C:999999999} 3 | 4 5 6 7 |"},
        {"barline", "1 2 3 4 |{C:999999999} 4 5 6 7 |"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TBuilt b(QString::fromUtf8(c.Voice));
        const TZvk4SimpleBuffer& M = *b.Model;
        ASSERT_EQ(M.Line_GetCount(), 2);
        const float PaperWidth = DocOptions_Current().Param_Paper.Width;
        for (int l = 0; l < 2; ++l)
        {
            const TGPRectF R = M.LineInfoArray[l].Bounds.Layout;
            EXPECT_GE(R.X, 0.0f) << l;
            EXPECT_LE(R.GetRight(), PaperWidth) << l;
        }
        for (int i = 0; i < M.Basic_GetCount(); ++i)
        {
            const TZvk4Symbol* S = M.Basic_GetSymbol(i);
            // The limit has to hold for the symbols of both lines, not just for the locked one.
            EXPECT_LE(S->AWCoef(), 64.0f) << i;
            EXPECT_GE(S->Pos().X, 0.0f) << i;
            EXPECT_LE(S->Pos().X, PaperWidth) << i;
        }
        // The second line's symbols follow each other by their widths.
        const TQXRange Second = M.LineInfoArray[1].BasicIndexRange;
        // Starts at the second symbol because each step compares a symbol with the one before it,
        // and the one before the first belongs to the other line.
        for (int i = Second.StartIndex + 1; i <= Second.GetEndIndex(); ++i)
        {
            const TZvk4Symbol* A = M.Basic_GetSymbol(i - 1);
            EXPECT_NEAR(M.Basic_GetSymbol(i)->Pos().X - A->Pos().X, A->AW(), 0.001f) << i;
        }
    }
}

// --- line breaking ----------------------------------------------------------------------------

QString Measures(int n)
{
    // Four bars of four beats with different symbol counts and widths, repeated in turn, so that
    // the lines do not all break after the same number of measures. For example 3. 2_ 2- gives 1.5
    // + 0.5 + 2.
    const QString Bars[] = {QStringLiteral("1 2 3 4 |"), QStringLiteral("5 6_ 7_ 1' 1' |"),
                            QStringLiteral("3. 2_ 2- |"), QStringLiteral("#4 5 6 5 |")};
    QString s;
    for (int i = 0; i < n; ++i)
        s += Bars[i % 4] + QLatin1Char(' ');
    return s;
}

// Checks greedy breaking from both sides: the measures of a line fit the layout width, and the
// same measures plus the next one do not. Both comparisons use the model's own overrun tolerance,
// so a line may exceed the width by that much.
TEST(LineBreakingTest, LinesHoldAsManyWholeMeasuresAsFit)
{
    TBuilt b(Measures(30));
    const TZvk4SimpleBuffer& M = *b.Model;
    const float L = LayoutWidth();
    const float E = M.GetErrorOfLineOverWidth();
    ASSERT_GT(M.Line_GetCount(), 2);
    // The measure that the next line has to start with. Together with the check after the loop it
    // proves that the lines cover the measures in order, without a gap or an overlap.
    int NextMeasure = 0;
    for (int l = 0; l < M.Line_GetCount(); ++l)
    {
        SCOPED_TRACE(l);
        const TQXRange R = M.LineInfoArray[l].MeasureIndexRange;
        ASSERT_TRUE(R.IsNonEmpty());
        EXPECT_EQ(R.StartIndex, NextMeasure);
        EXPECT_EQ(M.LineRangeArray[l].StartIndex, R.StartIndex);
        EXPECT_EQ(M.LineRangeArray[l].Length, R.Length);
        EXPECT_EQ(M.LineInfoArray[l].BasicIndexRange.StartIndex, M.Measure_GetFirstBasicIndex(R.StartIndex));
        // Holds because this voice has no returns. With a return at its end, a line's symbol range
        // runs one past the last symbol of its last measure.
        EXPECT_EQ(M.LineInfoArray[l].BasicIndexRange.GetEndIndex(), M.Measure_GetLastBasicIndex(R.GetEndIndex()));
        EXPECT_LE(M._GetTotalWidthFromMeasureIndexRange(R) - L, E);
        // The last line has no following measure that could have been added to it.
        if (l + 1 < M.Line_GetCount())
        {
            EXPECT_GT(M._GetTotalWidthFromMeasureIndexRange(TQXRange(R.StartIndex, R.Length + 1)) - L, E)
                << "the next measure would have fitted";
        }
        // The voice has no justified paragraph, so breaking alone must leave the widths unscaled.
        EXPECT_FLOAT_EQ(M.LineInfoArray[l].ZoomFactor, 1.0f);
        NextMeasure = R.GetEndIndex() + 1;
    }
    EXPECT_EQ(NextMeasure, M.Measure_GetCount());
}

// What one line should contain. BasicLength includes the closing return, while a line made of a
// return alone has no measures and is written as start -1, length 0.
struct TLineShape
{
    int BasicStart, BasicLength, MeasureStart, MeasureLength;
    bool bReturn;
};

// The expected lines in order; an empty list stands for a document that produces no line at all.
struct TBreakCase
{
    const char* Name;
    const char* Voice;
    std::vector<TLineShape> Lines;
};

class LineShapeTest : public ::testing::TestWithParam<TBreakCase>
{
};

TEST_P(LineShapeTest, LinesAsExpected)
{
    const TBreakCase& c = GetParam();
    TBuilt b(QString::fromUtf8(c.Voice));
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_FALSE(M.BuildFailed());
    // Must stop the test on a mismatch, since the loop indexes c.Lines by the model's line
    // numbers.
    ASSERT_EQ(M.Line_GetCount(), int(c.Lines.size())) << c.Name;
    // The two arrays describe the same lines and are read with the same index below.
    ASSERT_EQ(M.LineRangeArray.size(), M.LineInfoArray.size());
    for (int l = 0; l < M.Line_GetCount(); ++l)
    {
        SCOPED_TRACE(l);
        const TLineShape& e = c.Lines[std::size_t(l)];
        const TrecZvk4LineInfoItem& Line = M.LineInfoArray[l];
        EXPECT_EQ(Line.BasicIndexRange.StartIndex, e.BasicStart) << c.Name;
        EXPECT_EQ(Line.BasicIndexRange.Length, e.BasicLength) << c.Name;
        EXPECT_EQ(Line.MeasureIndexRange.StartIndex, e.MeasureStart) << c.Name;
        EXPECT_EQ(Line.MeasureIndexRange.Length, e.MeasureLength) << c.Name;
        EXPECT_EQ(M.LineRangeArray[l].StartIndex, e.MeasureStart) << c.Name;
        EXPECT_EQ(Line.bWithReturn, e.bReturn) << c.Name;
        EXPECT_EQ(M.Line_IsWithReturn(l), e.bReturn) << c.Name;
        EXPECT_EQ(M.Line_IsEmpty(l), e.MeasureLength == 0) << c.Name;
        EXPECT_FLOAT_EQ(Line.ZoomFactor, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineShapeTest,
    ::testing::Values(
        TBreakCase{"empty document", "", {}},
        TBreakCase{"returns only", "$ $ $", {{0, 1, -1, 0, true}, {1, 1, -1, 0, true}, {2, 1, -1, 0, true}}},
        TBreakCase{"return first, then two in a row",
                   "$ 1 2 3 4 | $ $ 5 6 7 1' |",
                   {{0, 1, -1, 0, true}, {1, 6, 0, 1, true}, {7, 1, -1, 0, true}, {8, 5, 1, 1, false}}},
        TBreakCase{"a return right after the last measure joins its line", "1 2 3 4 | 5 6 7 1' | $",
                   {{0, 11, 0, 2, true}}},
        TBreakCase{"a measure wider than the line stays alone",
                   "1 2 | 3{C:200} 4 | 5 6 |",
                   {{0, 3, 0, 1, false}, {3, 3, 1, 1, false}, {6, 3, 2, 1, false}}}));

TEST(LineBreakingTest, EmptyDocumentHasNoLinesAndNoPages)
{
    // The braces matter: with parentheses, TBuilt b(QString()) would be parsed as the declaration
    // of a function.
    TBuilt b{QString()};
    const TZvk4SimpleBuffer& M = *b.Model;
    EXPECT_FALSE(M.BuildFailed());
    EXPECT_EQ(M.Line_GetCount(), 0);
    EXPECT_TRUE(M.LineRangeArray.isEmpty());
    EXPECT_TRUE(M.PageRangeArray.isEmpty());
    EXPECT_EQ(M.GetLineIndexFromBasicIndex(0), -1);
    EXPECT_EQ(M.Line_GetLastNonEmptyLine(), -1);
}

// --- justification ----------------------------------------------------------------------------

TEST(JustifyFactorTest, NothingToStretchGivesOne)
{
    // The factor is (L - F) / (T - F), because the fixed part F keeps its size and the rest takes
    // up the difference. For 170, 100, 40 that is 130 / 60, and 40 + 60 * 130 / 60 gives 170
    // again. The last four rows have a zero, tiny or negative divisor or nothing to scale; for T =
    // 30 the plain formula would give -13. They must yield 1.
    struct
    {
        float L, T, F, Expected;
    } const Cases[] = {
        {170.0f, 100.0f, 40.0f, 130.0f / 60.0f}, // ordinary stretch
        {170.0f, 200.0f, 40.0f, 130.0f / 160.0f}, // an over-wide line is compressed
        {170.0f, 40.0f, 40.0f, 1.0f},              // nothing stretches
        {170.0f, 200.0f, 200.0f, 1.0f},            // over-wide and nothing stretches
        {170.0f, 40.00001f, 40.0f, 1.0f},          // next to nothing stretches
        {170.0f, 30.0f, 40.0f, 1.0f},              // fixed wider than total
    };
    for (const auto& c : Cases)
    {
        const float f = TZvk4SimpleBuffer::GetJustifyFactor(c.L, c.T, c.F);
        EXPECT_TRUE(std::isfinite(f));
        EXPECT_NEAR(f, c.Expected, 1e-4f) << c.T << " " << c.F;
    }
}

// Three measures that fit on one line, in a paragraph whose closing $(True) asks for
// justification.
const char* cJustifiedVoice = "1 2 3 4 | 5 6_ 7_ 1' 1' | 3. 2_ 2- | $(True)";

// The factor the line gets when nothing limits it.
float FreeFactor()
{
    // A maximum of 100 is far above the factor this line needs, so the limit plays no part in the
    // result.
    TBuilt b(QString::fromUtf8(cJustifiedVoice),
             [](TrecZvk4DocOptions& o) { o.Param_FitFactor.MaxFactorForFitWidth = 100.0f; });
    // QList::value returns a default item when there is no line, so a failed build shows up in the
    // caller's checks instead of as an access outside the list.
    return b.Model->LineInfoArray.value(0).ZoomFactor;
}

// The maximum is a threshold and not a cap: a line that needs more than allowed goes back to
// factor 1 and is not stretched part of the way. The needed factor is measured first, and the
// limits are then placed closely around it.
TEST(JustifyTest, StretchesToTheLayoutWidthBelowTheMaximumFactor)
{
    const float f0 = FreeFactor();
    // Ensures that the line falls clearly short of the width; otherwise the stretched and
    // unstretched outcomes could hardly be told apart.
    ASSERT_GT(f0, 1.1f);
    struct
    {
        float Max;
        // The maximum has to exceed the needed factor by a margin somewhere between 0.005 and
        // 0.02. If the line needs 1.300, a maximum of 1.320 stretches it and 1.305 does not.
        bool bStretched;
    } const Cases[] = {{f0 + 0.02f, true}, {f0 + 0.005f, false}, {f0 - 0.005f, false}, {f0 - 0.5f, false}};
    for (const auto& c : Cases)
    {
        SCOPED_TRACE(c.Max);
        const float Max = c.Max;
        TBuilt b(QString::fromUtf8(cJustifiedVoice),
                 [Max](TrecZvk4DocOptions& o) { o.Param_FitFactor.MaxFactorForFitWidth = Max; });
        const TZvk4SimpleBuffer& M = *b.Model;
        ASSERT_EQ(M.Line_GetCount(), 1);
        // The closing return is left out, since it is the music that has to reach the layout
        // width.
        const float W = M._GetTotalWidth_Range(M.Line_GetBasicIndexRange_NoReturn(0));
        if (c.bStretched)
        {
            EXPECT_NEAR(M.LineInfoArray[0].ZoomFactor, f0, 0.001f);
            EXPECT_NEAR(W, LayoutWidth(), 0.05f);
        }
        else
        {
            EXPECT_FLOAT_EQ(M.LineInfoArray[0].ZoomFactor, 1.0f);
            EXPECT_LT(W, LayoutWidth() - 10.0f);
        }
    }
}

TEST(JustifyTest, LastLineOnlyWhenAskedAndUnjustifiedParagraphsNever)
{
    {
        // The justified paragraph is the whole document here, so its line is also the last one and
        // the option keeps it unstretched.
        TBuilt b(QString::fromUtf8(cJustifiedVoice),
                 [](TrecZvk4DocOptions& o) { o.Param_FitFactor.bFitWidthForLastLine = false; });
        EXPECT_FLOAT_EQ(b.Model->LineInfoArray.value(0).ZoomFactor, 1.0f);
    }
    {
        // The same music closed by a plain $: without the justify flag the line keeps factor 1
        // under the default options.
        TBuilt b(QStringLiteral("1 2 3 4 | 5 6_ 7_ 1' 1' | 3. 2_ 2- | $"));
        EXPECT_FLOAT_EQ(b.Model->LineInfoArray.value(0).ZoomFactor, 1.0f);
    }
    {
        // A justified paragraph followed by more music: its line is no longer the last one.
        TBuilt b(QString::fromUtf8(cJustifiedVoice) + QStringLiteral(" 1 2 3 4 |"),
                 [](TrecZvk4DocOptions& o) { o.Param_FitFactor.bFitWidthForLastLine = false; });
        EXPECT_GT(b.Model->LineInfoArray.value(0).ZoomFactor, 1.1f);
        // The music after the return belongs to another paragraph, without the flag and on the
        // last line, so it stays unscaled.
        EXPECT_FLOAT_EQ(b.Model->LineInfoArray.value(1).ZoomFactor, 1.0f);
    }
}

// A line with one note has nothing to distribute, so the note itself takes the rest of the width
// and the zoom factor stays 1. This happens although fitting the last line is switched off.
TEST(JustifyTest, SingleSymbolLineFillsTheWidth)
{
    TBuilt b(QStringLiteral("5 $(True)"),
             [](TrecZvk4DocOptions& o) { o.Param_FitFactor.bFitWidthForLastLine = false; });
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_EQ(M.Line_GetCount(), 1);
    const TZvk4Symbol* S = M.Basic_GetSymbol(0);
    // The note's left width plus this value add up to the layout width.
    EXPECT_NEAR(S->AW(), LayoutWidth() - S->LeftWidth(), 0.01f);
    EXPECT_FLOAT_EQ(M.LineInfoArray[0].ZoomFactor, 1.0f);
}

TEST(JustifyTest, OverWideLockedLineKeepsAFiniteFactor)
{
    // Every stretchable symbol is locked and the line is wider than the page: total and fixed
    // width are equal, so there is nothing to scale.
    TBuilt b(QStringLiteral("1{C:30} 2{C:30} 3{C:30} 4{C:30} | $(True)"),
             [](TrecZvk4DocOptions& o) { o.HorzSpacing_IgnoreLockedAWCoef = false; });
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_EQ(M.Line_GetCount(), 1);
    const float Z = M.LineInfoArray[0].ZoomFactor;
    EXPECT_TRUE(std::isfinite(Z));
    EXPECT_FLOAT_EQ(Z, 1.0f);
    for (int i = 0; i < M.Basic_GetCount(); ++i)
        EXPECT_TRUE(std::isfinite(M.Basic_GetSymbol(i)->AWCoef())) << i;
    // The coefficient is the locked one, which shows that the over-wide line was left as it was
    // and not squeezed.
    EXPECT_NEAR(M.Basic_GetSymbol(0)->AWCoef(), 30.0f, 0.001f);
    EXPECT_TRUE(std::isfinite(M.GetLineZoomFactorForJustify(0)));
}

// The counterpart of the test above with the default options: the same locked voice is now scaled,
// and its width comes down to the layout width.
TEST(JustifyTest, OverWideMeasureIsCompressedInAJustifiedParagraph)
{
    TBuilt b(QStringLiteral("1{C:30} 2{C:30} 3{C:30} 4{C:30} | $(True)"));
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_EQ(M.Line_GetCount(), 1);
    EXPECT_LT(M.LineInfoArray[0].ZoomFactor, 1.0f);
    EXPECT_NEAR(M._GetTotalWidth_Range(M.Line_GetBasicIndexRange_NoReturn(0)), LayoutWidth(), 0.05f);
}

// --- line queries -----------------------------------------------------------------------------

TEST(LineQueriesTest, LookupsAndBadIndices)
{
    TBuilt b(QStringLiteral("$ 1 2 3 4 | $ $ 5 6 7 1' |"));
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_EQ(M.Line_GetCount(), 4);
    // Basic symbol -> line: the last line starting at or before it.
    const int Expected[] = {0, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3};
    for (int i = 0; i < M.Basic_GetCount(); ++i)
        EXPECT_EQ(M.GetLineIndexFromBasicIndex(i), Expected[i]) << i;
    // The count is one past the last valid index and must not fall into the last line.
    EXPECT_EQ(M.GetLineIndexFromBasicIndex(M.Basic_GetCount()), -1);
    EXPECT_EQ(M.GetLineIndexFromBasicIndex(-1), -1);
    EXPECT_EQ(M.GetLineIndexFromMeasureIndex(0), 1);
    EXPECT_EQ(M.GetLineIndexFromMeasureIndex(1), 3);
    EXPECT_EQ(M.GetLineIndexFromMeasureIndex(2), -1);
    EXPECT_EQ(M.Line_GetLastNonEmptyLine(), 3);
    EXPECT_EQ(M.Line_RemoveEmptyLine(TQXRange(0, 3)).StartIndex, 1);
    EXPECT_EQ(M.Line_RemoveEmptyLine(TQXRange(0, 3)).Length, 1);
    EXPECT_FALSE(M.Line_RemoveEmptyLine(TQXRange(2, 1)).IsValid());
    EXPECT_EQ(M.GetNonEmptyLineArrayFromLineIndexRange(TQXRange(0, 4)), (QList<int>{1, 3}));
    EXPECT_EQ(M.Line_GetMeasureCount(2), 0);
    EXPECT_FALSE(M.Line_HasNote(2));
    EXPECT_TRUE(M.Line_HasNote(1));
    EXPECT_EQ(M.Line_GetLastBasicIndexExcludeReturn(1), 5);
    EXPECT_EQ(M.Line_GetLastBasicIndexExcludeReturn(2), -1);
    EXPECT_TRUE(M.Line_EndWithBarline(1));
    // A line without music is not reported as lacking its barline.
    EXPECT_FALSE(M.Line_IsNotEndsWithBarline(2));
    EXPECT_FLOAT_EQ(M.GetTotalDuration_FromLine(1), 4.0f);
    EXPECT_EQ(M.GetLineRangeFromBasicIndexRange(TQXRange(3, 6)).StartIndex, 1);
    EXPECT_EQ(M.GetLineRangeFromBasicIndexRange(TQXRange(3, 6)).Length, 3);
    EXPECT_EQ(M.GetBasicIndexRangeFromLineRange(TQXRange(1, 2)).GetEndIndex(), 7);
    // Line numbers count from 1 and include the empty lines; an index past the end gives an empty
    // text.
    EXPECT_EQ(M.GetLineNumberOfLine(3), QStringLiteral("4"));
    EXPECT_EQ(M.GetLineNumberOfLine(4), QString());
    // Bad lines.
    EXPECT_EQ(M.Line_GetFirstBasicIndex(9), -1);
    // Unlike Line_GetFirstBasicIndex this one falls back to 0, so its result cannot be used to
    // detect a bad line.
    EXPECT_EQ(M.Line_GetBasicIndex_LineStart(9), 0);
    EXPECT_TRUE(M.Line_IsEmpty(9));
    EXPECT_FLOAT_EQ(M.Line_GetZoomFactor(9), 1.0f);
    EXPECT_EQ(M.Layout_GetLineGapX_Line(2), 0.0f);
    // A line without music gives 0 here, not the neutral 1 that Line_GetZoomFactor returns for a
    // bad line.
    EXPECT_EQ(M.GetLineZoomFactorForJustify(2), 0.0f);
}

TEST(LineQueriesTest, LockedSymbolsIgnoreTheClosingBarline)
{
    struct
    {
        const char* Voice;
        // The closing barline is treated differently by the two queries: a lock on it alone makes
        // bAnyLocked true, as in the second case, while a missing lock on it does not prevent
        // bAllLocked, as in the first.
        bool bAnyLocked, bAllLocked;
    } const Cases[] = {
        {"1{C:2} 2{C:2} 3{C:2} 4{C:2} |", true, true},
        {"1 2 3 4 |{C:2}", true, false},
        {"1{C:2} 2 3 4 |", true, false},
        {"1 2 3 4 |", false, false},
    };
    for (const auto& c : Cases)
    {
        TBuilt b(QString::fromUtf8(c.Voice));
        ASSERT_EQ(b.Model->Line_GetCount(), 1) << c.Voice;
        EXPECT_EQ(b.Model->Line_IsWithLockedSymbol(0), c.bAnyLocked) << c.Voice;
        EXPECT_EQ(b.Model->Line_IsAllSymbolsLocked(0), c.bAllLocked) << c.Voice;
    }
}

TEST(LineQueriesTest, LineUnderAPagePosition)
{
    TBuilt b(QStringLiteral("1 2 3 4 | $ $ 5 6 7 1 | $ 1 2 3 4 |"));
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_EQ(M.Line_GetCount(), 4);
    ASSERT_TRUE(M.Line_IsEmpty(1));
    // The positions below all use page 0, so the four lines have to be on it.
    ASSERT_EQ(M.Page_GetLineIndexRange(0).Length, 4);
    ASSERT_LT(M.Line_GetLineBaseY(0), M.Line_GetLineBaseY(2));
    auto At = [&](float y, bool bNoEmpty) {
        return M.GetLineIndexFromPagePos(TrecZvk4PagePos::Create(0, TGPPointF(50.0f, y)), false, bNoEmpty);
    };
    EXPECT_EQ(At(M.Line_GetTop(0) - 5.0f, false), 0);
    EXPECT_EQ(At(M.Line_GetLineBaseY(3) + 5.0f, false), 3);
    EXPECT_EQ(At(M.Line_GetLineBaseY(2) - 0.1f, false), 2);
    EXPECT_EQ(At(M.Line_GetLineBaseY(1), false), 1);
    // An empty line gives way to the nearer of its neighbours.
    const float Border = (M.Line_GetBottom(0) + M.Line_GetTop(2)) / 2;
    EXPECT_EQ(At(M.Line_GetLineBaseY(1), true), M.Line_GetLineBaseY(1) < Border ? 0 : 2);
    EXPECT_EQ(At(Border - 0.05f, true), 0);
    EXPECT_EQ(At(Border + 0.05f, true), 2);
    // A page that does not exist has no line, even if the point itself would lie on the paper.
    EXPECT_EQ(M.GetLineIndexFromPagePos(TrecZvk4PagePos::Create(-1, TGPPointF(50.0f, 30.0f)), false, false), -1);
    EXPECT_EQ(M.GetLineIndexFromPagePos(TrecZvk4PagePos::Create(5, TGPPointF(50.0f, 30.0f)), false, false), -1);
}

TEST(LineQueriesTest, IndentedParagraphStartsItsLinesAtTheIndent)
{
    TBuilt b(QStringLiteral("1 2 3 4 | 5 6 7 1 | $(False,10.00) 1 2 3 4 |"));
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_EQ(M.Line_GetCount(), 2);
    float Indent = 0;
    EXPECT_TRUE(M.Line_IsWithIndent(0, Indent));
    EXPECT_FLOAT_EQ(Indent, 10.0f);
    // Indent still holds 10 from the call before, so the 0 expected next shows that it is reset
    // for a line without an indent.
    EXPECT_FALSE(M.Line_IsWithIndent(1, Indent));
    EXPECT_FLOAT_EQ(Indent, 0.0f);
    const TZvk4Symbol* First = M.Basic_GetSymbol(0);
    // Gap and left width together make up the indent of 10.
    EXPECT_NEAR(M.Line_GetIndentGap(0), 10.0f - First->LeftWidth(), 0.001f);
    EXPECT_EQ(M.Line_GetIndentGap(1), 0.0f);
    // The indent takes the place of the first symbol's left width.
    const TQXRange R = M.Line_GetBasicIndexRange_NoReturn(0);
    float AW = 0;
    // Stops before the last symbol, because the line ends with that symbol's right width and not
    // with its advance.
    for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
        AW += M.Basic_GetSymbol(i)->AW();
    EXPECT_NEAR(M.Layout_GetTotalWidth(0), 10.0f + AW + M.Basic_GetSymbol(R.GetEndIndex())->RightWidth(), 0.001f);
}

TEST(VoiceWrapTest, OneTextLinePerLaidOutLine)
{
    TBuilt b(Measures(20));
    ASSERT_GT(b.Model->Line_GetCount(), 2);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(b.Model->FormatABCText_SectionVoice_Wrap(Items));
    // N lines have N - 1 places between them, and each needs one replacement.
    EXPECT_EQ(Items.size(), b.Model->Line_GetCount() - 1);
    QString Wrapped;
    ASSERT_TRUE(ABC_RichEdit_ReplaceTextOfString(b.Doc.GetABCText(), Items, Wrapped));

    // The wrapped text is laid out afresh: line breaks in the text must not change the laid-out
    // lines, or wrapping would never settle.
    TZvk4ABCBuffer Doc2(Wrapped);
    TZvk4SimpleBuffer M2(&Doc2);
    ASSERT_EQ(M2.Line_GetCount(), b.Model->Line_GetCount());
    for (int l = 0; l + 1 < M2.Line_GetCount(); ++l)
        EXPECT_TRUE(M2.FormatABCText_SymbolABCTextIsAtABCLineEnd(M2.Line_GetLastBasicIndex(l))) << l;
    // Already wrapped: nothing to do.
    EXPECT_FALSE(M2.FormatABCText_SectionVoice_Wrap(Items));
    EXPECT_TRUE(Items.isEmpty());
}

TEST(VoiceWrapTest, LineBreaksInsideALineBecomeBlanks)
{
    // Two text lines that lay out as one line.
    TBuilt b(QStringLiteral("1 2 3 4 |\r\n5 6 7 1' |"));
    ASSERT_EQ(b.Model->Line_GetCount(), 1);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(b.Model->FormatABCText_SectionVoice_Wrap(Items));
    ASSERT_EQ(Items.size(), 1);
    EXPECT_EQ(Items[0].NewText, QStringLiteral(" "));
    // The replacement starts at the carriage return, the first character of the text line break.
    EXPECT_EQ(b.Doc.GetABCText().at(Items[0].TextRange.StartIndex), QLatin1Char('\r'));
}

TEST(MeasureWidthRangeTest, SymbolsWhoseCoefficientsMakeAMeasure)
{
    // Symbols 0 to 2, 3 to 5 and 6 to 7 are the three measures, with barlines at 2 and 5. A
    // symbol's coefficient sets the space after it, so the space before a measure's first note
    // belongs to the barline in front.
    TBuilt b(QStringLiteral("1 2 | 3 4 | 5 6-"));
    const TZvk4SimpleBuffer& M = *b.Model;
    ASSERT_EQ(M.Measure_GetCount(), 3);
    ASSERT_EQ(M.Line_GetCount(), 1);
    struct
    {
        int Measure, Start, End;
    } const Cases[] = {
        {0, 0, 1}, // starts the line; its barline's advance belongs to the next measure
        {1, 2, 4}, // takes the barline before it
        {2, 5, 7}, // a dashed note that ends the line keeps its own advance
    };
    for (const auto& c : Cases)
    {
        const TQXRange R = M.GetBasicIndexRange_ForChangeAWCoef_FromMeasure(c.Measure);
        EXPECT_EQ(R.StartIndex, c.Start) << c.Measure;
        EXPECT_EQ(R.GetEndIndex(), c.End) << c.Measure;
    }
    // 3 is one past the last measure and gives an invalid range.
    EXPECT_FALSE(M.GetBasicIndexRange_ForChangeAWCoef_FromMeasure(3).IsValid());
}

// Reads the step order from the timer's report. Each name is searched from just after the previous
// match, so a step that ran too early is not found and fails the test.
TEST(LayoutPipelineTest, ProfilingMarksInStepOrderOncePerBuild)
{
    TQXFineTimer::Start(0);
    {
        TBuilt b(QStringLiteral("1 2 3 4 | $ 5 6 7 1' |"));
        ASSERT_FALSE(b.Model->BuildFailed());
    }
    TQXFineTimer::Stop(0);
    const QString Report = TQXFineTimer::GetResult(0).join(QLatin1Char('\n'));
    // GetParagraphInfoArray is listed twice on purpose: it runs before the line breaking and again
    // once the symbol ranges of the lines are known.
    const char* const Steps[] = {"LAS GetAllSymbolBoundsInfo", "LAS AutoSetAWCoef", "LAS Lyric_CheckAllOcupy",
                                 "LAS GetParagraphRangeArray", "LAS GetParagraphInfoArray", "LAS GetLineRangeArray",
                                 "LAS LineInfoArray_GetBasicIndexRange", "LAS GetParagraphInfoArray",
                                 "LAS AdjustAWCoefToFitLayoutWidth", "LAS Basic_UpdateSymbols",
                                 "LAS UpdateAllBasicSymbolsHorzPosFromAW", "LAS CreateArcs", "LAS GetFangZiInfoArray",
                                 "LAS CreateFangZis", "LAS SingleLineToSinglePage", "LAS GetPageRangeArray",
                                 "LAS PageInfoArray_GetIndexRange", "LAS SinglePageToMultiPage",
                                 "LAS ProcessAutoAlign_AttachBranches", "LAS UpdateAllAttachSymbolsPos",
                                 "LAS ProcessAutoAlign_WrappedAttachArcs",
                                 "LAS ProcessAutoAlign_WrappedAttachFangZis"};
    ASSERT_TRUE(Report.contains(QStringLiteral("SimBuf.LocateAllSymbols"))) << Report.toStdString();
    qsizetype From = 0;
    for (const char* Step : Steps)
    {
        const qsizetype At = Report.indexOf(QString::fromUtf8(Step), From);
        ASSERT_GE(At, 0) << Step << "\n" << Report.toStdString();
        // Moving past the match keeps the second entry of a repeated step from being satisfied by
        // the first one.
        From = At + 1;
    }
    // The ordered search would accept additional marks between the steps, so the counts make sure
    // that line breaking ran once and the paragraph step twice.
    EXPECT_EQ(Report.count(QStringLiteral("LAS GetLineRangeArray")), 1);
    EXPECT_EQ(Report.count(QStringLiteral("LAS GetParagraphInfoArray")), 2);
}

} // namespace
