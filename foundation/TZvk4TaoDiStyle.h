#pragma once

#include <cstdint>

// The ocarina kinds of a fingering diagram.
enum TZvk4TaoDiStyle : std::uint8_t
{
    tds12Holes,
    tds6Holes,
    tds3Tubes,
};

// Which note the ocarina's ten main holes covered sound: read from the key at each note, or
// fixed as "1" in C, "5" in F, "4" in G.
enum TZvk4TaoDiFinger : std::uint8_t
{
    tdfAuto,
    tdfC1,
    tdfF5,
    tdfG4,
};
