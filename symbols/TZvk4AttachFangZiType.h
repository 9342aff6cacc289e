#pragma once

#include <cstdint>

// What an attached volta item draws: a volta bracket, or one of the horizontal lines of the
// same family.
enum TZvk4AttachFangZiType : std::uint8_t
{
    afztFangZi,
    afztRepeatNoCount,
    afztDashedLine,
    afztLine,
    afztWaveLine,
};
