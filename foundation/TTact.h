#pragma once

#include <cstdint>

// A time signature as MIDI sees it.
struct TTact
{
    std::int32_t FenZi = 4;
    std::int32_t FenMu = 4;

    static constexpr TTact Create(std::int32_t aFenZi, std::int32_t aFenMu)
    {
        TTact t;
        t.Initialize(aFenZi, aFenMu);
        return t;
    }
    constexpr void Initialize(std::int32_t aFenZi, std::int32_t aFenMu)
    {
        FenZi = aFenZi;
        FenMu = aFenMu;
    }
    // Quarter notes per measure.
    constexpr float Get4thPerMeasure() const { return float(FenZi) * 4.0f / float(FenMu); }
    friend constexpr bool operator==(const TTact&, const TTact&) = default;
};
