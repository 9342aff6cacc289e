/*
 * Finds, by a search from the front, the first alignment pair that holds a given temporary-voice
 * note.
 */
#include "symbols/TrecNotePairArray_NeedAlign.h"

int TrecNotePairArray_NeedAlign::IndexOf_ByBranchBasicIndex(int ABranchBasicIndex) const
{
    if (ABranchBasicIndex < 0)
        return -1;
    for (int i = 0; i < int(Items.size()); ++i)
        if (Items[i].Note_Branch == ABranchBasicIndex)
            return i;
    return -1;
}
