// Extend-mode commands over attachments as objects: the attachments of the highlighted basic
// symbol nudged or deleted, and Delete on a highlighted attach symbol.

#include "app/TFormZvk4Main.h"

#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"

bool TFormZvk4Main::Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease, bool bCoase)
{
    int basic = -1;
    // The check fills basic through the reference; the -1 is just a start value and isn't used
    // once the check has passed.
    if (!CheckHighlightedBasicSymbol_ExtendMode(true, basic))
        return false;
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    // The grid step in digit widths, used for both directions.
    float step = GetDelta_ForInlineChangeAction_AWCoef_FromPosX(
        bCoase ? nicaAWCoef_Increase_Large : nicaAWCoef_Increase_Small, 0.0f);
    // The sign carries the direction and bVert the axis. With a step of s, a vertical decrease
    // gives (0, -s) and a horizontal increase (s, 0).
    if (bDecrease)
        step = -step;
    const TGPPointF delta = bVert ? TGPPointF(0.0f, step) : TGPPointF(step, 0.0f);
    TZvk4ABCTextReplaceItems items;
    if (!model->AttachmentsOfSingleBasicSymbol_CanMove(basic, delta, items))
        return false;
    // All attachments of the symbol move in one call, and the highlight stays on the basic symbol
    // for the next nudge.
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight()
{
    int basic = -1;
    if (!CheckHighlightedBasicSymbol_ExtendMode(true, basic))
        return false;
    TZvk4ABCTextReplaceItems items;
    if (!GetSimpleBuffer()->AttachmentsOfSingleBasicSymbol_CanRemove(basic, items))
        return false;
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}

bool TFormZvk4Main::Operation_Delete_ExtendMode()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!EditMode_IsExtend(FEditMode) || !model)
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Highlight highlight;
    // The computation also gives the highlight to use after the deletion, as the present one
    // belongs to the symbol being deleted.
    if (!model->CanDeleteAttachSymbol_Highlight(items, highlight))
        return false;
    return ApplyReplaceItems(items, nullptr, &highlight, false);
}

// Moves the highlight between basic symbols and attachments, backwards if asked. With bOnlyCalc it
// only tells whether there is a next target.
bool TFormZvk4Main::Operation_ToggleHighlight_ExtendMode(bool bBackward, bool bOnlyCalc)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    TrecZvk4Highlight highlight;
    if (!model || !EditMode_IsExtend(FEditMode) || !model->CanToggleHighlight_BasicAndAttach(bBackward, highlight))
        return false;
    if (!bOnlyCalc)
    {
        // No text changes, so the highlight is set directly and redrawn, without
        // ApplyReplaceItems.
        SetHighlight(highlight);
        Redraw_Fast(false);
    }
    return true;
}
