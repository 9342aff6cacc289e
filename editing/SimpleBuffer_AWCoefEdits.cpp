// Spacing-coefficient edits: lock, unlock, set, step, scale and snap to the grid the coefficients
// of the voice's symbols (one symbol, a range, lines, the selection, the caret's line), and move
// the gaps of a note's augmentation dot and dashes; all written into the symbols' control options.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
// The least coefficient a change leaves, and the least coefficient sum a range is scaled from.
constexpr float cMinAWCoef = 0.01f;
// The grid snap also uses this as the least digit width it divides by.
constexpr float cMinAWCoefSum = 0.01f;
// The least gap of an augmentation dot and of a dash, in digit widths.
constexpr float cMinRightDotCoef = 0.5f;
// It also holds the space between the last dash and the next symbol open.
constexpr float cMinRightlineCoef = 1.0f;
// The selection's coefficients are scaled by these; their product is 1.
constexpr float cZoomDecrease = 0.95238096f;
constexpr float cZoomIncrease = 1.05f;

// Every coefficient these edits write goes through here: the symbol's control options changed by
// AEdit and written back. Refused when one of AValues (what the edit writes) is not finite, as the
// options record would read such a value as automatic, and for a symbol without options.
template <class TEdit>
bool WriteAWCoef(const TZvk4SimpleBuffer& B, int ABasicIndex, std::initializer_list<float> AValues, TEdit AEdit,
                 TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    // Callers reuse one item through a loop, so it is reset before the first possible refusal;
    // otherwise the previous symbol's replacement could be taken for this one's.
    TextReplaceItem.SetToInvalid();
    for (const float v : AValues)
        if (!std::isfinite(v))
            return false;
    const TZvk4Symbol* s = B.Basic_GetSymbol(ABasicIndex);
    if (!s || !s->GetControlOptions())
        return false;
    // The edit is made on a copy, which carries the symbol's other options along unchanged. The
    // symbol itself is not touched: the result is only a text replacement, to be applied by the
    // caller.
    TrecZvk4SymbolControlOptions options = *s->GetControlOptions();
    AEdit(options.AWCoef);
    return B.CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

// A replacement that leaves the text as it is (an automatic symbol unlocked) is not listed.
bool ChangesText(const TZvk4SimpleBuffer& B, const TrecZvk4ABCTextReplaceItem& AItem)
{
    if (AItem.IsInvalid())
        return false;
    // With an empty range there is no old text to compare, so the item changes something exactly
    // when it brings text. Without a text buffer the same test has to do.
    if (AItem.TextRange.Length == 0 || !B.ABCBuffer())
        return !AItem.NewText.isEmpty();
    return B.ABCBuffer()->GetABCText().mid(AItem.TextRange.StartIndex, AItem.TextRange.Length) != AItem.NewText;
}

// The type is tested before the cast, so callers get null both for a missing symbol and for one
// that is not a note.
const TZvk4SymbolNote* NoteAt(const TZvk4SimpleBuffer& B, int ABasicIndex)
{
    const TZvk4Symbol* s = B.Basic_GetSymbol(ABasicIndex);
    return s && s->GetSymbolType() == sbstNote ? static_cast<const TZvk4SymbolNote*>(s) : nullptr;
}
} // namespace

