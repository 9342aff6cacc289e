#pragma once

#include <cstdint>

// A sound as bank and program.
struct TPatch
{
    std::uint8_t Bank_MSB = 0;
    std::uint8_t Bank_LSB = 0;
    std::uint8_t ProgramNum = 0;

    friend constexpr bool operator==(const TPatch&, const TPatch&) = default;
};
