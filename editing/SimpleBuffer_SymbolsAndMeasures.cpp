// Inserting, changing and deleting basic symbols (notes, barlines, meters, texts, returns) in
// the ".Voice" text, one worker for all of them, and the barline edits at the caret.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "editing/ZvkVoiceTextSpacing.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/TZvk4SymbolReturn.h"

#include <algorithm>
#include <cmath>

namespace
{
// The column past which an added barline breaks its text row.
constexpr int cBarlineBreakColumn = 80;

bool IsEditType(TZvk4SymbolEditType AEditType)
{
    return AEditType == setAdd || AEditType == setChange || AEditType == setRemove;
}

// Gives null both for a null symbol and for one of another kind, so callers can pass the result of
// Basic_GetSymbol straight in and test once.
const TrecZvk4SymbolBarline* BarlineRecOf(const TZvk4Symbol* ASymbol)
{
    const auto* barline = dynamic_cast<const TZvk4SymbolBarline*>(ASymbol);
    return barline ? &barline->Rec() : nullptr;
}
} // namespace

// --- the worker ----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::_CanEditSymbol(TZvk4SymbolEditType AEditType, int ABasicIndex, const QString& SymbolText,
                                       TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // The edit is only described in TextReplaceItems, not carried out. A negative index, another
    // edit type or a missing buffer fails with the list empty.
    if (ABasicIndex < 0 || !IsEditType(AEditType) || !FABCBuffer)
        return false;
    const QString& doc = FABCBuffer->GetABCText();
    TrecZvk4ABCTextReplaceItem item;
    if (AEditType != setAdd)
    {
        if (!Basic_CheckIndex(ABasicIndex))
            return false;
        const TQXRange whole = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
        if (whole.IsInvalidOrEmpty())
            return false;
        // A change swaps the text of one symbol for another, so the number of symbols and their
        // indices stay as they are and no attachment has to follow.
        if (AEditType == setChange)
        {
            item.InitializeForReplace(whole, VoiceText_FitToPlace(doc, whole, SymbolText));
            TextReplaceItems.append(item);
            return true;
        }
        VoiceText_AddDeletions(doc, {whole}, TextReplaceItems);
        // Removing a symbol moves the later ones down by one, which the attachments have to
        // follow. Their items are gathered in a list of their own, so the deletion above survives
        // even if the call clears its output, as the methods here do. The call's result is not
        // tested: the removal stands with or without attachment items.
        TZvk4ABCTextReplaceItems attachments;
        Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, attachments);
        TextReplaceItems += attachments;
        return true;
    }

    // At the document's end there is no following symbol whose text position could serve as the
    // insertion point, so the buffer appends the symbol to the voice section instead.
    if (Basic_IsEmpty() || Basic_IsDocEnd(ABasicIndex))
    {
        QString text = VoiceText_FitToPlace(QString(), TQXRange(0, 0), SymbolText);
        // One closing return is taken off before appending, and the leading space put on below
        // keeps the new symbol apart from the text before it.
        if (text.endsWith(QChar(13)))
            text.chop(1);
        FABCBuffer->SectionVoice_AppendSymbol(QLatin1Char(' ') + text, item);
        if (item.IsInvalid())
            return false;
    }
    else
    {
        const int P = _GetABCTextInsertPosFromBufferInsertPos(ABasicIndex);
        if (P < 0)
            return false;
        int at = P;
        QString text = SymbolText;
        if (Basic_IsNote(ABasicIndex))
        {
            // Note texts need no separator before a following note.
        }
        else if (ABasicIndex == 0)
        {
            // The very first symbol has no predecessor to look at, so it goes in at P and only
            // needs parting from what follows.
            text += QLatin1Char(' ');
        }
        else
        {
            // The place depends on the previous symbol. If that is a note on the same text row,
            // the new text goes directly behind it, ahead of any spacing between the two: with the
            // note ending at 41 and P at 43, it is inserted at 42. Otherwise it stays at P, in the
            // row of the following symbol, with a space after it unless it already ends in one.
            const TQXRange previous = GetABCTextRangeFromBasicIndex(ABasicIndex - 1, true);
            if (previous.IsInvalidOrEmpty())
                return false;
            const int E = previous.GetEndIndex();
            int rowP = -1, rowE = -1, col = 0;
            FABCBuffer->GetRowColFromPos(P, rowP, col);
            FABCBuffer->GetRowColFromPos(E, rowE, col);
            // Both rows must be known, since two failed lookups would both give -1 and pass for
            // the same row.
            if (rowP < 0 || rowE < 0)
                return false;
            if (rowP == rowE && Basic_IsNote(ABasicIndex - 1))
                at = E + 1;
            else if (!text.endsWith(QLatin1Char(' ')))
                text += QLatin1Char(' ');
        }
        // The zero-length range tells the fitting that nothing is replaced at this position.
        item.InitializeForInsert(at, VoiceText_FitToPlace(doc, TQXRange(at, 0), text));
    }
    // The symbol's own item must stay first in the list: the barline and return insertions take
    // first() afterwards to add a row break to its text. Attachment items may only come behind it.
    TextReplaceItems.append(item);
    TZvk4ABCTextReplaceItems attachments;
    Attachments_CanInsertBasicSymbol(ABasicIndex, 1, attachments);
    TextReplaceItems += attachments;
    return true;
}

