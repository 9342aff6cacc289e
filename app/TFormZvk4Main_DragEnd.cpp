/*
 * Turns the release of the left button into at most one editing command. Drag_End copies the drag
 * state, measures how far the symbol travelled in digit units, and walks a chain of status and
 * symbol-kind tests whose first match decides which Operation_ method may run.
 * Operation_DraggingSelectionBecomeAttachBranch, the one such command defined here, turns the
 * selected notes into a replace item for the score text. A release that ended no drag can instead
 * collapse the selection at the click. Either way the button flag and DragInfo are reset last,
 * because the tests before them still read both.
 */
#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk5FormQueryWhenDraggingAttachmentsTooFar.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk4RulesCheckItem_TooFar.h"
#include "platform/IGPGraphics.h"
#include "ui/TQXScorePanel.h"

// The release of a drag: the command its status stands for, with the keys held at the release.

void TFormZvk4Main::Drag_End(const QPoint& APoint)
{
    // Called ahead of the tests, so it also runs when the release leads to no command.
    Drag_HideGhost();
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (model && FScorePanel && bMouseLeftButtonDown && DragInfo.DragStatus_IsDragging())
    {
        TZvk4DestGraphicsGuard dest(FScorePanel->GetMemGraphics());
        const TZvk4ScorePanelGeometry& geometry = FScorePanel->Geometry();
        // A copy, so the branches below keep working on the state at the release even if a dialog
        // or a command changes DragInfo meanwhile.
        const TrecZvk4DragInfo d = DragInfo;
        // The mask drops other state bits; the exact comparison with Ctrl+Alt further down would
        // fail if a stray bit stayed in.
        const unsigned keys = MouseShiftState() &
                              (TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssAlt | TQXMyUtilsWindows::ssCtrl);
        const TZvk4DragSymbolKind kind = Drag_SymbolKind();
        const int dragged = d.GetDraggingSymbolBufferIndex().BufferInex;
        const bool bOnPage = geometry.DevicePosToPagePos(TGPPoint(APoint.x(), APoint.y())).IsValid();
        const TRect start = d.GetSymbolRectOfStart();
        const TRect now = d.GetSymbolRectOfNow();
        // The view offset of the ghost's top-left corner, in digit widths and heights.
        const TGPPointF deltaCoef = WorldToCoef_Pt(
            geometry.GetViewOffsetFromTwoDevicePts(TGPPoint(start.Left, start.Top), TGPPoint(now.Left, now.Top)));

        // This tests the mouse point only. The corner of a symbol can be off the page while the
        // mouse is on it, so branches that compute their own drop point check that point again.
        if (!bOnPage)
        {
            // Released off every page: nothing happens.
        }
        else if (d.DragStatus_IsSelectingArea())
        {
            const TrecZvk4RectAtPage area = model->DeviceRectToPageRect_ForSelectingArea(now);
            // A negative PageIndex means the area lies on no page, and the command is skipped.
            if (area.PageIndex >= 0)
                Operation_ProcessAttachmentsOfSelectingAreaMode(area);
        }
        else if (d.Status == dsSelectionToBranch)
        {
            const int attachTo = d.MouseMove.BasicIndexAttachTo;
            // The drop point is the start of the attach line moved by the whole mouse travel: a
            // start at (100, 50) and an offset of (30, -20) give (130, 30).
            const TGPPoint offset = d.GetMousePosOffset();
            const TrecZvk4PagePos dropped = geometry.DevicePosToPagePos(
                TGPPoint(d.MouseDown.AttachLine.Pt_from.X + offset.X, d.MouseDown.AttachLine.Pt_from.Y + offset.Y));
            const TrecZvk4PagePos note = model->Basic_GetPagePos(attachTo);
            // PosAtPage counts from its own page, so subtracting two of them means something only
            // when both lie on the same page; a drop on another page than the note's does nothing.
            if (model->Basic_IsNote(attachTo) && dropped.IsValid() && note.IsValid() &&
                dropped.PageIndex == note.PageIndex)
                Operation_DraggingSelectionBecomeAttachBranch(
                    attachTo, WorldToCoef_Pt(TGPPointF(dropped.PosAtPage.X - note.PosAtPage.X,
                                                       dropped.PosAtPage.Y - note.PosAtPage.Y)));
        }
        else if ((kind == dskAttachment || kind == dskLineSymbol) && d.DragStatus_IsMoving())
        {
            const TGPPointF current = model->Attach_GetOffsetCoef(dragged);
            // The stored offset plus the travel, both in digit units: 1.0 stored and 0.5 dragged
            // give 1.5.
            const TGPPointF newOffset(current.X + deltaCoef.X, current.Y + deltaCoef.Y);
            TrecZvk4RulesCheckItem_TooFar tooFar;
            // A drag that already picked a new owner needs no question. Otherwise exactly Ctrl+Alt
            // skips the distance check and keeps the owner; with Shift held as well the comparison
            // fails and the check runs.
            if (d.DragStatus_IsMovingWithChangingAttachTo())
                Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(newOffset);
            else if (keys != (TQXMyUtilsWindows::ssCtrl | TQXMyUtilsWindows::ssAlt) &&
                     model->RulesCheck_TooFar_SingleSymbol(dragged, deltaCoef, tooFar))
            {
                TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar info;
                if (ExecuteQueryWhenDraggingAttachmentsTooFar(info, this))
                {
                    // 0 moves the symbol and changes its owner, 1 moves it and keeps the owner.
                    // Another value, or a dialog that returned false, leaves the symbol where it
                    // was.
                    if (info.Value == 0)
                        Operation_Drag_MovingAttachmentsSymbol_Highlight_WithChangingAttachTo(newOffset);
                    else if (info.Value == 1)
                        Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(newOffset);
                }
            }
            else
                Operation_Drag_MovingAttachmentsSymbol_Highlight_NoChangingAttachTo(newOffset);
        }
        else if ((kind == dskAttachment || kind == dskLineSymbol) && d.DragStatus_IsDuplicating())
        {
            TGPPointF newOffset = model->Attach_GetOffsetCoef(dragged);
            // Only a copy that stays with the same owner takes over the travel. With an offset of
            // 2 and a drag of 3 it lands at 5; on another owner it keeps 2 and so sits there as
            // the source sits at its own.
            if (d.MouseMove.BasicIndexAttachTo == d.MouseDown.BasicIndexAttachTo)
                newOffset = TGPPointF(newOffset.X + deltaCoef.X, newOffset.Y + deltaCoef.Y);
            Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(d.MouseMove.BasicIndexAttachTo, newOffset);
        }
        else if (kind == dskLineSymbol && d.DragStatus_IsResizing())
            Operation_Drag_ResizingLineSymbol(d.GetDraggingSymbolBufferIndex(), d.MouseMove.ResizeInfo);
        else if (kind == dskLyric && d.DragStatus_IsChangeLyricVertPos())
            Operation_Drag_ChangeLyricVertPos_Highlight(
                geometry.GetViewOffsetFromTwoDevicePts(d.GetMousePosOfStart(), d.GetMousePosOfNow()),
                (keys & TQXMyUtilsWindows::ssShift) != 0);
        else if (kind == dskLyric && d.DragStatus_IsMoving())
            Operation_Drag_MovingLyric_Highlight(d.MouseMove.BasicIndexAttachTo, keys);
        else if (kind == dskPageSymbol && (d.DragStatus_IsMoving() || d.DragStatus_IsDuplicating()))
        {
            const TrecZvk4PagePos pos = model->GetNewPagePos_ForPageSymbol(now);
            if (pos.IsValid() && pos.PageIndex >= 0)
            {
                if (d.DragStatus_IsDuplicating())
                    Operation_Drag_DuplicatingPageSymbol_Highlight(pos);
                else
                    Operation_Drag_MovingPageSymbol_Highlight(pos);
            }
        }
    }
    else if (model && FScorePanel && bMouseLeftButtonDown)
    {
        // A click inside the selection that made none collapses it at the click.
        if (!model->Selection_IsEmpty() && FScorePanel->PtInSelection(TGPPoint(APoint.x(), APoint.y())) &&
            !bMadeSelectionWhenLeftButtonPressed)
            UpdateCaretPosFromMousePos(APoint);
    }
    bMouseLeftButtonDown = false;
    DragInfo.SetToDefault();
}

