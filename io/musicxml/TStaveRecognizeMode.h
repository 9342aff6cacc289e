#pragma once

#include <cstdint>

// How the notes of a part with two or more staves are shared between the main list and the
// second stave's list while a MusicXML file is read.
enum TStaveRecognizeMode : std::uint8_t
{
    srmAuto,    // as srmBackup
    srmStaff,   // staff 1 and staff 2, the first voice seen on each
    srmVoice,   // the first two voices seen
    srmBackup,  // before the first backup and after the last one
};
