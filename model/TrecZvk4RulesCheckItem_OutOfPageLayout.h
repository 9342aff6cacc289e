#pragma once

#include <cmath>
#include <cstdint>

// A symbol sticking out of the page's layout rectangle by Extra mm.
struct TrecZvk4RulesCheckItem_OutOfPageLayout
{
    std::int32_t SymbolIndex = -1;
    float Extra = 0.0f;

    int GetScore() const { return int(std::nearbyint(Extra)); }

    friend bool operator==(const TrecZvk4RulesCheckItem_OutOfPageLayout&, const TrecZvk4RulesCheckItem_OutOfPageLayout&) = default;
};
