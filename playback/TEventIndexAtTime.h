#pragma once

#include <array>
#include <cstdint>

// For each list of a buffer the index of the last event at or before a time (0 for none).
struct TEventIndexAtTime
{
    std::array<std::int32_t, 16> ChannelEventIndex{};
    std::int32_t MetaEventIndex = 0;
    std::int32_t SysexEventIndex = 0;
};
