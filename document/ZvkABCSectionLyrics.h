#pragma once

#include "document/TrecZvk4HorzLocation.h"
#include "document/TrecZvk4LyricVersePrefix.h"
#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4SymbolPureLyricData.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <QList>
#include <QString>

#include <cstdint>

// The ".Words" section: verses of lyric tokens. A token is a pure lyric, optionally followed
// by a skip part ("|" per barline and "/" per note to pass before the next token's note).

// The skip part of a token.
struct TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    std::int32_t BarlinesCount = 0;
    std::int32_t NotesCount = 0;

    void SetToInvalid();
    TrecZvk4HorzLocation ToHorzLocation() const;
};

// The pure lyric of a token; bLineBreak: the text has a line break after it.
struct TrecZvk4ABCParseInfo_PureLyric
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolPureLyricData Data;
    bool bLineBreak = false;

    void SetToInvalid();
    QString ToABCText(bool bAddSpaceWhenEndsWithLetter) const { return Data.ToABCText(bAddSpaceWhenEndsWithLetter); }
};

// One lyric token. Text.bLineBreak is the token's line-break flag.
struct TrecZvk4ABCParseInfo_Lyric
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4ABCParseInfo_PureLyric Text;
    TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip RightLocation;

    void SetToInvalid();
    // The pure lyric and the skip part; a line break after it when asked and flagged.
    QString ToABCText(bool bWithLineBreak, bool bLineBreakUseCRLF) const;
};

using TZvk4ABCParseInfo_LyricArray = QList<TrecZvk4ABCParseInfo_Lyric>;

// One verse: its prefix and its tokens in text order.
struct TrecZvk4ABCParseInfo_Lyrics_Verse
{
    TrecZvk4LyricVersePrefix_WithParseInfo VersePrefix;
    TZvk4ABCParseInfo_LyricArray LyricsArray;
    TQXRange ABCTextRange;     // from the prefix to the last token
    TQXRange AttachIndexRange; // set by the model build
    std::int32_t FromBasicIndex = -1;

    void SetToInvalid();
    // AttachIndexRange and FromBasicIndex are left as they are.
    void Initialize(const TrecZvk4LyricVersePrefix_WithParseInfo& APrefix,
                    const TZvk4ABCParseInfo_LyricArray& ALyricsArray, const TQXRange& AABCTextRange);
    bool IsValid() const { return VersePrefix.IsValid(); }
    bool IsEmpty() const { return LyricsArray.isEmpty(); }
    bool IsCompound() const { return IsValid() && !IsEmpty() && VersePrefix.Value.VertInfo.IsCompound(); }
    TrecZvk4LyricVersePrefix_VertInfo* GetVertInfoPtr() { return &VersePrefix.Value.VertInfo; }
    const TrecZvk4LyricVersePrefix_VertInfo* GetVertInfoPtr() const { return &VersePrefix.Value.VertInfo; }
    void AddItem(const TrecZvk4ABCParseInfo_Lyric* APParseInfo_Lyric);
    // Reads tokens from the range start until one does not read; true when any was added.
    bool AppendToLyricsArray(const QString& ABCText_Lyrics, const TQXRange& ParseRange);
    // "2.", "1.2.", "1-3." when the number is shown; empty otherwise.
    QString GetVerseNumberText() const;
    // The tokens as text, line breaks as CR LF, and the range of every written token in it.
    QString ToABCText_Lyrics(QList<TQXRange>& LyricTextRangeArray_WithinResult) const;
    // The short prefix, CR, then the tokens.
    QString ToABCText() const;
};

using TZvk4ABCParseInfo_Lyrics_VerseArray = QList<TrecZvk4ABCParseInfo_Lyrics_Verse>;

// Figures of the whole section, filled by the model build.
struct TrecZvk4ABCSectionCalcInfo_Lyrics
{
    std::int32_t TotalVerseCount = 0;
    QList<std::int32_t> CompoundVerseArray;

    void SetToDefault()
    {
        TotalVerseCount = 0;
        CompoundVerseArray.clear();
    }
};

struct TrecZvk4ABCParseInfo_Section_Lyrics
{
    TQXRange ABCTextRange_SectionName;
    TQXRange ABCTextRange_All;
    TQXRange ABCTextRange_Line; // line indices
    TZvk4ABCParseInfo_Lyrics_VerseArray VerseBuffer;
    TrecZvk4ABCSectionCalcInfo_Lyrics CalcInfo;

    // Everything but the line range.
    void Clear();
    int GetBufferItemCount() const { return int(VerseBuffer.size()); }
    void AddItem(const TrecZvk4ABCParseInfo_Lyrics_Verse* APItem);
    // The last token of the last verse that has one; nullptr when no verse has a token.
    TrecZvk4ABCParseInfo_Lyric* GetLastLyricPtr();
    const TrecZvk4ABCParseInfo_Lyric* GetLastLyricPtr() const;
};

// --- readers: each starts at the range start and sets AEndPos to the last character taken,
// -1 when it returns false.

// A run of "|" and "/" in any order.
bool ABC_SectionLyrics_ParseBarlinesAndNotesToSkip(const QString& AText, const TQXRange& ARange,
                                                   TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip& ASkip, int& AEndPos);
// "{" text "}" with an optional "[" centred part "]" and "_" underline marks.
bool ABC_SectionLyrics_ParsePureLyric_Braced(const QString& AText, const TQXRange& ARange,
                                             TrecZvk4ABCParseInfo_PureLyric& APureLyric, int& AEndPos);
// One character or one English word, with an opening mark before and closing marks after it.
bool ABC_SectionLyrics_ParsePureLyric_Plain(const QString& AText, const TQXRange& ARange,
                                            TrecZvk4ABCParseInfo_PureLyric& APureLyric, int& AEndPos);
// Either form, normalised, and the blanks after it.
bool ABC_SectionLyrics_ParsePureLyric(const QString& AText, const TQXRange& ARange,
                                      TrecZvk4ABCParseInfo_PureLyric& APureLyric, int& AEndPos);
// A pure lyric and an optional skip part, with the blanks after each.
bool ABC_SectionLyrics_ParseLyric(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Lyric& ALyric,
                                  int& AEndPos);
