// Transposition of notes by scale degrees or semitones, the MIDI-note comparison that finds the
// spellings a transposition got wrong, key changes, and the pitch rewrites of the accidental
// and staff-copy tools.

#include "model/TZvk4SimpleBuffer.h"

#include "editing/ZvkRangeEdits.h"

#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecAddOrRemoveAccident.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkABCFieldValues.h"
#include "symbols/ZvkPitches.h"

#include <algorithm>

namespace
{

// The cast to a note symbol relies on Basic_IsNote, so an index that is not a note gives nullptr.
const TZvk4SymbolNote* NoteSymbolAt(const TZvk4SimpleBuffer& AModel, int ABasicIndex)
{
    return AModel.Basic_IsNote(ABasicIndex) ? static_cast<const TZvk4SymbolNote*>(AModel.Basic_GetSymbol(ABasicIndex))
                                            : nullptr;
}

// The pitch part with the grace group in front of it, when the note has one.
TQXRange GraceAndPitchesRange(const TZvk4SimpleBuffer& AModel, int ANote)
{
    const TZvk4SymbolNote* note = NoteSymbolAt(AModel, ANote);
    if (!note)
        return TQXRange::Invalid();
    // The pitch part is required and the grace group is optional: a note without pitch text gives
    // no range, even if it has a grace group.
    TQXRange r = AModel.GetABCTextRangeForNote_Pitches(note);
    if (!r.IsNonEmpty())
        return TQXRange::Invalid();
    const TQXRange grace = AModel.GetABCTextRangeForNote_Grace(note);
    // Create2 takes the first and the last index, both included. A grace group at 40 to 44 and
    // pitches at 45 to 46 give 40 to 46; the minimum and maximum make this work whichever part
    // stands first.
    if (grace.IsNonEmpty())
        r = TQXRange::Create2(std::min(r.StartIndex, grace.StartIndex), std::max(r.GetEndIndex(), grace.GetEndIndex()));
    return r;
}

// Rewrites grace group and pitches as a single replacement over their joined range. The old grace
// text is overwritten too, so a caller that wants to keep the grace notes must pass them in
// AGrace.
bool ReplaceGraceAndPitches(const TZvk4SimpleBuffer& AModel, int ANote, const TZvk4Pitches& AGrace,
                            const TZvk4Pitches& APitches, TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    const TQXRange r = GraceAndPitchesRange(AModel, ANote);
    // An empty pitch list is refused, because the replacement would remove the note's pitches from
    // the text.
    if (!r.IsNonEmpty() || APitches.isEmpty())
        return false;
    AItem.InitializeForReplace(r, ABC_DataToText_GracePitches(AGrace) + ABC_DataToText_Pitches(APitches));
    return true;
}

// Every 1-to-7 pitch of APitches passed through AChange; true when any of them changed.
template <typename TChange>
bool ChangePitches(TZvk4Pitches& APitches, TChange AChange)
{
    bool bChanged = false;
    for (TrecZvk4Pitch& p : APitches)
    {
        // Pitches outside 1 to 7 have no scale degree to work on, so they stay in the list
        // untouched and do not count as changed.
        if (!p.Is1to7())
            continue;
        const TrecZvk4Pitch old = p;
        AChange(p);
        // The change has already been applied at this point, so the short-circuit skips just the
        // comparison, never a pitch. A change that alters something other than digit, accidental
        // or octave is not reported.
        bChanged = bChanged || p.Digit != old.Digit || p.Accidental != old.Accidental || p.Octave != old.Octave;
    }
    return bChanged;
}

// The range the pitch tools work on: the selection, or the whole score without one.
TQXRange ToolRange(const TZvk4SimpleBuffer& B)
{
    // Passing true asks for the whole score when nothing is selected.
    return B.GetBasicIndexRangeFromSelection(true);
}

// The pitches of a pitched note (no rest, no drum) passed through AChange; false when none
// changed.
template <typename TChange>
bool ChangeNotePitches(const TZvk4SimpleBuffer& B, int ANote, TChange AChange, TrecZvk4ABCTextReplaceItem& AItem)
{
    const TrecZvk4SymbolNote* rec = B.Basic_GetNoteRec(ANote);
    if (!rec || rec->IsRest() || rec->IsDrum())
        return false;
    // The change is made on a local list; the note itself stays as it is until the text edit is
    // carried out.
    TZvk4Pitches pitches = rec->GetPitches();
    // The edit is built just when a pitch really changed, so untouched notes produce no
    // replacement. AItem is not reset on the other paths, so its content counts only after a
    // return of true.
    return ChangePitches(pitches, AChange) && B.CanChangeNote_Pitches(ANote, pitches, AItem);
}

} // namespace

