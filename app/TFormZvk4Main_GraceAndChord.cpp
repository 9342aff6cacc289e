// The grace-note and chord commands of the main window: single grace and chord pitches, the
// select-notes dialog, selections made chords or grace notes, arpeggio lines and the chord
// options.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditOptions_Chord.h"
#include "dialogs/TZvk4FormSelectPitches.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCSectionOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolNote.h"

// Turns grace-note and chord commands at the caret or over a selection into text edits. A command
// first checks the mode and the caret or selection, then asks the model whether the change is
// possible. The model answers with replace items, which go to ApplyReplaceItems; a refusal returns
// false with the text untouched. Commands with a dialog fill an info record, run the dialog or the
// hook in its place, and fetch the model again before using the answer. The chord options take
// another path, as a pair of new and old option items given to ApplyOptionItem.
std::function<bool(TrecZvk4FormInfo_SelectPitches&)> TFormZvk4Main::SelectPitchesHook;
// An empty hook means the real dialog runs. The record is passed by reference, so a hook writes
// its answer into it and returns false to cancel.
std::function<bool(TrecZvk4FormInfo_EditOptions_Chord&)> TFormZvk4Main::EditOptionsChordHook;

namespace
{

const QString cNoSelectionMessage = QStringLiteral("此操作要求不能有选区(不能抹黑).");

// Digit and octave are only cast to their types, with no range check here, so callers must pass
// values that those types hold.
TrecZvk4Pitch PitchFromNumbers(int ADigit, int AOctave, int AAccidental)
{
    TrecZvk4Pitch pitch;
    pitch.Initialize_ToNormalPitch(TZvk4Digit(ADigit), TZvk4Octave(AOctave), AAccidental);
    return pitch;
}

// Decodes each literal as UTF-8 and puts a CR LF between neighbours, so three entries give two
// line breaks and none at the end.
QString Lines(std::initializer_list<const char*> ALines)
{
    QStringList lines;
    for (const char* line : ALines)
        lines << QString::fromUtf8(line);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

bool TFormZvk4Main::ExecuteSelectPitches(TrecZvk4FormInfo_SelectPitches& AInfo)
{
    if (SelectPitchesHook)
    {
        // A hook's answer is tidied and checked here, with repeated pitches removed before Check
        // judges the list. The real dialog's result is returned as it comes.
        if (!SelectPitchesHook(AInfo))
            return false;
        AInfo.RemoveSamePitches();
        return AInfo.Check();
    }
    return ::ExecuteSelectPitches(AInfo, this);
}

bool TFormZvk4Main::ExecuteEditOptions_Chord(TrecZvk4FormInfo_EditOptions_Chord& AInfo)
{
    return EditOptionsChordHook ? EditOptionsChordHook(AInfo) : ::ExecuteEditOptions_Chord(AInfo, this);
}

// --- single grace and chord pitches ----------------------------------------------------------------

bool TFormZvk4Main::Operation_ChangeNote_AddOrRemoveGracePitch(int ADigit, int AOctave, int AAccidental)
{
    // Tested before the pitch is built; the overload tests the mode again because it can also be
    // called directly.
    if (!EditMode_IsStandard(FEditMode))
        return false;
    return Operation_ChangeNote_AddOrRemoveGracePitch(PitchFromNumbers(ADigit, AOctave, AAccidental));
}

bool TFormZvk4Main::Operation_ChangeNote_AddOrRemoveGracePitch(const TrecZvk4Pitch& APitch)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    // The model decides from the note at the caret whether the pitch is added or taken away, so
    // the same call made twice can work as a toggle.
    if (!model->CanChangeNote_AddOrRemoveGracePitch_Caret(APitch, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeNote_AddOrRemoveChordPitch(int ADigit, int AOctave, int AAccidental)
{
    return Operation_ChangeNote_AddOrRemoveChordPitch(PitchFromNumbers(ADigit, AOctave, AAccidental));
}

bool TFormZvk4Main::Operation_ChangeNote_AddOrRemoveChordPitch(const TrecZvk4Pitch& APitch)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanChangeNote_AddOrRemoveChordPitch_Caret(APitch, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    if (!ApplyReplaceItems(items, nullptr, nullptr, false))
        return false;
    // Runs only once the edit is applied, so it works from the changed chord and a refused edit
    // does not reach it.
    NoteOn_Caret();
    return true;
}

// --- the select-notes dialog -------------------------------------------------------------------------

bool TFormZvk4Main::Operation_SetPitchesOfChord_Caret_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // A wrong mode is refused silently; the message about the selection appears only in standard
    // mode.
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    if (!model->Selection_IsEmpty())
    {
        ShowMessage(cNoSelectionMessage);
        return false;
    }
    // This index is kept across the dialog, while the model and the note record are not used again
    // after it.
    const int at = model->GetCaretEditPos();
    const TrecZvk4SymbolNote* rec = model->Basic_GetNoteRec(at);
    if (!rec)
    {
        ShowMessage(Lines({"添加和弦音符操作失败：光标左侧不是音符.", "",
                           "添加和弦时，需要先输入其中一个音符，然后把光标定位到该音符的右侧，再按F3键.",
                           "(注意：如果是笔记本电脑，需要加按Fn，就是按成Fn+F3)"}));
        return false;
    }
    TrecZvk4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = spmChord;
    info.MainPitch = rec->GetMainNotePitch();
    info.OldPitches = rec->GetPitches();
    // The new list starts as a copy of the present pitches, so confirming without a change hands
    // the same set back.
    info.NewPitches = info.OldPitches;
    if (!ExecuteSelectPitches(info))
        return false;
    model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanSetPitchesOfChord(at, info.NewPitches, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_SetPitchesOfLeftGrace_Caret_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    if (!CheckCaret_StandardMode(false))
    {
        ShowMessage(cNoSelectionMessage);
        return false;
    }
    const int at = model->GetCaretEditPos();
    const TrecZvk4SymbolNote* rec = model->Basic_GetNoteRec(at);
    if (!rec)
    {
        ShowMessage(Lines({"添加倚音操作失败：光标左侧不是音符.", "",
                           "倚音依附于主音。所以，添加倚音时，应当先把光标定位到主音的右侧，再按F2键.",
                           "(注意：如果是笔记本电脑，需要加按Fn，就是按成Fn+F2)"}));
        return false;
    }
    TrecZvk4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = spmLeftGrace;
    info.MainPitch = rec->GetMainNotePitch();
    info.OldPitches = rec->GetGracePitches();
    info.NewPitches = info.OldPitches;
    if (!ExecuteSelectPitches(info))
        return false;
    model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    // Text equal to what already stands in the range counts as no change: the command returns
    // false and applies nothing.
    if (!model || !model->CanSetPitchesOfLeftGrace(at, info.NewPitches, item) ||
        model->GetABCText(item.TextRange) == item.NewText)
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_SetPitchesOfRightGrace_Caret_WithDialog()
{
    if (!CheckCaret_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // Without a model the position is -1 and the record null, so the single test below covers both
    // a missing model and a caret that is not at a note.
    const int at = model ? model->GetCaretEditPos() : -1;
    const TrecZvk4SymbolNote* rec = model ? model->Basic_GetNoteRec(at) : nullptr;
    if (!rec)
        return false;
    // No present pitches are loaded here, unlike for the left grace: the picked ones go to
    // CanAddRightGrace as an addition.
    TrecZvk4FormInfo_SelectPitches info;
    info.SetToDefault();
    info.Mode = spmRightGrace;
    info.MainPitch = rec->GetMainNotePitch();
    if (!ExecuteSelectPitches(info))
        return false;
    model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanAddRightGrace(at, info.NewPitches, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- selections made chords or grace notes ------------------------------------------------------------

bool TFormZvk4Main::Operation_ConvertSelectionToChord()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    // With nothing selected the command works the other way round and takes apart the chord at the
    // caret.
    if (model->Selection_IsEmpty())
    {
        TrecZvk4ABCTextReplaceItem item;
        if (!model->CanDeleteChord_Caret(item))
            return false;
        items = {item};
        if (!ApplyReplaceItems(items, nullptr, nullptr, false))
            return false;
    }
    else
    {
        // The model also fills in the selection to set after the edit, since the old one covers
        // notes that the conversion rewrites.
        TrecZvk4Selection selection;
        if (!model->CanConvertRangeToChord_Selection(items, selection))
        {
            ShowMessage(QStringLiteral("转换选区到和弦操作失败！\r\n\r\n"
                                       "假设依次有2、3、5三个音符，抹黑这三个音符，然后按F3，将会把这三个音符竖直排列起来，形成和弦。"));
            return false;
        }
        if (!ApplyReplaceItems(items, &selection, nullptr, false))
            return false;
    }
    NoteOn_Caret();
    return true;
}

bool TFormZvk4Main::Operation_ConvertSelectionToLeftGrace()
{
    if (!CheckSelection_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const TQXRange range = model->Selection_GetBasicRange();
    // The grace notes need a main note directly after the selection. With notes at indexes 4, 5
    // and 6 and the first two selected, the end index is 5 and index 6 is tested. An empty range
    // skips this message and is left to the model.
    if (range.IsNonEmpty() && !model->Basic_IsNote(range.GetEndIndex() + 1))
    {
        ShowMessage(QStringLiteral("转换选区到倚音操作失败：选区右侧不是音符。\r\n\r\n"
                                   "假设依次有2、3、5三个音符，抹黑2和3，然后按F2，将会把2和3转换成5的倚音。"));
        return false;
    }
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    if (!model->CanConvertRangeToGrace_Selection(items, selection))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_ConvertSelectionToRightGrace()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // The model alone judges whether the selection fits, and a refusal shows no message from here.
    if (!model->CanConvertSelectionToRightGrace(items, selection))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_UpdatePaYin_Selection()
{
    if (!CheckSelection_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    if (!model->CanUpdatePaYin_FromRange(model->Selection_GetBasicRange(), items))
        return false;
    // Items that would write the text already there are dropped, so a selection that is up to date
    // returns false without an edit. The comparison must come before applying, while the ranges
    // still match the text.
    items.removeIf([model](const TrecZvk4ABCTextReplaceItem& AItem)
                   { return model->GetABCText(AItem.TextRange) == AItem.NewText; });
    return !items.isEmpty() && ApplyReplaceItems(items, nullptr, nullptr, false);
}

// --- chord options ---------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_EditOptions_Chord()
{
    if (!FABCSynRichEdit)
        return false;
    TrecZvk4FormInfo_EditOptions_Chord info;
    // The dialog works on a copy, so cancelling leaves the document's options as they were.
    info.Value = DocOptions_Current().Param_Chord;
    if (!ExecuteEditOptions_Chord(info))
        return false;
    // Both items are initialized as chord options and differ only in their values: one carries the
    // dialog's answer, the other the options still in force.
    TrecZvk4ABCParseInfo_OptionItem item, was;
    item.Initialize_Chord();
    item.Param_Chord = info.Value;
    was.Initialize_Chord();
    was.Param_Chord = DocOptions_Current().Param_Chord;
    return ApplyOptionItem(item, was);
}
