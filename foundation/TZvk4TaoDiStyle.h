#pragma once

#include <cstdint>

// The ocarina kinds of a fingering diagram.
enum TZvk4TaoDiStyle : std::uint8_t
{
    tds12Holes,
    tds6Holes,
    tds3Tubes,
};
