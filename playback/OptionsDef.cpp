/*
 * Maps a channel index to one of three default volumes kept in a function-local static record,
 * which its callers share and may change through the returned reference.
 */
#include "playback/OptionsDef.h"

TrecMidiOutDefaultOptions& OptionsDef_MidiOut()
{
    static TrecMidiOutDefaultOptions Options;
    return Options;
}

std::uint8_t OptionsDef_DefaultChannelVolume(int ACh)
{
    const TrecMidiOutDefaultOptions& o = OptionsDef_MidiOut();
    switch (ACh)
    {
    case 0:
    case 1:
        return o.ChannelVolume1;
    case 2:
        return o.ChannelVolume2;
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
        return o.ChannelVolume3;
    default:
        return 100;
    }
}
