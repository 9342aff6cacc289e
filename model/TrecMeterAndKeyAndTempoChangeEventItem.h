#pragma once

#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <cstdint>

// The meter, key and tempo in force from the note at basic index Pos on.
struct TrecMeterAndKeyAndTempoChangeEventItem
{
    std::int32_t Pos = -1;
    TrecZvk5MeterAndKeyAndTempo Value;

    void Initialize(std::int32_t APos, const TrecZvk5MeterAndKeyAndTempo& AValue)
    {
        Pos = APos;
        Value = AValue;
    }
};
