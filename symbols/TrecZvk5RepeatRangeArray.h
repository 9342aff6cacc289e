#pragma once

#include "abcscanner/TQXRange.h"

#include <QList>
#include <QString>

// 0-based measure ranges played in this order.
struct TrecZvk5RepeatRangeArray
{
    QList<TQXRange> RangeArray;

    int GetItemsCount() const { return int(RangeArray.size()); }
    // The invalid range outside the array.
    TQXRange GetItem(int ItemIndex) const;
    void SetItem(int ItemIndex, const TQXRange& Value);
    // Appended only when non-empty.
    void AddItem(const TQXRange& AItem);
    void DeleteItem(int AItemIndex);
    void Clear() { RangeArray.clear(); }
    void SetToInvalid() { RangeArray.clear(); }
    // No range is non-empty.
    bool IsInvalid() const;
    TQXRange GetDataRange() const;
    // 0 when a range is empty; 1 when the data reach beyond Score_MaxRange; 2 when they leave
    // measures of Score_NoteRange out; else 0.
    void CheckDataRange(const TQXRange& Score_MaxRange, const TQXRange& Score_NoteRange, int& CheckResult) const;
    // Neighbouring ranges where the second starts right after the first become one.
    void TryMerge();

    // "{cpo:PO=" 1-based "first-last" items joined by "," "}".
    QString ToABCText() const;
    // Items "a-b" or "a" separated by ","; others are skipped.
    void FromABCText(const QString& ABCText);
    QString ForShowInfo_ToText() const;
};