// --- one symbol of a kind ------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditSymbol_Barline(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                              TZvk4SymbolElementEditTypes_Barline SymbolElementEditType,
                                              const TrecZvk4SymbolBarline& Value,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndex < 0 || !IsEditType(AEditType))
        return false;
    TrecZvk4SymbolBarline rec = Value;
    if (AEditType != setAdd)
    {
        const TrecZvk4SymbolBarline* old = BarlineRecOf(Basic_GetSymbol(ABasicIndex));
        if (!old)
            return false;
        // With parts named, the old record is the base and only those fields are taken over from
        // Value; an empty set replaces the whole record. For an added barline the set has no
        // effect, as there is no old record to keep.
        if (!SymbolElementEditType.IsEmpty())
        {
            rec = *old;
            if (SymbolElementEditType.Contains(seetbBarlineStyle))
                rec.BarlineStyle = Value.BarlineStyle;
            if (SymbolElementEditType.Contains(seetbControlOptions))
                rec.ControlOptions = Value.ControlOptions;
            if (SymbolElementEditType.Contains(seetbFangZi))
                rec.FangZi = Value.FangZi;
        }
    }
    // The spaces keep the barline apart from its neighbours; the one at the end also means the
    // worker adds no second separator.
    const QString text = QLatin1Char(' ') + rec.ToABCText(AEditType == setAdd) + QLatin1Char(' ');
    if (!_CanEditSymbol(AEditType, ABasicIndex, text, TextReplaceItems))
        return false;
    if (AEditType == setAdd && FABCBuffer)
    {
        // The list cannot be empty here, because a successful add has put the symbol's item first.
        TrecZvk4ABCTextReplaceItem& first = TextReplaceItems.first();
        int row = -1, col = 0;
        FABCBuffer->GetRowColFromPos(first.TextRange.StartIndex, row, col);
        // The column is that of the insertion point, not of the end of the new text: at column 81
        // the row is broken after the barline, at 80 it is not. The following symbols then start a
        // new row indented by two spaces. The lengthened text is fitted to its place again, and a
        // text already ending in a return is left alone.
        if (col > cBarlineBreakColumn && !first.NewText.endsWith(QChar(13)))
            first.NewText = VoiceText_FitToPlace(FABCBuffer->GetABCText(), first.TextRange,
                                                 first.NewText + QChar(13) + QStringLiteral("  "));
    }
    return true;
}

