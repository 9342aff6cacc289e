// Line and measure width edits: a measure given a new width, a line stretched to the layout
// width, as replacements of the symbols' spacing coefficients.

#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <cmath>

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
    if (Options.ModeIsSimple())
        return SimpleBuffer_IsWidthDivisor(Width) &&
               CanChangeAWCoef_Range(R, nicaAWCoef_Zoom, NewWidth / Width, TextReplaceItems);

    TrecZvk4ABCTextReplaceItem Item;
    if (R.Length == 1)
    {
        const TZvk4Symbol* S = Basic_GetSymbol(R.StartIndex);
        const float w = S ? S->DigitSize().Width : 0.0f;
        if (SimpleBuffer_IsWidthDivisor(w) &&
            CanChangeAWCoef(R.StartIndex, nicaAWCoef_SetToValue, NewWidth / w, Item))
            ABC_TextReplaceItems_Add(TextReplaceItems, Item);
        return !TextReplaceItems.isEmpty();
    }
    if (ForForceJustify_ProcessMeasure_HasText(AMeasureIndex, NewWidth, TextReplaceItems))
        return true;
    if (ForForceJustify_ProcessMeasure_Mostly_ControlGapOrAutoLayout(AMeasureIndex, NewWidth, Options,
                                                                      TextReplaceItems))
        return true;

    // The fallback: an opening barline back to its automatic gap, the rest scaled into the room
    // left; a gap after the closing barline is left to the caller, as in the modes above.
    TextReplaceItems.clear();
    if (R.GetEndIndex() == Measure_GetRightBarline(AMeasureIndex))
        --R.Length;
    if (R.IsInvalidOrEmpty())
        return false;
    if (!Basic_IsBarline(R.StartIndex))
    {
        const float S = _GetAWSum_Range(R);
        return SimpleBuffer_IsWidthDivisor(S) &&
               CanChangeAWCoef_Range(R, nicaAWCoef_Zoom, NewWidth / S, TextReplaceItems);
    }
    float c, c0, w, w0;
    GetAutoAWCoef_FromBasicIndex(R.StartIndex, 255, c, c0, w, w0);
    if (CanChangeAWCoef(R.StartIndex, nicaAWCoef_SetToValue, c, Item))
        ABC_TextReplaceItems_Add(TextReplaceItems, Item);
    ++R.StartIndex;
    --R.Length;
    const float S = R.IsInvalidOrEmpty() ? 0.0f : _GetAWSum_Range(R);
    TZvk4ABCTextReplaceItems Zoomed;
    if (SimpleBuffer_IsWidthDivisor(S) && CanChangeAWCoef_Range(R, nicaAWCoef_Zoom, (NewWidth - w) / S, Zoomed))
        SimpleBuffer_AddOrReplaceItems(TextReplaceItems, Zoomed);
    return !TextReplaceItems.isEmpty();
}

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
        const float Width = _GetAWSum_Measure_WithAccompSmallNoteStyle(m) - (bGap ? Gap : 0.0f);
        if (CanChangeMesaureWidth(m, z * Width, Options, Items))
            SimpleBuffer_AddOrReplaceItems(TextReplaceItems, Items);
        if (bGap && CanChangeAWCoef(Barline, nicaAWCoef_SetToValue, z * GapCoef, Item))
            SimpleBuffer_AddOrReplaceItem(TextReplaceItems, Item);
    }
    return !TextReplaceItems.isEmpty();
}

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

bool TZvk4SimpleBuffer::CanAdjustAllSymbolPosAtLineToJustifyLine_Line(int ALineIndex, bool bIgnoreLockedAWCoef,
                                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Line_IsEmpty(ALineIndex) || Line_GetJustifyHorz(ALineIndex))
        return false;
    const float L = DocOptions_Current().GetLayoutWidth();
    const float F = Layout_GetFixedWidth(ALineIndex, bIgnoreLockedAWCoef);
    const float T = Layout_GetTotalWidth(ALineIndex);
    if (!SimpleBuffer_IsWidthDivisor(T - F))
        return false;
    return Layout_AdjustAW(Line_GetBasicIndexRange_NoReturn(ALineIndex), (L - F) / (T - F), bIgnoreLockedAWCoef,
                           TextReplaceItems);
}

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
