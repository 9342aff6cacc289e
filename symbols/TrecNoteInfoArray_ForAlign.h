#pragma once

#include "symbols/TrecNoteInfoItemForAlign.h"

#include <QList>

// The advance segments of a voice in order.
struct TrecNoteInfoArray_ForAlign
{
    QList<TrecNoteInfoItemForAlign> Items;

    void Initialize() { Items.clear(); }
    void AddItem(const TrecNoteInfoItemForAlign& AItem) { Items.append(AItem); }
    // The first equal item, or -1.
    int FindItem(int aBasicIndex, int aRightlineIndex) const;
    // From ItemIndexFrom on, the last index of the run of items of ABasicIndex and the sum of
    // their coefficients; -1 and 0 when the run is empty or ItemIndexFrom lies beyond the end.
    int FindMaxItemIndex_WithSameBasicIndex(int ItemIndexFrom, int ABasicIndex, float& AWCoefSum) const;
};
