#pragma once

#include "playback/TPatch.h"

#include <array>
#include <cstdint>

// The state of one channel at a moment of a piece, restored when play starts in the middle.
struct TUsefulChannelStatus
{
    std::uint8_t MainVolume = 100;
    TPatch Patch;
    std::uint8_t Expression = 127;
    std::uint8_t Modulation = 0;
    // Controller 10 less 64 (0 is the centre).
    std::int8_t Pan = 0;
    std::uint8_t Chorus = 0;
    std::uint8_t Reverb = 40;
    bool Sustain = false;
    // data2 * 128 + data1 - 8192.
    std::int32_t PitchWheel = 0;

    void SetToDefault() { *this = TUsefulChannelStatus(); }
    friend constexpr bool operator==(const TUsefulChannelStatus&, const TUsefulChannelStatus&) = default;
};

// Channels 0..15.
using TUsefulChannelStatus_AllChannel = std::array<TUsefulChannelStatus, 16>;
using PUsefulChannelStatus_AllChannel = TUsefulChannelStatus_AllChannel*;
