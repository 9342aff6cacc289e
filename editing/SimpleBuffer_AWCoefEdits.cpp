// Spacing-coefficient edits: lock, unlock, set, step and scale the coefficients of the voice's
// symbols, written into their control options.

#include "model/TZvk4SimpleBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{
// The least coefficient a change leaves, and the least coefficient sum a range is scaled from.
constexpr float cMinAWCoef = 0.01f;
constexpr float cMinAWCoefSum = 0.01f;
} // namespace

float TZvk4SimpleBuffer::_GetDelta_ForInlineChangeAction_AWCoef(int ABasicIndex,
                                                                 TZvk4InlineChangeAction_AWCoef AAction) const
{
    const TZvk4Symbol* symbol = Basic_GetSymbol(ABasicIndex);
    if (!symbol)
        return 0.0f;
    return GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, symbol->Pos().X);
}

bool TZvk4SimpleBuffer::CanLockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s || !s->GetControlOptions())
        return false;
    TrecZvk4SymbolControlOptions options = *s->GetControlOptions();
    options.AWCoef.InitializeToLock(s->AWCoef());
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanUnlockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                        bool bUnlockRightlineSpacing) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s || !s->GetControlOptions())
        return false;
    TrecZvk4SymbolControlOptions options = *s->GetControlOptions();
    options.AWCoef.InitializeToAuto();
    if (bUnlockRightlineSpacing)
        options.AWCoef.UnlockRightLineSpacing();
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAWCoef(int ABasicIndex, TZvk4InlineChangeAction_AWCoef AAction, float Value,
                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s || !s->GetControlOptions())
        return false;
    const float c = s->AWCoef();
    float n = 0.0f;
    switch (AAction)
    {
    case nicaAWCoef_Unlock:
        break;
    case nicaAWCoef_SetToValue:
        n = Value;
        break;
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        // The next symbol moves onto a grid line; the last symbol of a line has none to move.
        if (Basic_IsLineEnd(ABasicIndex) || !Basic_CheckIndex(ABasicIndex + 1))
            return false;
        n = c + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction);
        break;
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        n = c + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex, AAction);
        break;
    case nicaAWCoef_Zoom:
        n = Value * c;
        break;
    case nicaAWCoef_Delta:
        n = Value + c;
        break;
    default:
        return false;
    }
    // A value that is not a number never reaches the text.
    if (!std::isfinite(n))
        return false;
    if (AAction != nicaAWCoef_Unlock)
        n = std::max(n, cMinAWCoef);
    TrecZvk4SymbolControlOptions options = *s->GetControlOptions();
    options.AWCoef.ChangeAWCoef(n);
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeAWCoef_Range(const TQXRange& ABasicIndexRange, TZvk4InlineChangeAction_AWCoef AAction,
                                              float Value, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    const int Last = ABasicIndexRange.GetEndIndex();
    switch (AAction)
    {
    case nicaAWCoef_SetToValue:
        return CanChangeAWCoef_Range_SetValue(ABasicIndexRange, Value, TextReplaceItems);
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        if (Basic_IsLineEnd(Last) || !Basic_CheckIndex(Last + 1))
            return false;
        return CanChangeAWCoef_Range_Delta(ABasicIndexRange, _GetDelta_ForInlineChangeAction_AWCoef(Last + 1, AAction),
                                           TextReplaceItems);
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        return CanChangeAWCoef_Range_Delta(ABasicIndexRange, _GetDelta_ForInlineChangeAction_AWCoef(Last, AAction),
                                           TextReplaceItems);
    case nicaAWCoef_Zoom:
        return CanChangeAWCoef_Range_Zoom(ABasicIndexRange, Value, TextReplaceItems);
    case nicaAWCoef_Delta:
        return CanChangeAWCoef_Range_Delta(ABasicIndexRange, Value, TextReplaceItems);
    default:
        return false;
    }
}

bool TZvk4SimpleBuffer::CanChangeAWCoef_Range_Delta(const TQXRange& ABasicIndexRange, float ADelta,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CanChangeAWCoef_Range_SetValue(ABasicIndexRange, _GetAWCoefSum_Range(ABasicIndexRange) + ADelta,
                                          TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanChangeAWCoef_Range_SetValue(const TQXRange& ABasicIndexRange, float AValue,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // A range of no width (hidden symbols, say) cannot be scaled to a value.
    const float S = _GetAWCoefSum_Range(ABasicIndexRange);
    if (!(S > cMinAWCoefSum) || !std::isfinite(AValue))
        return false;
    return CanChangeAWCoef_Range_Zoom(ABasicIndexRange, AValue / S, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanChangeAWCoef_Range_Zoom(const TQXRange& ABasicIndexRange, float AFactor,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || !std::isfinite(AFactor))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanChangeAWCoef(i, nicaAWCoef_Zoom, AFactor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::Layout_AdjustAW(const TQXRange& ABasicIndexRange, float Factor, bool bIgnoreLockedAWCoef,
                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || !std::isfinite(Factor))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* s = Basic_GetSymbol(i);
        const TrecZvk4SymbolControlOptions* options = s ? s->GetControlOptions() : nullptr;
        if (!options || (!bIgnoreLockedAWCoef && options->AWCoef.AWCoefIsLocked()))
            continue;
        if (CanChangeAWCoef(i, nicaAWCoef_SetToValue, s->AWCoef() * Factor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::Layout_AdjustAW_2(const TQXRange& ABasicIndexRange, float Factor,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return Layout_AdjustAW(ABasicIndexRange, Factor, true, TextReplaceItems);
}
