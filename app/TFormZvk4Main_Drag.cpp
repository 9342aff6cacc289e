/*
 * Turns a press and the mouse moves after it into a ghost rectangle and attach line on the score
 * panel. Drag_Start records the symbol, its rectangle and its line in DragInfo.MouseDown, and
 * Drag_UpdateStatus settles what kind of drag it is. Drag_Move combines that start with the mouse
 * offset and the status to fill DragInfo.MouseMove, which Drag_ShowGhost passes to the panel.
 * Drag_Start must come first, and the status must be current before Drag_Move, which reads it but
 * doesn't set it. The score model is only queried here.
 */
#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "ui/TQXScorePanel.h"

// Dragging on the score panel: the press, the status on every move, the ghost and attach line.

namespace
{
TRect TranslateRect(const TRect& R, const TGPPoint& D)
{
    return TRect(R.Left + D.X, R.Top + D.Y, R.Right + D.X, R.Bottom + D.Y);
}

TGPPoint AddPt(const TGPPoint& A, const TGPPoint& B)
{
    return TGPPoint(A.X + B.X, A.Y + B.Y);
}
} // namespace

void TFormZvk4Main::Drag_Start(const TrecZvk4SymbolBufferIndex& ASymbolBufferIndex, const QPoint& APoint, int AShift)
{
    // An earlier drag may have left its ghost on the panel, so it goes before the data behind it
    // is reset.
    Drag_HideGhost();
    DragInfo.SetToDefault();
    DragInfo.Status = dsBefore;
    DragInfo.MouseDown.MousePos = TGPPoint(APoint.x(), APoint.y());
    DragInfo.MouseMove.MousePos = DragInfo.MouseDown.MousePos;
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel)
        return;
    TZvk4DestGraphicsGuard dest(FScorePanel->GetMemGraphics());
    TrecZvk4DragInfo_MouseDown& down = DragInfo.MouseDown;

    // A refused start keeps the defaults: dragging from it draws a rubber band.
    auto refuse = [&]() {
        down.SymbolBufferIndex.SetToInvalid();
        down.BasicIndexAttachTo = -1;
        down.SymbolRect = TRect();
        down.AttachLine.SetToDefault();
    };

    if (DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection)
    {
        TRect bounds;
        QPoint first;
        if (!model->DraggingSelctionBecomeAttachBranch_GetSelectionInfo(bounds, first))
        {
            DragInfo.DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
            refuse();
            return;
        }
        // A dragged selection is represented by its first basic symbol, with the bounds of the
        // whole selection as rectangle. Its attach line starts with no length; Drag_Move later
        // shifts the far end.
        down.SymbolBufferIndex.InitializeToBasic(model->Selection_GetBasicRange().StartIndex);
        down.SymbolRect = bounds;
        down.AttachLine.Pt_from = TGPPoint(first.x(), first.y());
        down.AttachLine.Pt_To = down.AttachLine.Pt_from;
        down.BasicIndexAttachTo = down.SymbolBufferIndex.BufferInex;
        DragInfo.MouseMove.BasicIndexAttachTo = down.BasicIndexAttachTo;
        return;
    }

    down.SymbolBufferIndex = ASymbolBufferIndex;
    if (ASymbolBufferIndex.IsAttach() && model->Attach_CheckIndex(ASymbolBufferIndex.BufferInex))
        down.BasicIndexAttachTo = model->Attach_GetBasicIndex(ASymbolBufferIndex.BufferInex);

    // Drag_SymbolKind reads the index from DragInfo, so the pressed symbol must be stored before
    // this call.
    const TZvk4DragSymbolKind kind = Drag_SymbolKind();
    if (EditMode_IsPage(FEditMode))
    {
        if (kind != dskPageSymbol)
        {
            refuse();
            return;
        }
        down.SymbolRect = model->GetDeviceRectOfSymbol(ASymbolBufferIndex);
        return;
    }
    // In extend mode only attachments, line symbols and lyrics can be dragged. Any mode that is
    // neither page nor extend refuses every symbol.
    if (!EditMode_IsExtend(FEditMode) || (kind != dskAttachment && kind != dskLineSymbol && kind != dskLyric))
    {
        refuse();
        return;
    }
    const int attach = ASymbolBufferIndex.BufferInex;
    using W = TQXMyUtilsWindows;
    // Ctrl alone or Ctrl+Shift on a lyric takes the rectangle for changing the lyrics' vertical
    // position. With Alt held as well, the comparison fails and the symbol's own rectangle is
    // used.
    const unsigned keys = unsigned(AShift) & (W::ssShift | W::ssAlt | W::ssCtrl);
    const bool bLyricLine = kind == dskLyric && (keys == W::ssCtrl || keys == (W::ssCtrl | W::ssShift));
    down.SymbolRect = bLyricLine ? model->DragForChangeLyricVertPos_GetSymbolRect(attach)
                                 : model->GetDeviceRectOfSymbol(ASymbolBufferIndex);
    // Without a valid basic symbol the line keeps its default value, which Drag_Move takes as a
    // sign to draw none.
    if (model->Basic_CheckIndex(down.BasicIndexAttachTo))
    {
        down.AttachLine.Pt_from = model->GetDevicePosOfBasicSymbolRefPt(down.BasicIndexAttachTo);
        down.AttachLine.Pt_To = model->GetDevicePosOfAttachSymbolRefPt(attach);
    }
    DragInfo.MouseMove.BasicIndexAttachTo = down.BasicIndexAttachTo;
}

