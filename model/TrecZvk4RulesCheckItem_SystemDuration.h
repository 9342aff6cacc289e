#pragma once

#include <cstdint>

// A system line whose parts differ in measure count (cause 0) or in a measure's duration (1).
struct TrecZvk4RulesCheckItem_SystemDuration
{
    std::int32_t SystemLineIndex = -1;
    float Extra = 0.0f;
    std::int32_t Cause = 0;

    int GetScore() const { return 100; }

    friend bool operator==(const TrecZvk4RulesCheckItem_SystemDuration&, const TrecZvk4RulesCheckItem_SystemDuration&) = default;
};
