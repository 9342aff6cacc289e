// Edits of a note's duration part (underlines, dots and dashes) for one note, a range, the
// selection or the caret, and the tests of a basic range the duration commands ask.

#include "model/TZvk4SimpleBuffer.h"

#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <algorithm>

namespace
{

// The existing basic indices of a range; empty unless the range is non-empty and starts at a symbol.
TQXRange ExistingPart(const TZvk4SimpleBuffer& AModel, const TQXRange& ABasicIndexRange)
{
    // The start is not moved into the model, only the end is cut. With a last index of 6, the
    // range 4..9 becomes 4..6, while 7..9 becomes Invalid because no symbol exists at 7.
    if (ABasicIndexRange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ABasicIndexRange.StartIndex))
        return TQXRange::Invalid();
    return TQXRange::Create2(ABasicIndexRange.StartIndex,
                             std::min(ABasicIndexRange.GetEndIndex(), AModel.Basic_GetLast()));
}

// A note that is no chord, and no drum note unless drums are let in.
bool IsNormalSingleNote(const TrecZvk4SymbolNote* ARec, bool bIncludingDrum)
{
    // The null test comes first because the caller passes on whatever Basic_GetNoteRec returned,
    // which is null for a symbol that is no note.
    return ARec && !ARec->IsChord() && (bIncludingDrum || !ARec->IsDrum());
}

// The worker over a range for each note, up to the first index without a symbol; true when a
// note was met.
template <typename TDurationOf>
bool SetDurations(const TZvk4SimpleBuffer& AModel, const TQXRange& ABasicIndexRange, TDurationOf ADurationOf,
                  TZvk4ABCTextReplaceItems& AItems)
{
    AItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // Nothing is applied here: the model is const, so the collected items all refer to the same
    // unedited text, in rising order of basic index.
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        if (!AModel.Basic_CheckIndex(i))
            break;
        const TrecZvk4SymbolNote* rec = AModel.Basic_GetNoteRec(i);
        // Other symbols give a null record and are skipped, so a barline inside the range does not
        // stop the edit. The shared item can be reused because CanChangeNote_SetDuration resets it
        // before each attempt.
        if (rec && AModel.CanChangeNote_SetDuration(i, ADurationOf(*rec), item))
            AItems.append(item);
    }
    return !AItems.isEmpty();
}

} // namespace

// --- one note -----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_SetDuration(int ANote, TZvk4Duration NewDuration,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Reset first, so that each refusal below leaves an invalid item instead of the result of an
    // earlier call.
    TextReplaceItem.SetToInvalid();
    // This test also guards the cast below, which is valid only for a symbol known to be a note.
    if (!Basic_IsNote(ANote))
        return false;
    const TQXRange r = GetABCTextRangeForNote_Duration(static_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(ANote)));
    // The test is IsValid, not IsNonEmpty: a valid but empty range passes, and the new text is
    // then inserted at that place instead of replacing characters.
    if (!r.IsValid())
        return false;
    TextReplaceItem.InitializeForReplace(r, Duration_ToABCText(NewDuration));
    return true;
}

bool TZvk4SimpleBuffer::CanChangeNote_ToggleUnderline_FromBasicIndex(int ABasicIndex,
                                                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndex);
    if (!rec)
        return false;
    // The toggle works on a local copy. The symbol in the model keeps its duration, and the change
    // exists only as the replacement item.
    TZvk4Duration duration = rec->GetDuration();
    Duration_ToggleUnderline(duration);
    return CanChangeNote_SetDuration(ABasicIndex, duration, TextReplaceItem);
}

