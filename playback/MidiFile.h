#pragma once

#include <array>
#include <cstdint>

// Key and tempo conversions shared by the MIDI buffer, its files and the MIDI import.

// Semitone of the major tonic of a signature of ASharps sharps (flats negative); a value
// outside -7..7 counts as 0.
int KeySignatureToSemitone(int ASharps);
// The signature of the major key ASemitone semitones above C (flat keys for the black keys
// except F sharp).
int SemitoneToKeySignature(int ASemitone);

// 60,000,000 divided by the 24-bit big-endian value; 0 for the value 0.
float MidiFile_GetTempoFromTempoData(const std::array<std::uint8_t, 3>& AData);
// round(60,000,000 / tempo) within 1..FFFFFF hex; 0 for a tempo that is not above 0.
std::uint32_t MidiFile_GetTempoDataFromTempo(float ATempo);

// The counter of player ticks: a player's tick finds 0 at the first tick of a play.
int MidiPlay_GetCallbackCounter();
void MidiPlay_SetCallbackCounter(int AValue);
