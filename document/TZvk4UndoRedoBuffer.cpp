/*
 * Keeps snapshots in a ring where FHead is the next slot to write and FTail the oldest filled one,
 * or -1 when empty. Undo and Redo move only FUndoRedoOffset and pass a slot to the handler.
 */
#include "document/TZvk4UndoRedoBuffer.h"

#include <utility>

TZvk4UndoRedoBuffer::TZvk4UndoRedoBuffer(int AMaxUndo, TZvk4UndoRedoEventHandler AUndoRedoEventHandler)
    : FMaxUndo(AMaxUndo < 1 ? 1 : AMaxUndo)
    , FUndoRedoEventHandler(std::move(AUndoRedoEventHandler))
{
    FBuf.resize(FMaxUndo);
    Clear();
}

void TZvk4UndoRedoBuffer::Clear()
{
    FHead = 0;
    FTail = -1;
    FUndoRedoOffset = 0;
}

int TZvk4UndoRedoBuffer::Wrap(int ASlot) const
{
    const int r = ASlot % FMaxUndo;
    return r < 0 ? r + FMaxUndo : r;
}

int TZvk4UndoRedoBuffer::Count() const
{
    if (FTail < 0)
        return 0;
    if (FTail < FHead)
        return FHead - FTail;
    // FHead equal to FTail means full here, and the sum gives FMaxUndo.
    return FHead + FMaxUndo - FTail;
}

void TZvk4UndoRedoBuffer::PutItem(const TrecZvk4UndoRedoItem* APItem)
{
    if (APItem == nullptr)
        return;
    // Going back over the undone snapshots lets the new one overwrite the first of them.
    FHead = Wrap(FHead - FUndoRedoOffset);
    FUndoRedoOffset = 0;
    const bool bEmpty = FTail < 0;
    const bool bFull = !bEmpty && IsFull();
    FBuf[FHead] = *APItem;
    if (bEmpty)
    {
        FTail = FHead;
        FHead = Wrap(FHead + 1);
    }
    else if (bFull)
    {
        FHead = Wrap(FHead + 1);
        FTail = Wrap(FTail + 1);
    }
    else
        FHead = Wrap(FHead + 1);
}

void TZvk4UndoRedoBuffer::Undo()
{
    if (!CanUndo() || !FUndoRedoEventHandler)
        return;
    // With snapshots in slots 0 to 2, FHead is 3 and the first undo hands out slot 1.
    const int slot = Wrap(FHead - FUndoRedoOffset - 2);
    ++FUndoRedoOffset;
    FUndoRedoEventHandler(this, &FBuf[slot]);
}

void TZvk4UndoRedoBuffer::Redo()
{
    if (!CanRedo() || !FUndoRedoEventHandler)
        return;
    const int slot = Wrap(FHead - FUndoRedoOffset);
    --FUndoRedoOffset;
    FUndoRedoEventHandler(this, &FBuf[slot]);
}
