// Line and measure width edits: a measure given a new width, a line stretched to the layout
// width, as replacements of the symbols' spacing coefficients.

#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <cmath>

// Plans spacing edits that give a measure a requested width or make a line fill the layout width,
// handing them back as replacement items while the buffer stays unchanged. The forced route runs
// from selected lines to single lines to measures, each measure being asked for its present width
// times the line's zoom factor. The adjusting route splits a width into a fixed and a flexible
// part and scales only the flexible one. Item lists are emptied before they are filled, so a
// caller can reuse a list but must merge results itself to keep earlier ones.
bool TZvk4SimpleBuffer::CanChangeMesaureWidth(int AMeasureIndex, float NewWidth,
                                              const TrecForJustify_AdjustMeasureWidth_Options& Options,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Measure_CheckIndex(AMeasureIndex) || !std::isfinite(NewWidth))
        return false;
    TQXRange R = GetBasicIndexRange_ForChangeAWCoef_FromMeasure(AMeasureIndex);
    if (R.IsInvalidOrEmpty())
        return false;
    const float Width = _GetAWSum_Measure_WithAccompSmallNoteStyle(AMeasureIndex);
    // Simple mode zooms the whole range by one factor: a measure 80 wide asked for 100 gets 1.25.
    // The divisor check stands first so that the division is not reached for a width it refuses.
    if (Options.ModeIsSimple())
        return SimpleBuffer_IsWidthDivisor(Width) &&
               CanChangeAWCoef_Range(R, nicaAWCoef_Zoom, NewWidth / Width, TextReplaceItems);

    TrecZvk4ABCTextReplaceItem Item;
    // With a single symbol the coefficient is set outright instead of zoomed, as the wanted width
    // over the symbol's digit width: 50 over 20 gives 2.5.
    if (R.Length == 1)
    {
        const TZvk4Symbol* S = Basic_GetSymbol(R.StartIndex);
        const float w = S ? S->DigitSize().Width : 0.0f;
        if (SimpleBuffer_IsWidthDivisor(w) &&
            CanChangeAWCoef(R.StartIndex, nicaAWCoef_SetToValue, NewWidth / w, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return !TextReplaceItems.isEmpty();
    }
    // The special cases are tried in this order, and the first that succeeds ends the method with
    // its own items. The list is cleared again below, so nothing from a failed attempt mixes with
    // the fallback's edits.
    if (ForForceJustify_ProcessMeasure_HasText(AMeasureIndex, NewWidth, TextReplaceItems))
        return true;
    if (ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(AMeasureIndex, NewWidth, Options,
                                                                      TextReplaceItems))
        return true;

    // The fallback: an opening barline back to its automatic gap, the rest scaled into the room
    // left; a gap after the closing barline is left to the caller, as in the modes above.
    TextReplaceItems.clear();
    // A closing barline at the end of the range is dropped and gets no edit here. A range that
    // held nothing else is then empty and refused.
    if (R.GetEndIndex() == Measure_GetRightBarline(AMeasureIndex))
        --R.Length;
    if (R.IsInvalidOrEmpty())
        return false;
    // With no opening barline to reset, the remaining symbols share the full new width.
    if (!Basic_IsBarline(R.StartIndex))
    {
        const float S = _GetAWSum_Range(R);
        return SimpleBuffer_IsWidthDivisor(S) &&
               CanChangeAWCoef_Range(R, nicaAWCoef_Zoom, NewWidth / S, TextReplaceItems);
    }
    float c, c0, w, w0;
    // c is the coefficient written to the barline, and w is the room it takes out of NewWidth
    // before the rest is scaled.
    GetAutoAWCoef_FromBasicIndex(R.StartIndex, 255, c, c0, w, w0);
    if (CanChangeAWCoef(R.StartIndex, nicaAWCoef_SetToValue, c, Item))
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    ++R.StartIndex;
    --R.Length;
    // The barline is out of the range by now, so S covers only the symbols behind it. With
    // NewWidth 100, w 10 and S 60 they are zoomed by (100 - 10) / 60 = 1.5.
    const float S = R.IsInvalidOrEmpty() ? 0.0f : _GetAWSum_Range(R);
    TZvk4ABCTextReplaceItems Zoomed;
    if (SimpleBuffer_IsWidthDivisor(S) && CanChangeAWCoef_Range(R, nicaAWCoef_Zoom, (NewWidth - w) / S, Zoomed))
        SimpleBuffer_AddOrReplaceItems(TextReplaceItems, Zoomed);
    // Either edit alone is enough, so resetting the barline counts as success even when the rest
    // could not be scaled.
    return !TextReplaceItems.isEmpty();
}

// Stretches a line measure by measure with one common zoom factor; simple mode hands the whole
// line to the fixed and flexible split instead. A measure that yields no edit is passed over, and
// the line succeeds if at least one item was collected.
bool TZvk4SimpleBuffer::CanForceJustify_Line(int ALineIndex, const TrecForJustify_AdjustMeasureWidth_Options& Options,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Options.ModeIsSimple())
        return CanAdjustAllSymbolPosAtLineToJustifyLine_Line_2(ALineIndex, TextReplaceItems);
    if (Line_IsEmpty(ALineIndex))
        return false;
    const TQXRange Measures = Line_GetMeasureRange(ALineIndex);
    if (Measures.IsInvalidOrEmpty())
        return false;
    const float z = GetLineZoomFactorForJustify(ALineIndex);
    if (!std::isfinite(z) || z <= 0.0f)
        return false;
    TZvk4ABCTextReplaceItems Items;
    TrecZvk4ABCTextReplaceItem Item;
    for (int m = Measures.StartIndex; m <= Measures.GetEndIndex(); ++m)
    {
        // A gap between this measure's closing barline and the next one's opening barline is
        // scaled on its own; the measure gets the rest of its width.
        int Barline;
        float GapCoef, Gap;
        const bool bGap = ForForceJustify_MeasureRightSideGapExists(m, Barline, GapCoef, Gap);
        // The gap is taken off before scaling so that it isn't counted twice. With a width of 120,
        // a gap of 20 and z at 1.5, the measure is asked for 150 and the gap's coefficient is
        // multiplied by 1.5.
        const float Width = _GetAWSum_Measure_WithAccompSmallNoteStyle(m) - (bGap ? Gap : 0.0f);
        if (CanChangeMesaureWidth(m, z * Width, Options, Items))
            SimpleBuffer_AddOrReplaceItems(TextReplaceItems, Items);
        if (bGap && CanChangeAWCoef(Barline, nicaAWCoef_SetToValue, z * GapCoef, Item))
            SimpleBuffer_AddOrReplaceItem(TextReplaceItems, Item);
    }
    return !TextReplaceItems.isEmpty();
}

