/*
 * Carries the details for the measure count message: line indices count from zero, -1 means unset,
 * and SetToInvalid returns every field to its default.
 */
#pragma once

#include <cstdint>

// Two selected lines with different measure counts.
struct TZvk4AlignLinesErrorItem_NotSameMeasureCount
{
    std::int32_t Line_WithinDocument_One = -1;
    std::int32_t Line_WithinSelection_One = -1;
    std::int32_t Line_WithinDocument_Another = -1;
    std::int32_t Line_WithinSelection_Another = -1;
    std::int32_t Count_One = 0;
    std::int32_t Count_Another = 0;

    void SetToInvalid() { *this = TZvk4AlignLinesErrorItem_NotSameMeasureCount(); }
};
