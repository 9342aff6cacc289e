/*
 * Measures this process's CPU load by comparing two samples of its CPU time and of a millisecond
 * clock. GetProcessCpuUsage takes a sample, compares it with the one kept in the shared state and
 * then stores it for the next call. Each reading goes through a replaceable source first and falls
 * back to the system.
 */
#include "foundation/ZvkCpuUsage.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace
{

struct TCpuUsageState
{
    TZvkCpuUsageSources Sources;
    bool bHasPrevious = false;
    std::int64_t ProcessTime_100ns = 0;
    std::uint32_t TickCount = 0;
    int ProcessorCount = 1;
};

TCpuUsageState& State()
{
    static TCpuUsageState state;
    return state;
}

std::int64_t To100ns(const timeval& ATime)
{
    return std::int64_t(ATime.tv_sec) * 10000000 + std::int64_t(ATime.tv_usec) * 10;
}

bool ReadProcessTimes(std::int64_t& ATime_100ns)
{
    if (State().Sources.ProcessTimes)
        return State().Sources.ProcessTimes(ATime_100ns);
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return false;
    ATime_100ns = To100ns(usage.ru_stime) + To100ns(usage.ru_utime);
    return true;
}

std::uint32_t ReadTickCount()
{
    if (State().Sources.TickCount)
        return State().Sources.TickCount();
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

int GetProcessorCount()
{
    if (State().Sources.ProcessorCount)
        return State().Sources.ProcessorCount();
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? int(count) : 1;
}

float GetProcessCpuUsage()
{
    TCpuUsageState& state = State();
    std::int64_t processTime = 0;
    // A failed read leaves the stored sample alone, so the next good call covers the whole span
    // since then.
    if (!ReadProcessTimes(processTime))
        return 0.0f;
    const std::uint32_t tick = ReadTickCount();
    float result = 0.0f;
    if (!state.bHasPrevious)
    {
        state.bHasPrevious = true;
        // Read once with the first sample and kept until CpuUsage_SetSources resets the state.
        state.ProcessorCount = std::max(GetProcessorCount(), 1);
    }
    else if (tick != state.TickCount)
    {
        // 10000 units of 100 ns make a millisecond. A difference of 2000000 is 200 ms; over 100 ms
        // on 4 processors that gives 50 per cent.
        const float cpu_ms = float(processTime - state.ProcessTime_100ns) / 10000.0f;
        // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        const float elapsed_ms = float(std::uint32_t(tick - state.TickCount));
        result = cpu_ms / elapsed_ms / float(state.ProcessorCount) * 100.0f;
    }
    state.ProcessTime_100ns = processTime;
    state.TickCount = tick;
    return result;
}

void CpuUsage_SetSources(TZvkCpuUsageSources ASources)
{
    // The reset must come first, since it clears Sources too.
    State() = TCpuUsageState();
    State().Sources = std::move(ASources);
}
