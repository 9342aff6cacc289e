#pragma once

#include "symbols/ZvkABCSymbolHeader.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <QList>
#include <QString>

#include <cstdint>

// The kinds of ".Options" items.
enum TZvk4SectionOptionItemType : std::uint8_t
{
    soitDigit,
    soitPaper,
    soitHorzSpacing_AW,
    soitHorzSpacing_Gap,
    soitVertSpacing,
    soitFitFactor,
    soitArc,
    soitAccomp,
    soitChord,
    soitDrumPitchChar,
    soitLyric,
    soitSpecialMeter,
};

inline constexpr int cZvk4SectionOptionItemTypeCount = 12;

// Item name and least and greatest number of values of a kind.
struct TrecZvk4SectionOptionItemInfo
{
    const char* Name;
    int MinValueCount;
    int MaxValueCount;
};

const TrecZvk4SectionOptionItemInfo& ABC_SectionOptions_ItemInfo(TZvk4SectionOptionItemType AType);

// One ".Options" item. Only the parameter record of ItemType is meaningful.
struct TrecZvk4ABCParseInfo_OptionItem
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TQXRange NameRange;
    QList<TQXRange> ValueRanges;
    TZvk4SectionOptionItemType ItemType = soitDigit;

    TrecZvk4DocOptionsParam_Digit Param_Digit;
    TrecZvk4DocOptionsParam_Paper Param_Paper;
    TrecZvk4DocOptionsParam_HorzSpacing_AWCoef Param_HorzSpacing_AW;
    TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef Param_HorzSpacing_Gap;
    TrecZvk4DocOptionsParam_VertSpacing Param_VertSpacing;
    TrecZvk4DocOptionsParam_FitFactor Param_FitFactor;
    TrecZvk4DocOptionsParam_Arc Param_Arc;
    TrecZvk4DocOptionsParam_Accomp Param_Accomp;
    TrecZvk4DocOptionsParam_Chord Param_Chord;
    TrecZvk4DocOptionsParam_DrumPitchChar Param_DrumPitchChar;
    TrecZvk4DocOptionsParam_Lyric Param_Lyric;
    TrecZvk4DocOptionsParam_SpecialMeter Param_SpecialMeter;
    // Why the item was not applied, for the user; empty when it was or when nothing is told.
    QString Refusal;

    void SetToInvalid();
    bool IsValid() const { return Header.IsValid(); }
    void AddTokenItem(TZvk4ABCTokenType AType, const TQXRange& ARange);

    void Initialize_Digit();
    void Initialize_Paper();
    void Initialize_HorzSpacing_AW();
    void Initialize_HorzSpacing_Gap();
    void Initialize_VertSpacing();
    void Initialize_FitFactor();
    void Initialize_Arc();
    void Initialize_Accomp();
    void Initialize_Chord();
    void Initialize_DrumPitchChar();
    void Initialize_Lyric();
    void Initialize_SpecialMeter();
    // The initializer of a kind.
    void Initialize(TZvk4SectionOptionItemType AType);

    // The item line without line break; empty when the kind writes no values.
    QString ToABCText() const;
    // The values after "=".
    QString GetValuesText() const;

    // Copies the parameter record of ItemType into its field of the options.
    void ApplyTo(TrecZvk4DocOptions& AOptions) const;
};

// The items of the ".Options" section, in text order.
struct TrecZvk4ABCParseInfo_Section_Options
{
    TQXRange ABCTextRange_SectionName;
    TQXRange ABCTextRange_All;
    TQXRange ABCTextRange_Line; // line indices
    QList<TrecZvk4ABCParseInfo_OptionItem> Buffer;

    void Clear();
    void AddItem(const TrecZvk4ABCParseInfo_OptionItem& AItem);
    int GetCount() const { return int(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.isEmpty(); }
};

// Reads one option item. True when the line is an option item, even when a value fails to
// read or to pass its check; such an item is not applied. With bParseOnly false a completely
// read item is applied to the current document options. AEndPos is the end of the last value
// read, -1 after a value that failed.
bool ABC_SectionOptions_ParseItem(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_OptionItem& AItem,
                                  bool bParseOnly, int& AEndPos);

// A paper length or margin in millimetres: no decimals when whole, otherwise the fewest
// decimals (up to six) that read back as the same value.
QString ABC_SectionOptions_PaperNumberToText(float AValue);
