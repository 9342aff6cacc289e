#pragma once

#include <cstdint>
#include <initializer_list>

// What a metronome tick can announce. A tick produces the first five; the others are never
// produced.
enum TMetronomeNotifyEventType : std::uint8_t
{
    mneNewTimer,
    mneNewMeasure,
    mneNewBeat,
    mneNew16thBeat,
    mneNewSecond,
    mneNewTime,
    mneNewRealTime,
    mneAtMeasure,
    mneAtBeat,
};

// A set of TMetronomeNotifyEventType, one bit per member.
struct TMetronomeNotifyFilter
{
    std::uint16_t Bits = 0;

    constexpr TMetronomeNotifyFilter() = default;
    constexpr TMetronomeNotifyFilter(std::initializer_list<TMetronomeNotifyEventType> AEvents)
    {
        for (TMetronomeNotifyEventType e : AEvents)
            Include(e);
    }

    constexpr bool Contains(TMetronomeNotifyEventType AEvent) const { return (Bits & Bit(AEvent)) != 0; }
    constexpr void Include(TMetronomeNotifyEventType AEvent) { Bits = std::uint16_t(Bits | Bit(AEvent)); }
    constexpr void Exclude(TMetronomeNotifyEventType AEvent) { Bits = std::uint16_t(Bits & ~Bit(AEvent)); }
    constexpr bool IsEmpty() const { return Bits == 0; }

    // The members in both.
    friend constexpr TMetronomeNotifyFilter operator*(TMetronomeNotifyFilter A, TMetronomeNotifyFilter B)
    {
        TMetronomeNotifyFilter r;
        r.Bits = std::uint16_t(A.Bits & B.Bits);
        return r;
    }
    friend constexpr bool operator==(TMetronomeNotifyFilter, TMetronomeNotifyFilter) = default;

private:
    static constexpr std::uint16_t Bit(TMetronomeNotifyEventType AEvent) { return std::uint16_t(1u << AEvent); }
};
