#pragma once

#include <cstdint>

// How a volta goes on at a line end, and how it starts again on the next line.
enum TZvk4FangZiContinueType_Left : std::uint8_t
{
    fzctlLineEnd,
    fzctlOneMeasure,
    fzctlTwoMeasure,
};

enum TZvk4FangZiContinueType_Right : std::uint8_t
{
    fzctrLineStart,
    fzctrOneMeasure,
    fzctrTwoMeasure,
    fzctrNone,
};
