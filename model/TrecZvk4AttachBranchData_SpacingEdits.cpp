// Edit computations of a temporary voice's spacing coefficients: lock, unlock, set, step, snap
// to the grid and scale them, written into the symbols' control options.

#include "model/TrecZvk4AttachBranchData.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>
#include <cmath>

namespace
{
// The least coefficient a change leaves, and the least zoom the adjustment of all takes.
constexpr float cMinAWCoef = 0.01f;
constexpr float cMinAdjustFactor = 0.3f;
// The least spacing of a dash, in digit widths.
constexpr float cMinRightlineCoef = 1.0f;

// The x where the symbol after the one at the index stands, or would stand.
float NextSymbolPosX(const TrecZvk4AttachBranchData& AData, int ABasicIndex)
{
    // With no symbol after it, the position is taken from the symbol's own x plus its width AW, so
    // the room behind the last symbol can be adjusted too.
    if (AData.Basic_CheckIndex(ABasicIndex + 1))
        return AData.Basic_GetSymbolPos(ABasicIndex + 1).X;
    const TZvk4Symbol* s = AData.Basic_GetSymbol(ABasicIndex);
    return s ? s->Pos().X + s->AW() : 0.0f;
}

bool IsNoteWithDashes(const TrecZvk4AttachBranchData& AData, int ABasicIndex)
{
    const TZvk4Symbol* s = AData.Basic_GetSymbol(ABasicIndex);
    // The type test has to come before the cast, which is unchecked.
    return s && s->GetSymbolType() == sbstNote && static_cast<const TZvk4SymbolNote*>(s)->RightlineCount() > 0;
}
} // namespace

// Works out a new coefficient from the measured one and hands it on as a text replacement; the
// voice itself stays as it is. False means there is no edit to apply.
bool TrecZvk4AttachBranchData::CanChangeAWCoef(int ABasicIndex, TZvk4InlineChangeAction_AWCoef AAction, float NewValue,
                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Cleared first, so that a failed call does not leave the previous edit in an item the caller
    // reuses.
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    // Measured from the distance to the next symbol, not read from the stored options, so steps
    // and zooms start from the spacing in the layout.
    const float U = Basic_GetAWCoef_2(ABasicIndex);
    float n = 0.0f;
    switch (AAction)
    {
    case nicaAWCoef_Unlock:
        n = 0.0f;
        break;
    case nicaAWCoef_SetToValue:
        n = NewValue;
        break;
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        // The next symbol moves onto a grid line; the last symbol has none to move.
        if (!Basic_CheckIndex(ABasicIndex + 1))
            return false;
        // The step depends on where the next symbol stands, because that is the one that has to
        // reach the grid line.
        n = U + GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, Basic_GetSymbolPos(ABasicIndex + 1).X);
        break;
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        // Plain steps pass the x of the first symbol whichever symbol is changed, so they need no
        // next symbol and work on the last one too.
        n = U + GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, Basic_GetSymbolPos(0).X);
        break;
    case nicaAWCoef_Zoom:
        // A measured 3 zoomed by 0.5 becomes 1.5; with the Delta action, 3 and -4 give -1, which
        // the floor below raises to 0.01.
        n = NewValue * U;
        break;
    case nicaAWCoef_Delta:
        n = NewValue + U;
        break;
    default:
        return false;
    }
    // Unlocking passes on exactly 0; the floor would turn it into 0.01, a fixed spacing.
    if (AAction != nicaAWCoef_Unlock)
        n = std::max(n, cMinAWCoef);
    // The edit starts from a copy of the present options, so settings other than the spacing are
    // carried over.
    TrecZvk4SymbolControlOptions options = Basic_GetControlOptions(ABasicIndex);
    options.AWCoef.ChangeAWCoef(n);
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanLockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    TrecZvk4SymbolControlOptions options = Basic_GetControlOptions(ABasicIndex);
    // Locks the coefficient the symbol itself reports, not the one measured by Basic_GetAWCoef_2.
    options.AWCoef.InitializeToLock(s->AWCoef());
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanLockAWCoef_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem item;
    // One item serves the whole loop because CanLockAWCoef resets it on each call. Symbols that
    // yield no edit are left out, and the result is true even with an empty list.
    for (int i = 0; i < Basic_GetCount(); ++i)
        if (CanLockAWCoef(i, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return true;
}

bool TrecZvk4AttachBranchData::CanUnlockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                               bool bUnlockRightlineSpacing) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!s)
        return false;
    TrecZvk4SymbolControlOptions options = Basic_GetControlOptions(ABasicIndex);
    options.AWCoef.InitializeToAuto();
    // The spacing of the dashes is a separate setting and keeps its lock unless the caller asks
    // for this.
    if (bUnlockRightlineSpacing)
        options.AWCoef.UnlockRightLineSpacing();
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanUnlockAWCoef_Range(const TQXRange& ABasicIndexRange,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // Dashes are unlocked as well here. Indexes outside the voice have no symbol and add no edit.
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanUnlockAWCoef(i, item, true))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return true;
}

