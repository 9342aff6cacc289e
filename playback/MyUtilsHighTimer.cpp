/*
 * Measures elapsed milliseconds from two separate starts against one shared counter. Reading picks
 * the replaced counter or the steady clock, and ElapsedMs scales the difference by gFrequency, so
 * counter and frequency must change together.
 */
#include "playback/MyUtilsHighTimer.h"

#include <chrono>
#include <cmath>

namespace {

constexpr std::int64_t cSteadyFrequency = 1000000000;

std::int64_t SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::function<std::int64_t()> gCounter;
std::int64_t gFrequency = cSteadyFrequency;
std::int64_t gPerfCounterStart = SteadyNow();
std::int64_t gStopwatchStart = SteadyNow();

std::int64_t Reading() { return gCounter ? gCounter() : SteadyNow(); }

// Counter readings to milliseconds without overflow for any span a 64-bit counter holds.
std::int64_t ElapsedMs(std::int64_t AStart)
{
    const std::int64_t d = Reading() - AStart;
    // Only the part below one second goes through floating point: 2500600000 ns give 2000 + 501 =
    // 2501 ms.
    const std::int64_t whole = d / gFrequency;
    const std::int64_t rest = d % gFrequency;
    return whole * 1000 + static_cast<std::int64_t>(std::nearbyint(double(rest) * 1000.0 / double(gFrequency)));
}

} // namespace

void HighTimer_PerfCounterStart() { gPerfCounterStart = Reading(); }

std::int64_t HighTimer_PerfCounterElapsedMs() { return ElapsedMs(gPerfCounterStart); }

void HighTimer_StopwatchStart() { gStopwatchStart = Reading(); }

std::int64_t HighTimer_StopwatchElapsed() { return ElapsedMs(gStopwatchStart); }

void HighTimer_SetPerfCounter(std::function<std::int64_t()> ACounter, std::int64_t AFrequency)
{
    gCounter = std::move(ACounter);
    // A frequency of 0 or less falls back to the default, so ElapsedMs never divides by zero.
    gFrequency = gCounter && AFrequency > 0 ? AFrequency : cSteadyFrequency;
    // Starts read from the old counter have no meaning on the new one.
    HighTimer_PerfCounterStart();
    HighTimer_StopwatchStart();
}
