// Line and measure width edits: lines forced or scaled to the layout width, measures widened,
// lines stepped and narrowed, measures pulled into the line above and paragraphs squeezed into
// one line; each result compiled and laid out again.

#include "tests/editing/EditDocFixture.h"
#include "tests/model/MusicFontEnvironment.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TrecZvk4LineInfoItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{

using TOptions = TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options;

constexpr float cWidthTolerance = 0.1f; // mm

float LayoutWidth()
{
    return DocOptions_Current().GetLayoutWidth();
}

// No coefficient written is infinite or undefined.
void ExpectFiniteTexts(const TZvk4ABCTextReplaceItems& AItems)
{
    for (const TrecZvk4ABCTextReplaceItem& Item : AItems)
    {
        // The letters are searched anywhere in the new text, so an edit that writes a word
        // containing them would fail here too.
        EXPECT_FALSE(Item.NewText.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << Item.NewText.toStdString();
        EXPECT_FALSE(Item.NewText.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << Item.NewText.toStdString();
    }
}

// From the line's first symbol to its last one (no return).
float LineMiddle(const TEditDoc& D, int ALine)
{
    // Takes the difference of two positions, so the left width of the first symbol and the right
    // width of the last one are not included. SingleLineRoom and NaturalMiddle measure the same
    // span, which is why the tests can compare them.
    const TQXRange R = D->Line_GetBasicIndexRange_NoReturn(ALine);
    return D->Basic_GetSymbol(R.GetEndIndex())->Pos().X - D->Basic_GetSymbol(R.StartIndex)->Pos().X;
}

// Adds up the advance coefficients over R, both ends included. An edit may spread a width over
// many symbols, so the tests compare this sum.
float CoefSum(const TEditDoc& D, const TQXRange& R)
{
    float s = 0.0f;
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
        s += D->Basic_GetAWCoef(i);
    return s;
}

// The room a squeezed or pulled line is scaled into, from its first to its last symbol.
float SingleLineRoom(const TEditDoc& D, int AFirstLine, int ALastBasic)
{
    // Two digit widths are kept free besides the indent and the right width of the last symbol.
    // With a layout width of 180, digits 2 wide, no indent and a right width of 1, the room is 180
    // - 4 - 0 - 1 = 175. The symbol indexes are those of the document before the edit.
    const float Digit = DocOptions_Current().GetNormalStyleDigitSize().Width;
    return LayoutWidth() - 2.0f * Digit - D->Line_GetRealIndentValue(AFirstLine) -
           D->Basic_GetSymbol(ALastBasic)->RightWidth();
}

// The width a voice text takes as one line, from its first to its last symbol.
float NaturalMiddle(const QString& AVoice)
{
    // A branch is used because it sets the text on one line, however long. Data comes from Branch,
    // so it is read while Branch is still in scope.
    TZvk4SymbolAttachBranch Branch(AVoice, QString());
    const TrecZvk4AttachBranchData* Data = Branch.GetDataPtr(false);
    float Total, Left, Middle, Right;
    Data->GetWidthInfo(Total, Left, Middle, Right);
    return Middle;
}

void SetCaret(TEditDoc& D, int ABasicIndex)
{
    TrecZvk4Selection s;
    s.InitializeToEmpty(ABasicIndex, false);
    D->Selection_Set(s);
}

// Measures "1 2 3 4 |" and "5 6_ 7_ 1' 2' |" in turn, N of them.
QString Measures(int N)
{
    // Both forms have four beats but 5 and 6 symbols, which matters for index arithmetic:
    // Measures(3) has 5 + 6 + 5 = 16 symbols, 0 to 15, and a return added after it is 16. The last
    // blank is trimmed, so callers append " $" with its own.
    QString s;
    for (int i = 0; i < N; ++i)
        s += i % 2 ? QStringLiteral("5 6_ 7_ 1' 2' | ") : QStringLiteral("1 2 3 4 | ");
    return s.trimmed();
}

// --- widths after the edit and a new layout -------------------------------------------------------

TEST(LineWidthAfterEditTest, LinesAsWideAsAsked)
{
    const QStringList Voice{QStringLiteral("1 2 3 4 | 5 6_ 7_ 1 | $"), QStringLiteral("1 2 3 4 | 5 6 7 1 | $"),
                            QStringLiteral("5 6 7 1 | 2 3 4 5 |")};
    // Edit computes its items on the unedited document and reports the line and width to expect.
    // The loop then applies the items, lays the result out again and measures that line with
    // Width.
    struct TCase
    {
        const char* Name;
        // Sets the caret or selection, computes; gives the line and width it asks for.
        std::function<bool(TEditDoc&, TZvk4ABCTextReplaceItems&, int&, float&)> Edit;
        // The width of that line after the edit.
        std::function<float(const TEditDoc&, int)> Width;
        // Lines whose widths stay.
        QList<int> Kept;
    };
    const auto Total = [](const TEditDoc& D, int L) { return D->Layout_GetTotalWidth_2(L); };
    const TCase Cases[] = {
        {"selected lines forced, control gap",
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& L, float& W) {
             // The selection runs from the first line into the second, so two lines are forced and
             // just the third is listed as kept.
             D->Selection_SetFromBasicIndexRange(TQXRange::Create2(2, D->Line_GetFirstBasicIndex(1) + 2));
             TOptions o;
             o.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, true, false);
             TrecZvk4Selection Sel;
             L = 1;
             W = LayoutWidth();
             const bool b = D->CanForceJustify_SelectedLines(o, I, Sel);
             EXPECT_TRUE(Sel.IsEmpty());
             return b;
         },
         Total, {2}},
        {"the caret's line scaled",
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& L, float& W) {
             // The width of this line is measured with Layout_GetTotalWidth, not with the _2 form
             // used for the other whole-line cases. The kept lines are still compared with the _2
             // form.
             SetCaret(D, D->Line_GetFirstBasicIndex(1) + 1);
             L = 1;
             W = LayoutWidth();
             return D->CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(false, I);
         },
         [](const TEditDoc& D, int L) { return D->Layout_GetTotalWidth(L); }, {0, 2}},
        {"a measure widened by a grid step",
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& L, float& W) {
             L = 0;
             // Read from the layout before the edit: the line has to grow by exactly the step
             // given to its measure.
             W = D->Layout_GetTotalWidth_2(0) + GetGridSize();
             return D->CanAdjustMeasureWidth_Range(TQXRange(1, 1), GetGridSize(), false, I);
         },
         Total, {1, 2}},
        {"the first measure narrowed by a grid step",
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& L, float& W) {
             L = 0;
             W = D->Layout_GetTotalWidth_2(0) - GetGridSize();
             return D->CanAdjustMeasureWidth_Range(TQXRange(0, 1), -GetGridSize(), false, I);
         },
         Total, {1, 2}},
        {"measures widened to the margin",
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& L, float& W) {
             L = 2;
             W = LayoutWidth();
             return D->CanAdjustMeasuresWidthToJustifyLine_Range(D->Line_GetMeasureRange(2), false, I);
         },
         Total, {0, 1}},
        {"the last barline at the margin",
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& L, float& W) {
             L = 1;
             W = LayoutWidth();
             TrecZvk4ABCTextReplaceItem Item;
             const bool b = D->CanAdjustLastSymbolPosAtLineToJustifyLine(1, Item);
             ABC_TextReplaceItems_Add(I, Item);
             return b;
         },
         Total, {0, 2}},
        {"a measure pulled into the line above",
         [](TEditDoc& D, TZvk4ABCTextReplaceItems& I, int& L, float& W) {
             L = 0;
             W = SingleLineRoom(D, 0, D->Measure_GetLastBasicIndex(2));
             return D->Layout_CanMakeInto_NewMethod(2, false, I);
         },
         LineMiddle, {}},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TEditDoc A(Voice);
        TZvk4ABCTextReplaceItems Items;
        int Line = -1;
        float Wanted = 0.0f;
        ASSERT_TRUE(C.Edit(A, Items, Line, Wanted));
        ExpectFiniteTexts(Items);
        const TEditDoc B = RecompiledClean(A, Items);
        EXPECT_NEAR(C.Width(B, Line), Wanted, cWidthTolerance);
        // The other lines keep their widths.
        for (const int l : C.Kept)
            EXPECT_NEAR(B->Layout_GetTotalWidth_2(l), A->Layout_GetTotalWidth_2(l), cWidthTolerance) << l;
    }
}

