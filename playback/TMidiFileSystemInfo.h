#pragma once

#include <cstdint>

// What a MIDI file's header and events told about the file.
struct TMidiFileSystemInfo
{
    std::int32_t UnitsPerQuarterNote = 480;
    std::int32_t TrackCount = 0;
    std::int32_t FileFormat = 1;
    bool CreatedByTonario = false;
    bool WithGMReset = false;
    bool WithXGReset = false;
    bool WithGSReset = false;
    bool WithSysexEvent = false;
    bool TooLongSysexEvent = false;
    bool TooManyTracks = false;
    bool TooManyTempoChange = false;

    void Reset() { *this = TMidiFileSystemInfo(); }
};
