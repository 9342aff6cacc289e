#pragma once

#include "symbols/TrecZvk4BarlineAttachments_FangZi.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolControlOptions.h"

#include <QString>

#include <cstdint>

enum TZvk4BarlineStyle : std::uint8_t
{
    blsNormal,      // "|"
    blsRepeatStart, // "|:"
    blsRepeatEnd,   // ":|"
    blsFinal,       // "|]"
    blsDouble,      // "||"
    blsDashed,      // "::"
    blsRepeatBoth,  // ":|:"
    blsInvisible,   // "[|]"
};

constexpr int cBarlineStyleCount = 8;

// The token of each style, in style order.
const QStringList& BarlineStyle_Tokens();
// The style one toggle on: normal, repeat start, repeat end, final, double, dashed, repeat both,
// and back to normal; an invisible barline becomes normal.
TZvk4BarlineStyle BarlineStyle_Next(TZvk4BarlineStyle AStyle);

// The parts of a barline record that a barline edit replaces.
enum TZvk4SymbolElementEditType_Barline : std::uint8_t
{
    seetbBarlineStyle,
    seetbControlOptions,
    seetbFangZi,
};

// A set of TZvk4SymbolElementEditType_Barline.
struct TZvk4SymbolElementEditTypes_Barline
{
    std::uint8_t Value = 0;

    bool IsEmpty() const { return Value == 0; }
    bool Contains(TZvk4SymbolElementEditType_Barline T) const { return (Value >> int(T)) & 1u; }
    void Include(TZvk4SymbolElementEditType_Barline T) { Value = std::uint8_t(Value | (1u << int(T))); }
    void Exclude(TZvk4SymbolElementEditType_Barline T) { Value = std::uint8_t(Value & ~(1u << int(T))); }

    friend bool operator==(const TZvk4SymbolElementEditTypes_Barline&,
                           const TZvk4SymbolElementEditTypes_Barline&) = default;
};

// The data of a barline symbol.
struct TrecZvk4SymbolBarline
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f;
    TZvk4BarlineStyle BarlineStyle = blsNormal;
    TrecZvk4SymbolControlOptions ControlOptions;
    TrecZvk4BarlineAttachments_FangZi FangZi;

    void SetToDefault();
    void Initialize(TZvk4BarlineStyle ABarlineStyle);
    // Token, control options, volta part; with bPadWithSpace one blank on either side.
    QString ToABCText(bool bPadWithSpace) const;

    friend bool operator==(const TrecZvk4SymbolBarline&, const TrecZvk4SymbolBarline&) = default;
};
