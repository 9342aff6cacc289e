/*
 * Searches the ordered advance segments of a voice from front to back, either for one segment or
 * for the run that belongs to one symbol.
 */
#include "symbols/TrecNoteInfoArray_ForAlign.h"

int TrecNoteInfoArray_ForAlign::FindItem(int aBasicIndex, int aRightlineIndex) const
{
    for (int i = 0; i < int(Items.size()); ++i)
        if (Items[i].BasicIndex == aBasicIndex && Items[i].RightlineIndex == aRightlineIndex)
            return i;
    return -1;
}

int TrecNoteInfoArray_ForAlign::FindMaxItemIndex_WithSameBasicIndex(int ItemIndexFrom, int ABasicIndex,
                                                                     float& AWCoefSum) const
{
    AWCoefSum = 0.0f;
    if (ItemIndexFrom < 0)
        return -1;
    int Last = -1;
    // The run stops at the first other symbol: for BasicIndex 4, 4, 5, 4 a start at 0 returns 1
    // and sums two coefficients.
    for (int i = ItemIndexFrom; i < int(Items.size()) && Items[i].BasicIndex == ABasicIndex; ++i)
    {
        AWCoefSum += Items[i].AWCoef;
        Last = i;
    }
    return Last;
}