// --- one note -----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_TransposeGrace(int ANote, int Offset, bool bSemitone, bool bUseFlat,
                                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TZvk4SymbolNote* note = NoteSymbolAt(*this, ANote);
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ANote);
    if (!note || !rec || !rec->WithGrace())
        return false;
    TZvk4Pitches grace = rec->GetGracePitches();
    // The result is all or nothing: if the transposition of the grace notes fails, no edit is
    // produced, and the changed local list is dropped.
    if (!Pitches_Transpose(grace, Offset, bSemitone, bUseFlat))
        return false;
    const TQXRange r = GetABCTextRangeForNote_Grace(note);
    if (!r.IsNonEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(r, ABC_DataToText_GracePitches(grace));
    return true;
}

// Transposes one note by rewriting its written pitches, by scale degrees or by semitones as
// bSemitone says. The edit covers the pitches and, when possible, the grace group in front of
// them, joined into one replacement.
bool TZvk4SimpleBuffer::CanTranspose(int ANote, int Offset, bool bSemitone, bool bUseFlat, bool bAllowDrumChar,
                                     TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ANote);
    if (!rec || rec->IsRest())
        return false;
    // A drum note moves to a neighbouring drum character, and just the sign of Offset counts: 5
    // moves one character forward, as 1 does, while 0 and negative values move one back. Without
    // bAllowDrumChar, a drum note takes the general path below.
    if (rec->IsDrum() && bAllowDrumChar)
    {
        TrecZvk4Pitch pitch = rec->GetMainNotePitch();
        if (!(Offset <= 0 ? pitch.DrumPitch_PrevChar() : pitch.DrumPitch_NextChar()))
            return false;
        return CanChangeNote_Pitch(ANote, pitch, TextReplaceItem);
    }
    // A single note is treated as a list of one pitch, so that the loop below serves both cases.
    TZvk4Pitches pitches = rec->IsChord() ? rec->GetPitches() : TZvk4Pitches{rec->GetMainNotePitch()};
    // One pitch that cannot be moved cancels the edit for the whole chord, so a chord is never
    // left half transposed.
    for (TrecZvk4Pitch& p : pitches)
        if (!p.Transpose(Offset, bSemitone, bUseFlat))
            return false;
    const bool bOk = rec->IsChord() ? CanChangeNote_Pitches(ANote, pitches, TextReplaceItem)
                                    : CanChangeNote_Pitch(ANote, pitches.first(), TextReplaceItem);
    if (!bOk)
        return false;
    TrecZvk4ABCTextReplaceItem grace;
    // A grace group that is missing or cannot be transposed does not undo the main edit, which
    // then stands alone.
    if (CanChangeNote_TransposeGrace(ANote, Offset, bSemitone, bUseFlat, grace))
    {
        // The two edits are merged into one that runs from the start of the grace group to the end
        // of the pitch edit. With grace text at 10 to 14 and pitches at 15 to 16, it replaces 10
        // to 16, so the new text must hold the grace notes first.
        const int end = TextReplaceItem.TextRange.GetEndIndex();
        TextReplaceItem.InitializeForReplace(TQXRange::Create2(grace.TextRange.StartIndex, end),
                                             grace.NewText + TextReplaceItem.NewText);
    }
    return true;
}

