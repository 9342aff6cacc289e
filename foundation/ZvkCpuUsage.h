#pragma once

#include <cstdint>
#include <functional>

// Where the CPU meter reads its times; an empty member reads the system's.
struct TZvkCpuUsageSources
{
    // Kernel plus user time of this process in 100 ns units; false when it cannot be read.
    std::function<bool(std::int64_t& ATime_100ns)> ProcessTimes;
    // A steady clock in milliseconds, wrapping at 32 bits.
    std::function<std::uint32_t()> TickCount;
    std::function<int()> ProcessorCount;
};

// The CPU this process used since the previous call, in per cent of all processors together;
// 0 on the first call, when no time passed and when the process times cannot be read. Its
// state lives for the run and belongs to the interface thread.
float GetProcessCpuUsage();
// The number of processors the system has online (at least 1).
int GetProcessorCount();

// Replaces the sources and forgets the previous call.
void CpuUsage_SetSources(TZvkCpuUsageSources ASources);
