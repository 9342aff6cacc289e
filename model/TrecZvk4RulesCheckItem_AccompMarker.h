#pragma once

#include <cstdint>

// An accompaniment marker without its partner.
struct TrecZvk4RulesCheckItem_AccompMarker
{
    std::int32_t SymbolIndex = -1;

    int GetScore() const { return 10; }

    friend bool operator==(const TrecZvk4RulesCheckItem_AccompMarker&, const TrecZvk4RulesCheckItem_AccompMarker&) = default;
};
