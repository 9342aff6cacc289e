#pragma once

#include <array>
#include <cstdint>

// A look-ahead peak limiter for interleaved stereo floats: the sound comes out cLookAhead frames
// late and never above the ceiling. While the peaks stay at or under the ceiling every sample
// passes untouched (gain exactly 1); a louder passage is turned down smoothly before it arrives
// and let back up slowly after it, both channels alike.
class TZvkPeakLimiter
{
public:
    // 1.5 ms at 44,100 Hz.
    static constexpr int cLookAhead = 64;
    // -1 dBFS.
    static constexpr float cDefaultCeiling = 0.891251f;

    explicit TZvkPeakLimiter(double ASampleRate = 44100.0, float ACeiling = cDefaultCeiling);

    // In place: AFrames frames of AStereo become the limited sound of cLookAhead frames before.
    void Process(float* AStereo, int AFrames);
    // Two separate channel buffers, as FluidSynth's audio drivers hand them over.
    void Process(float* ALeft, float* ARight, int AFrames);
    // Empty delay, gain 1.
    void Reset();

    float Ceiling() const { return FCeiling; }
    // The least gain applied since the last Reset (1 when nothing was turned down).
    float LeastGain() const { return FLeastGain; }
    // The frames played with a gain under 1 since the last Reset.
    std::int64_t LimitedFrames() const { return FLimitedFrames; }

private:
    static constexpr int cWindow = cLookAhead;

    void Frame(float& ALeft, float& ARight);

    float FCeiling;
    // In double: a float gain creeping back to 1 by a small fraction of the rest stalls short of it.
    double FAttack;
    double FRelease;
    double FGain = 1.0;
    float FLeastGain = 1.0f;
    std::int64_t FLimitedFrames = 0;
    // The frames on their way out and the gain each needs (1 when under the ceiling), by frame
    // number modulo the window.
    std::array<float, 2 * cWindow> FDelay{};
    std::array<float, cWindow> FNeed{};
    std::int64_t FFrame = 0;
    // The window's smallest needs, ascending from the head: frame numbers (a monotonic queue).
    std::array<std::int64_t, cWindow> FQueue{};
    int FQueueHead = 0;
    int FQueueCount = 0;
};