// Lines that cannot be stretched are skipped without failing the others. Items is reused between
// lines because CanForceJustify_Line empties it first.
bool TZvk4SimpleBuffer::CanForceJustify_LineRange(const TQXRange& ALineRange,
                                                  const TrecForJustify_AdjustMeasureWidth_Options& Options,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    TZvk4ABCTextReplaceItems Items;
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (CanForceJustify_Line(l, Options, Items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, Items);
    return !TextReplaceItems.isEmpty();
}

// Finds the factor k for which fixed width plus k times flexible width equals the layout width. A
// line that is already justified horizontally is refused. The lock flag goes both to the fixed
// width and to the adjustment, so both work from the same choice about locked coefficients.
bool TZvk4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Line(int ALineIndex, bool bIgnoreLockedAWCoef,
                                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Line_IsEmpty(ALineIndex) || Line_GetJustifyHorz(ALineIndex))
        return false;
    const float L = DocOptions_Current().GetLayoutWidth();
    const float F = Layout_GetFixedWidth(ALineIndex, bIgnoreLockedAWCoef);
    const float T = Layout_GetTotalWidth(ALineIndex);
    // T - F is the flexible part, and a line without a usable one has nothing to stretch. With L
    // 500, F 100 and T 300 the factor is 400 / 200 = 2.
    if (!SimpleBuffer_IsWidthDivisor(T - F))
        return false;
    return Layout_AdjustAW(Line_GetBasicIndexRange_NoReturn(ALineIndex), (L - F) / (T - F), bIgnoreLockedAWCoef,
                           TextReplaceItems);
}

