#pragma once

#include "symbols/TrecNotePair_NeedAlign.h"

#include <QList>

struct TrecNotePairArray_NeedAlign
{
    QList<TrecNotePair_NeedAlign> Items;

    void Initialize() { Items.clear(); }
    bool IsEmpty() const { return Items.isEmpty(); }
    int GetItemCount() const { return int(Items.size()); }
    void AddItem(const TrecNotePair_NeedAlign& AItem) { Items.append(AItem); }
    void InsertItemToStart(const TrecNotePair_NeedAlign& AItem) { Items.prepend(AItem); }
    // The first pair with that branch note; -1 for a negative index or none.
    int IndexOf_ByBranchBasicIndex(int ABranchBasicIndex) const;
};
