#pragma once

#include "document/TrecZvk4HorzLocation.h"
#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4LyricExtraData.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <QString>

#include <cstdint>

// Which verses a lyric line holds and how their rows are shown. Verse numbers and rows are
// 0-based here and 1-based in the text.
struct TrecZvk4LyricVersePrefix_VertInfo
{
    std::int32_t VerseNumber = 0;
    std::int32_t VerseCount = 1;
    bool bShowVerseNumber = false;
    bool bLockVertLocation = false;
    float VertLocation_Locked = 0.0f;

    void SetToDefault() { *this = TrecZvk4LyricVersePrefix_VertInfo(); }
    void Initialize(int AVerseNumber, int AVerseCount, bool AbShowVerseIndex, bool AbLockVertLocation,
                    float AVertLocation_Locked);
    TQXRange GetVerseNumberRange() const { return TQXRange(VerseNumber, VerseCount); }
    bool IncludeFirstVerse() const { return VerseNumber == 0; }
    // One line holding several verses from the first on.
    bool IsCompound() const { return VerseNumber == 0 && VerseCount > 1; }
    float GetRealVertLocation() const { return bLockVertLocation ? VertLocation_Locked : float(VerseNumber); }
    // "W", "n" or "n-count", then "(show)" or "(show,True,row)" when a flag is set.
    QString ToABCText() const;

    friend bool operator==(const TrecZvk4LyricVersePrefix_VertInfo&, const TrecZvk4LyricVersePrefix_VertInfo&) =
        default;
};

// The start of a verse: its verses, where it begins and how it is presented.
struct TrecZvk4LyricVersePrefix
{
    TrecZvk4LyricVersePrefix_VertInfo VertInfo;
    TrecZvk4HorzLocation HorzLocation;
    TrecZvk4LyricExtraData ExtraInfo;

    TrecZvk4LyricVersePrefix() { HorzLocation.SetToDefault(); }
    // The presentation defaults follow the current options.
    void SetToDefault();
    void Initialize(const TrecZvk4LyricVersePrefix_VertInfo& AVertInfo, const TrecZvk4HorzLocation& AHorzLocation,
                    const TrecZvk4LyricExtraData& AExtraInfo);
    float GetRealVertLocation() const { return VertInfo.GetRealVertLocation(); }
    // "W1@1,1:"; with bSimply the extra data only when they differ from the plain settings.
    QString ToABCText(bool bSimply) const;
};

struct TrecZvk4LyricVersePrefix_WithParseInfo
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4LyricVersePrefix Value;

    void SetToInvalid();
    // A verse without a prefix of its own, standing at the range.
    void SetToDefaultForLyrics(const TQXRange& AABCTextRange);
    bool IsValid() const { return Header.IsValid(); }
};

// A verse as the lyric dialog edits it.
struct TrecZvk4LyricVerseInfo
{
    TrecZvk4LyricVersePrefix_VertInfo VertInfo;
    TrecZvk4HorzLocation HorzLocation;
    TrecZvk4LyricExtraData ExtraData;
    bool bAutoRightLocate = false;
    QString ABCText_Lyrics;

    TrecZvk4LyricVerseInfo() { HorzLocation.SetToDefault(); }
    void SetToDefault();
    // Always the short form, whatever bSimply says.
    QString ToABCText_VersePrefix(bool bSimply) const;
};

// A verse prefix at the range start ("W:", "W2:", "W1-3(True)@1,1:", ...); AEndPos is its ":".
bool ABC_ParseLyricVersePrefix(const QString& AText, const TQXRange& ARange,
                               TrecZvk4LyricVersePrefix_WithParseInfo& APrefix, int& AEndPos);
// The flags group "(show[,lock[,row]])" at the range start; AEndPos is its ")".
bool ABC_ParseVersePrefixFlags(const QString& AText, const TQXRange& ARange, bool& bShowVerseNumber,
                               float& VertLocation, bool& bLockVertLocation, int& AEndPos);
// The extra-data group "(occupy,usage,scale[,colour[,auto]])" at the range start; pieces
// that are not written keep the record's values. AEndPos is its ")".
bool ABC_ParseLyricExtraData(const QString& AText, const TQXRange& ARange, TrecZvk4LyricExtraData& AExtraData,
                             int& AEndPos);
