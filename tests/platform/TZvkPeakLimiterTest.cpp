#include "platform/TZvkPeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{

constexpr int cRate = 44100;
constexpr int cDelay = TZvkPeakLimiter::cLookAhead;
constexpr float cCeiling = TZvkPeakLimiter::cDefaultCeiling;

// Interleaved stereo: a 440 Hz sine of the amplitude, the right channel at half of the left.
std::vector<float> Sine(float AAmplitude, int AFrames)
{
    std::vector<float> r(std::size_t(2 * AFrames));
    for (int i = 0; i < AFrames; ++i)
    {
        const float v = AAmplitude * float(std::sin(2.0 * std::numbers::pi * 440.0 * i / cRate));
        r[std::size_t(2 * i)] = v;
        r[std::size_t(2 * i + 1)] = v / 2.0f;
    }
    return r;
}

std::vector<float> Limited(std::vector<float> AIn, TZvkPeakLimiter& ALimiter)
{
    ALimiter.Process(AIn.data(), int(AIn.size() / 2));
    return AIn;
}

} // namespace

// Sound under the ceiling comes out bit for bit, only cLookAhead frames late.
TEST(TZvkPeakLimiterTest, SoundUnderTheCeilingPassesUntouched)
{
    for (const float Amplitude : {0.5f, cCeiling})
    {
        SCOPED_TRACE(Amplitude);
        TZvkPeakLimiter Limiter(cRate);
        const std::vector<float> In = Sine(Amplitude, cRate);
        const std::vector<float> Out = Limited(In, Limiter);
        for (int i = 0; i < 2 * cDelay; ++i)
            ASSERT_EQ(Out[std::size_t(i)], 0.0f) << i;
        for (std::size_t i = 2 * cDelay; i < Out.size(); ++i)
            ASSERT_EQ(Out[i], In[i - 2 * cDelay]) << i;
        EXPECT_EQ(Limiter.LimitedFrames(), 0);
        EXPECT_EQ(Limiter.LeastGain(), 1.0f);
    }
}

// A level step to four times the ceiling: the gain is down before the loud frames come out, falls
// smoothly rather than in one jump, holds both channels under the ceiling, and after the loud part
// returns to exactly 1.
TEST(TZvkPeakLimiterTest, ALoudPassageIsTurnedDownAheadAndReleasedAfter)
{
    const float Quiet = 0.25f, Loud = 4.0f * cCeiling;
    std::vector<float> In;
    auto Add = [&In](float AValue, int AFrames) {
        for (int i = 0; i < AFrames; ++i)
        {
            In.push_back(AValue);
            In.push_back(-AValue);
        }
    };
    Add(Quiet, cRate / 10);
    const int LoudFrom = int(In.size() / 2);
    Add(Loud, cRate / 10);
    const int LoudTo = int(In.size() / 2);
    Add(Quiet, 2 * cRate);

    TZvkPeakLimiter Limiter(cRate);
    const std::vector<float> Out = Limited(In, Limiter);
    std::vector<float> Gain(Out.size() / 2);
    for (std::size_t f = 0; f + cDelay < Gain.size(); ++f)
    {
        ASSERT_LE(std::fabs(Out[2 * (f + cDelay)]), cCeiling * 1.000001f) << f;
        ASSERT_EQ(Out[2 * (f + cDelay) + 1], -Out[2 * (f + cDelay)]) << f;
        Gain[f] = Out[2 * (f + cDelay)] / In[2 * f];
    }
    // Untouched up to the look-ahead before the step.
    for (int f = 0; f < LoudFrom - cDelay; ++f)
        ASSERT_EQ(Gain[std::size_t(f)], 1.0f) << f;
    // Down to the ceiling as the first loud frame comes out, over the look-ahead in small steps.
    EXPECT_NEAR(Gain[std::size_t(LoudFrom)], cCeiling / Loud, 1e-6);
    for (int f = LoudFrom - cDelay; f < LoudFrom; ++f)
        EXPECT_LT(Gain[std::size_t(f)] - Gain[std::size_t(f + 1)], 0.1f) << f;
    EXPECT_LT(Gain[std::size_t(LoudFrom - 1)], 0.5f);
    // The quiet frames after the loud ones are not cut off, and come back up slowly.
    EXPECT_GT(Gain[std::size_t(LoudTo + 10)], cCeiling / Loud);
    EXPECT_LT(Gain[std::size_t(LoudTo + cRate / 100)], 0.5f);
    // 1.2 s later the sound is untouched again.
    for (std::size_t f = std::size_t(LoudTo + cRate * 12 / 10); f + cDelay < Gain.size(); ++f)
        ASSERT_EQ(Gain[f], 1.0f) << f;
    EXPECT_NEAR(Limiter.LeastGain(), cCeiling / Loud, 1e-6);
    EXPECT_GT(Limiter.LimitedFrames(), LoudTo - LoudFrom);

    // Separate channel buffers are limited alike.
    std::vector<float> Left(In.size() / 2), Right(In.size() / 2);
    for (std::size_t f = 0; f < Left.size(); ++f)
    {
        Left[f] = In[2 * f];
        Right[f] = In[2 * f + 1];
    }
    TZvkPeakLimiter Split(cRate);
    Split.Process(Left.data(), Right.data(), int(Left.size()));
    for (std::size_t f = 0; f < Left.size(); ++f)
        ASSERT_EQ(Left[f], Out[2 * f]) << f;

    Limiter.Reset();
    EXPECT_EQ(Limiter.LeastGain(), 1.0f);
    EXPECT_EQ(Limiter.LimitedFrames(), 0);
}
