// The window's batch-add command of the tools menu and the simulated swing of the standard
// context menu, each one edit over the selection.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormBatchAddSymbol.h"
#include "dialogs/TFormGetSwingInfo.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TrecDataForAddBarNumber.h"
#include "symbols/TrecDataForAddLineNumber.h"

// Turns two menu commands into text edits over the selection. The batch-add command checks the
// mode, takes a type and an add or delete choice from its dialog and passes both on; types 5 and 6
// go to the bar-number and line-number commands, while the model works out the replacements for
// the rest. The swing command also has the model list its replacements. A refusal by a check, a
// dialog or the model returns false before ApplyReplaceItems is reached.
bool TFormZvk4Main::Operation_BatchAddSymbol_WithDialog()
{
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("必须在标准模式进行此操作."));
        return false;
    }
    TrecFormInfo_BatchAddSymbol info;
    BatchAddSymbol_InfoSetToDefault(info);
    if (!ExecuteBatchAddSymbol(info, this))
        return false;
    return Operation_BatchAddSymbol_Selection(info.AType, info.bDelete);
}

bool TFormZvk4Main::Operation_BatchAddSymbol_Selection(int AType, bool bDelete)
{
    // The dialog command has checked the mode but not the selection, so that is checked here
    // before a branch reads it.
    if (!CheckSelection_StandardMode(true))
        return false;
    // Bar and line numbers open their own dialogs; "删除" takes them from the selection's lines.
    if (AType == 5)
    {
        if (!bDelete)
            return Operation_AddBarNumber_Selection_WithDialog(false);
        TrecDataForAddBarNumber data;
        // No dialog has run on this path, so the record gets its defaults; the true below asks for
        // deletion only.
        data.SetToDefault();
        return Operation_AddBarNumber_Selection_NoDialog(data, true);
    }
    if (AType == 6)
    {
        if (!bDelete)
            return Operation_AddLineNumber_Selection_WithDialog(false);
        TrecDataForAddLineNumber data;
        data.SetToDefault();
        // The second true lands in a parameter the pass leaves unnamed and unused; the last one
        // adds the undo item.
        return Operation_AddLineNumber_Selection_NoDialog(data, true, true, true);
    }
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    if (!model->CanBatchAddSymbol_Range(model->Selection_GetBasicRange(), AType, bDelete, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::AddPTTempoChangeForSwing_FromSelection_WithDialog()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!CheckSelection_StandardMode(false) || !model->Swing_CheckSelection())
    {
        ShowMessage(QStringLiteral("必须在标准模式下进行此操作，\r\n并且，抹黑若干连续的8分音符."));
        return false;
    }
    TrecFormInfo_GetSwingInfo info;
    GetSwingInfo_SetToDefault(info);
    if (!ExecuteGetSwingInfo(info, this))
        return false;
    TZvk4ABCTextReplaceItems items;
    const TQXRange range = model->Selection_GetBasicRange();
    // Removal wins: bTriplet is read only when swing is being added.
    const bool bDone = info.bRemove ? model->CanRemoveSwing_Range(range, items)
                                    : model->CanAddSwing_Range(range, info.bTriplet, items);
    return bDone && ApplyReplaceItems(items, nullptr, nullptr, false);
}
