#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr float cChordErr = 0.05f;
constexpr float cAtTimeErr = 0.02f;

bool Wanted(const TrecSimpleMidiEvent* p, bool bIncludeRest)
{
    return p && (bIncludeRest || !p->IsNote_Rest());
}
} // namespace

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindChordItems_FromFirstItemIndex(int ch, int FirstItemIndex,
                                                                                bool bIncludeRest) const
{
    TSimpleMidiChordItems Items;
    const TrecSimpleMidiEvent* First = GetValidItemPtr_Channel(ch, FirstItemIndex);
    if (!First)
        return Items;
    const float Bound = First->AtTime_4th + cChordErr;
    const int Count = GetItemCount_Channel(ch);
    for (int i = FirstItemIndex; i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (!p)
            continue;
        // The list is in time order: the first record past the bound ends the chord.
        if (p->AtTime_4th >= Bound)
            break;
        if (Wanted(p, bIncludeRest))
            Items.append(i);
    }
    return Items;
}

QVector<TSimpleMidiChordItems> TSimpleMidiEventBuffer::ChordItemsArray_GetAll(int ch, bool bIncludeRest) const
{
    QVector<TSimpleMidiChordItems> Chords;
    const int Count = GetItemCount_Channel(ch);
    int i = 0;
    while (i < Count)
    {
        TSimpleMidiChordItems Items = FindChordItems_FromFirstItemIndex(ch, i, bIncludeRest);
        if (Items.isEmpty())
        {
            ++i;
            continue;
        }
        i = Items.last() + 1;
        Chords.append(std::move(Items));
    }
    return Chords;
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindItems_StartsAtTime_Channel(int ch, float t, bool bIncludeRest) const
{
    TSimpleMidiChordItems Items;
    const int Count = GetItemCount_Channel(ch);
    // The bisection lands a little early; the test below is the exact one.
    for (int i = LowerBoundByStart_Channel(ch, t - 2.0f * cAtTimeErr); i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (!p)
            continue;
        if (p->IsAfterTime(t, cAtTimeErr))
            break;
        if (Wanted(p, bIncludeRest) && p->IsStartsAtTime(t, cAtTimeErr))
            Items.append(i);
    }
    return Items;
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindItems_IncludeAtTime_Channel(int ch, float t, bool bIncludeRest,
                                                                              bool bWithStart, bool bWithEnd) const
{
    TSimpleMidiChordItems Items;
    // Only records starting by t + Err and ending from t - Err can hold t; the margins keep the
    // exact test below the only one that decides.
    const int From = FirstIndexEndingFrom_Channel(ch, t - 2.0f * cAtTimeErr);
    const int To = UpperBoundByStart_Channel(ch, t + 2.0f * cAtTimeErr);
    for (int i = From; i < To; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (Wanted(p, bIncludeRest) && p->IsInlucdeAtTime(t, bWithStart, bWithEnd, cAtTimeErr))
            Items.append(i);
    }
    return Items;
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_Get_FromStartTime_Channel(int ch, float t) const
{
    return FindItems_StartsAtTime_Channel(ch, t, true);
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_Get_FromPassTime_Channel(int ch, float t) const
{
    return FindItems_IncludeAtTime_Channel(ch, t, true, false, false);
}

int TSimpleMidiEventBuffer::FindNextItem_AfterAtTime_Channel(int ch, float t, bool bIncludeRest, int fromItemIndex,
                                                             float Err) const
{
    const int Count = GetItemCount_Channel(ch);
    // Records before the bisection's slot start at or before t + Err (margin for the rounding).
    const int Skip = UpperBoundByStart_Channel(ch, t + Err - cAtTimeErr);
    for (int i = std::max({fromItemIndex, Skip, 0}); i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (Wanted(p, bIncludeRest) && p->IsAfterTime(t, Err))
            return i;
    }
    return -1;
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::FindChordItems_AfterAtTime_Channel(int ch, float t, bool bIncludeRest,
                                                                                 float Err) const
{
    const int i = FindNextItem_AfterAtTime_Channel(ch, t, bIncludeRest, 0, Err);
    return i < 0 ? TSimpleMidiChordItems() : FindChordItems_FromFirstItemIndex(ch, i, bIncludeRest);
}

int TSimpleMidiEventBuffer::FindNextItem_Note_Channel(int ch, int from, bool bIncludeRest) const
{
    const int Count = GetItemCount_Channel(ch);
    for (int i = std::max(from, 0); i < Count; ++i)
        if (Wanted(GetValidItemPtr_Channel(ch, i), bIncludeRest))
            return i;
    return -1;
}

int TSimpleMidiEventBuffer::FindNextItem_Rest_Channel(int ch, int from) const
{
    const int Count = GetItemCount_Channel(ch);
    for (int i = std::max(from, 0); i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (p && p->IsNote_Rest())
            return i;
    }
    return -1;
}

int TSimpleMidiEventBuffer::GetFirstItemWithSameAtTime_Channel(int ch, int ItemIndexOfAtTime,
                                                               bool bIncludeRest) const
{
    const TrecSimpleMidiEvent* Ref = GetValidItemPtr_Channel(ch, ItemIndexOfAtTime);
    if (!Ref)
        return -1;
    const float t = Ref->AtTime_4th;
    const int Count = GetItemCount_Channel(ch);
    for (int i = LowerBoundByStart_Channel(ch, t); i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (!p)
            continue;
        if (p->AtTime_4th == t && Wanted(p, bIncludeRest))
            return i;
        if (p->AtTime_4th > t && FSorted[ch])
            break;
    }
    return -1;
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_FindNext_FromItems_Channel(
    int ch, const TSimpleMidiChordItems& Items) const
{
    const TrecSimpleMidiEvent* First = Items.isEmpty() ? nullptr : GetValidItemPtr_Channel(ch, Items.first());
    if (!First)
        return {};
    const float t = First->AtTime_4th;
    const int Count = GetItemCount_Channel(ch);
    for (int i = Items.first() + 1; i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (p && p->AtTime_4th != t)
            return FindChordItems_FromFirstItemIndex(ch, i, true);
    }
    return {};
}

TSimpleMidiChordItems TSimpleMidiEventBuffer::ChordItems_FindPrev_FromItemIndex_Channel(int ch, int ItemIndex) const
{
    const TrecSimpleMidiEvent* Ref = GetValidItemPtr_Channel(ch, ItemIndex);
    if (!Ref)
        return {};
    const float t = Ref->AtTime_4th;
    // The latest start before t: in a sorted list the last record before t's bisection slot.
    float Prev = std::numeric_limits<float>::lowest();
    bool bFound = false;
    if (FSorted[ch])
    {
        for (int i = LowerBoundByStart_Channel(ch, t) - 1; i >= 0 && !bFound; --i)
            if (const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i); p && p->AtTime_4th < t)
            {
                Prev = p->AtTime_4th;
                bFound = true;
            }
    }
    else
    {
        const int Count = GetItemCount_Channel(ch);
        for (int i = 0; i < Count; ++i)
            if (const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
                p && p->AtTime_4th < t && p->AtTime_4th > Prev)
            {
                Prev = p->AtTime_4th;
                bFound = true;
            }
    }
    if (!bFound)
        return {};
    const int Count = GetItemCount_Channel(ch);
    for (int i = LowerBoundByStart_Channel(ch, Prev); i < Count; ++i)
        if (const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i); p && p->AtTime_4th == Prev)
            return FindChordItems_FromFirstItemIndex(ch, i, true);
    return {};
}

float TSimpleMidiEventBuffer::ChordItems_GetStartTime_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    const TrecSimpleMidiEvent* p = ChordItems_GetFirstItemPtr_Channel(ch, Items);
    return p ? p->GetEventStartTime() : 0.0f;
}

float TSimpleMidiEventBuffer::ChordItems_GetEndTime_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    const TrecSimpleMidiEvent* p = ChordItems_GetFirstItemPtr_Channel(ch, Items);
    return p ? p->GetEventEndTime() : 0.0f;
}

float TSimpleMidiEventBuffer::ChordItems_GetDurationTime_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    const TrecSimpleMidiEvent* p = ChordItems_GetFirstItemPtr_Channel(ch, Items);
    return p ? p->GetEventDuration() : 0.0f;
}

bool TSimpleMidiEventBuffer::ChordItems_IsRest_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    const TrecSimpleMidiEvent* p = ChordItems_GetFirstItemPtr_Channel(ch, Items);
    return p && p->IsNote_Rest();
}

