#pragma once

#include <cstdint>

// The default MIDI-output options, set at program start from constants. The output device
// reads three channel-volume defaults from it.
struct TrecMidiOutDefaultOptions
{
    // Channels 1 and 2.
    std::uint8_t ChannelVolume1 = 110;
    // Channel 3.
    std::uint8_t ChannelVolume2 = 90;
    // Channels 4..7 and 10.
    std::uint8_t ChannelVolume3 = 80;
};

// The program's record.
TrecMidiOutDefaultOptions& OptionsDef_MidiOut();

// The default volume of channel index ACh (0..15): one of the three defaults, 100 for the others.
std::uint8_t OptionsDef_DefaultChannelVolume(int ACh);
