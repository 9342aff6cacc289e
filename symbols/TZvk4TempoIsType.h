#pragma once

#include <cstdint>

// The note value whose count per minute a tempo mark gives.
enum TZvk4TempoIsType : std::uint8_t
{
    tit4th,
    tit8th,
    tit4thDot,
    tit2th,
    tit2thDot,
};
