#pragma once

#include <cstdint>

// Measures at one offset of two selected lines whose durations differ (quarter-note beats).
struct TZvk4AlignLinesErrorItem_NotSameMeasureDVSum
{
    std::int32_t Line_WithinDocument_One = -1;
    std::int32_t Line_WithinSelection_One = -1;
    std::int32_t Measure_WithinDocument_One = -1;
    std::int32_t Measure_WithinSelection_One = -1;
    std::int32_t Line_WithinDocument_Another = -1;
    std::int32_t Line_WithinSelection_Another = -1;
    std::int32_t Measure_WithinDocument_Another = -1;
    std::int32_t Measure_WithinSelection_Another = -1;
    float DVSum_One = 0.0f;
    float DVSum_Another = 0.0f;

    void SetToInvalid() { *this = TZvk4AlignLinesErrorItem_NotSameMeasureDVSum(); }
};
