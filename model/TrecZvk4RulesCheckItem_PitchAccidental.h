#pragma once

#include <cstdint>

// A note spelt #3, b4, #7 or b1.
struct TrecZvk4RulesCheckItem_PitchAccidental
{
    std::int32_t SymbolIndex = -1;

    int GetScore() const { return 10; }

    friend bool operator==(const TrecZvk4RulesCheckItem_PitchAccidental&, const TrecZvk4RulesCheckItem_PitchAccidental&) = default;
};
