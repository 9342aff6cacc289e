#pragma once

#include <cstdint>

// A line whose voltas' tops spread by Extra mm.
struct TrecZvk4RulesCheckItem_FangZi
{
    std::int32_t LineIndex = -1;
    float Extra = 0.0f;
    std::int32_t Cause = 0;

    int GetScore() const { return int(Extra / 0.1f) + 5; }

    friend bool operator==(const TrecZvk4RulesCheckItem_FangZi&, const TrecZvk4RulesCheckItem_FangZi&) = default;
};
