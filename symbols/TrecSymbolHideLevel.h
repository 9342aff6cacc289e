#pragma once

#include "abcscanner/TQXRange.h"

#include <QString>

#include <cstdint>

// The parts of a symbol that can be hidden, by bit number.
enum THideLevelElement : std::uint8_t
{
    hleDigit,
    hleAccidental,
    hleOctaveDot,
    hleUnderline,
    hleRightDot,
    hleRightLine,
    hleGrace,
    hleArc,
    hleArticulation,
    hleNonNote,
};

// The simple hide levels; each has a fixed set and a keyword naming what stays shown.
enum TZvk4SymbolHideLevel : std::uint8_t
{
    shlNone,             // 0       "All"
    shlAll,              // 1023    "None"
    shlDurationExclude,  // 7       "UnderlineOnly"
    shlDigitOnly,        // 3       "DigitExclude"
    shlDurationExclude2, // 519     "UnderlineOnly2"
    shlDigitOnly2,       // 515     "DigitExclude2"
    shlNote,             // 511     "Other"
    shlOther,            // 512     "Note"
};

// A set of hidden parts in the 10 low bits of Value.
struct TrecSymbolHideLevel
{
    std::uint16_t Value = 0;

    static constexpr std::uint16_t cAllBits = 1023;

    void Initialize() { Value = 0; }
    static TrecSymbolHideLevel CreateNone();
    static TrecSymbolHideLevel CreateAll();
    // The seven note parts, digit to grace.
    static TrecSymbolHideLevel CreateNoteOnly();
    static TrecSymbolHideLevel CreateFromSimpleLevel(TZvk4SymbolHideLevel ASimpleLevel);

    // Ordinals outside 1..7 give the empty set.
    void FromSimpleLevel(int ASimpleLevel);
    void FromSimpleLevel(TZvk4SymbolHideLevel ASimpleLevel) { FromSimpleLevel(int(ASimpleLevel)); }
    bool IsSimpleLevel(TZvk4SymbolHideLevel& ASimpleLevel) const;
    bool IsNone() const { return Value == 0; }
    bool IsAll() const;

    bool Contains(THideLevelElement AElement) const { return (Value >> int(AElement)) & 1u; }
    void Include(THideLevelElement AElement) { Value = std::uint16_t(Value | (1u << int(AElement))); }
    bool bHideDigit() const { return Contains(hleDigit); }
    bool bHideAccidental() const { return Contains(hleAccidental); }
    bool bHideOctaveDot() const { return Contains(hleOctaveDot); }
    bool bHideUnderline() const { return Contains(hleUnderline); }
    bool bHideRightDot() const { return Contains(hleRightDot); }
    bool bHideRightLine() const { return Contains(hleRightLine); }
    bool bHideGrace() const { return Contains(hleGrace); }
    bool bHideArc() const { return Contains(hleArc); }
    bool bHideArticulation() const { return Contains(hleArticulation); }
    bool bHideNonNote() const { return Contains(hleNonNote); }
    bool bHidePitch() const { return bHideDigit() && bHideAccidental() && bHideOctaveDot(); }
    bool bHideDuration() const { return bHideUnderline() && bHideRightDot() && bHideRightLine(); }
    bool bHideNote() const { return bHidePitch() && bHideDuration(); }
    bool bHideAll() const { return ToInteger() == cAllBits; }
    bool bHideNone() const { return IsNone(); }

    int ToInteger() const { return Value & cAllBits; }
    // Bits above 9 are ignored.
    bool FromInteger(int AInteger);

    // The simple level's keyword, else "Detail%d".
    QString ToABCText() const;
    // "Detail" (any case) followed by an integer; the set stays empty otherwise.
    bool FromABCText(const QString& AABCText);

    friend bool operator==(const TrecSymbolHideLevel& a, const TrecSymbolHideLevel& b)
    {
        return a.ToInteger() == b.ToInteger();
    }
};

QString HideLevel_ToABCText(std::uint16_t AValue);
// The longest hide-level keyword the range begins with (any case, no whole-word test);
// otherwise the whole range must be "Detail%d". False (empty set, -1) when neither.
bool ABC_Parse_HideLevel(const QString& AText, const TQXRange& ARange, TrecSymbolHideLevel& AHideLevel,
                         int& AEndPos);
