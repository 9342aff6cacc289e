// Brace steps and the keyboard length steps of line-like attachments on the highlight, each one
// undo step.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

// Asks the model for the text change that one step makes to the highlighted attachment and applies
// it as one edit. Without a model, or when it refuses the step, both commands return false and
// change nothing.
bool TFormZvk4Main::Operation_InlineEditAttachBrace(TZvk4InlineChangeAction Action)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !model->CanInlineEditAttachBrace_Highlight(Action, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ResizeLineSymbol_Highlight(TZvk4InlineChangeAction Action)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The highlight must be on attachments before its attachment index is read below.
    if (!model || !EditMode_IsExtend(EditMode()) || !model->Highlight_IsAttachments())
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!model->CanResizeLineSymbol(model->Highlight_GetAttachIndex(), Action, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
