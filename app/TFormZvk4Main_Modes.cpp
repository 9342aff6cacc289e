// The main window's edit modes and the commands that work on the mode.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

// The mode switch: the mode and its status text; the continuous paste mode ends without a
// message.
bool TFormZvk4Main::Operation_SetEditMode(TZvk4EditMode AEditMode)
{
    if (AEditMode != FEditMode)
        SetEditMode(AEditMode);
    ContinuePastesMode_Exit(false);
    UpdateStatusBar_EditMode();
    return true;
}

bool TFormZvk4Main::Operation_ToggleEditMode()
{
    switch (FEditMode)
    {
    case emStandard: return Operation_SetEditMode(emExtend);
    case emExtend: return Operation_SetEditMode(emPage);
    case emPage: return Operation_SetEditMode(emLayout);
    default: return Operation_SetEditMode(emStandard);
    }
}

bool TFormZvk4Main::Operation_ToggleEditMode_StandardAndExtend()
{
    return Operation_SetEditMode(EditMode_IsStandard(FEditMode) ? emExtend : emStandard);
}

bool TFormZvk4Main::Operation_SelectAll()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    SetSelection(model->GetSelectionForAll());
    Redraw_Fast(false);
    return true;
}