// Transposes by sound and not by spelling: the note's MIDI notes are shifted by AOffset semitones
// and then spelled anew in the note's key. CanTranspose, in contrast, changes the written pitches
// directly.
bool TZvk4SimpleBuffer::CanChangeNote_Transpose(int ANote, int AOffset, bool bProcessGrace, bool bUseFlat,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ANote);
    const TrecZvk4SymbolCalcInfo* info = Basic_GetCalcInfoPtr(ANote);
    if (!rec || !info || rec->IsRest() || rec->IsDrum() || !NoteRec_CanTranspose(*rec, AOffset, bUseFlat))
        return false;
    const int key = info->Key;
    // Uses the MIDI notes already computed for the symbol, so those must be up to date with the
    // score. A note with MIDI number 60 and an offset of 2 is spelled as 62 in the same key.
    TZvk4Pitches pitches = Pitches_FromMidiNotes(MidiNotes_AddOffset(info->MidiNotes, AOffset), key, bUseFlat);
    if (pitches.isEmpty())
        return false;
    Pitches_Sort(pitches, false);
    // The grace notes are read even when bProcessGrace is false, because the replacement at the
    // end overwrites their text and must write them back unchanged.
    TZvk4Pitches grace = rec->GetGracePitches();
    // The grace notes' MIDI notes are worked out from their pitches, so the shift is made through
    // the key. Reading them in key + AOffset and spelling them in key moves them by AOffset: with
    // key 0 and offset 2, they are read as if in key 2 and written in key 0.
    if (bProcessGrace && !grace.isEmpty())
        grace = Pitches_FromMidiNotes(Pitches_GetMidiNotes(grace, key + AOffset), key, bUseFlat);
    return ReplaceGraceAndPitches(*this, ANote, grace, pitches, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanTranspose_Semitone(int ANote, int AOffset, bool bProcessGrace, bool bUseFlat,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return CanChangeNote_Transpose(ANote, AOffset, bProcessGrace, bUseFlat, TextReplaceItem);
}

// --- ranges, the selection and the caret ----------------------------------------------------------

bool TZvk4SimpleBuffer::CanTranspose_Range(const TQXRange& ABasicIndexRange, int Offset, bool bSemitone, bool bUseFlat,
                                           TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Drum characters are changed just when the range is exactly one symbol. In a longer range
    // this flag is false, so the character step in CanTranspose is not used.
    const bool bOneSymbol = ABasicIndexRange.IsValid() && ABasicIndexRange.Length == 1;
    return CollectEdits(*this, ABasicIndexRange, TextReplaceItems, [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        { return CanTranspose(i, Offset, bSemitone, bUseFlat, bOneSymbol, item); });
}

bool TZvk4SimpleBuffer::CanTranspose_CaretOrSelection(int Offset, bool bSemitone, bool bUseFlat,
                                                      bool bAllDocWhenNoSelection,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Selection& NewSelection) const
{
    // The outputs are set before the highlight test, so a refused call still leaves an empty edit
    // list and the current selection as the new one.
    TextReplaceItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty())
        return false;
    return CanTranspose_Range(GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection), Offset, bSemitone, bUseFlat,
                              TextReplaceItems);
}

// Has no special case for a single symbol, since CanChangeNote_Transpose refuses rests and drum
// notes at any range length.
bool TZvk4SimpleBuffer::CanTranspose_Semitone_Range(const TQXRange& ABasicIndexRange, int Offset, bool bProcessGrace,
                                                    bool bUseFlat, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CollectEdits(*this, ABasicIndexRange, TextReplaceItems, [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        { return CanTranspose_Semitone(i, Offset, bProcessGrace, bUseFlat, item); });
}

bool TZvk4SimpleBuffer::CanTranspose_Semitone_Selection(int Offset, bool bAllDocWhenNoSelection, bool bUseFlat,
                                                        TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                        TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    NewSelection = Selection_Get();
    if (!Highlight_IsEmpty())
        return false;
    // The fixed true is bProcessGrace: transposing a selection takes the grace notes along.
    return CanTranspose_Semitone_Range(GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection), Offset, true, bUseFlat,
                                       TextReplaceItems);
}