TEST(LineWidthAfterEditTest, LineStepStopsAtAJustifiedParagraph)
{
    // The "(True)" on the third return makes its paragraph justified, which the assert confirms
    // before the edit is judged.
    TEditDoc A({QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 | 2 3 4 5 | $"),
                QStringLiteral("1 2 3 4 | $(True)"), QStringLiteral("5 6 7 1 |")});
    ASSERT_TRUE(A->Line_GetJustifyHorz(2));
    const float Delta = 1.5f;
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(A->CanAdjustLineWidth_Range_Delta(TQXRange(0, 4), Delta, false, Items));
    const TEditDoc B = RecompiledClean(A, Items);
    for (int l = 0; l < 4; ++l)
    {
        // Without the line break and the closing barline.
        TQXRange R = A->Line_GetBasicIndexRange_NoReturn(l);
        --R.Length;
        EXPECT_NEAR(CoefSum(B, R), CoefSum(A, R) + (l < 2 ? Delta : 0.0f), 0.01f) << l;
        EXPECT_FLOAT_EQ(B->Basic_GetAWCoef(R.GetEndIndex() + 1), A->Basic_GetAWCoef(R.GetEndIndex() + 1)) << l;
    }
    // The caret's line only.
    SetCaret(A, A->Line_GetFirstBasicIndex(1));
    ASSERT_TRUE(A->CanAdjustLineWidth_Caret(-Delta, false, Items));
    const TEditDoc C = RecompiledClean(A, Items);
    EXPECT_NEAR(C->Layout_GetTotalWidth(0), A->Layout_GetTotalWidth(0), 1e-3f);
    EXPECT_LT(C->Layout_GetTotalWidth(1), A->Layout_GetTotalWidth(1) - 1.0f);
}

