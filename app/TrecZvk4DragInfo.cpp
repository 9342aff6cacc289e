/*
 * Works out what a drag does and where its ghost rectangle lies, from the state at the press and
 * at the latest move. UpdateStatus chooses the status from the button, the pressed symbol's kind
 * and the keys. The ghost methods then read MouseDown and the current mouse position and write
 * MouseMove.SymbolRect. Moving and resizing also depend on Status, so it has to be up to date
 * before they are called. Each ghost is computed from the start rectangle, not from the previous
 * ghost, so rounding or limits do not add up over a drag.
 */
#include "app/TrecZvk4DragInfo.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <algorithm>
#include <cstdlib>

void TrecZvk4DragInfo_MouseDown::SetToDefault()
{
    *this = TrecZvk4DragInfo_MouseDown();
    // This has to follow the assignment, which would otherwise overwrite the index again.
    SymbolBufferIndex.SetToInvalid();
}

void TrecZvk4DragInfo_MouseMove::SetToDefault()
{
    *this = TrecZvk4DragInfo_MouseMove();
    ResizeInfo.SetToDefault();
}

void TrecZvk4DragInfo::SetToDefault()
{
    // DraggingSelectionBecomeAttachBranch_bMousePressedInSelection is not reset with the rest; it
    // keeps its value.
    Status = dsNone;
    MouseDown.SetToDefault();
    MouseMove.SetToDefault();
}

TGPPoint TrecZvk4DragInfo::GetMousePosOffset() const
{
    return TGPPoint(MouseMove.MousePos.X - MouseDown.MousePos.X, MouseMove.MousePos.Y - MouseDown.MousePos.Y);
}

TGPPoint TrecZvk4DragInfo::GetOffsetOfSymbolRect() const
{
    return TGPPoint(MouseMove.SymbolRect.Left - MouseDown.SymbolRect.Left,
                    MouseMove.SymbolRect.Top - MouseDown.SymbolRect.Top);
}

TGPPoint TrecZvk4DragInfo::Drag_GetNewDeltaWhenIsLimited(TGPPoint ADelta)
{
    // A tie goes to the vertical: (5, -5) gives (0, -5), while (-8, 3) gives (-8, 0).
    if (std::abs(ADelta.Y) < std::abs(ADelta.X))
        return TGPPoint(ADelta.X, 0);
    return TGPPoint(0, ADelta.Y);
}

