#pragma once

#include <cstdint>

// The kind of a repeat sign; the order of the values is fixed.
enum TZvk5RepeatSymbolType : std::uint8_t
{
    rstNone,
    rstFangZiStart,
    rstFangZiEnd,
    rstRepeatStart,
    rstRepeatEnd,
    rstFinal,
    rstRepeatStart_3Dots,
    rstRepeatStart_4Dots,
    rstRepeatStart_5Dots,
    rstRepeatStart_6Dots,
    rstRepeatEnd_3Dots,
    rstRepeatEnd_4Dots,
    rstRepeatEnd_5Dots,
    rstRepeatEnd_6Dots,
    rstDS,
    rstDC,
    rstFine,
    rstSegno,
    rstCodaStart,
    rstCodaEnd,
    rstDS1,
    rstDS2,
    rstDS3,
    rstSegno1,
    rstSegno2,
    rstSegno3,
};

// A start repeat with two or more dots.
constexpr bool RepeatSymbolType_IsRepeatStartKind(TZvk5RepeatSymbolType T)
{
    return T == rstRepeatStart || (T >= rstRepeatStart_3Dots && T <= rstRepeatStart_6Dots);
}

// An end repeat with two or more dots.
constexpr bool RepeatSymbolType_IsRepeatEndKind(TZvk5RepeatSymbolType T)
{
    return T == rstRepeatEnd || (T >= rstRepeatEnd_3Dots && T <= rstRepeatEnd_6Dots);
}
