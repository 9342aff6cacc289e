// Edits inside a temporary voice: each is computed by the voice's own data in coordinates of its
// voice text and moved into the document past the voice token's "{".

#include "model/TZvk4SimpleBuffer.h"

#include "model/TZvk4SymbolAttachBranch.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TrecZvk4PureNote.h"
#include "symbols/ZvkABCFieldValues.h"

namespace
{

// The data and the voice text's start in the document of one temporary voice.
struct TBranchVoice
{
    // Both pointers are borrowed from the model, so this struct is meant for the length of one
    // edit and must not be kept while the document changes.
    const TZvk4SymbolAttachBranch* Symbol = nullptr;
    const TrecZvk4AttachBranchData* Data = nullptr;
    // Index in the document of the first character after the "{"; -1 marks a voice that could not
    // be resolved.
    int TextStart = -1;

    // Everything below reads through Data without a test of its own, so callers ask this first and
    // let the short circuit of || guard the rest.
    bool IsValid() const { return Data && TextStart >= 0; }
    // A symbol takes one position for itself and one for each of its right lines. A note with two
    // right lines followed by a barline gives four positions, 0 to 3, so the last is 3.
    int LastEditPos() const { return Data->Basic_GetSymbolCount_WithRightline() - 1; }
    // The position exists in the voice: -1 (home) to the last.
    bool CheckEditPos(int AEditPos) const { return AEditPos >= -1 && AEditPos <= LastEditPos(); }

    // TextStart already lies past the "{", so nothing more is added: with the token at 200 it is
    // 201, and an item at 7 goes to 208. Shift an item once only, after the data has accepted the
    // edit.
    void Shift(TrecZvk4ABCTextReplaceItem& AItem) const { AItem.AdjustTextStartPos(TextStart); }
    void Shift(TZvk4ABCTextReplaceItems& AItems) const { ABC_TextReplaceItems_AdjustTextStartPos(AItems, TextStart); }
};

// The outputs of a refused edit cleared.
bool Refused(TZvk4ABCTextReplaceItems& AItems)
{
    // A data method may have put items into the list before it gave up. They are still in
    // coordinates of the voice text, so they must not reach the caller.
    AItems.clear();
    return false;
}

bool Refused(TrecZvk4ABCTextReplaceItem& AItem)
{
    AItem.SetToInvalid();
    return false;
}

// The symbol a position names: the one just right of it with bRight, else the one it follows.
// Its basic index (-1 for none) and the right line of the note the position stands on.
int SymbolAt(const TrecZvk4AttachBranchData& AData, int AEditPos, bool bRight, int& ARightlineIndex)
{
    // Preset to 0, so that the caller has a defined value even when there is no symbol.
    ARightlineIndex = 0;
    // With the caret at 4, bRight asks for position 5. Home is -1, so with bRight it names
    // position 0, the first symbol.
    const int pos = AEditPos + (bRight ? 1 : 0);
    // Nothing stands right of the end.
    if (pos >= AData.Basic_GetSymbolCount_WithRightline())
        return -1;
    TrecZvk4NormalIndexAndRightlineIndex p;
    AData.Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(pos, p);
    ARightlineIndex = p.ARightlineIndex;
    return p.ASymbolIndex;
}

// A missing symbol and one that is not a note both give nullptr, so callers need a single test.
// The static_cast relies on IsNote being true only for TZvk4SymbolNote objects.
const TZvk4SymbolNote* NoteAt(const TrecZvk4AttachBranchData& AData, int ABasicIndex)
{
    const TZvk4Symbol* s = AData.Basic_GetSymbol(ABasicIndex);
    return s && s->IsNote() ? static_cast<const TZvk4SymbolNote*>(s) : nullptr;
}

// The voice's data and where its text starts; invalid for anything but a readable temporary voice.
TBranchVoice BranchVoiceOf(const TZvk4SimpleBuffer& AModel, int AAttachBranch)
{
    TBranchVoice Result;
    const TZvk4SymbolAttachBranch* branch = AModel.AttachBranch_GetSymbol(AAttachBranch);
    const TrecZvk4AttachBranchData* data = AModel.AttachBranch_GetDataPtr(AAttachBranch);
    // An empty voice is refused as well, so the edits here, inserting included, work on a voice
    // that has at least one symbol.
    if (!branch || !data || data->Basic_IsEmpty())
        return Result;
    // The range is that of the voice token in the document, with the "{" as its first character.
    const TQXRange token = AModel.GetABCTextRangeFromAttachmentsSymbolAndTokenType(branch, ttAttachBranchVoice);
    // The data must have been read from the text the token holds.
    if (!token.IsValid() || token.Length < data->ABCText_Voice.size() + 1)
        return Result;
    Result.Symbol = branch;
    Result.Data = data;
    // Set last, after the checks have passed, so an early return leaves the struct invalid.
    Result.TextStart = token.StartIndex + 1;
    return Result;
}

} // namespace

