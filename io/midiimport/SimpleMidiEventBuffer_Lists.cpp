/*
 * Keeps the buffer's note lists, one for each channel, and its meta list, and answers time queries
 * on the notes by bisection. Adding or erasing a channel item puts part or all of that channel's
 * time index out of date until RebuildTimeIndex_Channel measures the list again; meanwhile the
 * bound queries fall back to a range that covers the whole list. A slot can be emptied without
 * being removed, so code that walks a list must expect null entries. An invalid event met by a
 * checked read is recorded as the buffer's failure.
 */
#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include <algorithm>
#include <limits>

namespace
{
bool IsChannelIndex(int ch)
{
    return ch >= 0 && ch < 16;
}

// The first index whose event starts after x (bUpper) or at or after x, in a list sorted by start.
// Emptied slots are passed over: the first present one at or after mid decides.
int BoundByStart(const std::vector<std::unique_ptr<TrecSimpleMidiEvent>>& AList, float x, bool bUpper)
{
    // The answer can be an emptied slot just before the event sought: with starts 0, empty, 1 and
    // x = 0, the upper bound is 1, not 2. The item found still has to be tested for null.
    int lo = 0;
    int hi = int(AList.size());
    while (lo < hi)
    {
        const int mid = lo + (hi - lo) / 2;
        int m = mid;
        while (m < hi && !AList[m])
            ++m;
        // Nothing from mid up to hi holds an event, so the answer can only lie at mid or before
        // it.
        if (m == hi)
            hi = mid;
        else if (bUpper ? AList[m]->AtTime_4th <= x : AList[m]->AtTime_4th < x)
            lo = m + 1;
        else
            hi = mid;
    }
    return lo;
}
} // namespace

void TSimpleMidiEventBuffer::Clear()
{
    FMetaEventList.clear();
    for (int ch = 0; ch < 16; ++ch)
    {
        FChannelEventList[ch].clear();
        // An empty list counts as sorted with a valid end index, so the channel is ready for
        // queries at once.
        RebuildTimeIndex_Channel(ch);
    }
    MetaChanngeEventTable.Clear();
    EndTime_4th_ByNote = 0.0f;
    EndTime_4th_ByMeasure = 0.0f;
    MeasureInfoTable.Clear();
}

void TSimpleMidiEventBuffer::AddItem_Channel(int ch, const TrecSimpleMidiEvent& AItem)
{
    if (!IsChannelIndex(ch) || !AItem.IsNote() || !AItem.IsValid())
        return;
    // The list owns a copy of the event. Appending can break both the start order and the running
    // ends, so both flags drop.
    FChannelEventList[ch].push_back(std::make_unique<TrecSimpleMidiEvent>(AItem));
    FSorted[ch] = false;
    FEndIndexValid[ch] = false;
}

void TSimpleMidiEventBuffer::AddItem_Meta(const TrecSimpleMidiEvent& AItem)
{
    if (AItem.IsNote() || !AItem.IsValid())
        return;
    FMetaEventList.push_back(std::make_unique<TrecSimpleMidiEvent>(AItem));
}

int TSimpleMidiEventBuffer::GetItemCount_Channel(int ch) const
{
    return IsChannelIndex(ch) ? int(FChannelEventList[ch].size()) : 0;
}

int TSimpleMidiEventBuffer::GetItemCount_Meta() const
{
    return int(FMetaEventList.size());
}

// The list keeps ownership. Null means a bad index or an emptied slot. Changing an event's times
// through this pointer leaves the index flags as they are, so the channel has to be rebuilt
// afterwards.
TrecSimpleMidiEvent* TSimpleMidiEventBuffer::GetItemPtr_Channel(int ch, int ItemIndex) const
{
    if (ItemIndex < 0 || ItemIndex >= GetItemCount_Channel(ch))
        return nullptr;
    return FChannelEventList[ch][ItemIndex].get();
}

TrecSimpleMidiEvent* TSimpleMidiEventBuffer::GetItemPtr_Meta(int ItemIndex) const
{
    if (ItemIndex < 0 || ItemIndex >= GetItemCount_Meta())
        return nullptr;
    return FMetaEventList[ItemIndex].get();
}

TrecSimpleMidiEvent* TSimpleMidiEventBuffer::GetValidItemPtr_Channel(int ch, int ItemIndex) const
{
    TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, ItemIndex);
    return CheckPtr(p) ? p : nullptr;
}