void TFormZvk4Main::Drag_UpdateStatus(bool bDragging, int AShift)
{
    // Remembered before the update so that the ghost is removed just when a drag ends, not on
    // every move without one.
    const bool bWasDragging = DragInfo.DragStatus_IsDragging();
    DragInfo.UpdateStatus(bMouseLeftButtonDown, bDragging, Drag_SymbolKind(), unsigned(AShift));
    if (bWasDragging && !DragInfo.DragStatus_IsDragging())
        Drag_HideGhost();
}

TZvk4DragSymbolKind TFormZvk4Main::Drag_SymbolKind() const
{
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const TrecZvk4SymbolBufferIndex& index = DragInfo.GetDraggingSymbolBufferIndex();
    // The checks run from the index to the symbol, because the attachment queries below need an
    // index that leads to a real symbol. Lyrics are sorted out before attachments, and only
    // attachments can become line symbols.
    if (!model || index.IsInvalid() || index.BufferInex < 0)
        return dskNone;
    if (index.IsPage())
        return model->GetSymbolFromSymbolBufferIndex(index) ? dskPageSymbol : dskNone;
    if (!index.IsAttach())
        return dskOther;
    TZvk4Symbol* symbol = model->GetSymbolFromSymbolBufferIndex(index);
    if (!symbol)
        return dskNone;
    if (model->Attach_IsLyric(index.BufferInex))
        return dskLyric;
    if (!model->Attach_IsAttachments(index.BufferInex))
        return dskOther;
    bool bVert = false;
    return model->Attachments_IsLineSymbol(symbol, bVert) ? dskLineSymbol : dskAttachment;
}

