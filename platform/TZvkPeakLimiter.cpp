#include "platform/TZvkPeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace
{

// The gain goes 99 % of the way down while a loud frame crosses the look-ahead, and back up with
// a time constant of 100 ms.
constexpr double cAttackResidue = 0.01;
constexpr double cRelease_s = 0.1;
// Closer to 1 than this the gain is 1 again (the release only ever nears it).
constexpr double cUnity = 0.99999;

} // namespace

TZvkPeakLimiter::TZvkPeakLimiter(double ASampleRate, float ACeiling)
    : FCeiling(ACeiling)
    , FAttack(1.0 - std::pow(cAttackResidue, 1.0 / cLookAhead))
    , FRelease(1.0 - std::exp(-1.0 / (cRelease_s * std::max(ASampleRate, 1.0))))
{
    Reset();
}

void TZvkPeakLimiter::Reset()
{
    FDelay.fill(0.0f);
    FNeed.fill(1.0f);
    FFrame = 0;
    FQueueHead = 0;
    FQueueCount = 0;
    FGain = 1.0;
    FLeastGain = 1.0f;
    FLimitedFrames = 0;
}

void TZvkPeakLimiter::Frame(float& ALeft, float& ARight)
{
    const int Slot = int(FFrame % cWindow);
    // The frame leaving now went in cLookAhead frames ago; the new one takes its slot.
    const float OutLeft = FDelay[2 * Slot], OutRight = FDelay[2 * Slot + 1];
    const float OutNeed = FNeed[Slot];

    const float Peak = std::max(std::fabs(ALeft), std::fabs(ARight));
    const float Need = Peak > FCeiling ? FCeiling / Peak : 1.0f;
    FDelay[2 * Slot] = ALeft;
    FDelay[2 * Slot + 1] = ARight;
    FNeed[Slot] = Need;

    // The queue keeps the frames of the window whose need no later frame undercuts.
    while (FQueueCount > 0 && FQueue[FQueueHead] <= FFrame - cWindow)
    {
        FQueueHead = (FQueueHead + 1) % cWindow;
        --FQueueCount;
    }
    while (FQueueCount > 0 && FNeed[FQueue[(FQueueHead + FQueueCount - 1) % cWindow] % cWindow] >= Need)
        --FQueueCount;
    FQueue[(FQueueHead + FQueueCount) % cWindow] = FFrame;
    ++FQueueCount;
    const float Target = FNeed[FQueue[FQueueHead] % cWindow];

    FGain += (double(Target) - FGain) * (Target < FGain ? FAttack : FRelease);
    if (Target >= 1.0f && FGain > cUnity)
        FGain = 1.0;
    const float g = std::min(float(FGain), OutNeed);
    if (g < 1.0f)
    {
        ++FLimitedFrames;
        FLeastGain = std::min(FLeastGain, g);
    }
    ALeft = OutLeft * g;
    ARight = OutRight * g;
    ++FFrame;
}

void TZvkPeakLimiter::Process(float* AStereo, int AFrames)
{
    for (int i = 0; i < AFrames; ++i)
        Frame(AStereo[2 * i], AStereo[2 * i + 1]);
}

void TZvkPeakLimiter::Process(float* ALeft, float* ARight, int AFrames)
{
    for (int i = 0; i < AFrames; ++i)
        Frame(ALeft[i], ARight[i]);
}
