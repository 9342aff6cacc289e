#pragma once

#include "foundation/TZvk4Accidental.h"
#include "foundation/TZvk4Digit.h"

#include <array>

// One cell of the add-or-remove-accidentals table: whether notes of a digit with an
// accidental are changed, and the accidental they get.
struct TrecAddOrRemoveAccidentDataItem
{
    bool bEnable = false;
    TZvk4Accidental Accidental = ssNone;

    void Initialize(bool AbEnable, TZvk4Accidental AAccidental);
    void SetToDefault();
};

// The table indexed by accidental (4 rows) and digit 1..7.
struct TrecAddOrRemoveAccident
{
    std::array<std::array<TrecAddOrRemoveAccidentDataItem, 7>, 4> Data{};

    // A cleared item outside the table.
    TrecAddOrRemoveAccidentDataItem GetItem(TZvk4Accidental AAccidental, TZvk4Digit ADigit) const;
    // Stores inside the table only.
    void SetItem(TZvk4Accidental AAccidental, TZvk4Digit ADigit, const TrecAddOrRemoveAccidentDataItem& AItem);
    void ChangeAll(TZvk4Accidental NewAccidental);
    void SetToDefault();
};
