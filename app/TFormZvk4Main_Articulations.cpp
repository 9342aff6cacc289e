// The articulation commands of the main window: one articulation added to or taken from the caret
// note or the selection, and the key that steps the caret note through the common ones.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

bool TFormZvk4Main::Operation_AddOrRemoveArticulation(TZvk4Articulation NewValue, bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    // Added a second time, it goes again.
    if (!model->CanAddArticulation_CaretOrSelection(NewValue, items, true))
        return false;
    return bOnlyCalc || ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeNote_ToggleArticulation()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanChangeNote_ToggleArticulation_Caret(item))
    {
        ShowOperationFailedHint(QStringLiteral("欲给某个音符添加或删除技法记号，需要先将光标定位到该音符的右侧."));
        return false;
    }
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