void TrecZvk4DragInfo::GetSymbolRectBetweenDownAndNow()
{
    const TGPPoint a = MouseDown.MousePos;
    const TGPPoint b = MouseMove.MousePos;
    // Taking the smaller and larger coordinates keeps the rectangle upright when the mouse goes up
    // or left of the press.
    MouseMove.SymbolRect = TRect(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
}

void TrecZvk4DragInfo::GetSymbolRectNowByTranslateSymbolRectStart()
{
    TGPPoint delta = GetMousePosOffset();
    if (DragStatus_IsMovingLimited())
        delta = Drag_GetNewDeltaWhenIsLimited(delta);
    const TRect& r = MouseDown.SymbolRect;
    MouseMove.SymbolRect = TRect(r.Left + delta.X, r.Top + delta.Y, r.Right + delta.X, r.Bottom + delta.Y);
}

TZvk4DragPosTypeForLineSymbol TrecZvk4DragInfo::GetDragPosForLineSymbolWhenStart() const
{
    const TRect& r = MouseDown.SymbolRect;
    // An empty rectangle has no ends to grab, so a press on it counts as the middle and leads to a
    // move.
    if (r.Width() <= 0 || r.Height() <= 0)
        return dptCenter;
    // Only the position along the longer side counts; a square is treated as horizontal.
    const bool bVertical = r.Width() < r.Height();
    // Compared in single precision, strictly below a quarter at the near end.
    const float q = float(bVertical ? r.Height() : r.Width()) / 4.0f;
    const float p = float(bVertical ? MouseDown.MousePos.Y : MouseDown.MousePos.X);
    const float nearEdge = float(bVertical ? r.Top : r.Left);
    const float farEdge = float(bVertical ? r.Bottom : r.Right);
    // For a horizontal symbol from 100 to 140 the quarter is 10: a press at 109 is the left end,
    // 110 to 130 the middle and 131 the right end.
    if (nearEdge + q > p)
        return bVertical ? dptTop : dptLeft;
    if (p <= farEdge - q)
        return dptCenter;
    return bVertical ? dptBottom : dptRight;
}

bool TrecZvk4DragInfo::UpdateSymbolRectNow_ForResizingLineSymbol(TrecZvk4SymbolResizeInfo& ResizeInfo)
{
    const TRect r = MouseDown.SymbolRect;
    const int w = r.Width();
    const int h = r.Height();
    if (w <= 0 || h <= 0)
        return false;
    const TGPPoint d = GetMousePosOffset();
    TRect now = r;
    switch (Status)
    {
    case dsResizeToLeft:
        // Without this test the minimum below would lengthen a side that starts out shorter than
        // it.
        if (w < cMinLineSymbolLength)
            return false;
        // The opposite edge stays fixed. From 100 to 140 with the mouse 38 to the right, 40 - 38 =
        // 2 is raised to 6 and Left becomes 134.
        now.Left = r.Right - std::max(w - d.X, cMinLineSymbolLength);
        // The amount is positive when the symbol grows, hence the minus sign for left and top. It
        // is the mouse offset before the minimum applies: -38 in the example above.
        ResizeInfo.Initialize(srtToLeft, float(-d.X));
        break;
    case dsResizeToRight:
        if (w < cMinLineSymbolLength)
            return false;
        now.Right = r.Left + std::max(d.X + w, cMinLineSymbolLength);
        ResizeInfo.Initialize(srtToRight, float(d.X));
        break;
    case dsResizeToTop:
        if (h < cMinLineSymbolLength)
            return false;
        now.Top = r.Bottom - std::max(h - d.Y, cMinLineSymbolLength);
        ResizeInfo.Initialize(srtToTop, float(-d.Y));
        break;
    case dsResizeToBottom:
        if (h < cMinLineSymbolLength)
            return false;
        now.Bottom = r.Top + std::max(d.Y + h, cMinLineSymbolLength);
        ResizeInfo.Initialize(srtToBottom, float(d.Y));
        break;
    default:
        return false;
    }
    MouseMove.SymbolRect = now;
    return true;
}

void TrecZvk4DragInfo::UpdateStatus(bool bLeftButtonDown, bool bDragging, TZvk4DragSymbolKind AKind, unsigned AShift)
{
    using W = TQXMyUtilsWindows;
    // Other bits of AShift are dropped, since the keys are compared for equality below.
    const unsigned m = AShift & (W::ssShift | W::ssAlt | W::ssCtrl);
    if (!bLeftButtonDown)
    {
        Status = dsNone;
        return;
    }
    if (!bDragging)
    {
        Status = dsBefore;
        return;
    }
    // A press inside the selection takes precedence over the kind of symbol and the keys.
    if (DraggingSelectionBecomeAttachBranch_bMousePressedInSelection)
    {
        Status = dsSelectionToBranch;
        return;
    }
    switch (AKind)
    {
    case dskNone:
        Status = dsNoSymbol;
        return;
    case dskLineSymbol:
        // The zone comes from the press alone, so the same end stays grabbed during the whole
        // drag, and the keys do not matter at an end.
        switch (GetDragPosForLineSymbolWhenStart())
        {
        case dptLeft: Status = dsResizeToLeft; return;
        case dptRight: Status = dsResizeToRight; return;
        case dptTop: Status = dsResizeToTop; return;
        case dptBottom: Status = dsResizeToBottom; return;
        case dptCenter: break;
        }
        // A line symbol pressed in its middle moves like any other attachment.
        [[fallthrough]];
    case dskAttachment:
        // Alt selects the variants that change what the symbol is attached to. Combinations not
        // listed, such as Ctrl with Alt, give a plain move.
        if (m == 0)
            Status = dsMoveAny;
        else if (m == W::ssShift)
            Status = dsMoveLimit;
        else if (m == W::ssAlt)
            Status = dsMoveAny2;
        else if (m == (W::ssShift | W::ssAlt))
            Status = dsMoveLimit2;
        else if (m == W::ssCtrl)
            Status = dsDuplicateAny;
        else if (m == (W::ssCtrl | W::ssShift))
            Status = dsDuplicateLimit;
        else
            Status = dsMoveAny;
        return;
    case dskLyric:
        // Shift alone does not limit a lyric's move; it only makes no difference when added to
        // Ctrl.
        Status = (m == W::ssCtrl || m == (W::ssCtrl | W::ssShift)) ? dsDragLyricVertPos : dsMoveAny;
        return;
    case dskPageSymbol:
        // Alt has no variant of its own here, so even Shift with Alt gives a free move.
        if (m == W::ssShift)
            Status = dsMoveLimit;
        else if (m == W::ssCtrl)
            Status = dsDuplicateAny;
        else if (m == (W::ssCtrl | W::ssShift))
            Status = dsDuplicateLimit;
        else
            Status = dsMoveAny;
        return;
    case dskOther:
        return;
    }
}