// --- arcs and tuplets --------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_Add3TupletArc(int AAttachBranch, int EditPos,
                                                          TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // The edits in this group run alike: resolve the voice, let its data compute the items, then
    // shift them. Home is refused before the data is asked, because an arc needs a symbol to start
    // from.
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || EditPos < 0 || !v.Data->CanAdd3TupletArc_FromEditPos(EditPos, TextReplaceItems))
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_AddArc(int AAttachBranch, int EditPos,
                                                   TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || EditPos < 0 || !v.Data->CanAddArc_FromEditPos(EditPos, TextReplaceItems))
        return Refused(TextReplaceItems);
    // The shift has to come after success; a refused list has been emptied and must stay so.
    v.Shift(TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ExtendArc(int AAttachBranch, int EditPos,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || EditPos < 0 || !v.Data->CanExtendArc_FromEditPos(EditPos, TextReplaceItems))
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    return true;
}

// --- pitches -------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_AddOrRemoveChordPitch(int AAttachBranch, int EditPos,
                                                                  const TrecZvk4Pitch& APitch,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The item is invalid from the start and is made invalid again on refusal, since the data may
    // already have written to it.
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // Home names no note; the data refuses it.
    if (!v.IsValid() || !v.Data->CanChangeNote_AddOrRemoveChordPitch_FromEditPos(EditPos, APitch, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_AddOrRemoveGracePitch(int AAttachBranch, int EditPos,
                                                                  const TrecZvk4Pitch& APitch,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // The position is not checked against the end of the voice here; the data method receives it
    // and its answer decides.
    if (!v.IsValid() || EditPos < 0 ||
        !v.Data->CanChangeNote_AddOrRemoveGracePitch_FromEditPos(EditPos, APitch, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ChangeOctave(int AAttachBranch, int EditPos, bool bDecrease,
                                                         TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // bDecrease picks the direction and is handed on unchanged, as the data computes the new pitch
    // text.
    if (!v.IsValid() || EditPos < 0 || !v.Data->CanChangeNote_Octave_FromEditPos(EditPos, bDecrease, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleAccidental(int AAttachBranch, int EditPos,
                                                             TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || EditPos < 0 || !v.Data->CanChangeNote_ToggleAccidental_FromEditPos(EditPos, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    return true;
}

// --- durations -----------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_SetDuration(int AAttachBranch, int EditPos, TZvk4Duration NewDuration,
                                                        int& NewEditPos,
                                                        TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The caret is preset to where it stands and moved only on success, so a caller may take
    // NewEditPos over without looking at the result.
    NewEditPos = EditPos;
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || EditPos < 0 || !v.CheckEditPos(EditPos))
        return false;
    // The position may stand on one of the note's right lines; this gives the note it belongs to.
    const int note = v.Data->GetBasicIndexFromEditPos(EditPos);
    // The caret goes behind the note's last dash.
    const int newEditPos =
        v.Data->GetEditPos_First_OfSameSymbol(EditPos) + Duration_GetRightLineCount(NewDuration);
    if (!v.Data->CanChangeNote_SetDuration(note, NewDuration, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    NewEditPos = newEditPos;
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleDuration(int AAttachBranch, int EditPos, bool bPrev, bool bDetail,
                                                           int& NewEditPos,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    NewEditPos = EditPos;
    TextReplaceItem.SetToInvalid();
    TZvk4Duration duration = sdNone;
    // This also refuses home, positions past the end and symbols that are not notes, so only a
    // real duration is stepped.
    if (!CanEditAttachBranch_GetDuration(AAttachBranch, EditPos, duration))
        return false;
    const TZvk4Duration old = duration;
    // The duration is changed in place, which is why the old one is kept for the comparison. The
    // new one is then written by CanEditAttachBranch_SetDuration, which also places the caret.
    Duration_Toggle(duration, bPrev, bDetail);
    // At either end of the steps nothing changes.
    return duration != old &&
           CanEditAttachBranch_SetDuration(AAttachBranch, EditPos, duration, NewEditPos, TextReplaceItem);
}

namespace
{
using TNoteToggle = bool (TrecZvk4AttachBranchData::*)(int, TrecZvk4ABCTextReplaceItem&) const;

// A duration toggle of the note the position names; the caret goes to the note's own position.
bool ToggleNoteDuration(const TBranchVoice& AVoice, int EditPos, bool bEditPosIsRight, TNoteToggle AToggle,
                        int& NewEditPos, TrecZvk4ABCTextReplaceItem& TextReplaceItem)
{
    // Both outputs are set here, so the public toggles can pass their arguments on without any
    // preparation.
    NewEditPos = EditPos;
    TextReplaceItem.SetToInvalid();
    if (!AVoice.IsValid() || !AVoice.CheckEditPos(EditPos))
        return false;
    int rightline = 0;
    // Besides the note this yields which of its right lines the position stands on, needed below
    // to find the way back to the note.
    const int note = SymbolAt(*AVoice.Data, EditPos, bEditPosIsRight, rightline);
    if (!NoteAt(*AVoice.Data, note))
        return false;
    // At 5 on the second right line the note itself is at 5 - 2 = 3. With bEditPosIsRight and the
    // caret at 5 before a note at 6, it is 5 + 1 - 0 = 6. The note's own position stays valid
    // however many right lines the toggle adds or removes.
    const int newEditPos = EditPos + (bEditPosIsRight ? 1 : 0) - rightline;
    if (!(AVoice.Data->*AToggle)(note, TextReplaceItem))
        return Refused(TextReplaceItem);
    AVoice.Shift(TextReplaceItem);
    NewEditPos = newEditPos;
    return true;
}
} // namespace

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleUnderline(int AAttachBranch, int EditPos, bool bEditPosIsRight,
                                                            int& NewEditPos,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // The voice is a temporary that lives until the call returns, which is long enough for the
    // reference the helper takes.
    return ToggleNoteDuration(BranchVoiceOf(*this, AAttachBranch), EditPos, bEditPosIsRight,
                              &TrecZvk4AttachBranchData::CanChangeNote_ToggleUnderline, NewEditPos, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleRightline(int AAttachBranch, int EditPos, bool bEditPosIsRight,
                                                            int& NewEditPos,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return ToggleNoteDuration(BranchVoiceOf(*this, AAttachBranch), EditPos, bEditPosIsRight,
                              &TrecZvk4AttachBranchData::CanChangeNote_ToggleRightline, NewEditPos, TextReplaceItem);
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleRightDot(int AAttachBranch, int EditPos, bool bEditPosIsRight,
                                                           int& NewEditPos,
                                                           TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    return ToggleNoteDuration(BranchVoiceOf(*this, AAttachBranch), EditPos, bEditPosIsRight,
                              &TrecZvk4AttachBranchData::CanChangeNote_ToggleRightDot, NewEditPos, TextReplaceItem);
}

// --- articulations, hide levels and transposition -------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleArticulation(int AAttachBranch, int EditPos, bool bEditPosIsRight,
                                                               TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    // There is no caret output here, as the toggle is not expected to move it; only the item tells
    // the caller what to do.
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // Home passes this check, since with bEditPosIsRight it names the first symbol.
    if (!v.IsValid() || !v.CheckEditPos(EditPos))
        return false;
    int rightline = 0;
    const int note = SymbolAt(*v.Data, EditPos, bEditPosIsRight, rightline);
    if (!NoteAt(*v.Data, note) || !v.Data->CanChangeNote_ToggleArticulation(note, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleHideLevel(int AAttachBranch, int EditPos, bool bEditPosIsRight,
                                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || !v.CheckEditPos(EditPos))
        return false;
    int rightline = 0;
    const int symbol = SymbolAt(*v.Data, EditPos, bEditPosIsRight, rightline);
    // Other than for articulations, the symbol need not be a note: a barline can be hidden too, so
    // only a missing symbol is refused here.
    if (symbol < 0 || !v.Data->CanToggleHideLevel(symbol, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_ToggleAllBarlineHideLevel(int AAttachBranch,
                                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // No position is taken, because the data looks at the voice as a whole and may return several
    // items.
    if (!v.IsValid() || !v.Data->CanToggleAllBarlineHideLevel(TextReplaceItems))
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_Transpose(int AAttachBranch, int EditPos, int Offset, bool bSemitone,
                                                      bool bUseFlat, bool bEditPosIsRight,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid())
        return false;
    // A negative position stands for the whole voice. This is tested before bEditPosIsRight is
    // looked at, so home never means the first note here, unlike in the toggles above.
    if (EditPos < 0)
    {
        // The range is in basic indices from 0 over the full count, without extra places for right
        // lines.
        if (!v.Data->CanTranspose_Range(TQXRange(0, v.Data->Basic_GetCount()), Offset, bSemitone, bUseFlat,
                                        TextReplaceItems))
            return Refused(TextReplaceItems);
        v.Shift(TextReplaceItems);
        return true;
    }
    if (!v.CheckEditPos(EditPos))
        return false;
    int rightline = 0;
    const int note = SymbolAt(*v.Data, EditPos, bEditPosIsRight, rightline);
    // A single note gives a single item, kept local until it is accepted. The list is still empty
    // on refusal, so a plain return false is enough.
    TrecZvk4ABCTextReplaceItem item;
    if (!NoteAt(*v.Data, note) || !v.Data->CanTranspose(note, Offset, bSemitone, bUseFlat, item))
        return false;
    v.Shift(item);
    // Shifted first and appended after, so the list holds document coordinates only.
    TextReplaceItems.append(item);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_Transpose_All(int AAttachBranch, int Offset, bool bSemitone,
                                                          bool bUseFlat, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    // -1 selects the branch for the whole voice, and there the last flag is not read.
    return CanEditAttachBranch_Transpose(AAttachBranch, -1, Offset, bSemitone, bUseFlat, false, TextReplaceItems);
}

// --- inserting and deleting symbols ---------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_InsertSymbol_PureNote(int AAttachBranch, int EditPos,
                                                                  const TrecZvk4MusicPureNote* APPureNote,
                                                                  int& NewEditPos,
                                                                  TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    NewEditPos = EditPos;
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!APPureNote || !v.IsValid() || !v.CheckEditPos(EditPos))
        return false;
    TrecZvk4PureNote note;
    note.SetToDefault();
    // The default note supplies the fields that a pure music note does not bring along; only
    // MusicNote is replaced.
    note.MusicNote = *APPureNote;
    // The caret goes behind the new note's last dash.
    const int first = v.Data->EditPosIsHome(EditPos) ? 0 : v.Data->GetEditPos_End_OfSameSymbol(EditPos) + 1;
    // Adding the new note's right lines puts the caret on its last one: started at 6 with two of
    // them, it stands at 8.
    const int newEditPos = first + note.GetRightLineCount();
    if (!v.Data->CanInsertSymbol_PureNote(v.Data->EditPosToInsertPos(EditPos), note, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    NewEditPos = newEditPos;
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_InsertSymbol_Barline(int AAttachBranch, int EditPos, int& NewEditPos,
                                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    NewEditPos = EditPos;
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || !v.CheckEditPos(EditPos))
        return false;
    // Home gives -1, so that adding 1 below leads to position 0, just as it does behind any other
    // symbol.
    const int last = v.Data->EditPosIsHome(EditPos) ? -1 : v.Data->GetEditPos_End_OfSameSymbol(EditPos);
    bool bToggled = false;
    if (!v.Data->CanInsertOrToggleBarline(v.Data->EditPosToInsertPos(EditPos), TextReplaceItem, bToggled))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    // A new barline takes one position and the caret follows it; a toggle adds none. With the
    // symbol ending at 5 the caret goes to 6 after an insertion and to 5 after a toggle.
    NewEditPos = last + (bToggled ? 0 : 1);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_InsertSymbol_AccompMarker(int AAttachBranch, int EditPos, bool bRight,
                                                                      int& NewEditPos,
                                                                      TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    NewEditPos = EditPos;
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || !v.CheckEditPos(EditPos))
        return false;
    const int last = v.Data->EditPosIsHome(EditPos) ? -1 : v.Data->GetEditPos_End_OfSameSymbol(EditPos);
    // The edit position is turned into an insert position by the data, the same way as for notes
    // and barlines.
    if (!v.Data->CanInsertSymbol_AccompMarker(v.Data->EditPosToInsertPos(EditPos), bRight, TextReplaceItem))
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    // The marker takes one position, so the caret goes right behind it: from 5 to 6, and from home
    // to 0.
    NewEditPos = last + 1;
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_DeleteBasicSymbol(int AAttachBranch, int EditPos, bool bForBackspace,
                                                              int& NewEditPos,
                                                              TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    NewEditPos = EditPos;
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || !v.CheckEditPos(EditPos))
        return false;
    // The data writes its caret into a local, so a refusal cannot leave a half-finished position
    // in NewEditPos.
    int newEditPos = EditPos;
    if (!v.Data->CanDeleteBasicSymbol_FromEditPos(EditPos, bForBackspace, newEditPos, TextReplaceItems))
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    NewEditPos = newEditPos;
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_DeleteLastSymbol_RestOrBarline_ForAlign(
    int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid())
        return false;
    const int last = v.Data->Basic_GetLast();
    const TZvk4Symbol* s = v.Data->Basic_GetSymbol(last);
    const TZvk4SymbolNote* note = NoteAt(*v.Data, last);
    // NoteAt gives nullptr for a barline, so the rest is asked for only where there is a note.
    const bool bRestOrBarline = v.Data->Basic_IsBarline(last) || (note && note->IsRest());
    // Just a hidden rest or barline at the very end may go, as the visible ones belong to the
    // music. One call removes one symbol at most.
    if (!s || !bRestOrBarline || !s->Hided() || !v.Data->CanDeleteBasicSymbol(last, TextReplaceItems))
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_SetupAccompMarkerOfTwoSides(int AAttachBranch, bool bWithLeft,
                                                                        bool bLeftIsHide, bool bWithRight,
                                                                        bool bRightIsHide,
                                                                        TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() ||
        !v.Data->CanSetupAccompMarkerOfTwoSides(bWithLeft, bLeftIsHide, bWithRight, bRightIsHide, TextReplaceItems))
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    return true;
}

// --- spacing -------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_AdjustSymbolSpacing(int AAttachBranch, int EditPos,
                                                                TZvk4InlineChangeAction_AWCoef AAction,
                                                                float NewValue_AWCoef,
                                                                TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // While the voice aligns itself its spacing is not edited by hand, so the flag has to be off
    // first. CanEditAttachBranch_AdjustAWCoef_All differs: it switches the flag off on its own.
    if (!v.IsValid() || v.Symbol->AutoAlign() || !v.CheckEditPos(EditPos))
        return false;
    int rightline = 0;
    // The symbol the caret follows is meant, never the one to its right, so home has none to
    // adjust.
    const int symbol = SymbolAt(*v.Data, EditPos, false, rightline);
    if (symbol < 0)
        return false;
    const TZvk4SymbolNote* note = NoteAt(*v.Data, symbol);
    // A note with right lines has a spacing for each part, picked by the right line index, and
    // NewValue_AWCoef is not used for it. Other symbols, and notes without right lines, have the
    // one coefficient that the action and the value change.
    const bool bDone = note && note->RightlineCount() > 0
                           ? v.Data->CanAdjustRightlineSpacingCoef(AAction, symbol, rightline, TextReplaceItem)
                           : v.Data->CanChangeAWCoef(symbol, AAction, NewValue_AWCoef, TextReplaceItem);
    if (!bDone)
        return Refused(TextReplaceItem);
    v.Shift(TextReplaceItem);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_AdjustAWCoef_All(int AAttachBranch, float Delta_mm,
                                                             TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || !v.Data->CanAdjustAWCoef_All(Delta_mm, TextReplaceItems))
        return Refused(TextReplaceItems);
    // Done before the flag's item is appended, because that range is already in document
    // coordinates and must not be shifted.
    v.Shift(TextReplaceItems);
    // The spacing is the user's from now on.
    if (v.Symbol->AutoAlign())
    {
        const TQXRange flag = GetABCTextRangeFromAttachmentsSymbolAndTokenType(v.Symbol, ttAttachBranchAutoAlign);
        // Without a flag token the spacing is refused too. Otherwise the voice would keep aligning
        // itself in spite of the new spacing.
        if (!flag.IsNonEmpty())
            return Refused(TextReplaceItems);
        TrecZvk4ABCTextReplaceItem item;
        item.InitializeForReplace(flag, ABC_DataToText_Boolean(false));
        TextReplaceItems.append(item);
    }
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_LockAll(int AAttachBranch, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // An accepted call without items counts as a refusal, so true means there is text to replace.
    if (!v.IsValid() || !v.Data->CanLockAWCoef_All(TextReplaceItems) || TextReplaceItems.isEmpty())
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_UnlockAll(int AAttachBranch,
                                                      TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    // As with locking, a voice with nothing to unlock gives false.
    if (!v.IsValid() || !v.Data->CanUnlockAWCoef_All(TextReplaceItems) || TextReplaceItems.isEmpty())
        return Refused(TextReplaceItems);
    v.Shift(TextReplaceItems);
    return true;
}

// --- queries -------------------------------------------------------------------------------------

bool TZvk4SimpleBuffer::CanEditAttachBranch_GetDuration(int AAttachBranch, int EditPos, TZvk4Duration& Value) const
{
    // sdNone is what the caller sees on refusal. CanEditAttachBranch_ToggleDuration tests the
    // result and so does not step from it.
    Value = sdNone;
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || EditPos < 0 || !v.CheckEditPos(EditPos))
        return false;
    // On a right line this still finds the note it belongs to, so the duration returned is that of
    // the whole note.
    const TZvk4SymbolNote* note = NoteAt(*v.Data, v.Data->GetBasicIndexFromEditPos(EditPos));
    if (!note)
        return false;
    Value = note->GetDuration();
    return true;
}

bool TZvk4SimpleBuffer::CanEditAttachBranch_GetPitches(int AAttachBranch, int EditPos,
                                                       QList<TrecZvk4Pitch>& Value) const
{
    Value.clear();
    const TBranchVoice v = BranchVoiceOf(*this, AAttachBranch);
    if (!v.IsValid() || EditPos < 0 || !v.CheckEditPos(EditPos))
        return false;
    const TZvk4SymbolNote* note = NoteAt(*v.Data, v.Data->GetBasicIndexFromEditPos(EditPos));
    if (!note)
        return false;
    // The pitches are copied into the caller's list, which therefore stays usable after the
    // document changes.
    Value = note->GetPitches();
    return true;
}

// --- every temporary voice of a range ---------------------------------------------------------------

bool TZvk4SimpleBuffer::CanTransposeAllBranch_FromBasicIndexRange(const TQXRange& ABasicIndexRange, int Offset,
                                                                  bool bSemitone, bool bUseFlat,
                                                                  TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (ABasicIndexRange.IsInvalidOrEmpty())
        return false;
    // One list serves all voices, as CanEditAttachBranch_Transpose clears it at the start of each
    // call.
    TZvk4ABCTextReplaceItems items;
    for (int a = 0; a < Attach_GetCount(); ++a)
    {
        // What counts is the main symbol the voice is attached to, whose basic index must lie in
        // the range, not the place where the voice is drawn.
        if (!Attach_IsAttachBranch(a) || !ABasicIndexRange.Include(Attach_GetBasicIndex(a)))
            continue;
        // A voice that refuses is passed over and the others are still transposed. The items come
        // back already shifted into the document, so those of several voices can be put into one
        // list as they are.
        if (CanEditAttachBranch_Transpose_All(a, Offset, bSemitone, bUseFlat, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    // False if the range has no temporary voice or none of them could be transposed.
    return !TextReplaceItems.isEmpty();
}
