#pragma once

#include "foundation/TrecZvk4SymbolBufferIndex.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4SymbolResizeInfo.h"

#include <cstdint>

// What a drag on the score panel does; recomputed on every move from the press and the keys held.
enum TZvk4DragStatus : std::uint8_t
{
    dsNone = 0,
    dsBefore = 1,
    dsNoSymbol = 2,
    dsSelectionToBranch = 3,
    dsMoveAny = 4,
    dsMoveLimit = 5,
    dsMoveAny2 = 6,
    dsMoveLimit2 = 7,
    dsResizeToLeft = 8,
    dsResizeToRight = 9,
    dsResizeToTop = 10,
    dsResizeToBottom = 11,
    dsDuplicateAny = 12,
    dsDuplicateLimit = 13,
    dsDragLyricVertPos = 14,
};

// Where a line symbol was pressed: an end resizes it, the middle moves it.
enum TZvk4DragPosTypeForLineSymbol : std::uint8_t
{
    dptCenter,
    dptLeft,
    dptRight,
    dptTop,
    dptBottom,
};

// The kind of the pressed symbol, as the status asks it.
enum TZvk4DragSymbolKind : std::uint8_t
{
    dskNone,       // nothing under the press
    dskLineSymbol, // an attachment drawn as a line
    dskAttachment, // any other attachment
    dskLyric,
    dskPageSymbol,
    dskOther,
};

// A line between two device points: the attach line from a symbol's note to the symbol.
struct TrecZvk4Line
{
    TGPPoint Pt_from;
    TGPPoint Pt_To;

    void SetToDefault() { *this = TrecZvk4Line(); }
    friend bool operator==(const TrecZvk4Line&, const TrecZvk4Line&) = default;
};

// The drag's state at the press (device pixels).
struct TrecZvk4DragInfo_MouseDown
{
    TGPPoint MousePos;
    TrecZvk4SymbolBufferIndex SymbolBufferIndex;
    TRect SymbolRect;
    // The basic symbol the dragged attachment hangs on; -1 for none.
    std::int32_t BasicIndexAttachTo = -1;
    TrecZvk4Line AttachLine;

    void SetToDefault();
};

// The drag's state at the latest move: the ghost rectangle, the symbol under the moved
// reference point and the resize a line symbol's end makes.
struct TrecZvk4DragInfo_MouseMove
{
    TGPPoint MousePos;
    TRect SymbolRect;
    std::int32_t BasicIndexAttachTo = -1;
    TrecZvk4Line AttachLine;
    TrecZvk4SymbolResizeInfo ResizeInfo;

    void SetToDefault();
};

// The main window's one drag, in memory only.
struct TrecZvk4DragInfo
{
    // The press was inside a selection that may become a temporary voice (standard mode, Alt).
    bool DraggingSelectionBecomeAttachBranch_bMousePressedInSelection = false;
    TZvk4DragStatus Status = dsNone;
    TrecZvk4DragInfo_MouseDown MouseDown;
    TrecZvk4DragInfo_MouseMove MouseMove;

    // The shortest a line symbol's side is dragged to, in pixels.
    static constexpr int cMinLineSymbolLength = 6;

    void SetToDefault();

    bool DragStatus_IsDragging() const { return Status > dsBefore; }
    bool DragStatus_IsSelectingArea() const { return Status == dsNoSymbol; }
    bool DragStatus_IsMoving() const
    {
        return (Status >= dsMoveAny && Status <= dsMoveLimit2) || Status == dsDragLyricVertPos;
    }
    bool DragStatus_IsMovingLimited() const { return Status == dsMoveLimit || Status == dsMoveLimit2; }
    bool DragStatus_IsMovingWithChangingAttachTo() const { return Status == dsMoveAny2 || Status == dsMoveLimit2; }
    bool DragStatus_IsChangeLyricVertPos() const { return Status == dsDragLyricVertPos; }
    bool DragStatus_IsDuplicating() const { return Status == dsDuplicateAny || Status == dsDuplicateLimit; }
    bool DragStatus_IsResizing() const { return Status >= dsResizeToLeft && Status <= dsResizeToBottom; }

    const TrecZvk4SymbolBufferIndex& GetDraggingSymbolBufferIndex() const { return MouseDown.SymbolBufferIndex; }
    TGPPoint GetMousePosOfStart() const { return MouseDown.MousePos; }
    TGPPoint GetMousePosOfNow() const { return MouseMove.MousePos; }
    TGPPoint GetMousePosOffset() const;
    TRect GetSymbolRectOfStart() const { return MouseDown.SymbolRect; }
    TRect GetSymbolRectOfNow() const { return MouseMove.SymbolRect; }
    // Top-left of the ghost less top-left of the start rectangle.
    TGPPoint GetOffsetOfSymbolRect() const;

    // One axis of a limited move: the horizontal part when it is the larger, else the vertical.
    static TGPPoint Drag_GetNewDeltaWhenIsLimited(TGPPoint ADelta);
    // The ghost of a rubber band: the rectangle the two mouse positions span.
    void GetSymbolRectBetweenDownAndNow();
    // The ghost of a move: the start rectangle moved by the mouse offset (one axis when limited).
    void GetSymbolRectNowByTranslateSymbolRectStart();
    // The zone of the start rectangle the press lies in: a quarter of the long side at each end.
    TZvk4DragPosTypeForLineSymbol GetDragPosForLineSymbolWhenStart() const;
    // The ghost of a resized line symbol (never shorter than cMinLineSymbolLength); false, and
    // the ghost kept, for an empty start rectangle, a side already shorter than the minimum or a
    // status that resizes nothing.
    bool UpdateSymbolRectNow_ForResizingLineSymbol(TrecZvk4SymbolResizeInfo& ResizeInfo);

    // The status of a move: bLeftButtonDown and bDragging from the panel, AKind the pressed
    // symbol's kind, AShift the keys held (TQXMyUtilsWindows' ssShift, ssAlt, ssCtrl); a kind
    // the drag does not know keeps the status.
    void UpdateStatus(bool bLeftButtonDown, bool bDragging, TZvk4DragSymbolKind AKind, unsigned AShift);
};
