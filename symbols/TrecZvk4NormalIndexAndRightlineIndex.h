#pragma once

#include <cstdint>

// A basic symbol and, within a note, the place of one of its right lines.
struct TrecZvk4NormalIndexAndRightlineIndex
{
    std::int32_t ASymbolIndex = 0;
    std::int32_t ARightlineIndex = 0;

    friend bool operator==(const TrecZvk4NormalIndexAndRightlineIndex&,
                           const TrecZvk4NormalIndexAndRightlineIndex&) = default;
};
