// Edits of a note's pitch part: one pitch or a chord, the digit, the accidental and the octave,
// for one note, a range, the selection or the caret; and the caret queries their commands ask.

#include "model/TZvk4SimpleBuffer.h"

#include "editing/ZvkRangeEdits.h"

#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4SymbolNote.h"
#include "symbols/ZvkABCFieldValues.h"

#include <algorithm>

namespace
{

// Null for anything but a note; the check is what makes the cast to TZvk4SymbolNote valid.
const TZvk4SymbolNote* NoteSymbolAt(const TZvk4SimpleBuffer& AModel, int ABasicIndex)
{
    return AModel.Basic_IsNote(ABasicIndex) ? static_cast<const TZvk4SymbolNote*>(AModel.Basic_GetSymbol(ABasicIndex))
                                            : nullptr;
}

// The pitch part with the grace group in front of it, when the note has one.
TQXRange GraceAndPitchesRange(const TZvk4SimpleBuffer& AModel, const TZvk4SymbolNote* ANote)
{
    TQXRange r = AModel.GetABCTextRangeForNote_Pitches(ANote);
    if (!r.IsNonEmpty())
        return TQXRange::Invalid();
    const TQXRange grace = AModel.GetABCTextRangeForNote_Grace(ANote);
    // The joined range also takes in any text between the two parts. A grace group at 10..13 and
    // pitches at 15..16 give 10..16.
    if (grace.IsNonEmpty())
        r = TQXRange::Create2(std::min(r.StartIndex, grace.StartIndex), std::max(r.GetEndIndex(), grace.GetEndIndex()));
    return r;
}

// The pitch part of the note written anew.
bool ReplacePitches(const TZvk4SimpleBuffer& AModel, int ANote, const QString& ANewText,
                    TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    const TZvk4SymbolNote* note = NoteSymbolAt(AModel, ANote);
    if (!note)
        return false;
    const TQXRange r = AModel.GetABCTextRangeForNote_Pitches(note);
    // Unlike a duration edit, a pitch edit needs existing text to replace, so an empty range is
    // refused. The grace group lies outside this range and is left alone.
    if (!r.IsNonEmpty())
        return false;
    AItem.InitializeForReplace(r, ANewText);
    return true;
}

// The grace group and the pitch part written anew from the given pitches.
bool ReplaceGraceAndPitches(const TZvk4SimpleBuffer& AModel, int ANote, const TZvk4Pitches& AGrace,
                            const TZvk4Pitches& APitches, TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    const TQXRange r = GraceAndPitchesRange(AModel, NoteSymbolAt(AModel, ANote));
    if (!r.IsNonEmpty())
        return false;
    // The replaced range includes the grace group, so its text must be written back here or it
    // would be lost.
    AItem.InitializeForReplace(r, ABC_DataToText_GracePitches(AGrace) + ABC_DataToText_Pitches(APitches));
    return true;
}

// A note whose octave may move: neither a rest nor a drum note.
const TrecZvk4SymbolNote* OctaveNoteRec(const TZvk4SimpleBuffer& AModel, int ABasicIndex, bool bSingleOnly)
{
    const TrecZvk4SymbolNote* rec = AModel.Basic_GetNoteRec(ABasicIndex);
    // Callers that rewrite just the main pitch ask for bSingleOnly, since a chord would lose its
    // other pitches that way.
    if (!rec || rec->IsRest() || rec->IsDrum() || (bSingleOnly && rec->IsChord()))
        return nullptr;
    return rec;
}

// The main pitch at ANewOctave, the grace group as it is; refused outside -4..4.
bool SetMainOctave(const TZvk4SimpleBuffer& AModel, int ABasicIndex, const TrecZvk4SymbolNote& ARec, int ANewOctave,
                   TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    // Checked as an int before the cast to TZvk4Octave. Raising octave 4 by 1 gives 5, which is
    // refused with the item left invalid, not held at 4.
    if (ANewOctave < cOctaveMin || ANewOctave > cOctaveMax)
        return false;
    // Working on a copy of the main pitch keeps its other parts, such as the accidental, as they
    // were.
    TrecZvk4Pitch pitch = ARec.GetMainNotePitch();
    pitch.Octave = TZvk4Octave(ANewOctave);
    return ReplaceGraceAndPitches(AModel, ABasicIndex, ARec.GetGracePitches(), TZvk4Pitches{pitch}, AItem);
}

} // namespace

