#pragma once

#include <cstdint>

// How black keys are written when MIDI notes are imported.
enum TAccidentalModeForMidiImport : std::uint8_t
{
    ammiAuto,
    ammiAllSharp,
    ammiAllFlat,
    ammiOnlySharp,
};
