#pragma once

#include <cstdint>

// A time signature as MIDI sees it: 4/4 by default, 0/4 the free beat (no measures), 0/0 invalid.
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
    constexpr void SetToDefault() { Initialize(4, 4); }
    constexpr void SetToInvalid() { Initialize(0, 0); }
    constexpr bool IsFreeBeat() const { return FenZi == 0 && FenMu == 4; }
    constexpr bool IsInvalid() const { return FenZi == 0 && FenMu == 0; }
    // Quarter notes per beat; 0 when there is no denominator.
    constexpr float Get4thPerBeat() const { return FenMu == 0 ? 0.0f : 4.0f / float(FenMu); }
    // Quarter notes per measure; 0 when there is no denominator.
    constexpr float Get4thPerMeasure() const { return FenMu == 0 ? 0.0f : float(FenZi) * 4.0f / float(FenMu); }

    friend constexpr bool operator==(const TTact&, const TTact&) = default;
};
