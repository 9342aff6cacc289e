#pragma once

#include <cstdint>

// A meter change in a system measure.
struct TrecZvk4RulesCheckItem_MeterChange
{
    std::int32_t SystemMeasureIndex = -1;
    std::int32_t Cause = 0;

    friend bool operator==(const TrecZvk4RulesCheckItem_MeterChange&, const TrecZvk4RulesCheckItem_MeterChange&) = default;
};