// The refusals before ApplyReplaceItems only read the model, so they leave the score as it was.
// Drag_End ignores the result, which makes a refused drop silent.
bool TFormZvk4Main::Operation_DraggingSelectionBecomeAttachBranch(int AAttachTo, const TGPPointF& AOffsetCoef)
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandard(FEditMode) || !model->Basic_IsNote(AAttachTo) ||
        !model->DraggingSelctionBecomeAttachBranch_IsGood())
        return false;
    TQXRange range = model->Selection_GetBasicRange();
    // Leaves a closing return out of the voice: 5 elements ending in a return are passed on as 4.
    // Only the local range shrinks, and only one return is tested for.
    if (model->Basic_IsReturn(range.GetEndIndex()))
        --range.Length;
    // The voice counts its beats from the note it hangs on.
    TrecZvk4Meter initMeter;
    float initBeatPos = 0.0f;
    model->GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(AAttachTo, initMeter, initBeatPos);
    TrecZvk4ABCTextReplaceItem item;
    // The item is filled through the last argument and is used only when the conversion succeeds.
    if (!model->CanConvertRange_ToAttachBranch(range, AAttachTo, AOffsetCoef, initMeter, initBeatPos,
                                               TZvk4AttachmentsOcupyTypes(), true, false, nssNormal, 0xFF000000, true,
                                               false, false, false, item))
        return false;
    TZvk4ABCTextReplaceItems items{item};
    return ApplyReplaceItems(items, nullptr, nullptr, false);
}
