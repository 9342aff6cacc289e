/*
 * Converts between key signatures and semitones by table, and between beats per minute and the
 * microseconds per quarter note that MIDI files store. It also holds the one tick counter shared
 * by all callers.
 */
#include "playback/MidiFile.h"

#include <cmath>

namespace
{

int CallbackCounter = 0;

} // namespace

int KeySignatureToSemitone(int ASharps)
{
    static constexpr int cSemitones[15] = {-1, 6, 1, 8, 3, -2, 5, 0, 7, 2, 9, 4, -1, 6, 1};
    if (ASharps < -7 || ASharps > 7)
        return 0;
    // The index is shifted by 7: three flats, -3, read entry 4, which is 3, E flat.
    return cSemitones[ASharps + 7];
}

int SemitoneToKeySignature(int ASemitone)
{
    static constexpr int cSharps[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};
    // Wraps negative semitones too: -1 becomes 11, B, with five sharps.
    return cSharps[((ASemitone % 12) + 12) % 12];
}

float MidiFile_GetTempoFromTempoData(const std::array<std::uint8_t, 3>& AData)
{
    const std::uint32_t v = (std::uint32_t(AData[0]) << 16) | (std::uint32_t(AData[1]) << 8) | AData[2];
    return v == 0 ? 0.0f : float(60000000.0 / double(v));
}

std::uint32_t MidiFile_GetTempoDataFromTempo(float ATempo)
{
    // Negated so that a NaN tempo gives 0 as well.
    if (!(ATempo > 0.0f))
        return 0;
    const double v = std::nearbyint(60000000.0 / double(ATempo));
    if (v >= double(0xFFFFFF))
        return 0xFFFFFF;
    return v < 1.0 ? 1u : std::uint32_t(v);
}

int MidiPlay_GetCallbackCounter()
{
    return CallbackCounter;
}

void MidiPlay_SetCallbackCounter(int AValue)
{
    CallbackCounter = AValue;
}
