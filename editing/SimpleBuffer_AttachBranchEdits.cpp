// Temporary voices added from main-voice notes, the worker that adds, changes and removes a
// voice's item, and the copy of a voice's notes into the standard clipboard record.

#include "model/TZvk4SimpleBuffer.h"

#include "document/TZvk4ABCBuffer.h"
#include "document/TrecZvk4ClipBoardData_StandardMode.h"
#include "document/ZvkABCSectionAttachments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TrecZvk4AttachBranchData.h"
#include "symbols/TrecSymbolHideLevel.h"

// Two kinds of voice qualify, and bIsAccomp tells the caller which one it was. It is false both
// for the second kind and for a refusal, so read it together with the result.
bool TZvk4SimpleBuffer::AttachBranch_CanBeAutoPlay(int AAttachBranch, bool& bIsAccomp) const
{
    bIsAccomp = false;
    if (AttachBranch_IsAccomp(AAttachBranch))
    {
        bIsAccomp = true;
        return true;
    }
    return AttachBranch_IsOneToTwo_PitchNotEqual(AAttachBranch);
}

bool TZvk4SimpleBuffer::CanEditAttachBranch(TZvk4SymbolEditType AEditType, int ABasicIndex, int AAttachBranch,
                                            const TrecZvk4SectionItem_Attachments& NewValue,
                                            TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    // An add uses ABasicIndex and ignores AAttachBranch; change and remove do the reverse.
    if (AEditType == setAdd)
    {
        // A new voice at a note, at the note's absolute location.
        if (!NewValue.IsBranch() || !Basic_IsNote(ABasicIndex) || !FABCBuffer)
            return false;
        // Work on a copy, because the location in the caller's header is overwritten with that of
        // the note. The other header fields, such as the offset, are kept.
        TrecZvk4SectionItem_Attachments Item = NewValue;
        Item.Header.HorzLocation = GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
        if (!Item.Header.HorzLocation.IsValid())
            return false;
        FABCBuffer->SectionAttachments_AddItem(Item, TextReplaceItem);
        return !TextReplaceItem.IsInvalid();
    }
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const TQXRange ItemRange = Attachments_GetABCTextRange(AAttachBranch);
    if (!ItemRange.IsNonEmpty())
        return false;
    switch (AEditType)
    {
    case setChange:
    {
        if (!NewValue.IsBranch())
            return false;
        const QString Text = NewValue.ToABCText();
        // Replacing the item with empty text would delete it, so a change that yields none is
        // refused.
        if (Text.isEmpty())
            return false;
        // Unlike an add, a change writes the header of NewValue as it stands, so the caller must
        // fill in its location.
        TextReplaceItem.InitializeForReplace(ItemRange, Text);
        return true;
    }
    case setRemove:
        TextReplaceItem.InitializeForDelete(ItemRange);
        return true;
    default:
        return false;
    }
}

void TZvk4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(int ABasicIndex,
                                                                                    TrecZvk4Meter& InitMeter,
                                                                                    float& InitBeatPos_8thCount) const
{
    InitMeter = TrecZvk4Meter();
    // A meter of 0/0 with beat position 0 is the answer for an index that is not a note.
    InitMeter.Initialize(0, 0);
    InitBeatPos_8thCount = 0.0f;
    if (!Basic_IsNote(ABasicIndex))
        return;
    InitMeter = GetFinalMeterFromBasicIndex(ABasicIndex, false);
    // The sum of durations before the note is doubled to count in eighths: a sum of 1.5 gives beat
    // position 3.
    InitBeatPos_8thCount = Basic_GetDVSumWithinMeasure_Before(ABasicIndex) * 2.0f;
}

