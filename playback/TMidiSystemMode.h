#pragma once

#include <cstdint>

// The synthesizer mode the MIDI output puts its device in.
enum TMidiSystemMode : std::uint8_t
{
    msmWindows,
    msmGM,
    msmXG,
    msmGS,
};
