#pragma once

#include <cstdint>

// The system MIDI service a port talks through: the ALSA sequencer for the program, a JACK
// server for the tests (which run where the kernel has no sound support).
enum TMidiPortApi : std::uint8_t
{
    mpaAlsaSequencer,
    mpaJack,
};
