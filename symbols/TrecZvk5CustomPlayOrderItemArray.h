#pragma once

#include "symbols/TrecZvk5CustomPlayOrderItem.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"

#include <QList>

// The list edited by the play-order dialog: measure ranges with their repeat counts.
struct TrecZvk5CustomPlayOrderItemArray
{
    QList<TrecZvk5CustomPlayOrderItem> Value;

    // At most this many ranges come out of ConvertToRepeatRangeArray.
    static constexpr int cMaxRepeatRanges = 10000;

    bool CheckItemIndex(int ItemIndex) const { return ItemIndex >= 0 && ItemIndex < Value.size(); }
    int GetItemsCount() const { return int(Value.size()); }
    bool IsEmpty() const { return Value.isEmpty(); }
    void Clear() { Value.clear(); }

    // An invalid item for a bad index.
    TrecZvk5CustomPlayOrderItem GetItem(int ItemIndex) const;
    // Bad indexes change nothing.
    void SetItem(int ItemIndex, const TrecZvk5CustomPlayOrderItem& AItem);
    void DeleteItem(int ItemIndex);
    // Appended as it is, valid or not.
    void AddItem(const TrecZvk5CustomPlayOrderItem& AItem) { Value.append(AItem); }
    // Before ItemIndex; ItemIndex equal to the count appends.
    void InsertItem(int ItemIndex, const TrecZvk5CustomPlayOrderItem& AItem);
    void SwapItem(int ItemIndex1, int ItemIndex2);

    // The smallest range covering every item's range.
    TQXRange GetDataRange() const;
    // Every valid item's range RepeatCount times, in order (at most cMaxRepeatRanges ranges).
    TrecZvk5RepeatRangeArray ConvertToRepeatRangeArray() const;
    // Runs of equal ranges become one item each, counted; empty ranges are skipped.
    void ConvertFromRepeatRangeArray(const TrecZvk5RepeatRangeArray& ARepeatRangeArray);
    void ConvertFromRepeatRangeArray(const QList<TQXRange>& RangeArray);
};
