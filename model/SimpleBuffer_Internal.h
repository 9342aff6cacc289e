#pragma once

#include "foundation/TQXRange.h"

#include <QList>

#include <algorithm>

// The item of a list of non-overlapping ranges sorted by start index (as the build makes
// them) whose range holds AIndex; -1 when none. Empty and invalid ranges hold nothing.
template <typename T, typename GetRange>
int SimpleBuffer_FindRangeHolding(const QList<T>& AItems, int AIndex, GetRange AGetRange)
{
    auto It = std::upper_bound(AItems.begin(), AItems.end(), AIndex,
                               [&](int v, const T& item) { return v < AGetRange(item).StartIndex; });
    // Among ranges sharing the nearest start, empty ones may stand after the one that holds it.
    for (int i = int(It - AItems.begin()) - 1; i >= 0; --i)
    {
        const TQXRange r = AGetRange(AItems[i]);
        if (!r.IsInvalidOrEmpty() && r.Include(AIndex))
            return i;
        if (!r.IsInvalidOrEmpty() || r.StartIndex < 0 || r.StartIndex != AGetRange(*(It - 1)).StartIndex)
            return -1;
    }
    return -1;
}

inline int FindRangeHolding(const QList<TQXRange>& ARanges, int AIndex)
{
    return SimpleBuffer_FindRangeHolding(ARanges, AIndex, [](const TQXRange& r) { return r; });
}