// --- caret, selection and ranges ------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_SetDuration_Caret(TZvk4Duration NewDuration,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // Both a highlight and a selection rule out the caret edit. A caret that is not on a note is
    // refused later, by CanChangeNote_SetDuration.
    if (!Highlight_IsEmpty() || !Selection_IsEmpty())
        return false;
    return CanChangeNote_SetDuration(GetCaretEditPos(), NewDuration, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeNote_SetDuration_Range(const TQXRange& ABasicIndexRange, TZvk4Duration NewDuration,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The lambda ignores the record it is given, so each note in the range gets the same duration
    // whatever it had before.
    return SetDurations(*this, ABasicIndexRange, [NewDuration](const TrecZvk4SymbolNote&) { return NewDuration; },
                        TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanChangeNote_SetDuration_CaretOrSelection(TZvk4Duration NewDuration,
                                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    return CanChangeNote_SetDuration_Range(GetBasicIndexRangeFromSelection(false), NewDuration, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanChangeNote_ToggleUnderline_Caret(TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return Selection_IsEmpty() && CanChangeNote_ToggleUnderline_FromBasicIndex(GetCaretEditPos(), TextReplaceItem);
}

// The toggle is worked out once and written to all notes of the range, not note by note, so notes
// of mixed durations come out equal.
bool TZvk4SimpleBuffer::CanToggleUnderline_Range(const TQXRange& ABasicIndexRange,
                                                 TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return false;
    // Mixed durations (sdNone) and anything but a plain value start again at a quarter.
    TZvk4Duration duration = sdNone;
    // The result is ignored on purpose of the call: it is false as soon as a symbol is no note,
    // yet the duration is still filled in. Quarter, barline, quarter returns false but yields a
    // quarter, which is then toggled.
    _AllIsNoteAndSameDuration(ABasicIndexRange, duration);
    Duration_ToggleUnderline_Plain(duration);
    return CanChangeNote_SetDuration_Range(ABasicIndexRange, duration, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanToggleUnderline_Selection(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                     TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    // Set before the tests, so the caller gets the current selection back even when the edit is
    // refused.
    NewSelection = Selection_Get();
    return !Selection_IsEmpty() && CanToggleUnderline_Range(Selection_GetBasicRange(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanSetUnderline_Range(const TQXRange& ABasicIndexRange, int Count,
                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // Another count would write every note again unchanged.
    if (Count < 0 || Count > 4)
        return false;
    // The count is applied to a fresh quarter, not to the notes' own values, so the range ends up
    // with one common duration whatever dots or dashes it had.
    TZvk4Duration duration = sd4th;
    Duration_FromUnderlineCount(duration, Count);
    return CanChangeNote_SetDuration_Range(ABasicIndexRange, duration, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CanSetUnderline_CaretOrSelection(int Count, TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                         TrecZvk4Selection& NewSelection) const
{
    // The returned selection is empty whether or not the edit succeeds, unlike in
    // CanToggleUnderline_Selection, which keeps the current one.
    NewSelection = Selection_GetEmpty();
    return CanSetUnderline_Range(GetBasicIndexRangeFromSelection(false), Count, TextReplaceItems);
}

// --- range tests ----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::_AllIsNote(const TQXRange& ABasicIndexRange) const
{
    const TQXRange r = ExistingPart(*this, ABasicIndexRange);
    // A range with no existing symbol answers false, not true for want of a counterexample.
    // Indices past the last symbol are cut off and do not count against the range.
    if (!r.IsNonEmpty())
        return false;
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        if (!Basic_IsNote(i))
            return false;
    return true;
}

// Gives two independent answers: the result says whether all symbols are notes, and ADuration
// holds the duration the notes share, or sdNone. A quarter followed by an eighth returns true with
// sdNone.
bool TZvk4SimpleBuffer::_AllIsNoteAndSameDuration(const TQXRange& ABasicIndexRange, TZvk4Duration& ADuration) const
{
    ADuration = sdNone;
    const TQXRange r = ExistingPart(*this, ABasicIndexRange);
    if (!r.IsNonEmpty())
        return false;
    bool bAllNotes = true;
    const TrecZvk4SymbolNote* first = Basic_GetNoteRec(r.StartIndex);
    // If the range starts with a symbol that is no note, there is nothing to compare with, and
    // ADuration stays sdNone even if the later notes agree.
    bool bSame = first != nullptr;
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(i);
        // The loop goes on after such a symbol, because the comparison of the remaining notes is
        // still needed for ADuration.
        if (!rec)
            bAllNotes = false;
        else if (bSame && rec->GetDuration() != first->GetDuration())
            bSame = false;
    }
    if (bSame)
        ADuration = first->GetDuration();
    return bAllNotes;
}

bool TZvk4SimpleBuffer::_AllIsNormalSingleNote2(const TQXRange& ABasicIndexRange, bool bIncludingDrum,
                                                QList<TrecZvk4Pitch>& APitches,
                                                TZvk4Duration& ADurationOfFirstNote) const
{
    APitches.clear();
    ADurationOfFirstNote = sdNone;
    const TQXRange r = ExistingPart(*this, ABasicIndexRange);
    if (!r.IsNonEmpty())
        return false;
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(i);
        if (!IsNormalSingleNote(rec, bIncludingDrum))
        {
            // Pitches gathered before the unsuitable symbol are dropped, so a false result comes
            // with an empty list and sdNone.
            APitches.clear();
            return false;
        }
        APitches.append(rec->GetMainNotePitch());
    }
    // The loop has already accepted the record at the start index, so it cannot be null here.
    ADurationOfFirstNote = Basic_GetNoteRec(r.StartIndex)->GetDuration();
    return true;
}

bool TZvk4SimpleBuffer::_AllIsNormalSingleNoteAndSameDuraiton(const TQXRange& ABasicIndexRange, bool bIncludingDrum,
                                                              QList<TrecZvk4Pitch>& APitches,
                                                              TZvk4Duration& ADuration) const
{
    if (!_AllIsNormalSingleNote2(ABasicIndexRange, bIncludingDrum, APitches, ADuration))
        return false;
    // The same cut range as in the call above, which has shown it to be non-empty with a note at
    // each index. If durations differ, the result is false but APitches and ADuration stay filled.
    const TQXRange r = ExistingPart(*this, ABasicIndexRange);
    for (int i = r.StartIndex; i <= r.GetEndIndex(); ++i)
        if (Basic_GetNoteRec(i)->GetDuration() != ADuration)
            return false;
    return true;
}

// Returns -1 for a range without existing symbols or with differing counts. Notes with 1 and 1
// underlines around a barline give 1; notes with 1 and 2 give -1.
int TZvk4SimpleBuffer::GetUnderlineCountFromRange(const TQXRange& ABasicIndexRange) const
{
    const TQXRange r = ExistingPart(*this, ABasicIndexRange);
    if (!r.IsNonEmpty())
        return -1;
    const bool bFirstIsNote = Basic_IsNote(r.StartIndex);
    const int count = Basic_GetUnderlineCount(r.StartIndex);
    // Later symbols that are no notes are passed over, but if the first symbol is no note, any
    // later note makes the answer -1.
    for (int i = r.StartIndex + 1; i <= r.GetEndIndex(); ++i)
        if (Basic_IsNote(i) && (!bFirstIsNote || Basic_GetUnderlineCount(i) != count))
            return -1;
    return count;
}
