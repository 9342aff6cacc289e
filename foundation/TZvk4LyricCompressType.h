#pragma once

#include <cstdint>

// How lyric text is squeezed when it does not fit.
enum TZvk4LyricCompressType : std::uint8_t
{
    lctNormal,
    lctCompressX,
    lctCompressY,
};
