#pragma once

// What the fuzz drivers share: the seeded generator, picks from it, and the process's CPU time.

#include <QtGlobal>

#include <ctime>
#include <random>
#include <vector>

using TRandom = std::mt19937_64;

// CPU time of the process in nanoseconds.
inline qint64 CpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// A number 0..ACount-1; 0 when there is nothing to pick.
inline int Pick(TRandom& R, int ACount)
{
    return ACount <= 0 ? 0 : int(std::uniform_int_distribution<int>(0, ACount - 1)(R));
}

template <typename T> const T& PickOf(TRandom& R, const std::vector<T>& AList)
{
    return AList[std::size_t(Pick(R, int(AList.size())))];
}
