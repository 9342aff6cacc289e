#pragma once

#include "abcscanner/TQXRange.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

// Scanner of the document text. Readers are handed the whole text and a range into
// it and answer with values plus the index of the last character consumed. A range
// is "in the text" when the text is not empty, StartIndex >= 0, Length > 0 and it
// ends inside the text; every routine taking (text, range) fails without effect
// otherwise. End positions are set to -1 on entry.
// A blank is a character with code 0 to 32, 133 (U+0085) or 160 (U+00A0).

enum TZvk4ABCSectionType
{
    astOptions,
    astFonts,
    astTitle,
    astVoice,
    astWords,
    astAttachments,
    astPage
};

// A set of section types.
class TZvk4ABCSectionTypes
{
public:
    constexpr TZvk4ABCSectionTypes() = default;
    constexpr TZvk4ABCSectionTypes(std::initializer_list<TZvk4ABCSectionType> ATypes)
    {
        for (TZvk4ABCSectionType t : ATypes)
            Include(t);
    }

    constexpr bool Contains(TZvk4ABCSectionType AType) const { return (FBits & Bit(AType)) != 0; }
    constexpr void Include(TZvk4ABCSectionType AType) { FBits |= Bit(AType); }
    constexpr void Exclude(TZvk4ABCSectionType AType) { FBits &= ~Bit(AType); }
    constexpr bool IsEmpty() const { return FBits == 0; }

    friend constexpr bool operator==(const TZvk4ABCSectionTypes& a, const TZvk4ABCSectionTypes& b)
    {
        return a.FBits == b.FBits;
    }

private:
    static constexpr std::uint32_t Bit(TZvk4ABCSectionType AType) { return std::uint32_t(1) << int(AType); }
    std::uint32_t FBits = 0;
};

// One list of ranges per line of a document.
using TTwoDimArrayOfTQXRange = QList<QList<TQXRange>>;

// --- characters --------------------------------------------------------------

// The character at the index; #0 outside the text.
QChar ABC_CharAt(const QString& AText, int AIndex);
QChar ABC_UpperCharAt(const QString& AText, int AIndex);
bool ABC_CharAtIsCR(const QString& AText, int AIndex);
bool ABC_CharAtIsLF(const QString& AText, int AIndex);
bool ABC_CharAtIsCRLF(const QString& AText, int AIndex);
bool ABC_CharAtIsLineBreak(const QString& AText, int AIndex);
bool ABC_CharAtIsBlank(const QString& AText, int AIndex);
bool ABC_CharIsBlank(QChar AChar);
bool ABC_CharAtIsOpenBrace(const QString& AText, int AIndex);

// --- ranges ------------------------------------------------------------------

bool ABC_RangeIsInText(const QString& AText, const TQXRange& ARange);
QString ABC_Scan_GetRangeText(const QString& AText, const TQXRange& ARange);
// As ABC_Scan_GetRangeText, without the outer braces when the range is one "{" "}" group.
QString ABC_Scan_GetRangeTextWithoutBraces(const QString& AText, const TQXRange& ARange);
// First blank (last with bBackward); -1 when none.
int ABC_Scan_FindBlank(const QString& AText, const TQXRange& ARange, bool bBackward);
int ABC_Scan_FindNonBlank(const QString& AText, const TQXRange& ARange, bool bBackward);
// From the first to the last non-blank; invalid when all blank.
TQXRange ABC_Scan_TrimRange(const QString& AText, const TQXRange& ARange);
// Also true when the range is not in the text.
bool ABC_Scan_RangeIsBlank(const QString& AText, const TQXRange& ARange);
// Every character is a letter or a digit; false when the range is not in the text.
bool ABC_Scan_RangeIsLetterOrDigit(const QString& AText, const TQXRange& ARange);
// From the first non-blank to the character before the next blank; invalid when all blank.
TQXRange ABC_Scan_GetFirstToken(const QString& AText, const TQXRange& ARange);

// bIgnoreCase folds A-Z and a-z only. With bWholeWord the keyword must reach the range
// end or be followed by a blank.
bool ABC_Scan_StartsWith(const QString& AText, const TQXRange& ARange, const QString& AKeyword, bool bWholeWord,
                         bool bIgnoreCase);
// The longest keyword the range begins with (the earliest of equal length).
bool ABC_Scan_MatchLongestKeyword(const QString& AText, const TQXRange& ARange, const QStringList& AKeywords,
                                  bool bWholeWord, bool bIgnoreCase, int& AIndex, int& AEndPos);

int ABC_Scan_Pos(const QString& AText, const TQXRange& ARange, const QString& ASubStr);
// Smallest index where any of the strings occurs wholly inside the range; the earlier
// entry wins a tie. -1 (and AWhich -1) when none.
int ABC_Scan_PosOfFirst(const QString& AText, const TQXRange& ARange, const QStringList& ASubStrs, int& AWhich);
// First index whose character is one of ACharSet; AWhich is that character's place in the set.
int ABC_Scan_PosOfFirstChar(const QString& AText, const TQXRange& ARange, const QString& ACharSet, int& AWhich);

