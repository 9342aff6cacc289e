/*
 * Stores spacing coefficients in a vector that stays empty until the first non-default value
 * arrives and then takes its full size at once. Reading and comparing treat the empty vector as if
 * it were full of default items.
 */
#include "symbols/TrecSymbolAutoAlignInfo.h"

void TrecSymbolAutoAlignInfo::SetToDefault()
{
    SymbolStartIndex = 0;
    SymbolCount = 0;
    Items.clear();
}

void TrecSymbolAutoAlignInfo::GetSymbolIndexRange(int& AStartIndex, int& ACount) const
{
    AStartIndex = SymbolStartIndex;
    ACount = SymbolCount;
}

TrecZvk4SymbolControlOptions_AWCoef TrecSymbolAutoAlignInfo::GetItem(int AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= cCapacity || Items.empty())
        return {};
    return Items[std::size_t(AItemIndex)];
}

void TrecSymbolAutoAlignInfo::SetItem(int AItemIndex, const TrecZvk4SymbolControlOptions_AWCoef& AValue)
{
    if (AItemIndex < 0 || AItemIndex >= cCapacity)
        return;
    if (Items.empty())
    {
        // A default written to an empty record changes nothing a reader could see, so no room is
        // taken for it.
        if (AValue == TrecZvk4SymbolControlOptions_AWCoef{})
            return;
        Items.resize(std::size_t(cCapacity));
    }
    Items[std::size_t(AItemIndex)] = AValue;
}

void TrecSymbolAutoAlignInfo::SetItem_FromSymbolIndex(int ASymbolIndex,
                                                      const TrecZvk4SymbolControlOptions_AWCoef& AValue)
{
    // With SymbolStartIndex 12, symbol 15 goes to item 3. The start index must therefore be set
    // first; a symbol before it gives a negative item index, which SetItem ignores.
    SetItem(ASymbolIndex - SymbolStartIndex, AValue);
}

void TrecSymbolAutoAlignInfo::Zoom(float Factor)
{
    for (TrecZvk4SymbolControlOptions_AWCoef& Item : Items)
        Item.Zoom(Factor);
}

bool operator==(const TrecSymbolAutoAlignInfo& A, const TrecSymbolAutoAlignInfo& B)
{
    if (A.SymbolStartIndex != B.SymbolStartIndex || A.SymbolCount != B.SymbolCount)
        return false;
    if (A.Items.empty() && B.Items.empty())
        return true;
    // One side may be empty while the other is not, so the items are read through GetItem. The
    // whole capacity is compared, including items beyond SymbolCount.
    for (int k = 0; k < TrecSymbolAutoAlignInfo::cCapacity; ++k)
        if (!(A.GetItem(k) == B.GetItem(k)))
            return false;
    return true;
}
