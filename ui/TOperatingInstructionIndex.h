#pragma once

#include "ui/ZvkOperatingInstruction.h"

// The items upper-cased once, for searching as the user types.
class TOperatingInstructionIndex
{
public:
    explicit TOperatingInstructionIndex(const TCategoryItems& AItems);
    // The items that match, in order. Exact: the upper-cased keyword occurs in the caption or the
    // text; fuzzy: each of its characters occurs somewhere in the caption followed by the text.
    // An empty keyword matches nothing.
    QList<TIdPair> Search(const QString& AKeyword, bool bFuzzy) const;

private:
    struct TEntry
    {
        TIdPair Id;
        QString Caption;
        QString Text;
    };
    QList<TEntry> FEntries;
};
