/*
 * Edits a play order held as ranges with counts and converts it to and from the flat list, in
 * which a repeated range simply occurs again. Calls that take an index test it first, so a bad one
 * leaves Value as it was. Converting out and back need not restore the same items: invalid ones
 * are dropped and neighbours with equal ranges fuse into one.
 */
#include "symbols/TrecZvk5CustomPlayOrderItemArray.h"

TrecZvk5CustomPlayOrderItem TrecZvk5CustomPlayOrderItemArray::GetItem(int ItemIndex) const
{
    if (!CheckItemIndex(ItemIndex))
    {
        TrecZvk5CustomPlayOrderItem invalid;
        invalid.SetToInvalid();
        return invalid;
    }
    return Value.at(ItemIndex);
}

void TrecZvk5CustomPlayOrderItemArray::SetItem(int ItemIndex, const TrecZvk5CustomPlayOrderItem& AItem)
{
    if (CheckItemIndex(ItemIndex))
        Value[ItemIndex] = AItem;
}

void TrecZvk5CustomPlayOrderItemArray::DeleteItem(int ItemIndex)
{
    if (CheckItemIndex(ItemIndex))
        Value.removeAt(ItemIndex);
}

void TrecZvk5CustomPlayOrderItemArray::InsertItem(int ItemIndex, const TrecZvk5CustomPlayOrderItem& AItem)
{
    // The upper bound is the count itself, so an item can also go after the last one.
    if (ItemIndex >= 0 && ItemIndex <= Value.size())
        Value.insert(ItemIndex, AItem);
}

void TrecZvk5CustomPlayOrderItemArray::SwapItem(int ItemIndex1, int ItemIndex2)
{
    if (CheckItemIndex(ItemIndex1) && CheckItemIndex(ItemIndex2))
        Value.swapItemsAt(ItemIndex1, ItemIndex2);
}

TQXRange TrecZvk5CustomPlayOrderItemArray::GetDataRange() const
{
    TQXRange result = TQXRange::Invalid();
    for (const TrecZvk5CustomPlayOrderItem& item : Value)
        result = TQXRange::Merge(result, item.MeasureRange);
    return result;
}

TrecZvk5RepeatRangeArray TrecZvk5CustomPlayOrderItemArray::ConvertToRepeatRangeArray() const
{
    TrecZvk5RepeatRangeArray result;
    for (const TrecZvk5CustomPlayOrderItem& item : Value)
    {
        if (!item.IsValid())
            continue;
        for (int i = 0; i < item.RepeatCount; ++i)
        {
            // Tested before each append, so a huge RepeatCount stops at the limit and the
            // remaining items are left out.
            if (result.GetItemsCount() >= cMaxRepeatRanges)
                return result;
            result.AddItem(item.MeasureRange);
        }
    }
    return result;
}

void TrecZvk5CustomPlayOrderItemArray::ConvertFromRepeatRangeArray(const TrecZvk5RepeatRangeArray& ARepeatRangeArray)
{
    ConvertFromRepeatRangeArray(ARepeatRangeArray.RangeArray);
}

void TrecZvk5CustomPlayOrderItemArray::ConvertFromRepeatRangeArray(const QList<TQXRange>& RangeArray)
{
    Value.clear();
    for (const TQXRange& r : RangeArray)
    {
        if (r.IsInvalidOrEmpty())
            continue;
        // Ranges 1-4, 1-4, 5-8, 1-4 give the counts 2, 1, 1; the last does not rejoin the first
        // item, because that would change the order of play.
        if (!Value.isEmpty() && Value.last().MeasureRange == r)
            ++Value.last().RepeatCount;
        else
        {
            TrecZvk5CustomPlayOrderItem item;
            item.Initialize(r, 1);
            Value.append(item);
        }
    }
}
