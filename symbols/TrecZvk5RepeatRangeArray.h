#pragma once

#include "document/scanner/TQXRange.h"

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

    // "{cpo:PO=" 1-based "first-last" items joined by "," "}".
    QString ToABCText() const;
    // Items "a-b" or "a" separated by ","; others are skipped.
    void FromABCText(const QString& ABCText);
};
