#pragma once

#include "foundation/TTact.h"

#include <array>
#include <cstdint>

// The state a new buffer starts in.
struct TMidiBufferInitStatus
{
    // Semitones of the key above C.
    std::int32_t Transpose = 0;
    TTact Tact;
    float Tempo = 120.0f;
    std::array<std::uint8_t, 16> Voices{};
    std::array<std::uint8_t, 16> Volumes{};
    std::array<std::uint8_t, 16> Expressions{};

    TMidiBufferInitStatus() { SetToDefault(); }
    // C, 4/4, 120 BPM, voice 0.
    void SetToDefault();
    // Every channel gets aVoice, volume 100 and expression 127.
    void Initialize(int aTranspose, const TTact& aTact, float aTempo, int aVoice);
    // Sixteen voices and volumes; a value of 128 or more (or below 0) keeps voice 0 or volume 100.
    void Initialize(int aTranspose, const TTact& aTact, float aTempo, const std::array<int, 16>& aVoices,
                    const std::array<int, 16>& aVolumes);
};
