/*
 * Breaks the measures into lines, stretches lines to the layout width and reports on the resulting
 * line edges. Line breaking fills LineRangeArray and LineInfoArray in step, one entry for each
 * line; justification then stores a zoom factor in the line item and applies it to the symbols'
 * width coefficients. The edge queries read symbol positions, so they mean something only once
 * those have been set. The last method turns the line division into a list of edits for the ABC
 * text, without applying them.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this a line has nothing that stretches.
constexpr float cMinStretchableWidth = 1e-4f;

} // namespace

// --- line breaking ----------------------------------------------------------------------------

void TZvk4SimpleBuffer::GetLineRangeArray()
{
    // Fills lines greedily: M grows measure by measure until it is too wide, a return comes or the
    // last measure is in. The index a is the next basic symbol to look at.
    LineRangeArray.clear();
    LineInfoArray.clear();
    const float L = DocOptions_Current().GetLayoutWidth();
    // A line may be wider than L by up to E before it counts as overflowing.
    const float E = GetErrorOfLineOverWidth();
    const int Count = Basic_GetCount();
    const int LastMeasure = Measure_GetCount() - 1;

    auto Append = [this](const TQXRange& AMeasures, const TQXRange& ABasic, bool bWithReturn) {
        TrecZvk4LineInfoItem Item;
        Item.SetToDefault();
        Item.MeasureIndexRange = AMeasures;
        Item.BasicIndexRange = ABasic;
        Item.bWithReturn = bWithReturn;
        LineRangeArray.append(AMeasures);
        LineInfoArray.append(Item);
    };

    TQXRange M = TQXRange::Invalid(); // the measures of the line being built
    int a = 0;
    while (a < Count)
    {
        if (!Basic_GetSymbol(a))
        {
            ++a;
            continue;
        }
        // A return closes the open line and belongs to it. With no measures open it gets a line of
        // its own with an invalid measure range, so code that walks the lines must not expect each
        // to have measures.
        if (Basic_IsReturn(a))
        {
            if (M.IsNonEmpty())
                Append(M, TQXRange::Create2(Measure_GetFirstBasicIndex(M.StartIndex), a), true);
            else
                Append(TQXRange::Invalid(), TQXRange(a, 1), true);
            M = TQXRange::Invalid();
            ++a;
            continue;
        }
        const int m = GetMeasureIndexFromBasicIndex(a);
        // Symbols outside the measures are passed over; they enter a line only by lying between
        // its first and last basic index.
        if (m < 0)
        {
            ++a;
            continue;
        }
        if (M.IsNonEmpty())
            M.SetEndIndex(m);
        else
            M = TQXRange(m, 1);
        const bool bOverflow = _GetTotalWidthFromMeasureIndexRange(M) - L > E;
        if (m != LastMeasure && !bOverflow)
        {
            // Goes on behind the measure just taken; the max makes sure that a moves forward even
            // if the measure's last index lies before it.
            a = std::max(Measure_GetLastBasicIndex(m) + 1, a + 1);
            continue;
        }
        // A measure that does not fit starts the next line, unless it is alone.
        const bool bDropped = bOverflow && M.Length > 1;
        // With L 500 and E 2, a third measure that brings the total to 530 is 30 too wide, so the
        // line keeps two measures and the third starts the next line.
        if (bDropped)
            M.SetEndIndex(m - 1);
        const int First = Measure_GetFirstBasicIndex(M.StartIndex);
        int Last = Measure_GetLastBasicIndex(M.GetEndIndex());
        // A return right behind the last measure is taken in here. Left to the loop, it would be
        // met with no measures open and add an empty line.
        const bool bReturn = Basic_IsReturn(Last + 1);
        if (bReturn)
            ++Last;
        Append(M, TQXRange::Create2(First, Last), bReturn);
        // After a drop, a returns to the start of the dropped measure, so a + 1 must not be forced
        // here: it could skip that measure's first symbol. The loop still ends, because M is reset
        // and a lone measure is not dropped.
        a = bDropped ? Last + 1 : std::max(Last + 1, a + 1);
        M = TQXRange::Invalid();
    }
    // Measures left open when the buffer ends without reaching the last measure.
    if (M.IsNonEmpty())
        Append(M, TQXRange::Create2(Measure_GetFirstBasicIndex(M.StartIndex), Measure_GetLastBasicIndex(M.GetEndIndex())),
               false);
}

// --- justification ----------------------------------------------------------------------------

float TZvk4SimpleBuffer::GetJustifyFactor(float ALayoutWidth, float ATotalWidth, float AFixedWidth)
{
    // Only the stretchable share takes the factor: layout 500, total 400 and fixed 100 give 400 /
    // 300 = 1.33, and 100 + 300 * 1.33 is 500 again.
    const float Stretchable = ATotalWidth - AFixedWidth;
    // The negated comparison also catches NaN, which would pass a plain "less or equal" test.
    if (!(Stretchable > cMinStretchableWidth))
        return 1.0f;
    const float f = (ALayoutWidth - AFixedWidth) / Stretchable;
    return std::isfinite(f) ? f : 1.0f;
}

void TZvk4SimpleBuffer::AdjustAWCoefToFitLayoutWidth()
{
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const float L = o.GetLayoutWidth();
    const bool bIgnoreLocked = o.HorzSpacing_IgnoreLockedAWCoef;
    const int LastNonEmpty = Line_GetLastNonEmptyLine();
    for (int l = 0; l < Line_GetCount(); ++l)
    {
        TrecZvk4LineInfoItem& Line = LineInfoArray[l];
        if (!Line_GetJustifyHorz(l))
            continue;
        Line.ZoomFactor = 1.0f;
        // A trailing return is left out, so it counts neither towards the width nor as the line's
        // last symbol.
        const TQXRange R = Line_GetBasicIndexRange_NoReturn(l);
        if (Line.IsEmpty() || !Basic_CheckIndex(R))
            continue;
        if (R.Length == 1)
        {
            // A lone symbol has no neighbour to move away from, so its AW takes all the room right
            // of its left part: L 500 and left width 10 give 490. The last-line and maximum-factor
            // tests below do not apply to it.
            if (TZvk4Symbol* S = Basic_GetSymbol(R.StartIndex))
                S->SetAW(L - S->LeftWidth());
            continue;
        }
        const float F = _GetTotalFixedWidth_Range(R, bIgnoreLocked);
        const float T = _GetTotalWidth_Range(R);
        const float f = GetJustifyFactor(L, T, F);
        if (l == LastNonEmpty && !o.Param_FitFactor.bFitWidthForLastLine)
            continue;
        // A line that would need about the maximum factor or more keeps its natural width and
        // ZoomFactor 1; it is not stretched part of the way.
        if (FloatGreaterOrEqual(f, o.Param_FitFactor.MaxFactorForFitWidth, 0.01f))
            continue;
        Line.ZoomFactor = f;
        // GetEndIndex is inclusive, so the last symbol is not zoomed: nothing follows it in the
        // line.
        for (int i = R.StartIndex; i < R.GetEndIndex(); ++i)
        {
            TZvk4Symbol* S = Basic_GetSymbol(i);
            // Has to use the same lock rule as the fixed width above; a symbol counted as
            // stretchable but not zoomed would make the line miss the layout width.
            if (S && (bIgnoreLocked || !S->AWCoefIsLocked()))
                S->ZoomAWCoef(f);
        }
    }
}

// --- line edges -------------------------------------------------------------------------------

float TZvk4SimpleBuffer::Layout_GetLineGapX_Measure(int AMeasureIndex) const
{
    const int b = Measure_GetLastBasicIndex(AMeasureIndex);
    const TZvk4Symbol* S = Basic_CheckIndex(b) ? Basic_GetSymbol(b) : nullptr;
    if (!S)
        return 0.0f;
    // Positive when the measure ends before the layout's right edge, negative when it goes past
    // it.
    return DocOptions_Current().Param_Paper.GetLayoutRight() - S->RightPos_Total();
}

float TZvk4SimpleBuffer::Layout_GetLineGapX_Line(int ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return 0.0f;
    return Layout_GetLineGapX_Measure(LineInfoArray[ALineIndex].MeasureIndexRange.GetEndIndex());
}

float TZvk4SimpleBuffer::Layout_GetLineRight(int ALineIndex) const
{
    if (!Line_CheckIndex(ALineIndex))
        return 0.0f;
    // Taking the gap off again leaves the right end of the line's last measure; an empty line has
    // gap zero and yields the layout's right edge.
    return DocOptions_Current().Param_Paper.GetLayoutRight() - Layout_GetLineGapX_Line(ALineIndex);
}

float TZvk4SimpleBuffer::Layout_GetLineLeft(int ALineIndex) const
{
    return Line_CheckIndex(ALineIndex) ? Line_GetLineRect(ALineIndex).X : 0.0f;
}

bool TZvk4SimpleBuffer::Layout_GetLineWidthData(int ALineIndex, float& WidthErr, float& TotalWidth,
                                                float& FixedWidth, float& MiddleWidth, float& LeftWidth,
                                                float& RightWidth, float& Indent) const
{
    // Cleared first, so the outputs are all zero when false is returned.
    WidthErr = TotalWidth = FixedWidth = MiddleWidth = LeftWidth = RightWidth = Indent = 0.0f;
    const TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (Line_IsEmpty(ALineIndex) || !Basic_CheckIndex(R))
        return false;
    const TZvk4Symbol* First = Basic_GetSymbol(R.StartIndex);
    const TZvk4Symbol* Last = Basic_GetSymbol(R.GetEndIndex());
    if (!First || !Last)
        return false;
    // Positive when the last symbol goes past the layout's right edge; it compares page positions,
    // so the lines must already stand at their margin.
    WidthErr = Last->Pos().X + Last->CalcInfo.Bounds_Total.Layout.GetRight()
               - DocOptions_Current().Param_Paper.GetLayoutRight();
    TotalWidth = _GetTotalWidth_Range(R);
    // Always ignores locks, whatever the document option says, so the value can differ from the
    // one used for justification.
    FixedWidth = _GetTotalFixedWidth_Range(R, true);
    MiddleWidth = TotalWidth - FixedWidth;
    Indent = Line_GetIndent(ALineIndex);
    LeftWidth = Indent != 0.0f ? Indent : First->LeftWidth();
    RightWidth = Last->RightWidth();
    return true;
}

// --- rewrapping the voice text ----------------------------------------------------------------

bool TZvk4SimpleBuffer::FormatABCText_SectionVoice_Wrap(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Positions in the items refer to the unchanged text. The result is true only if at least one
    // edit was collected.
    TextReplaceItems.clear();
    if (!FABCBuffer)
        return false;
    const QString& Text = FABCBuffer->GetABCText();
    for (int l = 0; l < Line_GetCount(); ++l)
    {
        const int First = Line_GetFirstBasicIndex(l);
        const int Last = Line_GetLastBasicIndex(l);
        const TQXRange a = Basic_GetABCTextRange(First);
        const TQXRange b = Basic_GetABCTextRange(Last);
        if (a.IsInvalidOrEmpty() || b.IsInvalidOrEmpty() || b.GetEndIndex() < a.StartIndex)
            continue;
        const int End = std::min(b.GetEndIndex(), int(Text.size()) - 1);
        // Breaks inside a layout line become spaces, one character for one, so these edits shift
        // nothing.
        for (int i = a.StartIndex; i <= End; ++i)
            if (Text.at(i) == QLatin1Char('\r'))
            {
                TrecZvk4ABCTextReplaceItem Item;
                Item.InitializeForReplace(TQXRange(i, 1), QStringLiteral(" "));
                ABC_TextReplaceItems_Add(TextReplaceItems, Item);
            }
        // No break is added after the last line or where the text already ends its line. If the
        // line's text ends at index 41, the new break goes in at 42.
        if (l + 1 < Line_GetCount() && !FormatABCText_SymbolABCTextIsAtABCLineEnd(Last))
        {
            TrecZvk4ABCTextReplaceItem Item;
            Item.InitializeForInsert(End + 1, QStringLiteral("\r"));
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        }
    }
    return !TextReplaceItems.isEmpty();
}
