/*
 * Counts how often each basic index is covered by the ranges made into the buffer since the last
 * clear, which gives a note's current pass without searching the range list.
 */
#include "model/TZvk4SimpleBuffer.h"

#include <algorithm>

void TZvk4SimpleBuffer::BasicIndexRangeArray_MadeBuffer_Clear()
{
    BasicIndexRangeArray_MadeBuffer.clear();
    FMadeBufferPassCount.clear();
}

void TZvk4SimpleBuffer::BasicIndexRangeArray_MadeBuffer_Add(const TQXRange& ARange)
{
    BasicIndexRangeArray_MadeBuffer.append(ARange);
    if (ARange.IsInvalidOrEmpty())
        return;
    const int Count = Basic_GetCount();
    // A different note count restarts all counters at 0.
    if (FMadeBufferPassCount.size() != std::size_t(Count))
        FMadeBufferPassCount.assign(std::size_t(Count), 0);
    const int Last = std::min(ARange.GetEndIndex(), Count - 1);
    for (int i = ARange.StartIndex; i <= Last; ++i)
        ++FMadeBufferPassCount[std::size_t(i)];
}

// An index out of range and a note not covered yet both give -1; a note covered three times gives
// 2.
int TZvk4SimpleBuffer::GetPassIndex_MadeBuffer(int ANote) const
{
    if (ANote < 0 || std::size_t(ANote) >= FMadeBufferPassCount.size())
        return -1;
    return FMadeBufferPassCount[std::size_t(ANote)] - 1;
}
