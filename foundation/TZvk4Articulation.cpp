/*
 * Appends to and searches articulation lists; adding does not check for duplicates, and the search
 * reports only the first match.
 */
#include "foundation/TZvk4Articulation.h"

void ArticulationArray_Add(TZvk4ArticulationArray& AArray, TZvk4Articulation AValue)
{
    AArray.append(AValue);
}

int ArticulationArray_IndexOf(const TZvk4ArticulationArray& AArray, TZvk4Articulation AValue)
{
    for (int i = 0; i < AArray.size(); ++i)
        if (AArray[i] == AValue)
            return i;
    return -1;
}