// Emptying a slot keeps all indexes in place. The stored running ends may then be too late but not
// too early, so a search from FirstIndexEndingFrom_Channel at worst begins sooner than needed.
void TSimpleMidiEventBuffer::NilItem_Channel(int ch, int ItemIndex, bool bDelete)
{
    if (ItemIndex < 0 || ItemIndex >= GetItemCount_Channel(ch))
        return;
    auto& List = FChannelEventList[ch];
    if (bDelete)
    {
        // Erasing moves the later items down by one. The starts stay in order, but the running
        // ends no longer line up with the items.
        List.erase(List.begin() + ItemIndex);
        FEndIndexValid[ch] = false;
    }
    else
        List[ItemIndex].reset();
}

bool TSimpleMidiEventBuffer::NoNormalNoteItem_Channel(int ch) const
{
    return GetItemIndexOf_FirstNormalNote_Channel(ch) < 0;
}

int TSimpleMidiEventBuffer::GetItemIndexOf_FirstNormalNote_Channel(int ch) const
{
    const int Count = GetItemCount_Channel(ch);
    for (int i = 0; i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (p && p->IsNormalNote_Simple())
            return i;
    }
    return -1;
}

// A missing or invalid item also gives 0, which a caller can't tell from an event at time 0.
float TSimpleMidiEventBuffer::GetItemTime_Start_Channel(int ch, int ItemIndex) const
{
    const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, ItemIndex);
    return p ? p->GetEventStartTime() : 0.0f;
}

float TSimpleMidiEventBuffer::GetItemTime_End_Channel(int ch, int ItemIndex) const
{
    const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, ItemIndex);
    return p ? p->GetEventEndTime() : 0.0f;
}

bool TSimpleMidiEventBuffer::CheckPtr(const TrecSimpleMidiEvent* AItemPtr) const
{
    // Null is a plain false, as for an emptied slot; only an invalid event records a failure.
    if (!AItemPtr)
        return false;
    if (AItemPtr->IsValid())
        return true;
    SetFailure(QStringLiteral("CheckMidiEventPtr failure!\r\nch=%1, time=%2, dv=%3, pitch=%4, tuplet=%5")
                   .arg(AItemPtr->NoteChannel)
                   .arg(QString::number(AItemPtr->AtTime_4th, 'f', 2),
                        QString::number(AItemPtr->NoteDuration_4th, 'f', 3))
                   .arg(AItemPtr->NotePitch)
                   .arg(int(AItemPtr->NoteTupletType)));
    return false;
}

void TSimpleMidiEventBuffer::SetFailure(const QString& AText) const
{
    // The first failure is the one reported.
    if (FFailure.isEmpty())
        FFailure = AText;
}

int TSimpleMidiEventBuffer::LowerBoundByStart_Channel(int ch, float x) const
{
    // For an unsorted list this gives 0 and the upper bound gives the list size, so the pair still
    // encloses every item.
    if (!IsChannelIndex(ch) || !FSorted[ch])
        return 0;
    return BoundByStart(FChannelEventList[ch], x, false);
}

int TSimpleMidiEventBuffer::UpperBoundByStart_Channel(int ch, float x) const
{
    if (!IsChannelIndex(ch))
        return 0;
    const auto& List = FChannelEventList[ch];
    if (!FSorted[ch])
        return int(List.size());
    return BoundByStart(List, x, true);
}

int TSimpleMidiEventBuffer::FirstIndexEndingFrom_Channel(int ch, float x) const
{
    if (!IsChannelIndex(ch) || !FEndIndexValid[ch])
        return 0;
    // Bisection needs rising values, and single ends need not rise. Ends 4, 1, 2 are stored as 4,
    // 4, 4, so x = 3 gives index 0, the item that is still sounding.
    const auto& Ends = FPrefixMaxEnd[ch];
    return int(std::partition_point(Ends.cbegin(), Ends.cend(), [x](float e) { return e < x; }) - Ends.cbegin());
}

// Only measures the list and does not sort it: an out-of-order start leaves FSorted false. Emptied
// slots repeat the running maximum, which keeps the row the same length as the list.
void TSimpleMidiEventBuffer::RebuildTimeIndex_Channel(int ch)
{
    const auto& List = FChannelEventList[ch];
    auto& Ends = FPrefixMaxEnd[ch];
    Ends.resize(List.size());
    bool bSorted = true;
    float MaxEnd = std::numeric_limits<float>::lowest();
    float LastStart = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < List.size(); ++i)
    {
        if (List[i])
        {
            bSorted = bSorted && List[i]->AtTime_4th >= LastStart;
            LastStart = List[i]->AtTime_4th;
            MaxEnd = std::max(MaxEnd, List[i]->GetEventEndTime());
        }
        Ends[i] = MaxEnd;
    }
    FSorted[ch] = bSorted;
    FEndIndexValid[ch] = true;
}
