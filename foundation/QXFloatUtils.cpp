/*
 * A linear search that returns the first match, or -1 when none exists.
 */
#include "foundation/QXFloatUtils.h"

int IntegerArray_IndexOf(std::span<const std::int32_t> AArray, std::int32_t Value)
{
    for (std::size_t i = 0; i < AArray.size(); ++i)
        if (AArray[i] == Value)
            return static_cast<int>(i);
    return -1;
}