// --- refusals and bounds --------------------------------------------------------------------------

TEST(MeasureWidthTest, RangeOnOneLineAndTheFactorBounds)
{
    // A short second measure, so that ten times its width still fits the line.
    TEditDoc A({QStringLiteral("1 2 3 4 | 5_ 6_ | $"), QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    TZvk4ABCTextReplaceItems Items;
    // Over two lines; the whole line is fine.
    EXPECT_FALSE(A->CanAdjustMeasureWidth_Range(TQXRange(1, 2), 2.0f, false, Items));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_TRUE(A->CanAdjustMeasureWidth_Range(A->Line_GetMeasureRange(1), 2.0f, false, Items));
    EXPECT_FALSE(A->CanAdjustMeasureWidth_Range(TQXRange(5, 1), 2.0f, false, Items));

    // The factor on the flexible width: (w + Delta) / w for unlocked measures.
    const float w = A->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange(TQXRange(1, 1));
    ASSERT_GT(w, 1.0f);
    const struct
    {
        float Factor;
        bool bDone;
    } Cases[] = {{0.09f, false}, {0.11f, true}, {9.9f, true}, {10.1f, false}, {-0.5f, false}};
    for (const auto& C : Cases)
    {
        // Turns the wanted factor into a delta: with w = 20 and a factor of 0.11 it is -0.89 * 20
        // = -17.8, which leaves 2.2. The rows lie close to 0.1 and 10 on both sides, and -0.5
        // would ask for a negative width.
        const bool b = A->CanAdjustMeasureWidth_Range(TQXRange(1, 1), (C.Factor - 1.0f) * w, false, Items);
        EXPECT_EQ(b, C.bDone) << C.Factor;
        // The list is shared by all rows, and the 9.9 row fills it just before 10.1 is refused. A
        // refusal therefore has to empty the list, not merely add nothing.
        EXPECT_EQ(Items.isEmpty(), !C.bDone) << C.Factor;
        if (b)
        {
            const TEditDoc B = RecompiledClean(A, Items);
            EXPECT_NEAR(B->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange(TQXRange(1, 1)),
                        C.Factor * w, cWidthTolerance)
                << C.Factor;
        }
    }
}

TEST(MeasureWidthTest, LockedAdvancesStayUnlessIgnored)
{
    TEditDoc A({QStringLiteral("1 2 3 4 | 5{C:3} 6 7 1 |")});
    // Index 5, the note whose advance is fixed by "{C:3}".
    const int Locked = A->Measure_GetFirstBasicIndex(1);
    ASSERT_TRUE(A->Basic_GetSymbol(Locked)->AWCoefIsLocked());
    TZvk4ABCTextReplaceItems Items;
    for (const bool bIgnore : {false, true})
    {
        const float w = A->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange(TQXRange(1, 1));
        // The measure must gain 5 in both passes. When locks are respected, the unlocked symbols
        // take the whole gain; when they are ignored, the locked note takes a share and its
        // coefficient changes.
        ASSERT_TRUE(A->CanAdjustMeasureWidth_Range(TQXRange(1, 1), 5.0f, bIgnore, Items)) << bIgnore;
        const TEditDoc B = RecompiledClean(A, Items);
        EXPECT_NEAR(B->Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange(TQXRange(1, 1)), w + 5.0f,
                    cWidthTolerance)
            << bIgnore;
        EXPECT_EQ(B->Basic_GetAWCoef(Locked) == A->Basic_GetAWCoef(Locked), !bIgnore) << bIgnore;
    }
}

TEST(MeasureWidthTest, JustifiedParagraphAndHighlightRefused)
{
    TEditDoc A({QStringLiteral("1 2 3 4 | 5 6 7 1 | $(True)"), QStringLiteral("1 2 3 4 |")});
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(A->CanAdjustMeasureWidth_Range(TQXRange(0, 1), 2.0f, false, Items));
    EXPECT_FALSE(A->CanAdjustLastSymbolPosAtLineToJustifyLine(0, Item));
    EXPECT_TRUE(A->CanAdjustLastSymbolPosAtLineToJustifyLine(1, Item));
    // The selection's measures, the caret's when nothing is selected.
    SetCaret(A, A->Line_GetFirstBasicIndex(1) + 1);
    EXPECT_TRUE(A->CanAdjustMeasureWidth_Selection(2.0f, false, Items));
    TrecZvk4Selection Sel;
    EXPECT_TRUE(A->CanAdjustMeasuresWidthToJustifyLine_Selection(false, Items, Sel));
    TrecZvk4Highlight H;
    // A highlight blocks the forms that take their place from the selection or caret; the same
    // measure width call passed just before it was set. Items was filled by the earlier calls, so
    // finding it empty at the end shows that the refusals cleared it.
    H.BasicIndex = 1;
    A->Highlight_Set(H);
    EXPECT_FALSE(A->CanAdjustMeasureWidth_Selection(2.0f, false, Items));
    EXPECT_FALSE(A->CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(Item));
    EXPECT_FALSE(A->CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(false, Items));
    EXPECT_TRUE(Items.isEmpty());
}

// --- narrowing --------------------------------------------------------------------------------------

TEST(NarrowLineTest, ZoomedByTheStoredFactorOnlyWhenItDivides)
{
    // The factor is divided by, so zero, negative and infinite values are refused, and so is
    // 0.005, which would multiply the advances by 0.95 / 0.005 = 190. NaN needs a row of its own
    // because ordered comparisons with it are false, and a check such as Zoom <= 0 would let it
    // through.
    const struct
    {
        float Zoom;
        bool bDone;
    } Cases[] = {{2.0f, true},  {1.0f, true},   {0.0f, false},
                 {-1.5f, false}, {0.005f, false}, {std::numeric_limits<float>::quiet_NaN(), false},
                 {std::numeric_limits<float>::infinity(), false}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Zoom);
        TEditDoc A({QStringLiteral("1 2 3 4 | 5 6_ 7_ 1 | $"), QStringLiteral("5 6 7 1 |")});
        A->Line_GetLineInfoItemPtr(0)->ZoomFactor = C.Zoom;
        TZvk4ABCTextReplaceItems Items;
        EXPECT_EQ(A->CanNarrowLine(0, Items), C.bDone);
        ExpectFiniteTexts(Items);
        if (!C.bDone)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const TEditDoc B = RecompiledClean(A, Items);
        const TQXRange R = A->Line_GetBasicIndexRange_NoReturn(0);
        // The expected coefficient is the old one times 0.95 / Zoom: an advance of 1 becomes 0.475
        // at zoom 2 and 0.95 at zoom 1. GetEndIndex is the closing barline, which the loop leaves
        // out.
        for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
            EXPECT_NEAR(B->Basic_GetAWCoef(i), A->Basic_GetAWCoef(i) * 0.95f / C.Zoom, 0.002f) << i;
    }
}

TEST(NarrowLineTest, AllLinesSkipThoseWithoutAFactor)
{
    TEditDoc A({QStringLiteral("1 2 3 4 | $"), QStringLiteral("$"), QStringLiteral("5 6 7 1 | $"),
                QStringLiteral("1 2 3 4 |")});
    A->Line_GetLineInfoItemPtr(0)->ZoomFactor = 0.0f;
    A->Line_GetLineInfoItemPtr(2)->ZoomFactor = -2.0f;
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(A->CanNarrowAllLine(Items));
    ExpectFiniteTexts(Items);
    const TEditDoc B = RecompiledClean(A, Items);
    EXPECT_NEAR(B->Layout_GetTotalWidth(0), A->Layout_GetTotalWidth(0), 1e-3f);
    EXPECT_NEAR(B->Layout_GetTotalWidth(2), A->Layout_GetTotalWidth(2), 1e-3f);
    EXPECT_LT(B->Layout_GetTotalWidth(3), A->Layout_GetTotalWidth(3) - 0.5f);
}

TEST(NarrowLineTest, BarlineRightGapKeepsTheMeasureWidth)
{
    TEditDoc A({QStringLiteral("1 2 3 4 | 5 6_ 7_ 1 | 1 2 3 4 |")});
    for (const bool bAuto : {false, true})
    {
        TZvk4ABCTextReplaceItems Items;
        ASSERT_TRUE(A->CanNarrowBarlineRightGap(1, bAuto, Items)) << bAuto;
        const TEditDoc B = RecompiledClean(A, Items);
        // Coefficients inside measure 1 may change, but their sum may not: what is taken behind
        // the barline has to come back elsewhere in the measure.
        EXPECT_NEAR(B->_GetAWSum_Measure_WithAccompSmallNoteStyle(1), A->_GetAWSum_Measure_WithAccompSmallNoteStyle(1),
                    cWidthTolerance)
            << bAuto;
        EXPECT_FALSE(A->CanNarrowBarlineRightGap(9, bAuto, Items));
    }
}

// --- pulling measures and squeezing paragraphs ---------------------------------------------------

TEST(MakeIntoSingleLineTest, ReturnsOfEmptyLinesFollowThePulledMeasures)
{
    // An attached text on the pulled "6" by basic index, one on the line's last measure.
    // Basic indexes: line 0 is 0..16 (measures 0..2 and its line break), the empty lines 17 and
    // 18, line 3 from 19 ("5" at 19, "6" at 20). An attached text on the pulled "6" by basic
    // index, one on the last measure, which stays.
    TEditDoc A({Measures(3) + QStringLiteral(" $"), QStringLiteral("$"), QStringLiteral("$"),
                QStringLiteral("5 6 7 1 | 2 3 4 5 |")},
               {QStringLiteral("Text@@21(0.00,-2.50) = Default, a"),
                QStringLiteral("Text@@26(0.00,-2.50) = Default, b")});
    ASSERT_EQ(A->Line_GetCount(), 4);
    ASSERT_EQ(A->Line_GetMeasureRange(3), TQXRange(3, 2));
    // The positions after @@ count from 1, so @@21 is basic index 20, the "6", and @@26 is 25, the
    // "3" of the last measure.
    const int Six = A->Line_GetFirstBasicIndex(3) + 1;
    ASSERT_EQ(Six, 20);
    TZvk4ABCTextReplaceItems Items;
    // The range must start its line, end on another and the lines between be empty.
    EXPECT_FALSE(A->Layout_CanMakeIntoSingleLine_FromMeasureRange(TQXRange(1, 3), false, Items));
    EXPECT_FALSE(A->Layout_CanMakeIntoSingleLine_FromMeasureRange(TQXRange(0, 3), false, Items));
    EXPECT_TRUE(Items.isEmpty());
    ASSERT_TRUE(A->Layout_CanMakeIntoSingleLine_FromMeasureRange(TQXRange(0, 4), false, Items));
    ExpectFiniteTexts(Items);
    const TEditDoc B = RecompiledClean(A, Items);
    ASSERT_EQ(B->Line_GetCount(), 4);
    EXPECT_EQ(B->Line_GetMeasureRange(0), TQXRange(0, 4));
    EXPECT_TRUE(B->Line_IsEmpty(1));
    EXPECT_TRUE(B->Line_IsEmpty(2));
    EXPECT_EQ(B->Line_GetMeasureRange(3), TQXRange(4, 1));
    for (int l = 0; l < 3; ++l)
        EXPECT_TRUE(B->Basic_IsReturn(B->Line_GetLastBasicIndex(l))) << l;
    // The texts stay on their notes.
    EXPECT_EQ(B->Attach_GetBasicIndex(B->Attachments_GetAttachIndexFromAttachmentsIndex(0)), Six - 3);
    // Scaling may have put a coefficient behind the digit, so just the first character is
    // compared.
    EXPECT_TRUE(B->GetABCTextFromBasicIndex(Six - 3, false).startsWith(QLatin1Char('6')));
    EXPECT_EQ(B->Attach_GetBasicIndex(B->Attachments_GetAttachIndexFromAttachmentsIndex(1)), 25);
    EXPECT_EQ(B->GetABCTextFromBasicIndex(25, false), A->GetABCTextFromBasicIndex(25, false));
    EXPECT_EQ(B->Attachments_GetCount(), 2);
}

TEST(MakeIntoSingleLineTest, PullingScalesWithinAThirdAndThreeTimes)
{
    const QString Next = QStringLiteral("5 6 7 1 | 2 3 4 5 |");
    // Four notes locked far apart, eight at their own spacing.
    const QString Locked = QStringLiteral("1{C:60} 2{C:60} 3{C:60} 4{C:60} 5 6 7 1 2 3 4 5 | $");
    // The scale needed to fill the line has to lie between 0.3 and 3. The last two rows have the
    // same text: the four locked advances of 60 cannot shrink until bUnlock lets them be scaled
    // with the rest.
    const struct
    {
        const char* Name;
        QString Above;
        bool bUnlock;
        bool bDone;
    } Cases[] = {
        {"two short measures: more than three times", QStringLiteral("1 2 3 4 | $"), false, false},
        {"a usual line", Measures(3) + QStringLiteral(" $"), false, true},
        {"a locked line far over the width: less than 0.3", Locked, false, false},
        {"the same unlocked", Locked, true, true},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TEditDoc A({C.Above, Next});
        const int Pulled = A->Line_GetMeasureRange(1).StartIndex;
        TZvk4ABCTextReplaceItems Items;
        EXPECT_EQ(A->Layout_CanMakeInto_NewMethod(Pulled, C.bUnlock, Items), C.bDone);
        if (!C.bDone)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        ExpectFiniteTexts(Items);
        const TEditDoc B = RecompiledClean(A, Items);
        EXPECT_EQ(B->Line_GetMeasureRange(0), TQXRange(0, Pulled + 1));
        EXPECT_NEAR(LineMiddle(B, 0), SingleLineRoom(A, 0, A->Measure_GetLastBasicIndex(Pulled)), cWidthTolerance);
    }
    // The first line has none above it.
    TEditDoc A({Measures(3)});
    TZvk4ABCTextReplaceItems Items;
    EXPECT_FALSE(A->Layout_CanMakeInto_NewMethod(0, false, Items));
    EXPECT_FALSE(A->Layout_CanMakeInto_NewMethod(7, false, Items));
}

TEST(MakeIntoSingleLineTest, SqueezingScalesDownToAFifth)
{
    // A paragraph of three measures of N eighths, each over the width on a line of its own.
    auto Voice = [](int N) {
        // The digits run from 1 to 7 and start again. There is no return between the three
        // measures, so the three lines asserted below come from wrapping and form one paragraph.
        QString m;
        for (int i = 0; i < N; ++i)
            m += QStringLiteral("%1_ ").arg(1 + i % 7);
        m += QStringLiteral("| ");
        return QStringList{m + m + m + QStringLiteral("$"), QStringLiteral("1 2 3 4 |")};
    };
    const struct
    {
        int N;
        float FactorFrom;
        float FactorTo;
        bool bDone;
    } Cases[] = {{40, 0.2f, 0.3f, true}, {64, 0.0f, 0.2f, false}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.N);
        TEditDoc A(Voice(C.N));
        ASSERT_EQ(A->Paragraph_GetLineCount(0), 3);
        const int Last = A->Measure_GetLastBasicIndex(2);
        const QStringList V = Voice(C.N);
        // chopped(1) removes the return sign and trimmed the blank before it, which leaves the
        // paragraph as a text for one line. With a room of 175 and a natural width of 700 the
        // factor is 0.25, which is accepted; a width of 1100 gives 0.16, which is refused.
        const float Factor = SingleLineRoom(A, 0, Last) / NaturalMiddle(V.first().chopped(1).trimmed());
        // These asserts show that the row really lies on its side of 0.2. Other font metrics would
        // then fail here and not look like a wrong result of the edit.
        ASSERT_GT(Factor, C.FactorFrom);
        ASSERT_LT(Factor, C.FactorTo);
        TZvk4ABCTextReplaceItems Items;
        EXPECT_EQ(A->Layout_CanMakeIntoParagraphToSingleLine_NewMethod(0, Items), C.bDone);
        if (!C.bDone)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const TEditDoc B = RecompiledClean(A, Items);
        EXPECT_EQ(B->Paragraph_GetLineCount(0), 1);
        EXPECT_NEAR(LineMiddle(B, 0), SingleLineRoom(A, 0, Last), cWidthTolerance);
    }
}