// The step depends on where the symbol stands, so the index passed decides which x is measured. A
// missing symbol gives 0, which leaves a coefficient as it is.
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
    if (!s)
        return false;
    // The coefficient the symbol has now is written as its locked value, so locking is meant to
    // hold the present width rather than to change it.
    const float c = s->AWCoef();
    return WriteAWCoef(
        *this, ABasicIndex, {c}, [c](TrecZvk4SymbolControlOptions_AWCoef& o) { o.InitializeToLock(c); },
        TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanUnlockAWCoef(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                        bool bUnlockRightlineSpacing) const
{
    // Unlocking writes no number, so the list of values to test is empty and only the symbol and
    // its options can cause a refusal.
    return WriteAWCoef(
        *this, ABasicIndex, {},
        [bUnlockRightlineSpacing](TrecZvk4SymbolControlOptions_AWCoef& o)
        {
            o.InitializeToAuto();
            // The gaps of the dot and dashes have a lock of their own, which is released only on
            // request.
            if (bUnlockRightlineSpacing)
                o.UnlockRightLineSpacing();
        },
        TextReplaceItem);
}

// Works out the new coefficient n from the present one, c, and the action, then writes it. The
// range functions come down to this one symbol at a time, so the minimum and the refusals here
// hold for them too.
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
        // Changing this symbol's width moves the next symbol, so the distance to the grid is
        // measured from the next one's x. With c at 1.5 and a distance of 0.25 the coefficient
        // becomes 1.75.
        n = c + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction);
        break;
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        // The small and large steps are measured from the symbol's own position, not from the next
        // one's.
        n = c + _GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex, AAction);
        break;
    case nicaAWCoef_Zoom:
        // A factor of 1.05 takes a coefficient of 2.0 to 2.1.
        n = Value * c;
        break;
    case nicaAWCoef_Delta:
        // The value is a signed amount: -0.5 takes a coefficient of 2.0 to 1.5.
        n = Value + c;
        break;
    default:
        return false;
    }
    // Unlocking passes 0 on to ChangeAWCoef, so the minimum must not raise it. For the other
    // actions a result of -0.3 becomes 0.01. The argument order matters: std::max returns its
    // first argument when that is not a number, and WriteAWCoef then refuses it.
    if (AAction != nicaAWCoef_Unlock)
        n = std::max(n, cMinAWCoef);
    return WriteAWCoef(
        *this, ABasicIndex, {n}, [n](TrecZvk4SymbolControlOptions_AWCoef& o) { o.ChangeAWCoef(n); }, TextReplaceItem);
}

