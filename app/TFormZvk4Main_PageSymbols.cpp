// The page-mode keys on the highlighted page symbol: Delete and the arrow nudges.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"

// Deletes, nudges or toggles the highlighted page symbol by first asking the model whether the
// action is possible. The model's answer also brings the replace item or highlight to use, so
// these are applied only after it returned true. Deleting also passes on a highlight from the
// model, while the inline edit passes none.
bool TFormZvk4Main::Operation_Delete_PageMode()
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsPage(FEditMode))
        return false;
    TrecZvk4ABCTextReplaceItem item;
    TrecZvk4Highlight highlight;
    if (!model->CanDeletePageSymbol_Highlight(item, highlight))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

bool TFormZvk4Main::Operation_InlineEditPageSymbol(TZvk4InlineChangeAction Action)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return false;
    TrecZvk4ABCTextReplaceItem item;
    if (!model->CanInlineEditPageSymbol_Highlight(Action, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_ToggleHighlight_PageMode(bool bOnlyCalc)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4Highlight highlight;
    if (!model || !EditMode_IsPage(FEditMode) || !model->CanToggleHighlight_PageSymbol(highlight))
        return false;
    // With bOnlyCalc the result only tells whether a toggle is possible, and neither highlight nor
    // screen changes.
    if (!bOnlyCalc)
    {
        SetHighlight(highlight);
        Redraw_Fast(false);
    }
    return true;
}
