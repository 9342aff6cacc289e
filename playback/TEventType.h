/*
 * Keeps an event's kind as a bit mask: each enumerator's value is the position of its bit, so one
 * event can belong to several kinds at once.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// The members of an event's kind, numbered 0..25.
enum TEventTypeItem : std::uint8_t
{
    metMIDI,
    metNOTEON,
    metNOTEOFF,
    metKEYAFTERTOUCH,
    metCONTROLLER,
    metPROGRAM,
    metCHANNELAFTERTOUCH,
    metPITCHWHEEL,
    metMIDIOTHERS,
    metMETA,
    metSEQNUMBER,
    metGENERNALTEXT,
    metCOPYRIGHT,
    metTRACKNAME,
    metINSTRUMENT,
    metLYRIC,
    metMAKER,
    metCUEPOINT,
    metPORT,
    metSMPT,
    metTACT,
    metTEMPO,
    metKEY,
    metMETAOTHERS,
    metSYSEX,
    // With value 25 this takes the highest bit in use; a value above 31 would not fit the 32-bit
    // mask.
    metNONE,
};

// An event's kind: a set of TEventTypeItem, stored in 32 bits.
class TEventType
{
public:
    constexpr TEventType() = default;
    constexpr TEventType(std::initializer_list<TEventTypeItem> AItems)
    {
        for (TEventTypeItem i : AItems)
            Include(i);
    }

    // metNOTEON is 1, so a set holding just that has FBits 2, and (2 >> 1) & 1 yields true.
    constexpr bool Contains(TEventTypeItem AItem) const { return (FBits >> AItem) & 1u; }
    constexpr void Include(TEventTypeItem AItem) { FBits |= 1u << AItem; }
    constexpr void Exclude(TEventTypeItem AItem) { FBits &= ~(1u << AItem); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr std::uint32_t Bits() const { return FBits; }

    friend constexpr bool operator==(const TEventType&, const TEventType&) = default;

private:
    std::uint32_t FBits = 0;
};
