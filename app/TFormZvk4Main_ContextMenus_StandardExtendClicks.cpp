// The standard and extend context menus' own handlers.

#include "app/TFormZvk4Main.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "layout/ZvkKeyboardTranslation.h"
#include "model/TZvk4SimpleBuffer.h"

bool TFormZvk4Main::mnuComplexOrder_AddPiecesForLoopClick()
{
    return false;
}

bool TFormZvk4Main::mnuPopExtend_Note_Attachments_MoveClick(TZvk4MoveDirection ADirection)
{
    TZvkVirtualKey key = 0;
    switch (ADirection)
    {
    case mdLeft: key = ZvkVK::Left; break;
    case mdRight: key = ZvkVK::Right; break;
    case mdUp: key = ZvkVK::Up; break;
    case mdDown: key = ZvkVK::Down; break;
    default: return false;
    }
    // The key would mean something else on another highlight or page.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || !PageControlIsScore() || !model->Highlight_IsBasic())
        return false;
    return FormKeyDown(key, cZvkShiftState_Ctrl | cZvkShiftState_Shift);
}
