// Inline steps of the highlighted attachment: the arrow keys of the extend and layout modes
// move, scale, rotate and mirror it one step at a time.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

namespace
{

using TInlineCompute = bool (TZvk4SimpleBuffer::*)(TZvk4InlineChangeAction, TrecZvk4ABCTextReplaceItem&) const;

// The kind's computation on the highlight, applied as one undo step.
bool RunInlineEdit(TFormZvk4Main& AForm, TInlineCompute ACompute, TZvk4InlineChangeAction AAction)
{
    // Common body of the inline steps. The computation turns the action into one text replacement,
    // or returns false if the action doesn't apply, and then no undo step arises.
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !(model->*ACompute)(AAction, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    // Null keeps the highlight on the attachment, so that a repeated key press goes on from the
    // result of the last one.
    return AForm.ApplyReplaceItems(items, nullptr, nullptr, false);
}

} // namespace

bool TFormZvk4Main::Operation_InlineEditAttachText(TZvk4InlineChangeAction Action)
{
    // The wrappers for each kind don't test the highlight themselves; a call with another kind
    // highlighted relies on the computation to refuse.
    return RunInlineEdit(*this, &TZvk4SimpleBuffer::CanInlineEditAttachText_Highlight, Action);
}

bool TFormZvk4Main::Operation_InlineEditAttachExtend(TZvk4InlineChangeAction Action)
{
    return RunInlineEdit(*this, &TZvk4SimpleBuffer::CanInlineEditAttachExtend_Highlight, Action);
}

bool TFormZvk4Main::Operation_InlineEditAttachOften(TZvk4InlineChangeAction Action)
{
    return RunInlineEdit(*this, &TZvk4SimpleBuffer::CanInlineEditAttachOften_Highlight, Action);
}

bool TFormZvk4Main::Operation_InlineEditAttachDynamic(TZvk4InlineChangeAction Action)
{
    return RunInlineEdit(*this, &TZvk4SimpleBuffer::CanInlineEditAttachDynamic_Highlight, Action);
}

// Entry point for callers that don't know the kind: it asks the model what is highlighted and
// hands the action to that kind's command. The first match returns at once, so one key press runs
// at most one edit.
bool TFormZvk4Main::Operation_InlineEditAttachments_Highlight(TZvk4InlineChangeAction Action)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    if (model->Highlight_IsAttachText())
        return Operation_InlineEditAttachText(Action);
    if (model->Highlight_IsAttachDynamic())
        return Operation_InlineEditAttachDynamic(Action);
    if (model->Highlight_IsAttachOften())
        return Operation_InlineEditAttachOften(Action);
    if (model->Highlight_IsAttachExtend())
        return Operation_InlineEditAttachExtend(Action);
    if (model->Highlight_IsAttachArc())
        return Operation_InlineEditAttachArc(Action);
    if (model->Highlight_IsAttachFangZi())
        return Operation_InlineEditAttachFangZi(Action);
    if (model->Highlight_IsAttachBrace())
        return Operation_InlineEditAttachBrace(Action);
    // The temporary voice has its own command outside RunInlineEdit, because it hands the
    // highlight back explicitly.
    if (model->Highlight_IsAttachBranch())
        return Operation_InlineEditAttachBranch(Action);
    // Nothing highlighted, or a kind without inline steps: the action counts as not handled.
    return false;
}
