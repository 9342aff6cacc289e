#pragma once

#include <cstdint>

// Who sends a short message through a MIDI output.
enum TSenderTypeOfPutShortMsg : std::uint8_t
{
    stpsmUser,
    stpsmPlayer,
    stpsmAutoAccomp,
    stpsmControl,
    stpsmMidiIn,
    stpsmMetronome,
};
