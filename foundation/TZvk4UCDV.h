#pragma once

#include <cstdint>

// The beat unit of a duration group: an eighth, a quarter or a dotted quarter.
enum TZvk4UCDV : std::uint8_t
{
    dvgiuc8th,
    dvgiuc4th,
    dvgiuc4thDot,
};
