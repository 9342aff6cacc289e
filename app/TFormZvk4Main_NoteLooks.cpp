// Local note styles and colours of a selection, and the hide levels of symbols.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormEditHideLevel.h"
#include "dialogs/TZvk5FormSetNoteStyleAndColorFromSelection.h"
#include "model/TZvk4SimpleBuffer.h"

// --- local note style and colour -----------------------------------------------------------------

bool TFormZvk4Main::Operation_SetSytleAndColor_Selection_WithDialog(bool bForLastOperation)
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("此操作要求必须在标准模式进行."));
        return false;
    }
    // The dialog starts from the last confirmed choice, and the repeat takes it without asking.
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection info;
    info.SetToDefault();
    // A false result ends the command with the text untouched. After a true one, info holds the
    // whole choice that the rest of the method reads.
    if (!ExecuteSetNoteStyleAndColorFromSelection(info, bForLastOperation, this))
        return false;
    // Restoring is decided first and ignores the sub-style and colour fields. It also returns
    // without the hint, which follows only a style and colour that were really set.
    if (info.bRestore)
        return Operation_RestoreSytleAndColor_Selection();
    if (!Operation_SetSytleAndColor_Selection(info.bForceUseSubStyle, info.SubStyleToForceUse, info.bAutoColor,
                                              info.Color))
        return false;
    ExecuteOperationHint(ofhtAfterSetNoteStyleAndColorFromSelection);
    return true;
}

// Asks nothing and tests model and mode itself, so it can run without the dialog command. False
// covers a missing model, another mode, an empty range, a refusal by the model and a failed write.
bool TFormZvk4Main::Operation_SetSytleAndColor_Selection(bool bForceUseSubStyle, TZvk4NoteSubStyle SubStyleToForceUse,
                                                         bool bAutoColor, TGPColor Color)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    // As the restore: the selection, else the caret's line.
    const TQXRange range =
        model->Selection_IsEmpty() ? model->GetBasicIndexRangeOfCaretLine() : model->Selection_GetBasicRange();
    TZvk4ABCTextReplaceItems items;
    // The empty range is ruled out before the model is asked. The model's call both judges the
    // change and fills items, so items is used only after it returned true.
    if (!range.IsNonEmpty() ||
        !model->CanSetStyleAndColor_FromRange(range, bForceUseSubStyle, SubStyleToForceUse, Color, bAutoColor, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_RestoreSytleAndColor_Selection()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    // Filled by the model together with the items and handed on with the text change, whereas
    // setting a style hands on no selection.
    TrecZvk4Selection selection;
    if (!model->CanRestoreStyleAndColor_FromSelection(selection, items))
        return false;
    return ApplyReplaceItems(items, &selection, nullptr, false);
}

// --- hide levels ---------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_ToggleHideLevel_Highlight()
{
    // This has to pass before the rest runs, because it also supplies the index in basic.
    int basic = -1;
    if (!CheckHighlightedBasicSymbol_ExtendMode(true, basic))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // A shown symbol is hidden whole; a hidden one, at any level, is shown again.
    const bool bShown = model->GetHideLevel(basic) == TrecSymbolHideLevel::CreateNone();
    TrecZvk4ABCTextReplaceItem item;
    // A partial level is not remembered: for a symbol hidden at some middle level, the first call
    // shows it and the second hides it whole.
    if (!model->CanChangeHideLevel(basic, bShown ? TrecSymbolHideLevel::CreateAll() : TrecSymbolHideLevel::CreateNone(),
                                   item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    const TrecZvk4Highlight highlight = model->Highlight_Get();
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Settles one direction for the whole selection and leaves the edit to
// Operation_ChangeHideLevel_Selection. With levels none, all, none, bAllShown ends false and all
// three are shown; a second call then finds all three shown and hides them.
bool TFormZvk4Main::Operation_ToggleHideLevel_Selection()
{
    if (!CheckSelection_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // All shown: hidden whole; any symbol hidden at any level: all shown again.
    const TQXRange range = model->Selection_GetBasicRange();
    bool bAllShown = true;
    // GetEndIndex is the last index inside the range, hence the <=. Once a hidden symbol is met,
    // the && skips further lookups and the result stays false.
    for (int i = range.StartIndex; i <= range.GetEndIndex(); ++i)
        bAllShown = bAllShown && model->GetHideLevel(i) == TrecSymbolHideLevel::CreateNone();
    return Operation_ChangeHideLevel_Selection(bAllShown ? TrecSymbolHideLevel::CreateAll()
                                                         : TrecSymbolHideLevel::CreateNone());
}

bool TFormZvk4Main::Operation_EditHideLevel_Selection_WithDialog()
{
    if (!CheckSelection_StandardMode(true))
        return false;
    // The level the selected symbols share; nothing hidden when they differ.
    TrecZvk4FormInfo_HideLevel info;
    info.SetToDefault();
    info.Value = GetSimpleBuffer()->GetHideLevel_Selection();
    if (!ExecuteEditHideLevelForSelection(info, this))
        return false;
    return Operation_ChangeHideLevel_Selection(info.Value);
}

// The last step shared by the toggle and the dialog. It checks the selection again because it can
// also be called on its own.
bool TFormZvk4Main::Operation_ChangeHideLevel_Selection(const TrecSymbolHideLevel& AHideLevel)
{
    if (!CheckSelection_StandardMode(true))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    if (!model->CanChangeHideLevel_Range(model->Selection_GetBasicRange(), AHideLevel, items))
        return false;
    // Read before the text changes and passed along with the items, so the symbols just changed
    // can stay selected for the next command.
    const TrecZvk4Selection selection = model->Selection_Get();
    return ApplyReplaceItems(items, &selection, nullptr, false);
}
