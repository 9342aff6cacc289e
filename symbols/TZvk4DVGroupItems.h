#pragma once

#include "symbols/TrecZvk4DVGroupItem.h"

#include <QList>

// The built-in catalogue of rhythm patterns of one beat (or a few), by beat unit and note
// count. Built once and read only afterwards; the lookups go through an index by beat unit
// and note count made with the rows.
class TZvk4DVGroupItems
{
public:
    // The single-note patterns are built only with AbIncludeSingleNoteItems; AbOldToggleOrder
    // swaps the priorities of a few two- and three-note patterns.
    explicit TZvk4DVGroupItems(bool AbIncludeSingleNoteItems = false, bool AbOldToggleOrder = false);

    int GetItemsCount_All() const { return int(FItems.size()); }
    // The default item for an index out of range.
    TrecZvk4DVGroupItem GetItem(int AItemIndex) const;
    // 999 and 0 when the beat unit has no pattern.
    int GetMinNoteCount(TZvk4UCDV AUCDV) const;
    int GetMaxNoteCount(TZvk4UCDV AUCDV) const;
    int IndexOf(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray) const;
    int IndexOf_NoExtra(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray) const;
    // IndexOf_NoExtra of the reversed array.
    int IndexOf_Invert_NoExtra(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray_Invert) const;
    // The patterns of the beat unit and note count: the often-used ones by priority, then the
    // others in table order.
    QList<int> FindItems(TZvk4UCDV AUCDV, int ANoteCount, int& OftenItemCount) const;
    // The first of FindItems when there is an often-used pattern, else -1.
    int GetDefaultItemIndexWhenToggle(TZvk4UCDV AUCDV, int ANoteCount) const;
    // The pattern after the one the durations form; false when the note count has no patterns.
    bool Toggle(TZvk4UCDV AUCDV, const TZvk4DurationArray& AOldDurationArray, bool bToggleBetweenOfenItemsOnly,
                bool bForce, int& OldItemIndex, int& NewItemIndex) const;
    // Every pattern valid and no two alike.
    bool Check() const;

    bool IncludeSingleNoteItems() const { return FbIncludeSingleNoteItems; }
    bool OldToggleOrder() const { return FbOldToggleOrder; }

private:
    // The rows of one beat unit and note count.
    struct TBucket
    {
        QList<int> Items; // table order
        QList<int> Found; // FindItems' order
        int OftenCount = 0;
    };
    static constexpr int cUnitCount = 3;
    static constexpr int cMaxCount = 8;

    void Add(const char* ARow);
    // The buckets, the rows' durations and the counts per unit, made once after the rows.
    void BuildIndex();
    const TBucket* Bucket(TZvk4UCDV AUCDV, int ANoteCount) const;
    int IndexOf(TZvk4UCDV AUCDV, const TZvk4DurationArray& ADurationArray, bool bNoExtra) const;

    QList<TrecZvk4DVGroupItem> FItems;
    QList<TZvk4DurationArray> FDurations;
    TBucket FBuckets[cUnitCount][cMaxCount + 1];
    int FMinNoteCount[cUnitCount] = {999, 999, 999};
    int FMaxNoteCount[cUnitCount] = {0, 0, 0};
    bool FbIncludeSingleNoteItems = false;
    bool FbOldToggleOrder = false;
};

// The program's table, created by the main window; nullptr until then.
extern TZvk4DVGroupItems* gZvk4DVGroupItems;
// The program's table, or a table of the default kind when none was created.
const TZvk4DVGroupItems& DVGroupItems_Current();
