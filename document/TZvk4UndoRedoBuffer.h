#pragma once

#include "document/TrecZvk4UndoRedoItem.h"

#include <QList>

#include <functional>

class TZvk4UndoRedoBuffer;

// Restores a snapshot. The item points into a slot of the ring: copy what is needed before
// the ring changes again.
using TZvk4UndoRedoEventHandler = std::function<void(TZvk4UndoRedoBuffer* Sender, const TrecZvk4UndoRedoItem* APItem)>;

// A fixed-size ring of whole-document snapshots. The current state is the snapshot
// FUndoRedoOffset steps behind the newest one; storing a snapshot drops the steps undone.
class TZvk4UndoRedoBuffer
{
public:
    // A capacity below 1 is taken as 1.
    TZvk4UndoRedoBuffer(int AMaxUndo, TZvk4UndoRedoEventHandler AUndoRedoEventHandler);
    TZvk4UndoRedoBuffer(const TZvk4UndoRedoBuffer&) = delete;
    TZvk4UndoRedoBuffer& operator=(const TZvk4UndoRedoBuffer&) = delete;

    // Empties the ring; the slots keep their contents but are unreachable.
    void Clear();

    int MaxUndo() const { return FMaxUndo; }
    int Count() const;
    bool IsEmpty() const { return Count() == 0; }
    bool IsFull() const { return Count() >= FMaxUndo; }
    bool CanUndo() const { return FUndoRedoOffset + 1 < Count(); }
    bool CanRedo() const { return FUndoRedoOffset > 0; }

    // Stores a copy as the newest snapshot; on a full ring the oldest one is overwritten.
    void PutItem(const TrecZvk4UndoRedoItem* APItem);
    // Hand the snapshot before (after) the current one to the handler; nothing when there
    // is none or no handler is set.
    void Undo();
    void Redo();

private:
    int Wrap(int ASlot) const;

    int FMaxUndo = 1;
    int FHead = 0;
    int FTail = -1;
    int FUndoRedoOffset = 0;
    QList<TrecZvk4UndoRedoItem> FBuf;
    TZvk4UndoRedoEventHandler FUndoRedoEventHandler;
};