// --- one note -----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_Pitch(int ANote, const TrecZvk4Pitch& NewPitch,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The whole pitch part is replaced, so a chord becomes a single pitch.
    return ReplacePitches(*this, ANote, ABC_DataToText_Pitch(NewPitch), TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeNote_Pitches(int ANote, const QList<TrecZvk4Pitch>& NewPitches,
                                              TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // An empty list would leave the note without pitch text, so it is refused.
    if (NewPitches.isEmpty())
        return false;
    return ReplacePitches(*this, ANote, ABC_DataToText_Pitches(NewPitches), TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeNote_Digit(int ABasicIndex, TZvk4Digit NewDigit,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndex);
    TrecZvk4Pitch pitch;
    // The null test must stand before NoteRec_GetPitchWithDigit, which takes the record by
    // reference and fills in the pitch to write.
    if (Basic_IsEmpty() || !rec || !NoteRec_GetPitchWithDigit(*rec, NewDigit, pitch))
        return false;
    return CanChangeNote_Pitch(ABasicIndex, pitch, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeNote_SetAccidental(int ANote, TZvk4Accidental NewValue,
                                                    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ANote);
    // A chord is refused because only its main pitch would be written back, dropping the others.
    // Rests and drum notes are refused too.
    if (!rec || rec->IsChord() || rec->IsRest() || rec->IsDrum())
        return false;
    TrecZvk4Pitch pitch = rec->GetMainNotePitch();
    pitch.Accidental = NewValue;
    return CanChangeNote_Pitch(ANote, pitch, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeNote_Octave(int ABasicIndex, bool bDecrease,
                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(ABasicIndex);
    QString text;
    // The text comes ready made from NoteRec_GetOctaveStepText. It replaces the grace group and
    // the pitches together, so it has to contain both.
    if (!rec || !NoteRec_GetOctaveStepText(*rec, bDecrease, text))
        return false;
    const TQXRange r = GraceAndPitchesRange(*this, NoteSymbolAt(*this, ABasicIndex));
    if (!r.IsNonEmpty())
        return false;
    TextReplaceItem.InitializeForReplace(r, text);
    return true;
}

bool TZvk4SimpleBuffer::CanChangeNote_ToggleOctave(int ABasicIndex, int& OctaveOffset,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The offset is 0 on each refusal and gets its real value only after the item has been built.
    OctaveOffset = 0;
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = OctaveNoteRec(*this, ABasicIndex, true);
    if (!rec)
        return false;
    const int oldOctave = rec->GetMainNotePitch().Octave;
    // Repeated toggling runs 0, -1, 1, 0. Octaves further out join the cycle: -3 goes to 1 with an
    // offset of 4, and 2 goes to 0 with an offset of -2.
    const int newOctave = oldOctave == 0 ? -1 : (oldOctave < 0 ? 1 : 0);
    if (!SetMainOctave(*this, ABasicIndex, *rec, newOctave, TextReplaceItem))
        return false;
    OctaveOffset = newOctave - oldOctave;
    return true;
}

bool TZvk4SimpleBuffer::CanChangeNote_ChangeOctave(int ABasicIndex, int OctaveOffset,
                                                   TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecZvk4SymbolNote* rec = OctaveNoteRec(*this, ABasicIndex, true);
    if (!rec)
        return false;
    // The sum is formed as an int and range checked in SetMainOctave. Octave 3 with an offset of 2
    // is refused, while an offset of 0 rewrites the note at its old octave and still succeeds.
    return SetMainOctave(*this, ABasicIndex, *rec, rec->GetMainNotePitch().Octave + OctaveOffset, TextReplaceItem);
}

// --- caret, selection and ranges ------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanChangeNote_Octave_Caret(bool bDecrease, TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // With a selection present the note is not even looked at, and the item stays invalid from the
    // reset above.
    return Selection_IsEmpty() && CanChangeNote_Octave(GetCaretEditPos(), bDecrease, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanChangeNote_Octave_Selection(bool bDecrease, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (Selection_IsEmpty())
        return false;
    // CollectEdits is given the edit of a single note as a lambda. The lambda refers to this
    // call's arguments, so it must not be kept beyond the call.
    return CollectEdits(*this, Selection_GetBasicRange(), TextReplaceItems,
                        [&](int i, TrecZvk4ABCTextReplaceItem& item) { return CanChangeNote_Octave(i, bDecrease, item); });
}

bool TZvk4SimpleBuffer::CanChangeNote_Pitch_Range(const TQXRange& ABasicIndexRange, const TrecZvk4Pitch& NewPitch,
                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The same pitch goes to each note that accepts it, chords included, because
    // CanChangeNote_Pitch does not look at the old pitches.
    return CollectEdits(*this, ABasicIndexRange, TextReplaceItems,
                        [&](int i, TrecZvk4ABCTextReplaceItem& item) { return CanChangeNote_Pitch(i, NewPitch, item); });
}

bool TZvk4SimpleBuffer::CanChangeNote_Pitch_Selection(const TrecZvk4Pitch& NewPitch,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                      TrecZvk4Selection& NewSelection) const
{
    TextReplaceItems.clear();
    // On refusal the caller gets the current selection back; the one for clearing replaces it only
    // after the edit has succeeded.
    NewSelection = Selection_Get();
    if (Selection_IsEmpty() || !CanChangeNote_Pitch_Range(Selection_GetBasicRange(), NewPitch, TextReplaceItems))
        return false;
    NewSelection = Selection_GetNewSelectionForClear();
    return true;
}

bool TZvk4SimpleBuffer::CanChangeNote_SetAccidental_Range(const TQXRange& ABasicIndexRange, TZvk4Accidental NewValue,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    return CollectEdits(*this, ABasicIndexRange, TextReplaceItems, [&](int i, TrecZvk4ABCTextReplaceItem& item)
                        { return CanChangeNote_SetAccidental(i, NewValue, item); });
}

bool TZvk4SimpleBuffer::CanChangeNote_SetAccidental_CaretOrSelection(TZvk4Accidental NewValue,
                                                                     TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    return CanChangeNote_SetAccidental_Range(GetBasicIndexRangeFromSelection(false), NewValue, TextReplaceItems);
}

// The first suitable note decides the new accidental and the whole range then follows it, so notes
// with differing accidentals end up alike instead of each being toggled by itself.
bool TZvk4SimpleBuffer::CanChangeNote_ToggleAccidental_CaretOrSelection(TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (!Highlight_IsEmpty())
        return false;
    const TQXRange r = GetBasicIndexRangeFromSelection(false);
    TZvk4Accidental accidental = ssNone;
    // The bounds are limited at both ends, so a range reaching outside the model, or one without
    // symbols, is read only where symbols exist.
    for (int i = std::max(r.StartIndex, 0); i <= r.GetEndIndex() && i < Basic_GetCount(); ++i)
    {
        const TrecZvk4SymbolNote* rec = Basic_GetNoteRec(i);
        // The same conditions as in CanChangeNote_SetAccidental, so the deciding note is one that
        // the edit can change. If none is found, the toggle starts from ssNone.
        if (rec && !rec->IsChord() && !rec->IsRest() && !rec->IsDrum())
        {
            accidental = rec->GetMainNotePitch().Accidental;
            break;
        }
    }
    Accidental_Toggle(accidental);
    // The range is worked out again inside this call. Nothing has changed in between, so it is the
    // range the deciding note came from.
    return CanChangeNote_SetAccidental_CaretOrSelection(accidental, TextReplaceItems);
}

bool TZvk4SimpleBuffer::CaretPos_IsNote() const
{
    return Basic_IsNote(GetCaretEditPos());
}

bool TZvk4SimpleBuffer::CaretPosIsNote_Or_SelectionStartIsNote() const
{
    if (Selection_IsEmpty())
        return CaretPos_IsNote();
    // Only the first symbol of the selection is tested; the symbols after it may be of another
    // kind.
    return Basic_IsNote(Selection_GetBasicRange().StartIndex);
}