bool TZvk4SimpleBuffer::CanEditSymbol_Meter(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                            const TrecZvk4SymbolMeter& NewValue,
                                            TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // An add may stand before a symbol of any kind, while changing or removing requires a meter at
    // the index. The text and return editors below keep the same rule.
    if (ABasicIndex < 0 || (AEditType != setAdd && !Basic_IsMeter(ABasicIndex)))
        return false;
    return _CanEditSymbol(AEditType, ABasicIndex, NewValue.ToABCText(AEditType == setAdd), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanEditSymbol_Meter_Highlight(TZvk4SymbolEditType AEditType,
                                                      const TrecZvk4SymbolMeter& NewValue,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Highlight& NewHighlight) const
{
    TextReplaceItems.clear();
    // The current highlight is handed back first, so a refused edit leaves it as it was. It is
    // cleared only on success, when the highlighted meter may have changed its index or be gone.
    NewHighlight = InternalStatus.Highlight;
    if (!Highlight_IsBasic() || !Highlight_IsMeter())
        return false;
    if (!CanEditSymbol_Meter(AEditType, Highlight_GetBasicIndex(), NewValue, TextReplaceItems))
        return false;
    NewHighlight.Clear();
    return true;
}

bool TZvk4SimpleBuffer::CanEditSymbol_Text(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                           const TrecZvk4SymbolText& NewValue,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndex < 0 || (AEditType != setAdd && !Basic_IsText(ABasicIndex)))
        return false;
    return _CanEditSymbol(AEditType, ABasicIndex, NewValue.ToABCText(AEditType == setAdd), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanEditSymbol_Return(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                             const TrecZvk4SymbolReturn& Value,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndex < 0 || (AEditType != setAdd && !Basic_IsReturn(ABasicIndex)))
        return false;
    if (!_CanEditSymbol(AEditType, ABasicIndex, Value.ToABCText(AEditType == setAdd), TextReplaceItems))
        return false;
    // An added return also ends its row in the text, so that the following symbols start on a new
    // one with a two-space indent. Changed or removed returns leave the rows to the worker.
    if (AEditType == setAdd && FABCBuffer)
    {
        TrecZvk4ABCTextReplaceItem& first = TextReplaceItems.first();
        if (!first.NewText.endsWith(QChar(13)))
            first.NewText = VoiceText_FitToPlace(FABCBuffer->GetABCText(), first.TextRange,
                                                 first.NewText + QChar(13) + QStringLiteral("  "));
    }
    return true;
}

// --- insertion at a basic index and at the caret ------------------------------------------------------

bool TZvk4SimpleBuffer::CanInsertSymbol_Barline(int InsertPos, TZvk4BarlineStyle Style,
                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TrecZvk4SymbolBarline rec;
    rec.Initialize(Style);
    return CanEditSymbol_Barline(setAdd, InsertPos, TZvk4SymbolElementEditTypes_Barline(), rec, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertSymbol_Meter(int InsertPos, const TrecZvk4Meter& Meter,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TrecZvk4SymbolMeter rec;
    rec.Initialize(Meter, 1.0f);
    return CanEditSymbol_Meter(setAdd, InsertPos, rec, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertSymbol_Text(int InsertPos, const QString& Text_ABC,
                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TrecZvk4SymbolText rec;
    rec.Initialize(Text_ABC);
    return CanEditSymbol_Text(setAdd, InsertPos, rec, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertSymbol_Return(int InsertPos, const TrecZvk4SymbolReturnPrivateOptions& Options,
                                               TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TrecZvk4SymbolReturn rec;
    rec.SetToDefault();
    rec.PrivateOptions = Options;
    // Goes to the worker directly instead of through CanEditSymbol_Return, so the row break added
    // below comes without the two-space indent.
    if (!_CanEditSymbol(setAdd, InsertPos, rec.ToABCText(true), TextReplaceItems))
        return false;
    // Using FABCBuffer without a test is possible because the worker has already failed if it is
    // null.
    TrecZvk4ABCTextReplaceItem& first = TextReplaceItems.first();
    if (!first.NewText.endsWith(QChar(13)))
        first.NewText = VoiceText_FitToPlace(FABCBuffer->GetABCText(), first.TextRange, first.NewText + QChar(13));
    return true;
}

namespace
{
// The steps shared by the insertions at the caret, around the insertion at the caret's right
// position.
template <class TInsert>
bool InsertAtCaret(const TZvk4SimpleBuffer& AModel, TZvk4ABCTextReplaceItems& TextReplaceItems,
                   TrecZvk4Selection& NewSelection, TInsert AInsert)
{
    TextReplaceItems.clear();
    if (!AModel.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    // AInsert gets the index of the symbol right of the caret, the one the new symbol is put in
    // front of. It must leave its items in the TextReplaceItems passed here.
    const int insertPos = AModel.GetCaretRightPos();
    if (!AInsert(insertPos))
        return false;
    // The caret ends up behind the new symbol. With symbol 4 on its left and 5 on its right, the
    // insertion becomes symbol 5 and the empty selection is set to 5 with true, the side after it.
    NewSelection.InitializeToEmpty(AModel.GetCaretLeftPos() + 1, true);
    // This has to run after AInsert, which clears the list and would drop lyric items gathered
    // earlier. The 0 is the change in the number of notes: barlines, meters and texts take no
    // syllable.
    AModel.ProcessLyricLock_WhenInsertSymbol_Single(insertPos, 0, false, TextReplaceItems);
    return true;
}
} // namespace

bool TZvk4SimpleBuffer::CanInsertSymbol_Barline_Caret(TZvk4BarlineStyle Style,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Selection& NewSelection) const
{
    return InsertAtCaret(*this, TextReplaceItems, NewSelection,
                         [&](int P) { return CanInsertSymbol_Barline(P, Style, TextReplaceItems); });
}

bool TZvk4SimpleBuffer::CanInsertSymbol_Meter_Caret(const TrecZvk4Meter& Meter,
                                                    TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                    TrecZvk4Selection& NewSelection) const
{
    return InsertAtCaret(*this, TextReplaceItems, NewSelection,
                         [&](int P) { return CanInsertSymbol_Meter(P, Meter, TextReplaceItems); });
}

bool TZvk4SimpleBuffer::CanInsertSymbol_Text_Caret(const QString& Text_ABC, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                   TrecZvk4Selection& NewSelection) const
{
    return InsertAtCaret(*this, TextReplaceItems, NewSelection,
                         [&](int P) { return CanInsertSymbol_Text(P, Text_ABC, TextReplaceItems); });
}

bool TZvk4SimpleBuffer::CanAutoInsertBarline_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                   TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || !Selection_IsEmpty())
        return false;
    const int left = GetCaretLeftPos();
    // A barline on the left means the measure is already closed; a second one would follow it
    // directly.
    if (!Basic_CheckIndex(left) || Basic_IsBarline(left))
        return false;
    const int measure = GetMeasureIndexFromBasicIndex(left);
    if (measure < 0)
        return false;
    const float full = Measure_GetFinalMeter(measure).GetFullDV();
    // A full duration of practically zero cannot be filled. Without this test a symbol with a
    // running sum of 0 would count as completing the measure.
    if (std::fabs(full) < 0.01f)
        return false;
    // The running sum after the left symbol has to match the full measure within 0.01, which
    // absorbs float rounding. With a full duration of 4, a sum of 3.995 gets a barline; 3.5 and an
    // overfull 4.5 do not.
    if (std::fabs(Basic_GetSymbol(left)->CalcInfo.DV.DVSumWithinMeasure_After - full) >= 0.01f)
        return false;
    if (!CanInsertSymbol_Barline(GetCaretRightPos(), blsNormal, TextReplaceItems))
        return false;
    // The new barline takes the index of the symbol that was right of the caret, and the caret
    // goes behind it.
    NewSelection.InitializeToEmpty(GetCaretRightPos(), true);
    return true;
}

// --- deletion ----------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanDeleteBasicSymbol(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndex) || !FABCBuffer)
        return false;
    // The document's closing return stays.
    if (Basic_IsReturn(ABasicIndex) && Basic_IsLast(ABasicIndex))
        return false;
    // This is a list because the other end of an arc on the symbol may stand elsewhere in the text
    // and has to go along; a lone arc end would otherwise remain.
    const QList<TQXRange> ranges = GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex);
    if (ranges.isEmpty())
        return false;
    VoiceText_AddDeletions(FABCBuffer->GetABCText(), ranges, TextReplaceItems);
    TZvk4ABCTextReplaceItems attachments;
    Attachments_CanDeleteBasicSymbol(ABasicIndex, 1, attachments);
    TextReplaceItems += attachments;
    return true;
}

bool TZvk4SimpleBuffer::CanDeleteBasicSymbol_Caret(bool bForBackspace, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                   TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty())
        return false;
    // Backspace takes the symbol left of the caret, delete the one to the right. Refusals, such as
    // for the closing return, come from CanDeleteBasicSymbol.
    const int index = bForBackspace ? GetCaretLeftPos() : GetCaretRightPos();
    if (!CanDeleteBasicSymbol(index, TextReplaceItems))
        return false;
    // For delete the selection can stay, since what goes lies behind the caret. Backspace has to
    // place it anew below.
    NewSelection = InternalStatus.Selection;
    if (bForBackspace)
    {
        // When the first symbol of a line goes, the caret is set before the symbol that moves into
        // its index, so it stays on this line instead of landing at the end of the previous one.
        // Elsewhere it goes behind the preceding symbol: deleting 7 gives 6 with true. At index 0
        // nothing precedes, so it goes to the very start.
        if (Basic_IsLineStart(index) && !Basic_IsReturn(index))
            NewSelection.InitializeToEmpty(index, false);
        else if (index > 0)
            NewSelection.InitializeToEmpty(GetCaretLeftPos() - 1, true);
        else
            NewSelection.InitializeToEmpty(0, false);
    }
    // A deleted note reports one note less so that locked lyrics can follow; other symbols report
    // 0. The index still refers to the symbols before the edit, as the items are not applied yet.
    ProcessLyricLock_WhenDeleteSymbol_Single(index, Basic_IsNote(index) ? -1 : 0, false, TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanDeleteBasicSymbol_Range(const TQXRange& ABasicIndexRange,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // Having nothing to delete counts as success with an empty list, so callers must look at
    // TextReplaceItems to learn whether the text will change.
    if (!FABCBuffer)
        return true;
    const QList<TQXRange> ranges = _GetABCTextRangeArrayFromBasicIndexRange_WithArcAnotherEnds(ABasicIndexRange);
    if (ranges.isEmpty())
        return true;
    VoiceText_AddDeletions(FABCBuffer->GetABCText(), ranges, TextReplaceItems);
    TZvk4ABCTextReplaceItems attachments;
    Attachments_CanDeleteBasicSymbol(ABasicIndexRange.StartIndex, ABasicIndexRange.Length, attachments);
    TextReplaceItems += attachments;
    return true;
}

bool TZvk4SimpleBuffer::CanDeleteBasicSymbol_Selection(bool bWithLyrics, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                       TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty() || Selection_IsEmpty())
        return false;
    const TQXRange range = Selection_GetBasicRange();
    if (range.IsInvalidOrEmpty())
        return false;
    // The result is not tested, so the selection collapses to its head even when no text items
    // came out.
    CanDeleteBasicSymbol_Range(range, TextReplaceItems);
    NewSelection = InternalStatus.Selection;
    NewSelection.ClearToHead();
    // Lyric items are added after the deletion, which clears the list first. Without bWithLyrics
    // the lyrics keep their text.
    if (bWithLyrics)
        ProcessLyricLock_WhenDeleteSymbol_Range(range, false, TextReplaceItems);
    return true;
}

void TZvk4SimpleBuffer::CanDeleteBasicSymbolArray(QList<int>& ABasicSymbolArray,
                                                  bool& bHasAttachmentsAttachToBasicSymbol,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // There is no return value: an empty list means nothing was done, and the flag tells whether
    // attachments on one of the symbols were the reason.
    bHasAttachmentsAttachToBasicSymbol = false;
    if (ABasicSymbolArray.isEmpty() || !FABCBuffer)
        return;
    // All indices are checked before the first item is made, so the array is deleted as a whole or
    // not at all.
    for (int index : ABasicSymbolArray)
    {
        if (!Basic_CheckIndex(index))
            return;
        if (Basic_HasAttahcemnts(index))
        {
            bHasAttachmentsAttachToBasicSymbol = true;
            return;
        }
    }
    // Sorts the caller's own array. The binary search below depends on this order, and since it
    // counts entries, an index must be listed only once.
    std::sort(ABasicSymbolArray.begin(), ABasicSymbolArray.end());
    QList<TQXRange> ranges;
    for (int index : ABasicSymbolArray)
    {
        // Barlines and returns carry no arc marks: their whole text goes, control options and
        // volta with it. Other symbols leave the arc marks written around their core.
        const bool bWhole = Basic_IsBarline(index) || Basic_IsReturn(index);
        ranges.append(GetABCTextRangeFromBasicIndex(index, bWhole));
    }
    VoiceText_AddDeletions(FABCBuffer->GetABCText(), ranges, TextReplaceItems);
    TrecZvk4ABCTextReplaceItem item;
    for (int i = 0; i < Attach_GetCount(); ++i)
    {
        if (!Attach_IsAttachments(i))
            continue;
        const int basic = Attach_GetBasicIndex(i);
        if (basic < 0)
            continue;
        // Counts the deleted symbols before the one the attachments hang on, which is how far that
        // symbol moves down. With 3, 7 and 9 deleted, attachments at 8 find 2 smaller entries and
        // move to 6; those at 2 find none and stay. Attachments on a deleted symbol do not occur
        // here, as the check above has already returned.
        const int below = int(std::lower_bound(ABasicSymbolArray.cbegin(), ABasicSymbolArray.cend(), basic) -
                              ABasicSymbolArray.cbegin());
        if (below == 0)
            continue;
        TrecZvk4HorzLocation location;
        location.InitializeToAbsLocate_BasicIndex(basic - below);
        if (Attachments_CanChangeHorzLocation(i, location, item))
            TextReplaceItems.append(item);
    }
    TZvk4ABCTextReplaceItems verses;
    LyricVersePrefix_SetHorzLocation_AllVerses(2, verses);
    TextReplaceItems += verses;
}

// --- barlines at the caret -----------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanToggleBarlineStyle(int ABarline, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TrecZvk4SymbolBarline* old = BarlineRecOf(Basic_GetSymbol(ABarline));
    if (!old)
        return false;
    TrecZvk4SymbolBarline value = *old;
    value.BarlineStyle = BarlineStyle_Next(old->BarlineStyle);
    // Naming only the style keeps the control options and FangZi of the barline as they are.
    TZvk4SymbolElementEditTypes_Barline parts;
    parts.Include(seetbBarlineStyle);
    return CanEditSymbol_Barline(setChange, ABarline, parts, value, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanInsertOrReplaceBarline_Style_Caret(TZvk4BarlineStyle Style,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                              TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty())
        return false;
    const int editPos = GetCaretEditPos();
    if (Basic_IsBarline(editPos))
    {
        TrecZvk4SymbolBarline value;
        value.Initialize(Style);
        TZvk4SymbolElementEditTypes_Barline parts;
        parts.Include(seetbBarlineStyle);
        if (!CanEditSymbol_Barline(setChange, editPos, parts, value, TextReplaceItems))
            return false;
        // Changing the style adds no symbol, so the caret keeps its place. The insertion below
        // moves it behind the new barline.
        NewSelection = InternalStatus.Selection;
        return true;
    }
    return CanInsertSymbol_Barline_Caret(Style, TextReplaceItems, NewSelection);
}

bool TZvk4SimpleBuffer::CanInsertOrToggleBarline_Style_Caret(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                             TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    if (!Selection_IsEmpty())
        return false;
    const int left = GetCaretLeftPos();
    // At a line start the symbol on the left belongs to the line before, so a new barline is
    // inserted instead of changing that one. Elsewhere repeated calls build on each other: the
    // first inserts a normal barline and leaves the caret behind it, the next finds it on the left
    // and steps it to the following style.
    if (Basic_IsBarline(left) && !CaretPos_IsLineStart())
    {
        if (!CanToggleBarlineStyle(left, TextReplaceItems))
            return false;
        NewSelection = InternalStatus.Selection;
        return true;
    }
    return CanInsertSymbol_Barline_Caret(blsNormal, TextReplaceItems, NewSelection);
}
