/*
 * Keeps a count for each channel and key of the note-ons still waiting for their note-off.
 * OnMidiMsg moves the counts as messages are sent, and the other methods clear or read them.
 */
#include "playback/output/TMidiOutStatus.h"

#include <limits>

void TMidiOutStatus::OnMidiMsg(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2)
{
    const int ch = Status & 0x0F;
    switch (Status & 0xF0)
    {
    case 0x90:
        if (Data1 > 127)
            return;
        if (Data2 > 0) {
            std::uint16_t& count = PlayingNotes[ch][Data1];
            // Stops at 65,535, since wrapping to 0 would forget every note held on the key.
            if (count < std::numeric_limits<std::uint16_t>::max())
                ++count;
            return;
        }
        [[fallthrough]];
    case 0x80:
        // A note-off without a counted note-on is ignored. Lowering 0 would wrap to 65,535, and
        // the output would later send that many note-offs for the key.
        if (Data1 <= 127 && PlayingNotes[ch][Data1] > 0)
            --PlayingNotes[ch][Data1];
        return;
    case 0xB0:
        if (Data1 == 120 || Data1 == 123)
            ClearChannel(ch);
        return;
    default:
        return;
    }
}

void TMidiOutStatus::Clear()
{
    for (auto& channel : PlayingNotes)
        channel.fill(0);
}

void TMidiOutStatus::ClearChannel(int ACh)
{
    if (ACh >= 0 && ACh <= 15)
        PlayingNotes[ACh].fill(0);
}

int TMidiOutStatus::SoundingCount(int ACh, int ANote) const
{
    if (ACh < 0 || ACh > 15 || ANote < 0 || ANote > 127)
        return 0;
    return PlayingNotes[ACh][ANote];
}

bool TMidiOutStatus::AnySounding(int ACh) const
{
    if (ACh < 0 || ACh > 15)
        return false;
    for (std::uint16_t count : PlayingNotes[ACh])
        if (count > 0)
            return true;
    return false;
}