// Index of the close token matching the open token the range begins with (nesting
// counted; equal tokens: the next one closes); -1 when none.
int ABC_Scan_FindMatchingClose(const QString& AText, const TQXRange& ARange, const QString& AOpenToken,
                               const QString& ACloseToken);
// The range strictly between the open token at the range start and its match; AEndPos is
// the close token's last index. Without a match: inner range invalid, AEndPos the range
// end, result false.
bool ABC_Scan_GetEnclosedRange(const QString& AText, const TQXRange& ARange, const QString& AOpenToken,
                               const QString& ACloseToken, TQXRange& AInnerRange, int& AEndPos);
// Begins with AOpen, ends with AClose, and that close matches the opening one.
bool ABC_Scan_RangeIsEnclosed(const QString& AText, const TQXRange& ARange, QChar AOpen, QChar AClose);
bool ABC_Scan_RangeIsInBraces(const QString& AText, const TQXRange& ARange);
bool ABC_TextIsInBraces(const QString& AText);
// Without the outer "{" "}" when it is one brace group, else unchanged.
TQXRange ABC_Scan_RemoveOuterBraces(const QString& AText, const TQXRange& ARange);
QString ABC_RemoveOuterBraces(const QString& AText);

// --- splitting ---------------------------------------------------------------

// Pieces between separators. Empty pieces between separators or before a leading one
// are kept; a separator at the range end adds no empty piece. With bKeepBraceGroups a
// separator inside a "{" "}" group does not split. bTrimSpaces trims code 32 only, and
// a piece of spaces only keeps its length.
QList<TQXRange> ABC_Scan_SplitBySeparator(const QString& AText, const TQXRange& ARange, QChar ASeparator,
                                          bool bKeepBraceGroups, bool bTrimSpaces);
// Blank-separated tokens. With bKeepBraceGroups only space and tab end a token and a
// "{" "}" group is never split.
QList<TQXRange> ABC_Scan_SplitByBlanks(const QString& AText, const TQXRange& ARange, bool bKeepBraceGroups);
// "name = value, value ...": the trimmed name before the first name separator and the
// value pieces after it (split at the list separator, spaces trimmed). AEndPos is the
// end of the last piece, or the name separator when there is none.
bool ABC_Scan_ParseNameAndValueList(const QString& AText, const TQXRange& ARange, QChar AListSeparator,
                                    QChar ANameSeparator, bool bKeepBraceGroups, bool bRequireValue,
                                    TQXRange& ANameRange, int& AEndPos, QList<TQXRange>& AValueRanges);

// --- numbers and booleans ------------------------------------------------------

// An optional "-" and one or more decimal digits at the range start. A value outside
// the 32-bit range fails (false, AEndPos -1, AValue unchanged).
bool ABC_Scan_ParseInteger(const QString& AText, const TQXRange& ARange, int& AValue, int& AEndPos);
// An integer with an optional "." fraction ("3." consumes the point); no exponent, no
// "+". With bWhole the number must fill the range. AValue is 0 on failure.
bool ABC_Scan_ParseFloat(const QString& AText, const TQXRange& ARange, float& AValue, int& AEndPos,
                         bool bWhole = false);
// The whole range is "True"/"1" or "False"/"0", letter case ignored.
bool ABC_Scan_ParseBoolean(const QString& AText, const TQXRange& ARange, bool& AValue, int& AEndPos);
// 0..15 (0..9) for a hexadecimal (decimal) digit, -1 otherwise.
int ABC_HexDigitValue(QChar AChar);
int ABC_DecDigitValue(QChar AChar);

// --- lines -------------------------------------------------------------------

// CR LF is one break, a lone CR or LF another. A text ending with a break has no empty
// last line; an empty text has no lines.
QList<TQXRange> ABC_Scan_GetLineRangeArray(const QString& AText, bool bIncludeLineBreak);
// False (both -1) when there are no lines; a position in no line gives -1, -1 and true.
bool ABC_Scan_GetLineAndColumnFromPos(const QList<TQXRange>& ALineRanges, int APos, bool bTextEndsWithCR,
                                      int& ALineIndex, int& AColumn);
// Lines of the range's start and end position; both -1 when there are no lines.
void ABC_Scan_GetLineIndexRange(const QList<TQXRange>& ALineRanges, const TQXRange& ARange, int& AFirstLine,
                                int& ALastLine);
// No block comments are cut out of lines: always empty.
QList<TQXRange> ABC_Scan_GetCommentRangeArray(const QString& AText);
// Per line one range, the line trimmed of blanks (invalid for a blank line).
TTwoDimArrayOfTQXRange ABC_Scan_GetNonCommentRangesArray(const QList<TQXRange>& ALineRanges, const QString& AText);
