#pragma once

#include "model/TrecChorusModeInfoItem.h"

#include <QList>
#include <QStringList>

// Which part name is in force over which notes of every line; rebuilt from the score, never
// edited.
struct TrecChorusModeInfoItems
{
    QList<TrecChorusModeInfoItem> Items;

    // Only a valid item is added; items come in line order, each line's from its start.
    void AddItem(const TrecChorusModeInfoItem& AItem);
    void Clear() { Items.clear(); }
    // -1 for a negative line or none.
    int IndexOf_ByLine(int ALine) const;
    int IndexOf_ByNote(int ANote) const;
    // Empty when none.
    QString GetPartNameFromLine(int ALine) const;
    QString GetPartNameFromNote(int ANote) const;
    // "合奏" first, then each item's name not yet listed (compared without regard to case).
    QStringList GetAllPartNameList() const;
};

// The items of the current score.
TrecChorusModeInfoItems& ChorusModeInfoItems_Current();