TEST(MakeIntoSingleLineTest, ParagraphsOfTwoOrThreeLines)
{
    const float L = LayoutWidth();
    // Measures enough for the wanted number of lines of one paragraph.
    auto ParagraphOfLines = [&](int ALines) {
        // Tries growing measure counts and returns the smallest one whose paragraph wraps into
        // ALines lines, or -1 if none below 80 does. The count is searched for because it depends
        // on the layout width and the font.
        for (int n = 1; n < 80; ++n)
        {
            TEditDoc D({Measures(n) + QStringLiteral(" $"), QStringLiteral("1 2 3 4 |")});
            if (D->Paragraph_GetLineCount(0) == ALines)
                return n;
        }
        return -1;
    };
    // One line has nothing to join, and four lines are over the limit however small the scale
    // needed.
    const struct
    {
        int Lines;
        bool bDone;
    } Cases[] = {{1, false}, {2, true}, {3, true}, {4, false}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Lines);
        const int n = ParagraphOfLines(C.Lines);
        ASSERT_GT(n, 0);
        TEditDoc A({Measures(n) + QStringLiteral(" $"), QStringLiteral("1 2 3 4 |")});
        const float Factor = (SingleLineRoom(A, 0, A->Measure_GetLastBasicIndex(n - 1))) / NaturalMiddle(Measures(n));
        TZvk4ABCTextReplaceItems Items;
        const bool b = A->Layout_CanMakeIntoParagraphToSingleLine_NewMethod(0, Items);
        // The number of lines is not the sole condition: the scale must also be at least 0.2, so
        // the expected result is worked out from the measured factor.
        EXPECT_EQ(b, C.bDone && Factor >= 0.2f) << Factor;
        if (!b)
        {
            EXPECT_TRUE(Items.isEmpty());
            continue;
        }
        const TEditDoc B = RecompiledClean(A, Items);
        EXPECT_EQ(B->Paragraph_GetLineCount(0), 1);
        EXPECT_EQ(B->Line_GetMeasureRange(0), TQXRange(0, n));
        EXPECT_NEAR(LineMiddle(B, 0), SingleLineRoom(A, 0, A->Measure_GetLastBasicIndex(n - 1)), cWidthTolerance);
        // The scaled line leaves room at the margin, as SingleLineRoom takes off two digit widths,
        // so its total stays below the layout width.
        EXPECT_LT(B->Layout_GetTotalWidth_2(0), L);
        // Over a range of paragraphs: the one-line paragraph after it gives nothing.
        TZvk4ABCTextReplaceItems All;
        ASSERT_TRUE(A->Layout_CanMakeIntoParagraphToSingleLine_FromParagraphRange(TQXRange(0, 2), true, All));
        EXPECT_EQ(All.size(), Items.size());
    }
}

} // namespace
