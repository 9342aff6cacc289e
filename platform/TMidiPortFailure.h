#pragma once

#include <cstdint>

// Why the last call of a MIDI port failed.
enum TMidiPortFailure : std::uint8_t
{
    mpfNone,
    // The MIDI service cannot be reached (no sequencer, no server).
    mpfNoDriver,
    // No port with that number.
    mpfBadPort,
    // Anything else the service reported.
    mpfError,
};
