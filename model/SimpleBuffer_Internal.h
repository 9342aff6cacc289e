#pragma once

#include "document/TrecZvk4ABCTextReplaceItem.h"
#include "abcscanner/TQXRange.h"

#include <QList>

#include <algorithm>
#include <cmath>

// The item of a list of non-overlapping ranges sorted by start index (as the build makes
// them) whose range holds AIndex; -1 when none. Empty and invalid ranges hold nothing.
template <typename T, typename GetRange>
int SimpleBuffer_FindRangeHolding(const QList<T>& AItems, int AIndex, GetRange AGetRange)
{
    // Bisection over the valid starts, which are sorted; invalid entries (-1, 0) may stand
    // anywhere and are stepped over.
    int Lo = 0;
    int Hi = int(AItems.size()) - 1;
    int Last = -1; // the last valid entry whose start is <= AIndex
    while (Lo <= Hi)
    {
        const int Mid = Lo + (Hi - Lo) / 2;
        int M = Mid;
        while (M >= Lo && AGetRange(AItems[M]).StartIndex < 0)
            --M;
        if (M < Lo)
        {
            Lo = Mid + 1;
            continue;
        }
        if (AGetRange(AItems[M]).StartIndex <= AIndex)
        {
            Last = M;
            Lo = Mid + 1;
        }
        else
            Hi = M - 1;
    }
    if (Last < 0)
        return -1;
    // Among ranges sharing the nearest start, empty ones may stand after the one that holds it.
    const int NearestStart = AGetRange(AItems[Last]).StartIndex;
    for (int i = Last; i >= 0; --i)
    {
        const TQXRange r = AGetRange(AItems[i]);
        if (r.StartIndex < 0)
            continue;
        if (r.StartIndex != NearestStart)
            return -1;
        if (!r.IsInvalidOrEmpty() && r.Include(AIndex))
            return i;
    }
    return -1;
}

inline int FindRangeHolding(const QList<TQXRange>& ARanges, int AIndex)
{
    return SimpleBuffer_FindRangeHolding(ARanges, AIndex, [](const TQXRange& r) { return r; });
}

// A width or coefficient sum a spacing edit divides by: finite and above 0.01. A range whose sum
// is not gets no replacement, so no infinite or undefined coefficient reaches the text.
inline bool SimpleBuffer_IsWidthDivisor(float AValue)
{
    return std::isfinite(AValue) && AValue > 0.01f;
}

// Adds the item, or puts it in the place of an earlier one for the same text: a list must not
// hold two items over one range.
inline void SimpleBuffer_AddOrReplaceItem(TZvk4ABCTextReplaceItems& AItems, const TrecZvk4ABCTextReplaceItem& AItem)
{
    if (AItem.IsInvalid())
        return;
    for (TrecZvk4ABCTextReplaceItem& Item : AItems)
        if (Item.TextRange == AItem.TextRange)
        {
            Item = AItem;
            return;
        }
    AItems.append(AItem);
}

inline void SimpleBuffer_AddOrReplaceItems(TZvk4ABCTextReplaceItems& AItems, const TZvk4ABCTextReplaceItems& AOther)
{
    for (const TrecZvk4ABCTextReplaceItem& Item : AOther)
        SimpleBuffer_AddOrReplaceItem(AItems, Item);
}
