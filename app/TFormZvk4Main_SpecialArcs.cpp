// Special arcs and voltas of the attachments: their inline steps and an arc's tuplet number on
// the highlight, each one undo step.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4SymbolFangZi.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"

namespace
{

using TInlineCompute = bool (TZvk4SimpleBuffer::*)(TZvk4InlineChangeAction, TrecZvk4ABCTextReplaceItem&) const;

// Shared path of both inline steps. ACompute points to a const method of the model, so the model
// only works out one text replacement and the form then applies it. No model, or a refused step,
// gives false and leaves the score as it is.
bool RunInlineStep(TFormZvk4Main& AForm, TInlineCompute ACompute, TZvk4InlineChangeAction AAction)
{
    const TZvk4SimpleBuffer* model = AForm.GetSimpleBuffer();
    TrecZvk4ABCTextReplaceItem item;
    if (!model || !(model->*ACompute)(AAction, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return AForm.ApplyReplaceItems(items, nullptr, nullptr, false);
}

} // namespace

bool TFormZvk4Main::Operation_InlineEditAttachArc(TZvk4InlineChangeAction Action)
{
    return RunInlineStep(*this, &TZvk4SimpleBuffer::CanInlineEditAttachArc_Highlight, Action);
}

bool TFormZvk4Main::Operation_InlineEditAttachFangZi(TZvk4InlineChangeAction Action)
{
    return RunInlineStep(*this, &TZvk4SimpleBuffer::CanInlineEditAttachFangZi_Highlight, Action);
}

// Works in extend mode only. Unlike the inline steps, the model also returns the highlight to set
// with the edit.
bool TFormZvk4Main::Operation_SetAttachArcTuplet_Highlight(int NewValue)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(EditMode()))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    if (!model->CanChangeAttachArc_TupletNumber_Highlight(NewValue, item, highlight))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_AdjustFangZiExtraYOffset_Highlight(float Delta)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsExtend(FEditMode) || !model->Highlight_IsAttach())
        return false;
    // The offset is read from the whole volta text of the bracket's first part, so that steps add up.
    const int header = model->GetAttachIndexOfFangZiLeftHeader(model->Highlight_GetAttachIndex());
    if (header < 0)
        return false;
    // The cast is unchecked and relies on header being the index of a volta's first part, which
    // the test above has narrowed to a found one.
    TrecZvk4FangZiTextInfo info =
        GetInfoFromABCText(static_cast<const TZvk4SymbolFangZi*>(model->Attach_GetSymbol(header))->Text());
    // Delta is relative: a stored offset of 1.5 with a Delta of -0.5 becomes 1.0, and the next
    // equal step gives 0.5.
    info.ExtraYOffset += Delta;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight cleared;
    if (!model->CanChangeOrRemoveFangZi_Highlight(setChange, GetABCTextFromInfo(info), items, cleared))
        return false;
    // The current highlight goes with the edit instead of the one returned in cleared. The volta
    // thus stays highlighted, which the next step needs to find it again.
    const TrecZvk4Highlight same = model->Highlight_Get();
    return ApplyReplaceItems(items, nullptr, &same, false);
}
