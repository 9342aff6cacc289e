/*
 * Keeps a table that tells, for each accidental and digit, whether to change the note and to what.
 * GetItem and SetItem share one bounds test, while ChangeAll and SetToDefault fill all 28 cells.
 */
#include "foundation/TrecAddOrRemoveAccident.h"

void TrecAddOrRemoveAccidentDataItem::Initialize(bool AbEnable, TZvk4Accidental AAccidental)
{
    bEnable = AbEnable;
    Accidental = AAccidental;
}

void TrecAddOrRemoveAccidentDataItem::SetToDefault()
{
    Initialize(false, ssNone);
}

namespace {

bool InTable(TZvk4Accidental AAccidental, TZvk4Digit ADigit)
{
    // Both indexes must pass before Data is touched, as std::array does not check operator[].
    return AAccidental <= ssNatural && Digit_Is1to7(ADigit);
}

} // namespace

TrecAddOrRemoveAccidentDataItem TrecAddOrRemoveAccident::GetItem(TZvk4Accidental AAccidental,
                                                                 TZvk4Digit ADigit) const
{
    if (!InTable(AAccidental, ADigit))
        return {};
    // Digits 1..7 map to columns 0..6. The caller gets a copy, so a change must go back through
    // SetItem.
    return Data[AAccidental][ADigit - Digit1];
}

void TrecAddOrRemoveAccident::SetItem(TZvk4Accidental AAccidental, TZvk4Digit ADigit,
                                      const TrecAddOrRemoveAccidentDataItem& AItem)
{
    if (InTable(AAccidental, ADigit))
        Data[AAccidental][ADigit - Digit1] = AItem;
}

void TrecAddOrRemoveAccident::ChangeAll(TZvk4Accidental NewAccidental)
{
    // Also enables each cell, so earlier per-cell choices are lost.
    for (auto& row : Data)
        for (auto& item : row)
            item.Initialize(true, NewAccidental);
}

void TrecAddOrRemoveAccident::SetToDefault()
{
    for (auto& row : Data)
        for (auto& item : row)
            item.SetToDefault();
}
