#pragma once

#include "symbols/TrecComplexPlay.h"

#include <cstdint>

// A playback instruction and the attached text that carries it.
struct TrecComplexPlayInfoItem
{
    TrecComplexPlay Value;
    std::int32_t AttachIndex = -1;
};