bool TZvk4SimpleBuffer::CanConvertRange_ToAttachBranch(
    const TQXRange& ABasicIndexRange, int ASourceIndex, const TGPPointF& OffsetCoef, const TrecZvk4Meter& InitMeter,
    float InitBeatPos_8thCount, TZvk4AttachmentsOcupyTypes Ocupy, bool bAutoAlign, bool bForceUseSubStyle,
    TZvk4NoteSubStyle SubStyleToForceUse, TGPColor Color, bool bAutoColor, bool bAddHidedAccompMarkerStart_AtStart,
    bool bAddHidedAccompMarkerEnd_AtEnd, bool bForceHideLevelToDisplayAll,
    TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange.StartIndex) ||
        !Basic_CheckIndex(ABasicIndexRange.GetEndIndex()) || !(Basic_IsNote(ASourceIndex) || Basic_IsBarline(ASourceIndex)))
        return false;

    TrecZvk4SectionItem_Attachments Item;
    Item.SetToDefaultForBranch();
    Item.Header.OffsetCoef = OffsetCoef;
    Item.Branch.InitMeter = InitMeter;
    Item.Branch.InitBeatPos_8thCount = InitBeatPos_8thCount;
    Item.Branch.Ocupy = Ocupy;
    Item.Branch.bAutoAlign = bAutoAlign;
    Item.Branch.bForceUseSubStyle = bForceUseSubStyle;
    Item.Branch.SubStyleToForceUse = SubStyleToForceUse;
    Item.Branch.Color = Color;
    Item.Branch.bAutoColor = bAutoColor;

    TrecZvk4ClipBoardData_StandardMode Data;
    // The voice is taken through the same extraction as the clipboard data, so it is document text
    // and needs no further conversion.
    _ExtractClipBoardDataFromBasicIndexRange(ABasicIndexRange, false, Data);
    QString Voice = Data.ABCText_VoiceSection;
    // Attachment items are separated by carriage returns, so the voice has to stay on one line.
    Voice.remove(QLatin1Char('\r'));
    if (Voice.trimmed().isEmpty())
        return false;
    // Works on the plain text, turning for example {C:0,None} into {C:0,All}. It must run before
    // the markers are added below, or these would lose their hidden state.
    if (bForceHideLevelToDisplayAll)
        Voice.replace(QStringLiteral(",None}"), QStringLiteral(",All}"));
    if (bAddHidedAccompMarkerStart_AtStart)
        Voice.prepend(QStringLiteral(" ({C:0,None} "));
    if (bAddHidedAccompMarkerEnd_AtEnd)
        Voice.append(QStringLiteral(" ){C:0,None} "));
    Item.Branch.SetABCText_Voice(Voice);
    // The new voice starts without lyrics, whatever the source range had.
    Item.Branch.SetABCText_Lyrics(QString());
    return CanEditAttachBranch(setAdd, ASourceIndex, -1, Item, TextReplaceItem);
}

// Chooses the anchor for a range that starts and ends on the same line. The note found from the
// start of the range gives the anchor, meter and beat position, while the whole range becomes the
// voice.
bool TZvk4SimpleBuffer::CanConvertSelection_ToAttachBranch_Range(const TQXRange& ABasicIndexRange, float OffsetCoefY,
                                                                 TZvk4AttachmentsOcupyTypes Ocupy, bool bAutoAlign,
                                                                 TrecZvk4ABCTextReplaceItem& TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!ABasicIndexRange.IsNonEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return false;
    const int Line = GetLineIndexFromBasicIndex(ABasicIndexRange.StartIndex);
    if (Line < 0 || GetLineIndexFromBasicIndex(ABasicIndexRange.GetEndIndex()) != Line)
        return false;
    const int Source = FindNote(ABasicIndexRange.StartIndex, ABasicIndexRange, false);
    if (!Basic_IsNote(Source))
        return false;
    TrecZvk4Meter InitMeter;
    float InitBeatPos_8thCount = 0.0f;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Source, InitMeter, InitBeatPos_8thCount);
    return CanConvertRange_ToAttachBranch(ABasicIndexRange, Source, TGPPointF(0.0f, OffsetCoefY), InitMeter,
                                          InitBeatPos_8thCount, Ocupy, bAutoAlign, false, nssNormal, 0xFF000000, true,
                                          false, false, false, TextReplaceItem);
}