// Treats the range as one width: a set value or a delta applies to the sum of the coefficients and
// is shared out in proportion. Unlocking is not among the actions taken here and gives false;
// CanUnlockAWCoef_Range does that.
bool TZvk4SimpleBuffer::CanChangeAWCoef_Range(const TQXRange& ABasicIndexRange, TZvk4InlineChangeAction_AWCoef AAction,
                                              float Value, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return false;
    // The last symbol bounds the range, so the grid and step distances are measured at it or just
    // behind it.
    const int Last = ABasicIndexRange.GetEndIndex();
    switch (AAction)
    {
    case nicaAWCoef_SetToValue:
        return CanChangeAWCoef_Range_SetValue(ABasicIndexRange, Value, TextReplaceItems);
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        // The symbol after the range is the one to land on the grid, so a range that ends its line
        // has nothing to align.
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
    // The delta is added to the sum, not to each symbol. Coefficients 1 and 3 with a delta of 1
    // aim at 5 instead of 4, so both are scaled by 1.25, to 1.25 and 3.75.
    return CanChangeAWCoef_Range_SetValue(ABasicIndexRange, _GetAWCoefSum_Range(ABasicIndexRange) + ADelta,
                                          TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanChangeAWCoef_Range_SetValue(const TQXRange& ABasicIndexRange, float AValue,
                                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // A range of no width (hidden symbols, say) cannot be scaled to a value.
    const float S = _GetAWCoefSum_Range(ABasicIndexRange);
    // Written as a negated comparison so that a sum that is not a number is refused as well.
    if (!(S > cMinAWCoefSum) || !std::isfinite(AValue))
        return false;
    // The value is what the scaled coefficients should add up to: 6 for a sum of 4 gives a factor
    // of 1.5. The minimum still applies to each symbol, so a very small or negative value ends at
    // 0.01 per symbol and not at the sum asked for.
    return CanChangeAWCoef_Range_Zoom(ABasicIndexRange, AValue / S, TextReplaceItems);
}

// Symbols that refuse the change, such as those without options, are passed over. The result is
// true as soon as one replacement was listed.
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

// Scales each symbol by the factor. When bIgnoreLockedAWCoef is true the locks are disregarded and
// locked symbols are scaled too; when it is false they keep their width.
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
        // The scaled value goes in as a set value, so it passes the same minimum as a single edit:
        // 0.1 times 0.05 ends at 0.01.
        if (CanChangeAWCoef(i, nicaAWCoef_SetToValue, s->AWCoef() * Factor, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.isEmpty();
}

// Scales locked and automatic symbols alike.
bool TZvk4SimpleBuffer::Layout_AdjustAW_2(const TQXRange& ABasicIndexRange, float Factor,
                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return Layout_AdjustAW(ABasicIndexRange, Factor, true, TextReplaceItems);
}

// --- lines, the selection and the caret's line ---------------------------------------------------

TQXRange TZvk4SimpleBuffer::_ChangeAWCoef_GetBasicIndexRangeFromLine(int ALineIndex) const
{
    // Gives the symbols whose widths a line edit may change: the line without its break and
    // without a closing barline. Eight symbols ending in a barline give seven. A line with nothing
    // but a barline gives an empty range, which callers have to test for.
    if (!Line_CheckIndex(ALineIndex))
        return TQXRange::Invalid();
    TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    if (R.IsNonEmpty() && Basic_IsBarline(R.GetEndIndex()))
        --R.Length;
    return R;
}

// A set value is the total for the line's symbols, with the closing barline left out of the sum.
bool TZvk4SimpleBuffer::CanChangeAWCoef_Line(int ALineIndex, TZvk4InlineChangeAction_AWCoef AAction, float Value,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TQXRange R = _ChangeAWCoef_GetBasicIndexRangeFromLine(ALineIndex);
    if (R.IsInvalidOrEmpty())
        return false;
    return CanChangeAWCoef_Range(R, AAction, Value, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanChangeAWCoef_Selection(bool bDecrease, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Selection_IsEmpty())
        return false;
    // Decreasing after increasing brings a coefficient back, 2.0 to 2.1 to 2.0 within rounding,
    // unless the minimum stopped it on the way.
    return CanChangeAWCoef_Range(Selection_GetBasicRange(), nicaAWCoef_Zoom,
                                 bDecrease ? cZoomDecrease : cZoomIncrease, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanLockAWCoef_Line(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Line_IsEmpty(ALineIndex))
        return false;
    // The last symbol (the closing barline, mostly) keeps what it has.
    TQXRange R = Line_GetBasicIndexRange_NoReturn(ALineIndex);
    // The last symbol is dropped whatever its type, unlike in
    // _ChangeAWCoef_GetBasicIndexRangeFromLine, which drops only a barline. A line of one symbol
    // is left with an empty range and gives false.
    --R.Length;
    if (R.IsInvalidOrEmpty())
        return false;
    return CanLockAWCoef_Range(R, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanLockAWCoef_LineRange(const TQXRange& ALineRange,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    // Each line gets its own list, as CanLockAWCoef_Line clears the one it is given. Lines with
    // nothing to lock are passed over, and one lockable line is enough for true.
    TZvk4ABCTextReplaceItems items;
    for (int l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (CanLockAWCoef_Line(l, items))
            TextReplaceItems += items;
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanLockAWCoef_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                    TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    // A highlight refuses the action. NewSelection is written only on success, so the caller must
    // not use it after false.
    if (!Highlight_IsEmpty() || !CanLockAWCoef_LineRange(Selection_GetLineRange(false), TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// Locks the selected symbols including the last one, where the line version leaves its last symbol
// out.
bool TZvk4SimpleBuffer::CanLockAWCoef_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty() || Selection_IsEmpty() || !CanLockAWCoef_Range(Selection_GetBasicRange(), TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// A valid range gives true even with an empty list, when everything in it was automatic already.
// Callers that need to know whether the text changes must look at the list.
bool TZvk4SimpleBuffer::CanUnlockAWCoef_Range(const TQXRange& ABasicIndexRange,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // The gaps of dots and dashes are unlocked along with the width, and replacements equal to the
    // present text are dropped.
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        if (CanUnlockAWCoef(i, item, true) && ChangesText(*this, item))
            TextReplaceItems.append(item);
    return true;
}

bool TZvk4SimpleBuffer::CanUnlockAWCoef_LineRange(const TQXRange& ALineRange,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // From the first line's first symbol to the last line's closing line break.
    return CanUnlockAWCoef_Range(GetBasicIndexRangeFromLineRange(ALineRange), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanUnlockAWCoef_CaretLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const int line = GetLineIndexOfCaret();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight() || Line_IsEmpty(line))
        return false;
    // The full line range is used here, not the _NoReturn one that locking uses, so a coefficient
    // on the line's closing break is released too.
    return CanUnlockAWCoef_Range(Line_GetBasicIndexRange(line), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanUnlockAWCoef_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Selection& NewSelection) const
{
    // Because unlocking succeeds for a valid range without changes, NewSelection is set in that
    // case too.
    if (!CanUnlockAWCoef_LineRange(Selection_GetLineRange(false), TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TZvk4SimpleBuffer::CanUnlockAWCoef_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                  TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (Selection_IsEmpty() || !CanUnlockAWCoef_Range(Selection_GetBasicRange(), TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TZvk4SimpleBuffer::CanUnlockAWCoefAndRemoveIndent_LineRange(const TQXRange& ALineRange,
                                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Line_CheckIndex(ALineRange))
        return false;
    // An indent belongs to a paragraph, so the indents of every paragraph the lines touch are
    // removed, even where only some of its lines are in the range. The unlocking stays within the
    // lines given.
    const int first = GetParagraphIndexFromLineIndex(ALineRange.StartIndex);
    const int last = GetParagraphIndexFromLineIndex(ALineRange.GetEndIndex());
    if (first < 0 || last < first)
        return false;
    TZvk4ABCTextReplaceItems indents;
    TZvk4ABCTextReplaceItems unlocks;
    // Neither result is tested: having no indent or nothing to unlock is no failure, and the
    // length of the joined list decides at the end.
    CanRemoveParagraphIndent_Range(TQXRange::Create2(first, last), indents);
    CanUnlockAWCoef_LineRange(ALineRange, unlocks);
    // A line break carries both its coefficient and its paragraph's options: the options' edit
    // rewrites the symbol's whole option text, so the unlock of that symbol gives way.
    for (const TrecZvk4ABCTextReplaceItem& u : unlocks)
    {
        // The comparison of the starts also covers empty ranges, as when both edits insert text at
        // the same position.
        const bool bOverlaps = std::any_of(indents.cbegin(), indents.cend(),
                                           [&u](const TrecZvk4ABCTextReplaceItem& p)
                                           { return p.TextRange.IntersectsWith(u.TextRange) ||
                                                  p.TextRange.StartIndex == u.TextRange.StartIndex; });
        if (!bOverlaps)
            TextReplaceItems.append(u);
    }
    // The joined list is not in text order; ABC_RichEdit_ReplaceText sorts a list before it
    // applies it.
    TextReplaceItems += indents;
    return !TextReplaceItems.isEmpty();
}

bool TZvk4SimpleBuffer::CanUnlockAWCoefAndRemoveIndent_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                                     TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty() || !CanUnlockAWCoefAndRemoveIndent_LineRange(Selection_GetLineRange(false), TextReplaceItems))
        return false;
    // The selection is emptied here, where the other edits of selected lines take
    // Selection_GetNewSelectionForClear.
    NewSelection = Selection_GetEmpty();
    return true;
}

// --- snapping a line to the grid ----------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanLockAWCoefToGrid_Line(int ALineIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // A justified line gets its spacing from the justification, so snapping it is refused.
    if (!Line_CheckIndex(ALineIndex) || ParagraphIsJustifyHorzFromLineIndex(ALineIndex))
        return false;
    const TQXRange R = Line_GetBasicIndexRange(ALineIndex);
    // An empty line has nothing to snap and counts as done, with an empty list.
    if (R.IsInvalidOrEmpty())
        return true;
    const float g = GetGridSize();
    const TZvk4Symbol* first = Basic_GetSymbol(R.StartIndex);
    // The walk starts at the first symbol's present x, which is not snapped itself; only the ends
    // of the symbols are.
    float x = first ? first->Pos().X : 0.0f;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
    {
        const TZvk4Symbol* s = Basic_GetSymbol(i);
        if (!s)
            continue;
        // Each symbol starts where the one before was snapped to end.
        const float end = FloatRoundToGrid(x + s->AW(), g, 0.0f);
        const float w = s->DigitSize().Width;
        // A symbol with next to no digit width gets no replacement, since its coefficient would
        // come from a division by about zero. Its snapped end is still passed on to the next
        // symbol.
        if (w > cMinAWCoefSum)
        {
            // The coefficient is the snapped width in digit widths. With a grid of 10, a digit
            // width of 20, a start at 12 and a width of 25, the end 37 snaps to 40 and gives 28 /
            // 20 = 1.4. The next symbol is then measured from 40, so rounding errors do not add up
            // along the line.
            const float c = (end - x) / w;
            if (WriteAWCoef(
                    *this, i, {c}, [c](TrecZvk4SymbolControlOptions_AWCoef& o) { o.InitializeToLock(c); }, item))
                TextReplaceItems.append(item);
        }
        x = end;
    }
    return true;
}

bool TZvk4SimpleBuffer::CanLockAWCoefToGrid_CaretLine(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const int line = GetLineIndexOfCaret();
    // Needs a plain caret: a selection or a highlight refuses the action, as does an empty line.
    if (!InternalStatus.IsEmpty_SelectionAndHighlight() || Line_IsEmpty(line))
        return false;
    return CanLockAWCoefToGrid_Line(line, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanLockAWCoefToGrid_SelectedLines(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                          TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    const TQXRange lines = Selection_GetLineRange(false);
    if (!Highlight_IsEmpty() || !Line_CheckIndex(lines))
        return false;
    // Looked up for all lines before anything is listed, so one justified line refuses the whole
    // action instead of leaving part of the selection snapped.
    for (int l = lines.StartIndex; l <= lines.GetEndIndex(); ++l)
        if (ParagraphIsJustifyHorzFromLineIndex(l))
            return false;
    TZvk4ABCTextReplaceItems items;
    for (int l = lines.StartIndex; l <= lines.GetEndIndex(); ++l)
        if (CanLockAWCoefToGrid_Line(l, items))
            TextReplaceItems += items;
    // Success does not depend on the list: lines that gave no replacement still count as snapped.
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

// --- the gaps of a note's augmentation dot and dashes ---------------------------------------------

namespace
{
// The x where the symbol after the one at the index stands, or would stand.
float NextSymbolPosX(const TZvk4SimpleBuffer& B, int ABasicIndex)
{
    // The last symbol has no follower, so the place where one would stand is used instead. With no
    // symbol at all the result is 0.
    if (const TZvk4Symbol* next = B.Basic_GetSymbol(ABasicIndex + 1))
        return next->Pos().X;
    const TZvk4Symbol* s = B.Basic_GetSymbol(ABasicIndex);
    return s ? s->NextSymbolRefPosX() : 0.0f;
}

// The grid and step actions move a gap; the others leave it.
float GapDelta(TZvk4InlineChangeAction_AWCoef AAction, float APosX)
{
    switch (AAction)
    {
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        return GetDelta_ForInlineChangeAction_AWCoef_FromPosX(AAction, APosX);
    default:
        return 0.0f;
    }
}
} // namespace

// Moves the dot by changing entry 0 of the note's gap array, from o to n. Unless the width is
// kept, the note's coefficient changes by the same amount, so the space behind the dot stays. With
// a gap of 1.0, a step of -0.75 and a coefficient of 2.0, the gap stops at 0.5 and the coefficient
// becomes 1.5.
bool TZvk4SimpleBuffer::CanAdjustRightDotSpacingCoef(TZvk4InlineChangeAction_AWCoef AAction, int ABasicIndex,
                                                     float /*NewSpacing*/, bool bKeepWidth,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TZvk4SymbolNote* note = NoteAt(*this, ABasicIndex);
    if (!note || !note->WithRightDot() || !note->GetControlOptions())
        return false;
    const TrecZvk4SymbolControlOptions_AWCoef& stored = note->GetControlOptions()->AWCoef;
    TRightLineSpacingCoefArray coefs = note->RightLineSpacingCoefArray();
    // A locked dot gap is read from the text, an automatic one from the layout.
    const float o = stored.AWCoefIsLocked() && stored.RightLineSpacingCoefIsLocked()
                        ? stored.RightLineSpacingCoefArray[0]
                        : coefs[0];
    // The step is measured from the dot itself, the note's x plus the offset of its first mark, so
    // a grid action puts the dot on the grid and not the note.
    float n = o + GapDelta(AAction, note->Pos().X + note->GetRighlineOffsetX(0));
    // Unlocking adds no step, and without the minimum the gap stays exactly as it was read.
    if (AAction != nicaAWCoef_Unlock)
        n = std::max(n, cMinRightDotCoef);
    coefs[0] = n;
    const float aw = bKeepWidth ? note->AWCoef() : note->AWCoef() + (n - o);
    TrecZvk4ABCTextReplaceItem item;
    if (!WriteAWCoef(
            *this, ABasicIndex, {n, aw},
            [&coefs, aw](TrecZvk4SymbolControlOptions_AWCoef& opt)
            {
                // This edit sets the width directly and not through CanChangeAWCoef, so it has to
                // bring its own clamp. The whole gap array is stored, which keeps the gaps after
                // the first as the layout has them.
                opt.AWCoef = ClampAWCoef(aw);
                opt.RightLineSpacingCoefArray = coefs;
            },
            item))
        return false;
    TextReplaceItems.append(item);
    // A justified line is held as it is, or the justification would undo the change.
    const int line = Basic_GetLineIndex(ABasicIndex);
    if (Line_GetJustifyHorz(line))
    {
        const TQXRange R = _ChangeAWCoef_GetBasicIndexRangeFromLine(line);
        // Symbols that cannot be locked are passed over here and the dot still moves. The note
        // itself is left out, as its replacement is listed already and a second one would cover
        // the same text.
        for (int i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i)
            if (i != ABasicIndex && CanLockAWCoef(i, item))
                TextReplaceItems.append(item);
    }
    return true;
}

bool TZvk4SimpleBuffer::CanAdjustRightDotSpacingCoef_Caret(TZvk4InlineChangeAction_AWCoef AAction, float NewValue,
                                                           bool bKeepWidth,
                                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // A caret in a justified paragraph is refused here, although the call below would lock the
    // line and go on.
    if (!InternalStatus.IsEmpty_SelectionAndHighlight() || Paragraph_GetJustifyHorz(GetParagraphIndexOfCaret()))
        return false;
    return CanAdjustRightDotSpacingCoef(AAction, GetCaretEditPos(), NewValue, bKeepWidth, TextReplaceItems);
}

// An index below the number of dashes moves that dash; any higher one sets the space behind the
// last dash. With three dashes, 0 to 2 are the dashes and 3 is the space behind them. The other
// symbols' locks are collected apart and handed out only when the note's own edit has succeeded.
bool TZvk4SimpleBuffer::CanAdjustRightlineSpacingCoef(TZvk4InlineChangeAction_AWCoef AAction, int ABasicIndex,
                                                      int ARightlineIndex, float /*NewSpacing*/, bool bKeepWidth,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TZvk4SymbolNote* note = NoteAt(*this, ABasicIndex);
    if (!note || note->RightlineCount() < 1 || ARightlineIndex < 0 || !note->GetControlOptions())
        return false;
    const int line = Basic_GetLineIndex(ABasicIndex);
    if (!Line_CheckIndex(line))
        return false;
    const int k = note->RightlineCount();
    TRightLineSpacingCoefArray coefs = note->RightLineSpacingCoefArray();
    const float c = note->AWCoef();
    float aw = 0.0f;
    TZvk4ABCTextReplaceItems locks;
    if (ARightlineIndex < k)
    {
        // The gap array has a fixed size, and a dash beyond it has no entry to change.
        if (std::size_t(ARightlineIndex) >= coefs.size())
            return false;
        const float o = coefs[std::size_t(ARightlineIndex)];
        const float d = GapDelta(AAction, note->Pos().X + note->GetRighlineOffsetX(ARightlineIndex));
        // With a gap of 1.2 and a step of -0.5 the gap stops at 1.0, so the real change n - o is
        // -0.2. The width and the next gap must follow that change and not the step asked for.
        const float n = std::max(o + d, cMinRightlineCoef);
        coefs[std::size_t(ARightlineIndex)] = n;
        // Keeping the width moves this dash alone: the next gap takes the opposite change, so the
        // dashes after it stay in place. Otherwise the change goes into the note's coefficient,
        // and the later dashes and the next symbol move along.
        if (bKeepWidth)
        {
            aw = c;
            // The gap after the dash gives up what the dash moved.
            if (std::size_t(ARightlineIndex) + 1 < coefs.size())
                coefs[std::size_t(ARightlineIndex) + 1] -= n - o;
            // On a justified line the other symbols are locked so that the spacing cannot be
            // shared out again. One that cannot be locked cancels the whole edit, unlike with the
            // dot, where it is passed over.
            if (Line_GetJustifyHorz(line))
            {
                const TQXRange R = _ChangeAWCoef_GetBasicIndexRangeFromLine(line);
                TrecZvk4ABCTextReplaceItem item;
                for (int i = R.StartIndex; R.IsNonEmpty() && i <= R.GetEndIndex(); ++i)
                {
                    if (i == ABasicIndex)
                        continue;
                    if (!CanLockAWCoef(i, item))
                        return false;
                    locks.append(item);
                }
            }
        }
        else
            aw = n - o + c;
    }
    else
    {
        // The gap after the last dash; the dashes stay.
        if (bKeepWidth)
            return false;
        // This space is what the note's width leaves behind its dashes, so only the coefficient
        // changes, which rules out keeping the width. The step is measured from the next symbol,
        // as that is what moves.
        aw = c + GapDelta(AAction, NextSymbolPosX(*this, ABasicIndex));
        // The next symbol stays at least one unit behind the last dash: a dash at 3.0 keeps the
        // coefficient at 4.0 or more.
        aw = std::max(aw, note->GetRightlineOffsetCoefX(k - 1) + cMinRightlineCoef);
    }
    TrecZvk4ABCTextReplaceItem item;
    // All the gaps are tested with the width because the array is written as a whole; one value
    // that is not finite refuses the edit.
    if (!WriteAWCoef(
            *this, ABasicIndex, {aw, coefs[0], coefs[1], coefs[2], coefs[3], coefs[4], coefs[5], coefs[6]},
            [&coefs, aw](TrecZvk4SymbolControlOptions_AWCoef& opt)
            {
                opt.AWCoef = ClampAWCoef(aw);
                opt.RightLineSpacingCoefArray = coefs;
            },
            item))
        return false;
    // The list is filled only now, so a refusal above leaves it empty and no locks are applied
    // without the note's own change.
    TextReplaceItems.append(item);
    TextReplaceItems += locks;
    return true;
}

bool TZvk4SimpleBuffer::CanAdjustRightlineSpacingCoef_Caret(TZvk4InlineChangeAction_AWCoef AAction,
                                                            int ARightlineIndex, float NewValue, bool bKeepWidth,
                                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    // In a justified paragraph a dash may move only inside the note's width; a changed width would
    // be shared out again over the line.
    if (!bKeepWidth && Paragraph_GetJustifyHorz(GetParagraphIndexOfCaret()))
        return false;
    return CanAdjustRightlineSpacingCoef(AAction, GetCaretEditPos(), ARightlineIndex, NewValue, bKeepWidth,
                                         TextReplaceItems);
}
