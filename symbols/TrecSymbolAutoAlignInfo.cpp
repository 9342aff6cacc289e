#include "symbols/TrecSymbolAutoAlignInfo.h"

void TrecSymbolAutoAlignInfo::SetToDefault()
{
    SymbolStartIndex = 0;
    SymbolCount = 0;
    for (TrecZvk4SymbolControlOptions_AWCoef& Item : Items)
        Item.SetToDefault();
}

void TrecSymbolAutoAlignInfo::GetSymbolIndexRange(int& AStartIndex, int& ACount) const
{
    AStartIndex = SymbolStartIndex;
    ACount = SymbolCount;
}

TrecZvk4SymbolControlOptions_AWCoef TrecSymbolAutoAlignInfo::GetItem(int AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= cCapacity)
        return {};
    return Items[std::size_t(AItemIndex)];
}

void TrecSymbolAutoAlignInfo::SetItem(int AItemIndex, const TrecZvk4SymbolControlOptions_AWCoef& AValue)
{
    if (AItemIndex < 0 || AItemIndex >= cCapacity)
        return;
    Items[std::size_t(AItemIndex)] = AValue;
}

void TrecSymbolAutoAlignInfo::SetItem_FromSymbolIndex(int ASymbolIndex,
                                                      const TrecZvk4SymbolControlOptions_AWCoef& AValue)
{
    SetItem(ASymbolIndex - SymbolStartIndex, AValue);
}

void TrecSymbolAutoAlignInfo::Zoom(float Factor)
{
    for (TrecZvk4SymbolControlOptions_AWCoef& Item : Items)
        Item.Zoom(Factor);
}
