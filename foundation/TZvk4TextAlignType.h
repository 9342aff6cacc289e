#pragma once

#include <cstdint>

// Horizontal alignment of a text block: left, centre, right.
enum TZvk4TextAlignType : std::uint8_t
{
    matNear,
    matCenter,
    matFar,
};
