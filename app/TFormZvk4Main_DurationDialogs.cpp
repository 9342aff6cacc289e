// The underline-connection commands and the two duration dialogs of the main window: the
// connect type of the selected notes, Ctrl+U, beam groups of the selected measures and the
// durations doubled or halved.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormZvk4SetUnderlineGroup.h"
#include "dialogs/TZvk4FormZoomDuration.h"
#include "model/TZvk4SimpleBuffer.h"

std::function<bool(QList<int>&)> TFormZvk4Main::SetUnderlineGroupHook;
std::function<bool(bool&)> TFormZvk4Main::ZoomDurationHook;

bool TFormZvk4Main::ExecuteSetUnderlineGroup(QList<int>& AUnderlineGroup)
{
    // The hook works directly on the caller's list. The dialog below gets a copy in info, which is
    // written back only on acceptance, so cancelling leaves the caller's list as it was.
    if (SetUnderlineGroupHook)
        return SetUnderlineGroupHook(AUnderlineGroup);
    TrecZvk4FormInfo_SetUnderlineGroup info;
    info.AUnderlineGroup = AUnderlineGroup;
    if (!::ExecuteSetUnderlineGroup(info, this))
        return false;
    AUnderlineGroup = info.AUnderlineGroup;
    return true;
}

bool TFormZvk4Main::ExecuteZoomDuration(bool& bDecrease)
{
    return ZoomDurationHook ? ZoomDurationHook(bDecrease) : ::ExecuteZoomDuration(bDecrease, this);
}

bool TFormZvk4Main::Operation_SetUnderlineConnectType(TZvk4UnderlineConnectType NewValue, bool bOnlyCalc)
{
    // The flag is false for a bOnlyCalc call, which merely asks whether the command is possible,
    // and true when the command is really run.
    if (!CheckSelection_StandardMode(!bOnlyCalc))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    if (!model->CanSetUnderlineConnectType_Range(model->Selection_GetBasicRange(), NewValue, items))
        return false;
    return bOnlyCalc || ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ModifyUnderlineConnect_CaretOrSelection()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    // The model itself decides between caret and selection, so no selection is demanded
    // beforehand.
    if (!model->CanModifyUnderlineConnect_CaretOrSelection(items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_SetUnderlineGroup_Selection_WithDialog()
{
    if (!CheckSelection_StandardMode(true))
        return false;
    TrecZvk4FormInfo_SetUnderlineGroup info;
    info.SetToDefault();
    // The list is passed by reference, so the accepted groups are in info afterwards and go to the
    // model from there.
    if (!ExecuteSetUnderlineGroup(info.AUnderlineGroup))
        return false;
    // The dialog is modal: the model is asked again after it closed.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    // The range is read from the model as it is now, not as it was before the dialog opened.
    if (!model || !model->CanSetUnderlineGroup_Range(model->Selection_GetBasicRange(), info.AUnderlineGroup, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ZoomDuration_Selection_WithDialog()
{
    // Tested before the dialog, so the user is told about the wrong mode without first having to
    // answer a question.
    if (!EditMode_IsStandard(FEditMode))
    {
        ShowMessage(QStringLiteral("此操作要求必须在标准模式进行."));
        return false;
    }
    bool bDecrease = false;
    // Sets the choice the dialog starts with; ExecuteZoomDuration then changes it in place.
    ZoomDuration_InfoSetToDefault(bDecrease);
    if (!ExecuteZoomDuration(bDecrease))
        return false;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TZvk4ABCTextReplaceItems items;
    // Whether the range can be doubled or halved is settled only here, after the dialog. If the
    // model refuses, the command returns false and the text is unchanged.
    if (!model || !model->CanZoomDuration_Range(model->GetBasicIndexRangeFromSelection(true), bDecrease, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
