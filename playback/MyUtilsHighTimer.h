#pragma once

#include <cstdint>
#include <functional>

// The program's clocks: the high-resolution counter that the metronome keeps music time by,
// and a millisecond stopwatch. Both read one counter: a steady clock in nanoseconds unless
// replaced (tests drive a fake counter).

// Stores the counter's reading as the start; the program calls it first thing. Until then
// the start is the counter's reading when the program was loaded.
void HighTimer_PerfCounterStart();
// Whole milliseconds since that start, rounded half to even.
std::int64_t HighTimer_PerfCounterElapsedMs();

void HighTimer_StopwatchStart();
// Whole milliseconds since the stopwatch's start.
std::int64_t HighTimer_StopwatchElapsed();

// Replaces the counter (readings, and AFrequency of them per second) and takes both starts
// again from it. An empty function restores the steady clock.
void HighTimer_SetPerfCounter(std::function<std::int64_t()> ACounter, std::int64_t AFrequency);