// The simple mode of CanForceJustify_Line. It solves the same equation with the second set of
// layout measures, offers no choice about locked coefficients and does not refuse a line that is
// already justified.
bool TZvk4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Line_2(
    int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Line_IsEmpty(ALineIndex))
        return false;
    const float L = DocOptions_Current().GetLayoutWidth();
    const float F = Layout_GetFixedWidth_2(ALineIndex);
    const float T = Layout_GetTotalWidth_2(ALineIndex);
    if (!SimpleBuffer_IsWidthDivisor(T - F))
        return false;
    return Layout_AdjustAW_2(Line_GetBasicIndexRange_NoReturn(ALineIndex), (L - F) / (T - F), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanForceJustify_SelectedLines(const TrecForJustify_AdjustMeasureWidth_Options& Options,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Selection& NewSelection) const
{
    // NewSelection starts as the current selection, so a refusal leaves the caller with an
    // unchanged one.
    NewSelection = Selection_Get();
    if (!CanForceJustify_LineRange(GetLineRangeFromSelection(), Options, TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// Works on the caret's line, and only while nothing is selected or highlighted.
bool TZvk4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(bool bIgnoreLockedAWCoef,
                                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty())
        return false;
    return CanAdjustAllSymbolPosAtLineToJustifyLine_Line(GetLineIndexOfCaret(), bIgnoreLockedAWCoef, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAdjustLastSymbolPosAtLineToJustifyLine(int ALineIndex,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (Line_IsEmpty(ALineIndex) || Line_GetJustifyHorz(ALineIndex))
        return false;
    const TQXRange Measures = Line_GetMeasureRange(ALineIndex);
    if (Measures.IsInvalidOrEmpty())
        return false;
    const TQXRange R = Measure_GetBasicIndexRange(Measures.GetEndIndex());
    // The last measure needs two symbols, since the edit goes to the one before the last.
    if (R.IsInvalidOrEmpty() || R.Length < 2)
        return false;
    // The symbol before the last one takes the whole gap, so only the last one moves.
    const int i = R.GetEndIndex() - 1;
    const TZvk4Symbol* S = Basic_GetSymbol(i);
    const float w = S ? S->DigitSize().Width : 0.0f;
    if (!SimpleBuffer_IsWidthDivisor(w))
        return false;
    // The new coefficient is the symbol's present advance plus the line's gap, over its digit
    // width: (30 + 15) / 20 = 2.25.
    return CanChangeAWCoef(i, nicaAWCoef_SetToValue, (S->AW() + Layout_GetLineGapX_Line(ALineIndex)) / w,
                           TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(
    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Selection_IsEmpty() || !Highlight_IsEmpty())
        return false;
    return CanAdjustLastSymbolPosAtLineToJustifyLine(GetLineIndexOfCaret(), TextReplaceItem);
}

// Changes the combined width of neighbouring measures by Delta through their flexible part alone.
// The measures must share one line, and their paragraph must not be justified horizontally.
bool TZvk4SimpleBuffer::CanAdjustMeasureWidth_Range(const TQXRange& AMeasureIndexRange, float Delta,
                                                    bool bIgnoreLockedAWCoef,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The scaling of the measures' flexible width stays within these bounds.
    constexpr float cMinFactor = 0.1f;
    constexpr float cMaxFactor = 10.0f;
    constexpr float cTolerance = 0.01f;
    TextReplaceItems.clear();
    if (!Measure_CheckIndex(AMeasureIndexRange) || !std::isfinite(Delta))
        return false;
    const int First = AMeasureIndexRange.StartIndex;
    if (Measure_GetLineIndex(First) < 0 ||
        Measure_GetLineIndex(First) != Measure_GetLineIndex(AMeasureIndexRange.GetEndIndex()) ||
        ParagraphIsJustifyHorzFromMeasureIndex(First))
        return false;
    const TQXRange R = MeasureRange_GetBasicIndexRange(AMeasureIndexRange);
    // The last symbol's advance is left out of the scaling below, so a single symbol would leave
    // nothing to scale.
    if (R.IsInvalidOrEmpty() || R.Length < 2)
        return false;
    const float w = Layout_GetMeasureWidth_NoLeftWidthAndRightWidth_FromMeasureRange(AMeasureIndexRange);
    const float t = w + Delta;
    const float f =
        Layout_GetMeasureFixedWidth_NoLeftWidthAndRightWidth_FromMeasureRange(AMeasureIndexRange, bIgnoreLockedAWCoef);
    // The present and the target width must both exceed the fixed width by more than the
    // tolerance. That keeps the divisor away from zero and the factor positive.
    if (w <= f + cTolerance || t <= f + cTolerance)
        return false;
    // With w 180, f 80 and Delta 50 the flexible part grows from 100 to 150, a factor of 1.5.
    const float Factor = (t - f) / (w - f);
    if (!std::isfinite(Factor) || Factor < cMinFactor || Factor > cMaxFactor)
        return false;
    // The measures' own advances, and the one that leads into the first measure.
    TQXRange Scaled = TQXRange::Create2(R.StartIndex, R.GetEndIndex() - 1);
    // The advance of the symbol before the range sets where the first measure begins, so it is
    // scaled too, except at a line start, where that symbol belongs to the previous line.
    if (!Measure_IsAtLineStart(First) && Scaled.StartIndex > 0)
        Scaled = TQXRange::Create2(Scaled.StartIndex - 1, Scaled.GetEndIndex());
    return Layout_AdjustAW(Scaled, Factor, bIgnoreLockedAWCoef, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAdjustMeasureWidth_Selection(float Delta, bool bIgnoreLockedAWCoef,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    return CanAdjustMeasureWidth_Range(Selection_GetMeasureRange(false), Delta, bIgnoreLockedAWCoef, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAdjustMeasuresWidthToJustifyLine_Range(const TQXRange& AMeasureIndexRange,
                                                                  bool bIgnoreLockedAWCoef,
                                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Measure_CheckIndex(AMeasureIndexRange))
        return false;
    // Only the first measure's line is asked for its gap; a range reaching into another line is
    // refused by CanAdjustMeasureWidth_Range.
    const float Gap = Layout_GetLineGapX_Line(Measure_GetLineIndex(AMeasureIndexRange.StartIndex));
    return CanAdjustMeasureWidth_Range(AMeasureIndexRange, Gap, bIgnoreLockedAWCoef, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanAdjustMeasuresWidthToJustifyLine_Selection(bool bIgnoreLockedAWCoef,
                                                                      TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                      TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty() ||
        !CanAdjustMeasuresWidthToJustifyLine_Range(Selection_GetMeasureRange(false), bIgnoreLockedAWCoef,
                                                   TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}
