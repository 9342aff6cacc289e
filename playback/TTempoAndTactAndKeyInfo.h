#pragma once

#include "foundation/TTact.h"

#include <cstdint>

// The tempo (BPM), time signature and key (signed sharps/flats) in force at a moment.
struct TTempoAndTactAndKeyInfo
{
    float Tempo = 120.0f;
    TTact Tact;
    std::int32_t Key = 0;

    void SetToDefault() { *this = TTempoAndTactAndKeyInfo(); }
    friend constexpr bool operator==(const TTempoAndTactAndKeyInfo&, const TTempoAndTactAndKeyInfo&) = default;
};