void TFormZvk4Main::Drag_Move(const QPoint& APoint)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FScorePanel)
        return;
    TZvk4DestGraphicsGuard dest(FScorePanel->GetMemGraphics());
    TrecZvk4DragInfo& d = DragInfo;
    const TrecZvk4DragInfo_MouseDown& down = d.MouseDown;
    TrecZvk4DragInfo_MouseMove& move = d.MouseMove;
    move.MousePos = TGPPoint(APoint.x(), APoint.y());
    const TGPPoint offset = d.GetMousePosOffset();
    // The hit test uses the symbol's own reference point, not the mouse. Pressed at (100,50) with
    // that point at (110,40), a mouse at (130,60) gives an offset of (30,10) and tests (140,50).
    const TGPPoint refPt = AddPt(down.AttachLine.Pt_To, offset);

    const TZvk4DragSymbolKind kind = Drag_SymbolKind();
    // Turning a selection into a branch overrides the kind of its first symbol: all the flags
    // below are then false.
    const bool bSelectionToBranch = d.Status == dsSelectionToBranch;
    const bool bAttachment = !bSelectionToBranch && (kind == dskAttachment || kind == dskLineSymbol);
    const bool bLyric = !bSelectionToBranch && kind == dskLyric;
    const bool bPageSymbol = !bSelectionToBranch && kind == dskPageSymbol;
    const bool bBranch = bAttachment && model->Attach_IsAttachBranch(down.SymbolBufferIndex.BufferInex);
    const bool bAttachMoving = bAttachment && d.DragStatus_IsMoving();
    const bool bAttachDuplicating = bAttachment && d.DragStatus_IsDuplicating();

    // 1. The symbol under the moved reference point.
    if (bLyric || bSelectionToBranch || bAttachDuplicating ||
        (bAttachMoving && d.DragStatus_IsMovingWithChangingAttachTo()))
    {
        int attachTo = -1;
        // Branches may only go to notes, so they use the stricter search. A vertical lyric move
        // keeps the symbol it was pressed on.
        if (bSelectionToBranch || bBranch)
            attachTo = model->DevicePosToBasicIndex_NoteOnly(refPt);
        else if (d.DragStatus_IsChangeLyricVertPos())
            attachTo = down.BasicIndexAttachTo;
        else
            attachTo = model->DevicePosToBasicIndex(refPt, false, true);
        // A search that finds nothing gives a negative index; the target then falls back to the
        // one at the press.
        move.BasicIndexAttachTo = attachTo < 0 ? down.BasicIndexAttachTo : attachTo;
    }

    // 2. The ghost rectangle.
    bool bGhost = true;
    // The rectangle helpers are called for what they store in DragInfo; Drag_ShowGhost reads it
    // from there.
    if (d.DragStatus_IsSelectingArea())
        d.GetSymbolRectBetweenDownAndNow();
    else if (bAttachDuplicating)
    {
        // On the same note, or without two valid ones, the copy simply follows the mouse.
        if (move.BasicIndexAttachTo == down.BasicIndexAttachTo || !model->Basic_CheckIndex(down.BasicIndexAttachTo) ||
            !model->Basic_CheckIndex(move.BasicIndexAttachTo))
            move.SymbolRect = TranslateRect(down.SymbolRect, offset);
        else
        {
            // Onto another note: the copy keeps its place relative to that note.
            const TGPPoint from = model->GetDevicePosOfBasicSymbolRefPt(down.BasicIndexAttachTo);
            const TGPPoint to = model->GetDevicePosOfBasicSymbolRefPt(move.BasicIndexAttachTo);
            // From a note at (200,80) to one at (260,80) the copy shifts by (60,0), however far
            // the mouse went.
            move.SymbolRect = TranslateRect(down.SymbolRect, TGPPoint(to.X - from.X, to.Y - from.Y));
        }
    }
    else if (bAttachMoving || bSelectionToBranch ||
             (bPageSymbol && (d.DragStatus_IsMoving() || d.DragStatus_IsDuplicating())))
        d.GetSymbolRectNowByTranslateSymbolRectStart();
    else if (bAttachment && d.DragStatus_IsResizing())
    {
        TrecZvk4SymbolResizeInfo info;
        if (d.UpdateSymbolRectNow_ForResizingLineSymbol(info))
        {
            // The change in length is measured in device units and stored in view units. If no new
            // size results, a ghost already shown stays and none is started.
            info.LengthDelta = FScorePanel->Geometry().GetViewDistanceFromDeviceDistance(info.LengthDelta);
            move.ResizeInfo = info;
        }
        else
            bGhost = FScorePanel->HasDragGhost();
    }
    else if (bLyric && d.DragStatus_IsChangeLyricVertPos())
        move.SymbolRect = TranslateRect(down.SymbolRect, TGPPoint(0, offset.Y));
    else if (bLyric)
        move.SymbolRect = down.SymbolRect;
    else
        bGhost = false;

    // 3. The attach line.
    move.AttachLine.SetToDefault();
    if ((bAttachMoving || bAttachDuplicating || bLyric || bSelectionToBranch) &&
        !(down.AttachLine == TrecZvk4Line()))
    {
        // A plain move keeps its note, so the line still starts at the pressed one.
        if (bAttachMoving && !d.DragStatus_IsMovingWithChangingAttachTo())
            move.AttachLine.Pt_from = down.AttachLine.Pt_from;
        else if (model->Basic_CheckIndex(move.BasicIndexAttachTo))
            move.AttachLine.Pt_from = model->GetDevicePosOfBasicSymbolRefPt(move.BasicIndexAttachTo);
        else
            move.AttachLine.Pt_from = down.AttachLine.Pt_from;
        // A lyric's end stays put. Otherwise the end moves as far as the rectangle did, which for
        // a copy on another note differs from the mouse offset.
        move.AttachLine.Pt_To =
            bLyric ? down.AttachLine.Pt_To : AddPt(down.AttachLine.Pt_To, d.GetOffsetOfSymbolRect());
    }
    if (bGhost)
        Drag_ShowGhost();
    else
        Drag_HideGhost();
}

void TFormZvk4Main::Drag_ShowGhost()
{
    // Outside a drag this leaves the panel as it is; removing a ghost is up to Drag_HideGhost.
    if (!FScorePanel || !DragInfo.DragStatus_IsDragging())
        return;
    const TrecZvk4Line& line = DragInfo.MouseMove.AttachLine;
    FScorePanel->SetDragGhost(DragInfo.GetSymbolRectOfNow(), DragInfo.DragStatus_IsDuplicating(),
                              QPoint(line.Pt_from.X, line.Pt_from.Y), QPoint(line.Pt_To.X, line.Pt_To.Y));
}

void TFormZvk4Main::Drag_HideGhost()
{
    if (FScorePanel)
        FScorePanel->ClearDragGhost();
}
