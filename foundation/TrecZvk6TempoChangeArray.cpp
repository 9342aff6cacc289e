/*
 * Collects tempo changes, orders them by note and repeat pass, and thins out those that use the
 * tempo-change key. Items can be appended in any order; Check sorts them itself, while
 * GetOrder_WithSameNote relies on the list being sorted already.
 */
#include "foundation/TrecZvk6TempoChangeArray.h"

#include <algorithm>

void TrecZvk6TempoChangeItem::Initialize(int ANote, float ATempo, int APassIndex, bool AbUseCtrlJ)
{
    Note = ANote;
    Tempo = ATempo;
    PassIndex = APassIndex;
    bUseCtrlJ = AbUseCtrlJ;
}

void TrecZvk6TempoChangeArray::AddItem(const TrecZvk6TempoChangeItem& AItem)
{
    if (!AItem.IsInvalid())
        Items.append(AItem);
}

bool TrecZvk6TempoChangeArray::IsAllFirstPass() const
{
    // An empty list also yields true.
    return std::all_of(Items.begin(), Items.end(), [](const TrecZvk6TempoChangeItem& i) { return i.IsFirstPass(); });
}

void TrecZvk6TempoChangeArray::Sort()
{
    std::stable_sort(Items.begin(), Items.end(), [](const TrecZvk6TempoChangeItem& a, const TrecZvk6TempoChangeItem& b) {
        if (a.Note != b.Note)
            return a.Note < b.Note;
        return a.PassIndex < b.PassIndex;
    });
}

int TrecZvk6TempoChangeArray::GetOrder_WithSameNote(int AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= GetItemCount())
        return -1;
    const TrecZvk6TempoChangeItem& item = Items.at(AItemIndex);
    int n = 0;
    for (const TrecZvk6TempoChangeItem& other : Items)
    {
        if (other.Note != item.Note)
            continue;
        // Stops at the first item of the same pass, so duplicates share one order: passes 0, 0, 2
        // of a note give 0, 0, 2.
        if (other.PassIndex == item.PassIndex)
            return n;
        ++n;
    }
    return n;
}

void TrecZvk6TempoChangeArray::Check()
{
    Sort();
    bool removed = true;
    while (removed)
    {
        // Each removal shifts the indices, so the scan restarts from the top and ends after a pass
        // that removes nothing. Because of the sort, the keyed item with the lowest pass survives.
        removed = false;
        for (int i = 0; i < GetItemCount() && !removed; ++i)
        {
            if (!Items.at(i).bUseCtrlJ)
                continue;
            for (int j = i + 1; j < GetItemCount(); ++j)
                if (Items.at(j).Note == Items.at(i).Note && Items.at(j).bUseCtrlJ)
                {
                    Items.removeAt(j);
                    removed = true;
                    break;
                }
        }
    }
}
