#pragma once

#include <cstdint>

// A slur between notes of the same pitch that should be a tie.
struct TrecZvk4RulesCheckItem_Arc
{
    std::int32_t SymbolIndex = -1;
    std::int32_t Cause = 0;

    friend bool operator==(const TrecZvk4RulesCheckItem_Arc&, const TrecZvk4RulesCheckItem_Arc&) = default;
};
