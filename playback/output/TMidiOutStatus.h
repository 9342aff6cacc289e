#pragma once

#include <array>
#include <cstdint>

// The notes sounding on a MIDI output: for each of the 16 channels and each of the 128 keys,
// how many note-ons have not yet had their note-off, so that a channel can be silenced note by
// note however many notes it holds. Not thread-safe: the output guards it.
class TMidiOutStatus
{
public:
    TMidiOutStatus() { Clear(); }

    // Follows one message sent: a note-on (velocity above 0) counts its key up, a note-off or a
    // note-on of velocity 0 counts it down, controllers 120 (all sounds off) and 123 (all notes
    // off) clear the channel.
    void OnMidiMsg(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2);
    void Clear();
    void ClearChannel(int ACh);

    // The note-ons of key ANote on channel ACh still sounding; 0 outside 0..15 and 0..127.
    int SoundingCount(int ACh, int ANote) const;
    bool AnySounding(int ACh) const;

    // Channel by key.
    std::array<std::array<std::uint16_t, 128>, 16> PlayingNotes;
};