// --- the MIDI-note comparison and the accidental repair -------------------------------------------

QList<QList<std::uint8_t>> TZvk4SimpleBuffer::ForTranspose_GetMidiNotesArray_Range(const TQXRange& ABasicIndexRange) const
{
    // The result has one entry for each index in the range, with an empty list for a symbol that
    // is not a note of pitch 1 to 7. Entry i therefore stands for basic index StartIndex + i,
    // which the comparison and the repair depend on.
    QList<QList<std::uint8_t>> result;
    if (!Basic_CheckIndex(ABasicIndexRange))
        return result;
    result.reserve(ABasicIndexRange.Length);
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
    {
        const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(i);
        // The MIDI notes are computed values that reflect the score at the time of the call. To
        // check a transposition, one array has to be taken before the edit and one after the score
        // has been computed again.
        if (rec && rec->GetMainNotePitch().Is1to7())
            result.append(Basic_GetSymbol(i)->CalcInfo.MidiNotes);
        else
            result.emplaceBack();
    }
    return result;
}

QList<QList<std::uint8_t>> TZvk4SimpleBuffer::ForTranspose_GetMidiNotesArray_Selection(bool bAllDocWhenNoSelection) const
{
    return ForTranspose_GetMidiNotesArray_Range(GetBasicIndexRangeFromSelection(bAllDocWhenNoSelection));
}

// Returns the positions where the sounding note did not move by CorrectTranspose semitones. These
// are positions within the arrays, not basic indices.
QList<int> TZvk4SimpleBuffer::ForTranspose_CompareMidiNotesArray(const QList<QList<std::uint8_t>>& MidiNotesArrayOld,
                                                                 const QList<QList<std::uint8_t>>& MidiNotesArrayNew,
                                                                 int CorrectTranspose)
{
    QList<int> result;
    // Arrays of different length cannot be paired entry by entry, so the result is empty, which a
    // caller cannot tell from a comparison without differences.
    if (MidiNotesArrayOld.size() != MidiNotesArrayNew.size())
        return result;
    for (int i = 0; i < MidiNotesArrayOld.size(); ++i)
    {
        const QList<std::uint8_t>& o = MidiNotesArrayOld[i];
        const QList<std::uint8_t>& n = MidiNotesArrayNew[i];
        // Just entries with a single MIDI note on both sides are compared; chords and empty
        // entries are passed over. With CorrectTranspose 2, a step from 60 to 61 is listed and one
        // from 60 to 62 is not. The casts to int allow negative differences for downward moves.
        if (o.size() == 1 && n.size() == 1 && int(n.first()) - int(o.first()) != CorrectTranspose)
            result.append(i);
    }
    return result;
}

bool TZvk4SimpleBuffer::ForTranspose_ModifyAccidental(const QList<QList<std::uint8_t>>& MidiNotesArrayOld,
                                                      const QList<QList<std::uint8_t>>& MidiNotesArrayNew,
                                                      int CorrectTranspose, int StartBasicIndex,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TrecZvk4ABCTextReplaceItem item;
    // The positions count from the start of the compared range, so StartBasicIndex must be the
    // index where that range began: position 3 with a start of 20 means symbol 23. Each listed
    // note gets a natural sign, if that edit can be made.
    for (int i : ForTranspose_CompareMidiNotesArray(MidiNotesArrayOld, MidiNotesArrayNew, CorrectTranspose))
        if (CanChangeNote_SetAccidental(StartBasicIndex + i, ssNatural, item))
            TextReplaceItems.append(item);
    // False means that there is nothing to apply, either because no difference was found or
    // because none of the edits could be built.
    return !TextReplaceItems.isEmpty();
}