// Starts from the caret, or from the highlighted note. With another kind of highlight the index
// stays -1, which yields meter 0/0 and beat position 0.
void TZvk4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch(TrecZvk4Meter& InitMeter,
                                                                     float& InitBeatPos_8thCount) const
{
    int Index = -1;
    if (Highlight_IsEmpty())
        Index = GetCaretEditPos();
    else if (Highlight_IsNote())
        Index = Highlight_GetBasicIndex();
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(Index, InitMeter, InitBeatPos_8thCount);
}

// Both edits must succeed before either enters the list, so a note is not hidden without its
// replacement. The offset is half the note's height less 0.5: half a height of 1.0 gives 0.5.
bool TZvk4SimpleBuffer::CanHideAndAddAttachBranch(int ANote, TZvk4ABCTextReplaceItems& TextReplaceItems) const
{
    TextReplaceItems.clear();
    TZvk4Symbol* Note = Basic_GetSymbol(ANote);
    if (!Note || !Basic_IsNote(ANote))
        return false;
    TrecZvk4ABCTextReplaceItem Hide;
    if (!CanChangeHideLevel(ANote, TrecSymbolHideLevel::CreateAll(), Hide))
        return false;
    // The voice's middle on the note's middle.
    const float OffsetCoefY = WorldToCoef_Y(Note->BoundsWithPos().Height / 2.0f) - 0.5f;
    TrecZvk4ABCTextReplaceItem Add;
    // The voice is read from the present text, in which the hide edit is not yet applied, so the
    // copy keeps the note's old hide level.
    if (!CanConvertSelection_ToAttachBranch_Range(TQXRange(ANote, 1), OffsetCoefY, TZvk4AttachmentsOcupyTypes::UpDown(),
                                                  true, Add))
        return false;
    TextReplaceItems << Hide << Add;
    return true;
}

// NewHighlight is cleared whatever the outcome, so callers should use it after a true result.
bool TZvk4SimpleBuffer::CanHideAndAddAttachBranch_Highlight(TZvk4ABCTextReplaceItems& TextReplaceItems,
                                                            TrecZvk4Highlight& NewHighlight) const
{
    NewHighlight.Clear();
    TextReplaceItems.clear();
    return Highlight_IsNote() && CanHideAndAddAttachBranch(Highlight_GetBasicIndex(), TextReplaceItems);
}

bool TZvk4SimpleBuffer::CopyAttachBranchToInternalClipboard(int AAttachBranch)
{
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const TrecZvk4SectionItem_Attachments* Item = Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    if (!Item || !Item->IsBranch())
        return false;
    const QString Voice = Item->Branch.GetABCText_Voice();
    int SymbolCount = 0;
    int NoteCount = 0;
    // The counts come from the voice's parsed data when there is any; otherwise they are worked
    // out from the text.
    if (const TrecZvk4AttachBranchData* Data = AttachBranch_GetDataPtr(AAttachBranch))
    {
        SymbolCount = Data->Basic_GetCount();
        NoteCount = Data->Basic_GetNoteCount();
    }
    else
        TZvk4ABCBuffer::GetBasicSymbolCountAndNoteCountFromABCText(Voice, SymbolCount, NoteCount);
    // A voice without symbols leaves the previous clipboard content in place.
    if (SymbolCount < 1)
        return false;
    InternalStatus.ClipBoardData_StandardMode.Initialize(Voice, SymbolCount, {}, NoteCount);
    return true;
}

bool TZvk4SimpleBuffer::CopyAttachBranchToInternalClipboard_Highlight(TrecZvk4Highlight& NewHighlight)
{
    // The highlight is dropped after a successful copy and kept when nothing was copied.
    NewHighlight = Highlight_Get();
    if (!Highlight_IsAttachBranch() || !CopyAttachBranchToInternalClipboard(Highlight_GetAttachIndex()))
        return false;
    NewHighlight.Clear();
    return true;
}
