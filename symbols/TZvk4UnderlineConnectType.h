#pragma once

#include "abcscanner/TQXRange.h"

#include <QString>

#include <cstdint>

// Whether the underlines of a note join those of the next note.
enum TZvk4UnderlineConnectType : std::uint8_t
{
    ulctAuto,
    ulctAlwaysConnect,
    ulctAlwaysUnconnect,
};

// "Auto", "Connect" or "Unconnect".
QString UnderlineConnectType_ToABCText(TZvk4UnderlineConnectType AType);
// The longest of the three keywords the range begins with (any case, no whole-word
// test); AEndPos is its last character. False (ulctAuto, -1) when none matches.
bool ABC_Parse_UnderlineConnectType(const QString& AText, const TQXRange& ARange, TZvk4UnderlineConnectType& AType,
                                    int& AEndPos);
