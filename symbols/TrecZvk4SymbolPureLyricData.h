#pragma once

#include "abcscanner/TQXRange.h"

#include <QList>
#include <QString>

#include <cstdint>

// The text of one lyric cell: a prefix, the part centred under the note and a postfix, with
// the underline count (0 to 3) of every character.
struct TrecZvk4SymbolPureLyricData
{
    QString Text;
    TQXRange TextCenteredRange{0, 1};
    QList<std::int32_t> TextUnderlineCountArray;

    // Text not empty, centred range not empty and inside the text.
    bool IsValid() const;

    // Parts of the text; 0, empty or false for an invalid cell.
    int GetPrefixTextCharCount() const;
    QString GetPrefixText() const;
    int GetCenteredTextCharCount() const;
    QString GetCenteredText() const;
    int GetPostfixTextCharCount() const;
    QString GetPostfixText() const;
    // The centred part and the postfix.
    int GetLyricTextCharCount() const;
    QString GetLyricText() const;
    bool IsWithPrefixText() const { return GetPrefixTextCharCount() > 0; }
    bool IsWithPostfixText() const { return GetPostfixTextCharCount() > 0; }

    // The largest count from the centred part on; a count array out of step with the text
    // counts as all zero.
    int GetUnderlineMaxCount() const;
    bool IsWithUnderline() const { return GetUnderlineMaxCount() > 0; }

    // Character 0 for an empty text, valid or not.
    QChar GetLastChar() const;
    bool EndsWithRightBiaoDianOrMinus() const;
    bool PrefixIsLeftBiaoDian() const;
    bool PostfixIsRightBiaoDian() const;
    // No prefix; word characters, blanks and "-" only (a closing mark may end it).
    bool IsEnglishLyric() const;
    bool ChenCi_WithLeftYuanKuoHao() const;
    bool ChenCi_WithRightYuanKuoHao() const;
    bool CanNoZhongKuoHao_ForToABCText() const;
    // The cell can be written without braces.
    bool CanNoDaKuoHao_ForToABCText() const;
    // In notes of the cell's note; 0 when the count array is shorter than the text.
    float GetTotalDuration() const;
    bool IsFireSpider() const;
    QString GetDicKey() const { return ToABCText(false); }

    void SetToDefault();
    // A count array of the wrong length becomes all zeros (valid cells only).
    void CheckUnderlineArray();
    void CheckCenteredRange();
    void CheckForEnglishLyric();
    // Trims blanks from the parts and zeroes the counts of closing marks in the postfix.
    void Check();
    // A valid cell, its counts in step with its text, that Check would leave as it is.
    bool IsChecked() const;
    void SetUnderlineCount(int UnderlineCount);
    void SetPrefixText(const QString& NewValue_PrefixText);
    // Type 0 removes a closing mark, 1..8 add or replace one; true when the change applies.
    bool AddBiaoDian(int BiaoDianType, bool bOnlyCalc);
    // This cell followed by the next; NewUnderlineCount >= 0 gives every character that count.
    TrecZvk4SymbolPureLyricData Merge(const TrecZvk4SymbolPureLyricData& APNextData, int NewUnderlineCount) const;
    QString ExtractLyric(bool bAddSpaceWhenEndsWithLetter) const;
    // The cell in the words section's form (written from a checked copy).
    QString ToABCText(bool bAddSpaceWhenEndsWithLetter) const;

    friend bool operator==(const TrecZvk4SymbolPureLyricData&, const TrecZvk4SymbolPureLyricData&) = default;
};

// "{[|" glyphs "|]}" (bracketed, inner range (2, length - 4)) or "|" glyphs "|" (inner range the
// whole text), the first glyph a private-use character above U+DFFF.
bool IsPrivateUseGlyphText(const QString& AText, bool& bBracketed, TQXRange& AInnerRange);
bool TextIsPrivateUseGlyphText(const QString& AText);
