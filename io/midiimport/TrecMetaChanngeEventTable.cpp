#include "io/midiimport/TrecMetaChanngeEventTable.h"

#include <algorithm>

namespace
{
// The last record starting at or before t + 0.05; -1 when none. The records are in time order.
int LastIndexAtOrBefore(const QVector<TrecSimpleMidiEvent>& AItems, float t)
{
    const float Bound = t + 0.05f;
    const auto It = std::partition_point(AItems.cbegin(), AItems.cend(),
                                         [Bound](const TrecSimpleMidiEvent& e) { return e.AtTime_4th <= Bound; });
    return int(It - AItems.cbegin()) - 1;
}
} // namespace

void TrecMetaChanngeEventTable::Clear()
{
    Key.clear();
    Tempo.clear();
    Tact.clear();
    for (auto& Programs : aProgram)
        Programs.clear();
}

int TrecMetaChanngeEventTable::GetItemIndexAt4thTime_Key(float t) const
{
    return LastIndexAtOrBefore(Key, t);
}

int TrecMetaChanngeEventTable::GetItemIndexAt4thTime_Tact(float t) const
{
    return LastIndexAtOrBefore(Tact, t);
}

int TrecMetaChanngeEventTable::GetValueAt4thTime_Key(float t) const
{
    const int Index = GetItemIndexAt4thTime_Key(t);
    return Index < 0 ? 0 : Key[Index].aKey;
}

TTact TrecMetaChanngeEventTable::GetValueAt4thTime_Tact(float t, bool bAtTimeIsMeasureStart) const
{
    const int Index = GetItemIndexAt4thTime_Tact(t);
    const TTact Found = Index < 0 ? TTact::Create(4, 4) : Tact[Index].aTact;
    if (bAtTimeIsMeasureStart)
    {
        // A time signature that starts inside this measure governs all of it.
        const int Next = Index + 1;
        if (Next < int(Tact.size()) && Tact[Next].AtTime_4th < t + Found.Get4thPerMeasure())
            return Tact[Next].aTact;
    }
    return Found;
}
