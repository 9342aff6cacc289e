#pragma once

#include "symbols/TrecZvk4SymbolControlOptions_AWCoef.h"

#include <cstdint>
#include <vector>

// Spacing coefficients found by aligning a temporary voice with the main voice: item k
// belongs to the voice's symbol SymbolStartIndex + k. The items are reached only through
// GetItem and SetItem, which keep to the fixed capacity. The items take room only once one
// is set: most records (every attachment item carries one) never hold any.
struct TrecSymbolAutoAlignInfo
{
    static constexpr int cCapacity = 300;

    std::int32_t SymbolStartIndex = 0;
    std::int32_t SymbolCount = 0;

    void SetToDefault();
    bool IsEmpty() const { return SymbolCount == 0; }
    void GetSymbolIndexRange(int& AStartIndex, int& ACount) const;
    int GetSymbolIndexFromItemIndex(int AItemIndex) const { return SymbolStartIndex + AItemIndex; }
    // The default item outside 0..cCapacity-1.
    TrecZvk4SymbolControlOptions_AWCoef GetItem(int AItemIndex) const;
    // Ignored outside 0..cCapacity-1.
    void SetItem(int AItemIndex, const TrecZvk4SymbolControlOptions_AWCoef& AValue);
    void SetItem_FromSymbolIndex(int ASymbolIndex, const TrecZvk4SymbolControlOptions_AWCoef& AValue);
    void Zoom(float Factor);

    // Items that were never set equal default ones.
    friend bool operator==(const TrecSymbolAutoAlignInfo& A, const TrecSymbolAutoAlignInfo& B);

private:
    // Empty, or cCapacity items.
    std::vector<TrecZvk4SymbolControlOptions_AWCoef> Items;
};
