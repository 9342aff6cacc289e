// Edit computations of a temporary voice: symbols inserted, replaced and deleted, the parts of
// its notes, control options and barlines. Each says which text of the voice to replace.

#include "model/TrecZvk4AttachBranchData.h"

#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/ZvkPitches.h"
#include "symbols/ZvkSymbolNote.h"

#include <algorithm>

namespace
{
// The most pitches a chord or a grace group takes.
constexpr int cMaxPitchCount = 12;

// The replacement of a part's range; false for an invalid range.
bool ReplaceRange(const TQXRange& ARange, const QString& ANewText, TrecZvk4ABCTextReplaceItem& AItem)
{
    // The item is invalidated first, so a failed call never leaves a usable replacement from an
    // earlier one. Only an invalid range is refused here; callers that need existing text test
    // IsNonEmpty() themselves.
    AItem.SetToInvalid();
    if (!ARange.IsValid())
        return false;
    AItem.InitializeForReplace(ARange, ANewText);
    return true;
}

// The items ACanEdit(index, item) gives for the existing indexes of a valid range, up to the
// first missing symbol; false when none.
template <typename TCanEdit>
bool CollectEdits(const TrecZvk4AttachBranchData& AData, const TQXRange& ARange, TZvk4ABCTextReplaceItems& AItems,
                  TCanEdit ACanEdit)
{
    // One item is reused for all indexes and added only when ACanEdit succeeds, so symbols the
    // edit doesn't apply to are skipped without failing the whole range.
    AItems.clear();
    if (ARange.IsInvalidOrEmpty())
        return false;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = ARange.StartIndex; i <= ARange.GetEndIndex() && AData.Basic_CheckIndex(i); ++i)
        if (ACanEdit(i, item))
            ABC_TextReplaceItems_Add(AItems, item);
    return !AItems.isEmpty();
}

// The note's duration with one of its toggles applied.
template <typename TToggle>
bool ToggleDuration(const TrecZvk4AttachBranchData& AData, int ANote, TToggle AToggle,
                    TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = AData.Basic_GetNoteRec(ANote);
    if (!rec)
        return false;
    // The toggle works on a local copy, and the whole duration part is then rewritten through
    // CanChangeNote_SetDuration. The note itself is not modified.
    TZvk4Duration duration = rec->GetDuration();
    AToggle(duration);
    return AData.CanChangeNote_SetDuration(ANote, duration, AItem);
}

// The pitch part of the note written anew.
bool ReplacePitches(const TrecZvk4AttachBranchData& AData, int ANote, const QString& ANewText,
                    TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    // The note test comes first, so the pitch range is asked for only on a symbol known to be a
    // note.
    return AData.Basic_IsNote(ANote) &&
           ReplaceRange(AData.GetABCTextRangeForNote_Pitches(AData.Basic_GetSymbol(ANote)), ANewText, AItem);
}

// The articulation one toggle on from a note's single articulation; false for none.
bool NextArticulation(TZvk4Articulation AValue, TZvk4Articulation& ANext)
{
    // Together with CanChangeNote_ToggleArticulation this forms a cycle: none, mfsaBoYin,
    // mfsaZhongYin, mfsaDunYin, mfsaBaoChiYin, mfsaYanYin, mfsaChanYin, then none again. A value
    // not listed has no successor, and the caller then clears the articulation.
    switch (AValue)
    {
    case mfsaDunYin: ANext = mfsaBaoChiYin; return true;
    case mfsaZhongYin: ANext = mfsaDunYin; return true;
    case mfsaBaoChiYin: ANext = mfsaYanYin; return true;
    case mfsaYanYin: ANext = mfsaChanYin; return true;
    case mfsaBoYin: ANext = mfsaZhongYin; return true;
    default: return false;
    }
}
} // namespace

// --- inserting, replacing and deleting symbols ------------------------------------------------------

