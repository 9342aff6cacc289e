/*
 * Sets the starting state; the default and per-channel forms both go through the single-voice
 * Initialize, so every field is filled before individual values are laid over it.
 */
#include "playback/TMidiBufferInitStatus.h"

void TMidiBufferInitStatus::SetToDefault()
{
    Initialize(0, TTact(), 120.0f, 0);
}

void TMidiBufferInitStatus::Initialize(int aTranspose, const TTact& aTact, float aTempo, int aVoice)
{
    Transpose = aTranspose;
    Tact = aTact;
    Tempo = aTempo;
    Voices.fill(std::uint8_t(aVoice));
    Volumes.fill(100);
    Expressions.fill(127);
}

void TMidiBufferInitStatus::Initialize(int aTranspose, const TTact& aTact, float aTempo,
                                       const std::array<int, 16>& aVoices, const std::array<int, 16>& aVolumes)
{
    Initialize(aTranspose, aTact, aTempo, 0);
    for (int ch = 0; ch < 16; ++ch)
    {
        // The int is tested before narrowing: 256 cast first would become 0 and pass.
        if (aVoices[ch] >= 0 && aVoices[ch] < 128)
            Voices[ch] = std::uint8_t(aVoices[ch]);
        if (aVolumes[ch] >= 0 && aVolumes[ch] < 128)
            Volumes[ch] = std::uint8_t(aVolumes[ch]);
    }
}