bool TrecZvk4AttachBranchData::CanUnlockAWCoef_All(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The range is given as start and length, so it covers every symbol; an empty voice makes it
    // empty and the result false.
    return CanUnlockAWCoef_Range(TQXRange(0, Basic_GetCount()), TextReplaceItems);
}

bool TrecZvk4AttachBranchData::CanZoomAWCoef_All(float ZoomFactor, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem item;
    if (Basic_GetCount() == 1)
    {
        // A lone symbol has no spacing before another; a note with dashes spreads its dashes.
        if (IsNoteWithDashes(*this, 0) && CanChangeAWCoef(0, nicaAWCoef_Zoom, ZoomFactor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
        return !TextReplaceItems.isEmpty();
    }
    // The last symbol is left out, since no symbol follows whose distance could be scaled.
    for (int i = 0; i < Basic_GetLast(); ++i)
        if (CanChangeAWCoef(i, nicaAWCoef_Zoom, ZoomFactor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return !TextReplaceItems.isEmpty();
}

float TrecZvk4AttachBranchData::_GetAWCoefSum_All() const
{
    // Covers the same symbols as CanZoomAWCoef_All, so that a factor worked out from this sum fits
    // what the zoom changes.
    if (Basic_GetCount() == 1)
        return IsNoteWithDashes(*this, 0) ? Basic_GetAWCoef_2(0) : 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < Basic_GetLast(); ++i)
        sum += Basic_GetAWCoef_2(i);
    return sum;
}

bool TrecZvk4AttachBranchData::CanAdjustAWCoef_All(float Delta_mm, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const float S = _GetAWCoefSum_All();
    // The sum is the divisor below; it is 0 for an empty voice or a lone symbol without dashes.
    if (S == 0.0f || !std::isfinite(S))
        return false;
    // Turns a wanted change of total width into one factor for the spacings. With a sum of 20, a
    // change worth 5 gives 1.25, and one worth -18 gives 0.1, raised to 0.3.
    const float factor = std::max((S + WorldToCoef_X(Delta_mm)) / S, cMinAdjustFactor);
    return CanZoomAWCoef_All(factor, TextReplaceItems);
}

bool TrecZvk4AttachBranchData::CanAdjustRightlineSpacingCoef(TZvk4InlineChangeAction_AWCoef AAction, int ABasicIndex,
                                                             int ARightlineIndex,
                                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    // This also rejects a missing symbol, so s can be used and cast to a note afterwards.
    if (!IsNoteWithDashes(*this, ABasicIndex) || ARightlineIndex < 0)
        return false;
    const auto* note = static_cast<const TZvk4SymbolNote*>(s);
    const int n = note->RightlineCount();
    TrecZvk4SymbolControlOptions options = Basic_GetControlOptions(ABasicIndex);
    // Indexes 0 to n - 1 name a dash; n and above mean the room behind the last dash.
    if (ARightlineIndex < n)
    {
        // The dash moves, and what follows the note moves with it.
        TRightLineSpacingCoefArray coefs = note->RightLineSpacingCoefArray();
        // The coefficient array is checked by its own size, as it need not be as long as the dash
        // count.
        if (std::size_t(ARightlineIndex) >= coefs.size())
            return false;
        const float old = coefs[std::size_t(ARightlineIndex)];
        const float x = s->Pos().X + note->GetRighlineOffsetX(ARightlineIndex);
        const float value = std::max(old + GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, x), cMinRightlineCoef);
        coefs[std::size_t(ARightlineIndex)] = value;
        // The note widens by what the dash really moved after its floor, so the room behind it is
        // kept: a dash going from 2 to 2.5 takes a coefficient of 6 to 6.5 before clamping.
        options.AWCoef.AWCoef = ClampAWCoef(s->AWCoef() + value - old);
        options.AWCoef.RightLineSpacingCoefArray = coefs;
    }
    else
    {
        // The room after the last dash: the dashes stay.
        const float least = note->GetRightlineOffsetCoefX(n - 1) + cMinRightlineCoef;
        const float value = s->AWCoef() + GetDelta_ForInlineChangeAction_AWCoef_FromPosX(
                                              AAction, NextSymbolPosX(*this, ABasicIndex));
        options.AWCoef.AWCoef = ClampAWCoef(std::max(value, least));
    }
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}