bool TrecZvk4AttachBranchData::SectionVoice_AppendSymbol(const QString& ASymbolText,
                                                         TrecZvk4ABCTextReplaceItem& ATextReplaceItem) const
{
    ATextReplaceItem.SetToInvalid();
    // The text is hung on the last entry of the voice buffer, so an empty buffer or a null last
    // entry leaves nowhere to append, even if the caller only wants to add a first symbol.
    if (ABCBuf_Voice.empty() || !ABCBuf_Voice.back())
        return false;
    const TQXRange last = ABCBuf_Voice.back()->Header.ABCTextRange;
    if (!last.IsValid())
        return false;
    // Inserts directly behind the last entry: one starting at 40 with length 3 puts the text at
    // 43. No separator is added here; _CanEditSymbol puts a space in front itself.
    ATextReplaceItem.InitializeForInsert(last.StartIndex + last.Length, ASymbolText);
    return true;
}

// Common base of the symbol insertions, and of the changes and removals of whole symbols. For
// setAdd the index is the symbol to insert in front of, or the end of the voice; for setChange and
// setRemove it is the symbol itself and must exist. Most of the work in adding is choosing the
// position and the spaces that keep neighbouring symbols apart.
bool TrecZvk4AttachBranchData::_CanEditSymbol(TZvk4SymbolEditType AEditType, int ABasicIndex,
                                              const QString& SymbolText,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (ABasicIndex < 0)
        return false;
    switch (AEditType)
    {
    case setAdd:
    {
        // An empty voice has no symbol to insert in front of, so it shares the append path with
        // the end position.
        if (Basic_IsEmpty() || Basic_IsDocEnd(ABasicIndex))
            return SectionVoice_AppendSymbol(QLatin1Char(' ') + SymbolText, TextReplaceItem);
        const int P = GetABCTextInsertPosFromBufferInsertPos(ABasicIndex);
        if (P < 0)
            return false;
        // In front of a note the text goes in as given, without an added space.
        if (Basic_IsNote(ABasicIndex))
        {
            TextReplaceItem.InitializeForInsert(P, SymbolText);
            return true;
        }
        // At the very start there is no previous symbol to look at, so this case must come before
        // the test of ABasicIndex - 1. The added space separates the new text from the symbol that
        // follows.
        if (ABasicIndex == 0)
        {
            TextReplaceItem.InitializeForInsert(P, SymbolText + QLatin1Char(' '));
            return true;
        }
        if (Basic_IsNote(ABasicIndex - 1))
        {
            // Kept with the note before it, so that a marker after the note stays apart.
            const TQXRange previous = GetABCTextRangeFromBasicIndex(ABasicIndex - 1, true);
            if (!previous.IsValid())
                return false;
            // The position is the end of the previous note's text, not P. If that note starts at
            // 12 with length 4, the new text goes in at 16, ahead of whatever stands between the
            // note and the next symbol.
            TextReplaceItem.InitializeForInsert(previous.StartIndex + previous.Length, SymbolText);
            return true;
        }
        // Neither neighbour is a note here, so a separating space is needed. Texts such as " | "
        // already end with one and do not get a second.
        const QString text = SymbolText.endsWith(QLatin1Char(' ')) ? SymbolText : SymbolText + QLatin1Char(' ');
        TextReplaceItem.InitializeForInsert(P, text);
        return true;
    }
    case setChange:
    case setRemove:
    {
        if (!Basic_CheckIndex(ABasicIndex))
            return false;
        // An empty range is refused as well as an invalid one, because there would be no text to
        // change or remove.
        const TQXRange whole = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
        if (whole.IsInvalidOrEmpty())
            return false;
        // A removal is a replacement by an empty string, so SymbolText is ignored for setRemove.
        TextReplaceItem.InitializeForReplace(whole, AEditType == setChange ? SymbolText : QString());
        return true;
    }
    }
    return false;
}

