// The note commands of the main window: pitches, octaves and accidentals, a note from its text,
// durations, dots, dashes and underlines.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditNote.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecZvk4SymbolNote.h"

// When set, it answers the yes/no question of Operation_ChangeNote_Pitch_Selection in place of the
// message box; it receives the text and the title.
std::function<bool(const QString&, const QString&)> TFormZvk4Main::YesNoHook;

namespace
{
// Leaves out the items that would write what stands there already, so that a command that
// changes nothing takes no undo step; false when none is left.
bool KeepChanges(const TZvk4SimpleBuffer& AModel, TZvk4ABCTextReplaceItems& AItems)
{
    // The ranges refer to the text as it stands now, so this has to run before the items are
    // applied.
    AItems.removeIf([&AModel](const TrecZvk4ABCTextReplaceItem& AItem)
                    { return AModel.GetABCText(AItem.TextRange) == AItem.NewText; });
    return !AItems.isEmpty();
}
} // namespace
TZvk4DialogHook<TrecZvk4FormInfo_EditNote> TFormZvk4Main::EditNoteHook("TZvk4FormEditNote");

// The dialog is opened only while no hook is set. Either way AInfo is passed by reference, so the
// answers can come back in it.
bool TFormZvk4Main::ExecuteEditNote(TrecZvk4FormInfo_EditNote& AInfo)
{
    return EditNoteHook ? EditNoteHook(AInfo) : ::ExecuteEditNote(AInfo, this);
}

// --- pitches, octaves and accidentals ------------------------------------------------------------