TrecSimpleMidiEvent* TSimpleMidiEventBuffer::ChordItems_GetFirstItemPtr_Channel(int ch,
                                                                               const TSimpleMidiChordItems& Items) const
{
    return Items.isEmpty() ? nullptr : GetValidItemPtr_Channel(ch, Items.first());
}

void TSimpleMidiEventBuffer::ChordItems_SetTime_Start_Channel(int ch, const TSimpleMidiChordItems& Items, float v)
{
    if (Items.isEmpty())
        return;
    for (const int i : Items)
        if (TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i))
            p->SetTime_Start(v);
    // The starts stay in order when the chord still lies between its neighbours.
    if (!FSorted[ch])
        return;
    float Last = std::numeric_limits<float>::lowest();
    for (int i = Items.first() - 1; i >= 0; --i)
        if (const TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, i))
        {
            Last = p->AtTime_4th;
            break;
        }
    const int Count = GetItemCount_Channel(ch);
    for (int i = std::max(Items.first(), 0); i < Count; ++i)
    {
        const TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, i);
        if (!p)
            continue;
        if (p->AtTime_4th < Last)
        {
            FSorted[ch] = false;
            return;
        }
        Last = p->AtTime_4th;
        if (i > Items.last())
            return;
    }
}

void TSimpleMidiEventBuffer::ChordItems_SetTime_End_Channel(int ch, const TSimpleMidiChordItems& Items, float v)
{
    for (const int i : Items)
        if (TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i))
        {
            if (v > p->GetEventEndTime())
                FEndIndexValid[ch] = false;
            p->SetTime_End(v);
        }
}

int TSimpleMidiEventBuffer::ChordItems_GetTranspose_Channel(int ch, const TSimpleMidiChordItems& Items) const
{
    if (ch == 9)
        return 0;
    return GetTransposeByTime(ChordItems_GetStartTime_Channel(ch, Items));
}
