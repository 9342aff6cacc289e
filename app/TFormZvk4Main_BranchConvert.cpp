// Main/temporary-voice conversion commands.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

// Has the model collect the replacements for the conversion and applies them together; the caller
// decides whether they add an undo item.
bool TFormZvk4Main::Operation_MainBranchConvert_ChangeAllRetures_With1Dot02(bool bAddUndoItem)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->MainBranchConvert_ChangeAllRetures_With1Dot02(items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false, bAddUndoItem);
}