bool TFormZvk4Main::Operation_ChangeNote_Octave(bool bDecrease)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    // The selection is tried first; when the model finds nothing to do there, the note at the
    // caret is tried as a single item. False is returned when neither can be changed.
    if (!model->CanChangeNote_Octave_Selection(bDecrease, items))
    {
        TrecZvk4ABCTextReplaceItem item;
        if (!model->CanChangeNote_Octave_Caret(bDecrease, item))
            return false;
        items = {item};
    }
    return KeepChanges(*model, items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeNote_Pitch_Selection(const TrecZvk4Pitch& NewPitch)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || model->Selection_IsEmpty())
        return false;
    // Up to 4 selected symbols are changed without a question; from 5 on the user has to confirm,
    // and a no leaves the text as it is.
    if (model->Selection_GetBasicRange().Length > 4)
    {
        const QString text = QStringLiteral("警告：此操作会将选区内的所有音符改成相同的音高(%1)！\r\n\r\n多数时候应当是误操作。\r\n"
                                            "比如说本来想按Ctrl+F，但是Ctrl键并没有真正按下去。\r\n\r\n是否继续？")
                                 .arg(NewPitch.ToABCText());
        const QString title = QStringLiteral("询问");
        if (!(YesNoHook ? YesNoHook(text, title) : TQXMyUtilsWindows::MyYesNoBox(text, title)))
            return false;
    }
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // The model fills in both the replacements and the selection to show afterwards, which is
    // handed on when they are applied.
    if (!model->CanChangeNote_Pitch_Selection(NewPitch, items, selection) || !KeepChanges(*model, items))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeNote_SetAccidental_CaretOrSelection(TZvk4Accidental NewValue, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanChangeNote_SetAccidental_CaretOrSelection(NewValue, items) || !KeepChanges(*model, items))
        return false;
    // With bOnlyCalc a true result means that the command would change something; the text is not
    // touched.
    return bOnlyCalc || ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeNote_ToggleAccidental_CaretOrSelection()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    if (!model || !model->CanChangeNote_ToggleAccidental_CaretOrSelection(items) || !KeepChanges(*model, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

// Adds a note from its text or rewrites an existing one. The edit mode decides which note is
// meant, and a combination that no case handles ends with bOk still false.
bool TFormZvk4Main::Operation_EditSymbol_Note(TZvk4SymbolEditType AEditType, int ANoteForDblClick, bool bOnlyCalc,
                                              const QString& NewValue_ABCText)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    // Copies of the present state. Unless a case below replaces them, the highlight and the
    // selection are restored as they were once the text has changed.
    TrecZvk4Highlight highlight = model->Highlight_Get();
    TrecZvk4Selection selection = model->Selection_Get();
    TZvk4ABCTextReplaceItems items;
    bool bOk = false;
    switch (AEditType)
    {
    case setAdd:
        if (EditMode_IsStandard(FEditMode))
        {
            bOk = model->CanEditNote(setAdd, model->GetCaretRightPos(), NewValue_ABCText, items);
            // An inserted symbol shifts what follows it, so the old selection no longer fits and
            // the model supplies a new one.
            selection = model->Selection_GetNewSelectionAfterInsertSymbol();
        }
        break;
    case setChange:
        // The standard mode takes the note passed in; the extend mode ignores that argument and
        // takes the highlighted note.
        if (EditMode_IsStandard(FEditMode))
            bOk = model->CanEditNote(setChange, ANoteForDblClick, NewValue_ABCText, items);
        else if (EditMode_IsExtend(FEditMode) && model->Highlight_IsNote())
            bOk = model->CanEditNote(setChange, model->Highlight_GetBasicIndex(), NewValue_ABCText, items);
        break;
    default:
        // Notes are removed by the delete commands.
        break;
    }
    if (!bOk || !KeepChanges(*model, items))
        return false;
    if (bOnlyCalc)
        return true;
    return ApplyReplaceItems(items, &selection, &highlight, true);
}

// --- durations, dots, dashes and underlines --------------------------------------------------------

bool TFormZvk4Main::Operation_ChangeNote_SetDuration_Caret(TZvk4Duration NewDuration)
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("必须在标准模式操作."));
        return false;
    }
    if (!CheckCaret_StandardMode(true))
        return false;
    // The count is static, hence shared by all buffers. It is reset before the attempt, so it is
    // back at zero even if the duration cannot be set.
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanChangeNote_SetDuration_Caret(NewDuration, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return KeepChanges(*model, items) && ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeNote_SetDuration_CaretOrSelection(TZvk4Duration NewDuration)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4SimpleBuffer::TypedNoteCount = 0;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanChangeNote_SetDuration_CaretOrSelection(NewDuration, items) || !KeepChanges(*model, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    const TrecZvk4SymbolNote* rec = model->Basic_GetNoteRec(model->GetCaretEditPos());
    if (model->Selection_IsEmpty() && !rec)
        return false;
    // With a selection the caret command explains itself.
    TZvk4Duration duration = rec ? rec->GetDuration() : sd4th;
    // Moves the duration on in place; bPrev and bDetail choose the step. The result is then set
    // like any duration picked directly, with the same checks.
    Duration_Toggle(duration, bPrev, bDetail);
    return Operation_ChangeNote_SetDuration_Caret(duration);
}

namespace
{
// The duration of the first selected symbol, or of the caret symbol, when it is a note.
bool FirstNoteDuration(const TZvk4SimpleBuffer* AModel, TZvk4Duration& ADuration)
{
    // A null model and a symbol that is not a note both end in a null record and so in false;
    // ADuration then keeps the caller's value.
    const TrecZvk4SymbolNote* rec = AModel ? AModel->Basic_GetNoteRec(AModel->GetBasicIndexOfCaretOrSelectionStart())
                                           : nullptr;
    if (!rec)
        return false;
    ADuration = rec->GetDuration();
    return true;
}
} // namespace

bool TFormZvk4Main::Operation_ChangeNote_ToggleRightDot_CaretOrSelection()
{
    TZvk4Duration duration = sd4th;
    if (!EditMode_IsStandard(FEditMode) || !FirstNoteDuration(GetSimpleBuffer(), duration))
        return false;
    // The toggle is worked out from the first note alone, and the one resulting duration then goes
    // to the whole selection. If the first note gains a dot, the others are given that same dotted
    // duration, not a dot on their own.
    Duration_ToggleRightDot(duration);
    return Operation_ChangeNote_SetDuration_CaretOrSelection(duration);
}

bool TFormZvk4Main::Operation_ChangeNote_ToggleRightline_CaretOrSelection()
{
    TZvk4Duration duration = sd4th;
    if (!EditMode_IsStandard(FEditMode) || !FirstNoteDuration(GetSimpleBuffer(), duration))
        return false;
    // As with the dot, the first note decides for the rest of the selection.
    Duration_ToggleRightLine(duration);
    return Operation_ChangeNote_SetDuration_CaretOrSelection(duration);
}

// Does not test the edit mode itself; Operation_ToggleUnderline_CaretOrSelection does so before it
// calls here, and other callers depend on the model's answer.
bool TFormZvk4Main::Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanChangeNote_ToggleUnderline_Caret(item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    if (!KeepChanges(*model, items))
        return false;
    return bOnlyCalc || ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ToggleUnderline_Selection(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // KeepChanges runs in the calculating case too, so the answer is false when the text would
    // stay the same.
    if (!model->CanToggleUnderline_Selection(items, selection) || !KeepChanges(*model, items))
        return false;
    return bOnlyCalc || ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    // Both roads get bOnlyCalc passed on, so a mere question stays one.
    const bool bResult = model->Selection_IsEmpty() ? Operation_ChangeNote_ToggleUnderline_Caret(bOnlyCalc)
                                                    : Operation_ToggleUnderline_Selection(bOnlyCalc);
    // A real run resets the count even when nothing could be changed, whereas a question must
    // leave it alone.
    if (!bOnlyCalc)
        TZvk4SimpleBuffer::TypedNoteCount = 0;
    return bResult;
}

bool TFormZvk4Main::Operation_SetUnderline_CaretOrSelection(int Count)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    // Count goes to the model unchecked, which decides whether it fits. If the notes already have
    // that many underlines, KeepChanges leaves no items and no undo step is taken.
    if (!model->CanSetUnderline_CaretOrSelection(Count, items, selection) || !KeepChanges(*model, items))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}