// --- key changes ------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditKeyChange(int AIndex, const TrecZvk4KeySignature& NewKey,
                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecZvk4KeySignature old;
    const TrecZvk4SectionItem_Attachments* p = Attachments_GetItemPtr_FromAttachIndex(AIndex);
    // The attachment must already be a key change. The old key is filled in by that test but not
    // used further.
    if (!p || !NewKey.IsValid() || !Attach_IsAttachText(AIndex) || !Attach_IsAttachText_KeyChange(AIndex, old))
        return false;
    // Works on a copy of the attachment in which just the text is exchanged, so its other
    // attributes go into the edit as they were.
    TrecZvk4SectionItem_Attachments item = *p;
    item.Text.SetABCTextFromEscapedText(NewKey.ToABCString(true));
    return CanEditAttachText(setChange, -1, AIndex, item, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanAddOrChangeKeyChange(int ANote, const TrecZvk4KeySignature& NewKey,
                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Basic_IsNote(ANote) || !NewKey.IsValid())
        return false;
    int attach = -1;
    TrecZvk4KeySignature old;
    // A note that already has a key change gets that one edited, so a second one is not added
    // beside it.
    if (Basic_WithAttachText_KeyChange(ANote, attach, old))
        return CanEditKeyChange(attach, NewKey, TextReplaceItem);
    return CanAddAttachText_FromBasic(ANote, NewKey.ToABCString(true), TGPPointF(1.0f, -2.5f), TextReplaceItem, false,
                                      0.0f, fuAttachText1, {}, 1.0f, 1.0f, true, TGPColor(0xFF000000), jdoNormal);
}

// --- the pitch tools --------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_RewriteAccident_Selection(const TrecZvk4RewriteAccidentAttr& AAttr,
                                                                TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // Each note of the range goes through ChangeNotePitches, which skips rests and drum notes and
    // drops notes whose pitches come out the same.
    return CollectEdits(*this, ToolRange(*this), TextReplaceItems,
                        [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        { return ChangeNotePitches(*this, i, [&](TrecZvk4Pitch& p) { p.RewriteAccident(AAttr); }, item); });
}

bool TZvk4SimpleBuffer::CanChangeNote_AddOrRemoveAccidental_Selection(const TrecAddOrRemoveAccident& ATable,
                                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CollectEdits(*this, ToolRange(*this), TextReplaceItems,
                        [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        {
                            const auto change = [&](TrecZvk4Pitch& p)
                            {
                                // The table is read once for each pitch, by its present accidental
                                // and digit. A cell that is not enabled leaves the pitch alone,
                                // and an enabled one replaces the accidental while digit and
                                // octave stay.
                                const TrecAddOrRemoveAccidentDataItem cell = ATable.GetItem(p.Accidental, p.Digit);
                                if (cell.bEnable)
                                    p.Accidental = cell.Accidental;
                            };
                            return ChangeNotePitches(*this, i, change, item);
                        });
}

bool TZvk4SimpleBuffer::CanChangeNote_StaffToJP_Selection(int SharpCount, bool bConvertToShouDiao,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // This tool does not use ChangeNotePitches, because the grace notes have to be converted
    // together with the main pitches and both go into the same replacement.
    return CollectEdits(*this, ToolRange(*this), TextReplaceItems,
                        [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        {
                            const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(i);
                            if (!rec || rec->IsRest() || rec->IsDrum())
                                return false;
                            TZvk4Pitches pitches = rec->GetPitches();
                            TZvk4Pitches grace = rec->GetGracePitches();
                            const auto change = [&](TrecZvk4Pitch& p) { p = p.StaffToJP(SharpCount, bConvertToShouDiao); };
                            // The two calls are separate statements on purpose of their side
                            // effects: joined by || in one expression, a change in the main
                            // pitches would keep the grace notes from being converted.
                            const bool bMain = ChangePitches(pitches, change);
                            const bool bGrace = ChangePitches(grace, change);
                            // One changed part is enough for an edit. The other part is then
                            // written back with its present pitches, because the replacement
                            // covers both.
                            if (!bMain && !bGrace)
                                return false;
                            return ReplaceGraceAndPitches(*this, i, grace, pitches, item);
                        });
}