bool TrecZvk4AttachBranchData::CanInsertSymbol_PureNote(int InsertPos, const TrecZvk4PureNote& APPureNote,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return _CanEditSymbol(setAdd, InsertPos, ABC_DataToText_PureNote(APPureNote), TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanInsertSymbol_Barline(int InsertPos, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The spaces on both sides belong to the inserted text and keep the barline apart from its
    // neighbours. _CanEditSymbol relies on the trailing one to avoid adding another.
    return _CanEditSymbol(setAdd, InsertPos, QStringLiteral(" | "), TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanInsertSymbol_AccompMarker(int InsertPos, bool bRight,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return _CanEditSymbol(setAdd, InsertPos, bRight ? QStringLiteral(" ) ") : QStringLiteral(" ( "),
                          TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanInsertOrToggleBarline(int InsertPos, TrecZvk4ABCTextReplaceItem& TextReplaceItem,
                                                        bool& bToggled) const
{
    bToggled = false;
    // The symbol just before the insert position decides: at the end of the voice that is the last
    // symbol, otherwise InsertPos - 1.
    const int before = Basic_IsDocEnd(InsertPos) ? Basic_GetLast() : InsertPos - 1;
    if (Basic_IsBarline(before))
    {
        // A barline already there changes its style instead of getting a second one beside it.
        // bToggled is true only if that succeeded; a failed toggle does not fall back to
        // inserting.
        bToggled = CanToggleBarlineStyle(before, TextReplaceItem);
        return bToggled;
    }
    return CanInsertSymbol_Barline(InsertPos, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanDeleteBasicSymbol(int ABasicIndex, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    // At least two symbols are needed, so this edit never removes the only symbol of a voice.
    if (Basic_GetCount() < 2 || !Basic_CheckIndex(ABasicIndex))
        return false;
    // A deletion may touch more than one stretch of text, which is why the result is a list of
    // items and not a single one.
    ABC_TextReplaceItems_FromDeleteRanges(TextReplaceItems,
                                          GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(ABasicIndex));
    return !TextReplaceItems.isEmpty();
}

// Maps an edit position and a key direction to the symbol to delete. NewEditPos equals EditPos on
// every failure; the new cursor position is built in a local and copied out only once the deletion
// is known to be possible.
bool TrecZvk4AttachBranchData::CanDeleteBasicSymbol_FromEditPos(int EditPos, bool bForBackspace, int& NewEditPos,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    NewEditPos = EditPos;
    TextReplaceItems.clear();
    int index = -1;
    int newEditPos = EditPos;
    if (EditPosIsHome(EditPos))
    {
        // Nothing lies before the home position for backspace, and likewise nothing lies after the
        // end position for delete. Otherwise the first or the last symbol is the target.
        if (bForBackspace)
            return false;
        index = 0;
        newEditPos = -1;
    }
    else if (EditPosIsEnd(EditPos))
    {
        if (!bForBackspace)
            return false;
        index = Basic_GetLast();
        newEditPos = index;
    }
    else
    {
        const int b = GetBasicIndexFromEditPos(EditPos);
        if (b < 0)
            return false;
        // Backspace deletes the symbol the cursor is on, and delete takes the one after it. On the
        // last symbol b + 1 does not exist, and the index check in CanDeleteBasicSymbol refuses
        // it.
        index = bForBackspace ? b : b + 1;
        // One symbol can span several edit positions. Backspace therefore steps to just before the
        // first of them, as all of them vanish with the symbol, while delete keeps the cursor at
        // the end of the current symbol.
        newEditPos = bForBackspace ? GetEditPos_First_OfSameSymbol(EditPos) - 1 : GetEditPos_End_OfSameSymbol(EditPos);
    }
    if (!CanDeleteBasicSymbol(index, TextReplaceItems))
        return false;
    NewEditPos = newEditPos;
    return true;
}

bool TrecZvk4AttachBranchData::CanSetupAccompMarkerOfTwoSides(bool bWithLeft, bool bLeftIsHide, bool bWithRight,
                                                              bool bRightIsHide,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Basic_IsEmpty())
        return false;
    // Only the first and the last symbol are looked at, so a marker elsewhere in the voice counts
    // as absent for this edit.
    const bool bHasLeft = Basic_IsAccompMarker_Start(0);
    const bool bHasRight = Basic_IsAccompMarker_End(Basic_GetLast());
    TrecZvk4ABCTextReplaceItem item;
    // A side that neither has nor wants a marker is left alone, so if that holds for both sides
    // the list stays empty and the result is false.
    if (bWithLeft || bHasLeft)
    {
        const QString text = bLeftIsHide ? QStringLiteral(" ({C:0,None} ") : QStringLiteral(" ( ");
        // Not wanted but present removes, wanted and present changes, wanted and absent adds. The
        // change rewrites the marker even when it is already there, because its hidden state may
        // differ.
        const TZvk4SymbolEditType edit = !bWithLeft ? setRemove : (bHasLeft ? setChange : setAdd);
        if (_CanEditSymbol(edit, 0, text, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    if (bWithRight || bHasRight)
    {
        const QString text = bRightIsHide ? QStringLiteral(" ){C:0,None} ") : QStringLiteral(" ) ");
        const TZvk4SymbolEditType edit = !bWithRight ? setRemove : (bHasRight ? setChange : setAdd);
        // An addition takes the position after the last symbol, whereas a change or removal
        // addresses the last symbol itself. With five symbols that is 5 against 4.
        const int index = edit == setAdd ? Basic_GetCount() : Basic_GetLast();
        if (_CanEditSymbol(edit, index, text, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.isEmpty();
}

// --- durations ------------------------------------------------------------------------------------

bool TrecZvk4AttachBranchData::CanChangeNote_SetDuration(int ANote, TZvk4Duration NewDuration,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return Basic_IsNote(ANote) && ReplaceRange(GetABCTextRangeForNote_Duration(Basic_GetSymbol(ANote)),
                                               Duration_ToABCText(NewDuration), TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_ToggleRightDot(int ANote, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return ToggleDuration(*this, ANote, [](TZvk4Duration& d) { Duration_ToggleRightDot(d); }, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_ToggleRightline(int ANote, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return ToggleDuration(*this, ANote, [](TZvk4Duration& d) { Duration_ToggleRightLine(d); }, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_ToggleUnderline(int ANote, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return ToggleDuration(*this, ANote, [](TZvk4Duration& d) { Duration_ToggleUnderline(d); }, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanSetUnderline_Range(const TQXRange& ABasicIndexRange, int Count,
                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The duration is built once from the count and given to each note in the range, so what a
    // note had before plays no part. Symbols that are not notes are skipped because
    // CanChangeNote_SetDuration refuses them.
    TZvk4Duration duration = sd4th;
    Duration_FromUnderlineCount(duration, Count);
    return CollectEdits(*this, ABasicIndexRange, TextReplaceItems, [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        { return CanChangeNote_SetDuration(i, duration, item); });
}

// --- pitches --------------------------------------------------------------------------------------

bool TrecZvk4AttachBranchData::CanChangeNote_Pitch(int ANote, const TrecZvk4Pitch& NewPitch,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return ReplacePitches(*this, ANote, ABC_DataToText_Pitch(NewPitch), TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_Pitches(int ANote, const QList<TrecZvk4Pitch>& NewPitches,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // An empty list is refused before any text is made, since a note must keep at least one pitch.
    return !NewPitches.isEmpty() && ReplacePitches(*this, ANote, ABC_DataToText_Pitches(NewPitches), TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_Digit(int ABasicIndex, TZvk4Digit NewDigit,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndex);
    TrecZvk4Pitch pitch;
    // The new pitch is worked out from the note's own record together with the digit, so the note
    // has to exist first. If no pitch can be derived, the edit fails and the item stays invalid.
    if (Basic_IsEmpty() || !rec || !NoteRec_GetPitchWithDigit(*rec, NewDigit, pitch))
        return false;
    return CanChangeNote_Pitch(ABasicIndex, pitch, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_ToggleAccidental_FromEditPos(int EditPos,
                                                                          TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int note = GetBasicIndexFromEditPos(EditPos);
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(note);
    // A rest has no accidental to write.
    if (!rec || rec->IsChord() || rec->IsDrum() || rec->IsRest())
        return false;
    // Only the main pitch is read and rewritten, which is why chords are turned away above: their
    // other pitches would be lost.
    TrecZvk4Pitch pitch = rec->GetMainNotePitch();
    Accidental_Toggle(pitch.Accidental);
    return CanChangeNote_Pitch(note, pitch, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_Octave_FromEditPos(int EditPos, bool bDecrease,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int note = GetBasicIndexFromEditPos(EditPos);
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(note);
    QString text;
    if (!rec || !NoteRec_GetOctaveStepText(*rec, bDecrease, text))
        return false;
    const TZvk4Symbol* s = Basic_GetSymbol(note);
    const TQXRange pitches = GetABCTextRangeForNote_Pitches(s);
    const TQXRange grace = GetABCTextRangeForNote_Grace(s);
    // The two parts have different demands: the pitches must have text, while the grace range need
    // only be valid, so an empty one is acceptable.
    if (!pitches.IsNonEmpty() || !grace.IsValid())
        return false;
    // Grace and pitches are replaced as one stretch, from the start of the grace to the end of the
    // pitches, because the new text covers both.
    return ReplaceRange(TQXRange::Create2(grace.StartIndex, pitches.GetEndIndex()), text, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_AddOrRemoveChordPitch_FromEditPos(
    int EditPos, const TrecZvk4Pitch& APitch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int note = GetBasicIndexFromEditPos(EditPos);
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(note);
    if (!rec || rec->IsDrum() || APitch.IsDrum())
        return false;
    TZvk4Pitches pitches = rec->GetPitches();
    // The pitch is looked up anywhere in the chord: found means remove, not found means add.
    const int at = Pitches_IndexOf(pitches, APitch);
    if (at >= 0)
    {
        // The last remaining pitch can't be removed, as the note would be left without any.
        if (pitches.size() <= 1)
            return false;
        Pitches_Delete(pitches, at);
    }
    else
    {
        // The limit applies only to adding, so a chord that already has twelve pitches can still
        // lose one.
        if (pitches.size() >= cMaxPitchCount)
            return false;
        pitches.append(APitch);
    }
    return ReplacePitches(*this, note, ABC_DataToText_Pitches(pitches), TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_AddOrRemoveGracePitch_FromEditPos(
    int EditPos, const TrecZvk4Pitch& APitch, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int note = GetBasicIndexFromEditPos(EditPos);
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(note);
    if (!rec)
        return false;
    TZvk4Pitches grace = rec->GetGracePitches();
    // Only the last grace pitch is compared, so a repeated pitch can be entered. For a group a, b,
    // giving b leaves a, while giving a makes a, b, a. Unlike a chord, the group may become empty.
    if (!grace.isEmpty() && grace.last() == APitch)
        grace.removeLast();
    else if (grace.size() >= cMaxPitchCount)
        return false;
    else
        grace.append(APitch);
    return ReplaceRange(GetABCTextRangeForNote_Grace(Basic_GetSymbol(note)), ABC_DataToText_GracePitches(grace),
                        TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNote_TransposeGrace(int ANote, int Offset, bool bSemitone, bool bUseFlat,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ANote);
    if (!rec || !rec->WithGrace())
        return false;
    TZvk4Pitches grace = rec->GetGracePitches();
    // Works on a local copy; if the transposition fails, nothing is written and the item stays
    // invalid.
    if (!Pitches_Transpose(grace, Offset, bSemitone, bUseFlat))
        return false;
    return ReplaceRange(GetABCTextRangeForNote_Grace(Basic_GetSymbol(ANote)), Pitches_ToABCText_InBraces(grace),
                        TextReplaceItem);
}

// Transposes the pitches and, if there is one, the grace group in a single replacement. Drums are
// refused.
bool TrecZvk4AttachBranchData::CanTranspose(int ANote, int Offset, bool bSemitone, bool bUseFlat,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ANote);
    if (!rec || rec->IsDrum())
        return false;
    TZvk4Pitches pitches = rec->GetPitches();
    if (!Pitches_Transpose(pitches, Offset, bSemitone, bUseFlat))
        return false;
    TQXRange range = GetABCTextRangeForNote_Pitches(Basic_GetSymbol(ANote));
    if (!range.IsNonEmpty())
        return false;
    QString text = ABC_DataToText_Pitches(pitches);
    TrecZvk4ABCTextReplaceItem grace;
    // The grace edit is computed as a separate item and merged into this one, so the caller gets
    // one item and not two. If it starts at 10 and the pitches end at 17, the range becomes 10..17
    // and the grace text goes first. Should the grace edit fail, the pitches are still transposed
    // alone.
    if (CanChangeNote_TransposeGrace(ANote, Offset, bSemitone, bUseFlat, grace))
    {
        range = TQXRange::Create2(grace.TextRange.StartIndex, range.GetEndIndex());
        text.prepend(grace.NewText);
    }
    return ReplaceRange(range, text, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanTranspose_Range(const TQXRange& ABasicIndexRange, int Offset, bool bSemitone,
                                                  bool bUseFlat, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Symbols that can't be transposed, such as drums or anything that isn't a note, are left out,
    // and the rest of the range still gets its items.
    return CollectEdits(*this, ABasicIndexRange, TextReplaceItems, [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        { return CanTranspose(i, Offset, bSemitone, bUseFlat, item); });
}

// --- articulations and drums ------------------------------------------------------------------------

bool TrecZvk4AttachBranchData::CanChangeNote_ToggleArticulation(int ABasicIndex,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    if (!Basic_IsNote(ABasicIndex))
        return false;
    const TZvk4ArticulationInfoItems& written = s->ABCAttachmentsInfo.Articulations;
    QString text;
    // Starts the cycle described by NextArticulation. With several articulations written there is
    // no single one to advance from, so the edit is refused.
    if (written.isEmpty())
        text = ABC_DataToText_Articulation(mfsaBoYin);
    else if (written.size() == 1)
    {
        TZvk4Articulation next = mfsaDunYin;
        // If there is no next value the text stays empty, and replacing with it removes the
        // articulation, which closes the cycle.
        if (NextArticulation(written.first().Articulation, next))
            text = ABC_DataToText_Articulation(next);
    }
    else
        return false;
    return ReplaceRange(GetABCTextRangeForNote_Articulations(s), text, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeNoteToDrum(int ANote, const QString& DrumChar, bool bUseCoreFont,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // There is no note check here because ReplacePitches, reached through CanChangeNote_Pitch,
    // refuses anything else.
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToDrumPitch(DrumChar, bUseCoreFont);
    return CanChangeNote_Pitch(ANote, pitch, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanConvertNoteToDrum_Range(const TQXRange& ABasicIndexRange, const QString& DrumString,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Basic_CheckIndex(ABasicIndexRange) || DrumString.isEmpty())
        return false;
    QStringList names;
    QList<TrecZvk4DrumPitch> drums;
    QString normalized;
    // The drum text is parsed completely before any note is touched, so text that doesn't parse
    // gives no items at all.
    if (!ABC_SymbolNote_ParseDrumText(DrumString, names, drums, normalized))
        return false;
    int next = 0;
    TrecZvk4ABCTextReplaceItem item;
    // Stops when either the range or the names run out. Surplus notes keep their pitches, and
    // surplus names are ignored.
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex() && next < names.size(); ++i)
    {
        const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(i);
        // Rests and symbols that are not notes do not use up a name. For names a, /, b over note,
        // rest, note, note, the first note takes a, the second is left as it is, and the third
        // takes b.
        if (!rec || rec->IsRest())
            continue;
        const QString& name = names[next++];
        // These two names are placeholders: they use up a note but leave it unchanged. This test
        // must come after the name has been taken, otherwise the same placeholder would be met
        // again at the next note.
        if (name == QStringLiteral("/") || name == QStringLiteral(" "))
            continue;
        bool bDone = false;
        if (name == QStringLiteral("0"))
            bDone = CanChangeNote_Digit(i, Digit0, item);
        else if (name.isEmpty() || (name.size() == 1 && name[0].unicode() == 0))
            bDone = CanChangeNote_Digit(i, DigitDrum, item);
        else
            bDone = CanChangeNoteToDrum(i, name, false, item);
        if (bDone)
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.isEmpty();
}

// --- control options, hide levels and barlines -------------------------------------------------------

bool TrecZvk4AttachBranchData::CanChangeControlOptions(int ABasicIndex, const TrecZvk4SymbolControlOptions& NewValue,
                                                       TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4Symbol* s = Basic_GetSymbol(ABasicIndex);
    // The null test guards the range lookup, and the options are written as a whole, replacing the
    // complete options text of the symbol.
    return s && ReplaceRange(GetABCTextRangeForAllSymbol_ControlOptions(s), NewValue.ToABCText(), TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanChangeHideLevel(int ABasicIndex, const TrecSymbolHideLevel& AHideLevel,
                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // Starts from the symbol's current options and changes only the hide level, since
    // CanChangeControlOptions rewrites all of them and would otherwise drop the others.
    TrecZvk4SymbolControlOptions options = Basic_GetControlOptions(ABasicIndex);
    options.HideLevel = AHideLevel;
    return CanChangeControlOptions(ABasicIndex, options, TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanToggleHideLevel(int ABasicIndex, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    const TrecSymbolHideLevel current = Basic_GetControlOptions(ABasicIndex).HideLevel;
    return CanChangeHideLevel(ABasicIndex,
                              current.IsNone() ? TrecSymbolHideLevel::CreateAll() : TrecSymbolHideLevel::CreateNone(),
                              TextReplaceItem);
}

bool TrecZvk4AttachBranchData::CanToggleAllBarlineHideLevel(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecSymbolHideLevel level;
    bool bFirst = true;
    TrecZvk4ABCTextReplaceItem item;
    for (int i = 0; i < Basic_GetCount(); ++i)
    {
        if (!Basic_IsBarline(i))
            continue;
        // The first barline decides for all of them. If it is hidden in any way every barline is
        // set to none, otherwise to all, so a mixed voice becomes uniform instead of having each
        // barline flipped.
        if (bFirst)
        {
            bFirst = false;
            const bool bHidden = !Basic_GetControlOptions(i).HideLevel.IsNone();
            level = bHidden ? TrecSymbolHideLevel::CreateNone() : TrecSymbolHideLevel::CreateAll();
        }
        if (CanChangeHideLevel(i, level, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.isEmpty();
}

bool TrecZvk4AttachBranchData::CanToggleBarlineStyle(int ABarline, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // The cast gives null both for a missing symbol and for one that is not a barline, so a single
    // test covers the two.
    const auto* barline = dynamic_cast<const TZvk4SymbolBarline*>(Basic_GetSymbol(ABarline));
    if (!barline)
        return false;
    // Only the style changes: the control options (a locked spacing, a hide level) and the volta
    // stay with the barline.
    TrecZvk4SymbolBarline value = barline->Rec();
    value.BarlineStyle = BarlineStyle_Next(value.BarlineStyle);
    const TQXRange whole = GetABCTextRangeFromBasicIndex(ABarline, true);
    // The barline's whole text is replaced, so the new text has to come from the full copied
    // record and not from the style alone.
    return whole.IsNonEmpty() && ReplaceRange(whole, value.ToABCText(false), TextReplaceItem);
}
