/*
 * Answers which part name applies to a line or a note, and lists the names in use. The name
 * getters go through the index lookups and turn their -1 into an empty string.
 */
#include "model/TrecChorusModeInfoItems.h"

#include <algorithm>

// The scan adds the items line by line, each line's from its start: lines and ranges ascend, so
// both lookups bisect.

void TrecChorusModeInfoItems::AddItem(const TrecChorusModeInfoItem& AItem)
{
    // An invalid item is dropped silently, which keeps empty ranges and negative lines out of the
    // bisected list.
    if (AItem.IsValid())
        Items.append(AItem);
}

int TrecChorusModeInfoItems::IndexOf_ByLine(int ALine) const
{
    if (ALine < 0)
        return -1;
    // Finds the first item of the line, so a line with several part names yields the one at its
    // start.
    const auto It = std::lower_bound(Items.cbegin(), Items.cend(), ALine,
                                     [](const TrecChorusModeInfoItem& I, int L) { return I.LineIndex < L; });
    return It != Items.cend() && It->LineIndex == ALine ? int(It - Items.cbegin()) : -1;
}

int TrecChorusModeInfoItems::IndexOf_ByNote(int ANote) const
{
    if (ANote < 0)
        return -1;
    // The last item starting at or before the note.
    const auto It = std::upper_bound(Items.cbegin(), Items.cend(), ANote, [](int n, const TrecChorusModeInfoItem& I) {
        return n < I.BasicIndexRange.StartIndex;
    });
    if (It == Items.cbegin())
        return -1;
    // The item found may end before the note. With ranges 0 to 4 and 8 to 12, note 6 leads to the
    // first item, which does not include it, so the result is -1.
    const int i = int(It - Items.cbegin()) - 1;
    return Items[i].IncludeNote(ANote) ? i : -1;
}

QString TrecChorusModeInfoItems::GetPartNameFromLine(int ALine) const
{
    const int i = IndexOf_ByLine(ALine);
    return i >= 0 ? Items[i].PartName : QString();
}

QString TrecChorusModeInfoItems::GetPartNameFromNote(int ANote) const
{
    const int i = IndexOf_ByNote(ANote);
    return i >= 0 ? Items[i].PartName : QString();
}

QStringList TrecChorusModeInfoItems::GetAllPartNameList() const
{
    QStringList Result{QStringLiteral("合奏")};
    for (const TrecChorusModeInfoItem& Item : Items)
        if (!Result.contains(Item.PartName, Qt::CaseInsensitive))
            Result.append(Item.PartName);
    return Result;
}

TrecChorusModeInfoItems& ChorusModeInfoItems_Current()
{
    // Built on the first call; callers get a reference to this one list, so a change made through
    // it is seen by the others.
    static TrecChorusModeInfoItems Items;
    return Items;
}
