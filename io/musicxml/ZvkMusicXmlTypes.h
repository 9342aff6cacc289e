#pragma once

#include <cstdint>

// Where a note stands within a beam, tie, slur or tuplet.
enum TXmlLineSymbolType : std::uint8_t
{
    xstNone,
    xstBegin,
    xstContinue,
    xstEnd,
};

// The articulation a note carries.
enum TXmlArticulationType : std::uint8_t
{
    xatNone,
    xatBoYin,      // mordent
    xatZhongYin,   // accent
    xatDunYin,     // staccato
    xatBaoChiYin,  // tenuto
    xatYanChang,   // fermata
    xatChanYin,    // trill
};

// Divisions of a quarter note in every written document.
inline constexpr int ZVK_XML_DIVISIONS = 480;
