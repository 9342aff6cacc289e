#pragma once

#include <cstdint>

// A system line whose parts do not share their beat positions.
struct TrecZvk4RulesCheckItem_SystemAlign
{
    std::int32_t SystemLineIndex = -1;
    float Extra = 0.0f;
    std::int32_t Cause = 0;

    int GetScore() const { return 10; }

    friend bool operator==(const TrecZvk4RulesCheckItem_SystemAlign&, const TrecZvk4RulesCheckItem_SystemAlign&) = default;
};
