#pragma once

#include <cstdint>

// An attachment Extra mm away from the symbol it belongs to.
struct TrecZvk4RulesCheckItem_TooFar
{
    std::int32_t SymbolIndex = -1;
    float Extra = 0.0f;
    std::int32_t Cause = 0;

    int GetScore() const { return int(Extra / 5.0f); }

    friend bool operator==(const TrecZvk4RulesCheckItem_TooFar&, const TrecZvk4RulesCheckItem_TooFar&) = default;
};
