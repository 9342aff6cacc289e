#pragma once

#include "symbols/ZvkPitches.h"

#include <QString>

#include <array>
#include <cstdint>

enum TZvkChordLibItemType : std::uint8_t
{
    clitMajor,
    clitMinor,
    clitDim,
    clitAug,
    clitSus2,
    clitSus4,
    clit6,
    clitm6,
    clit7sus4,
    clitMajor7,
    clitmM7,
    clit7,
    clitm7,
    clitm7b5,
    clitdim7,
    clitaug7,
    clitadd9,
    clitmaj9,
    clitmM9,
    clit9,
    clitm9,
    clit11,
    clitm11,
    clit13,
};

// One chord of the library: names, interval text ("1b35") and its pitches.
struct TZvkChordLibItem
{
    static constexpr int cMaxTextBytes = 32;

    QString ChineseName;
    QString EnglishName;
    QString PitchesText;
    TZvk4Pitches Pitches;

    // Texts are cut to 32 bytes; the pitches are read from the interval text.
    void Initialize(const QString& AChineseName, const QString& AEnglishName, const QString& APitchesText);
    // "135b7 大小七(7)".
    QString GetDetailName() const;
};

// Interval text to pitches: "#" or "b" before a digit sets its accidental; the octave rises
// by one each time a digit is lower than the one before it.
TZvk4Pitches ChordLib_PitchesFromIntervalText(const QString& AText);
// The interval text raised to the chord on degree ALevel + 1 (0..6); "" for another level.
QString ChordLib_TransposeIntervalText(const QString& AText, int ALevel);

// 24 chord types on each of the seven scale degrees; item (level, type) is at 24 level + type.
class TZvkChordLib
{
public:
    static constexpr int cLevelCount = 7;
    static constexpr int cItemCount = 7 * 24;

    std::array<TZvkChordLibItem, cItemCount> Items;

    // Fills all items.
    void Initialize2();
    static int GetItemCountPerLevel() { return 24; }
    // Nullptr for a level or type out of range.
    const TZvkChordLibItem* GetItem(int ALevel, int AType) const;
};
