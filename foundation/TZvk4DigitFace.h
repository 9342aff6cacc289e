#pragma once

#include <cstdint>

// The glyph faces of the note digits in the music font.
enum TZvk4DigitFace : std::uint8_t
{
    dfFace0,
    dfFace1,
    dfFace2,
    dfFace3,
    dfOther1,
    dfOther2,
    dfOther3,
    dfOther4,
    dfOther5,
    dfOther6,
    dfOther7,
    dfOther8,
    dfOther9,
    dfOther10,
    dfOther11,
    dfOther12,
    dfOther13,
    dfOther14,
    dfCustom,
};

inline constexpr int cZvk4DigitFaceCount = 19;
static_assert(static_cast<int>(dfCustom) + 1 == cZvk4DigitFaceCount);
