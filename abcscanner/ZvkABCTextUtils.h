#pragma once

#include "abcscanner/TQXRange.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// Fixed, zero-terminated UTF-16 texts kept inside records that are copied as plain values.
using TZvk4CharArray1 = std::array<char16_t, 301>;  // at most 300 characters
using TZvk4CharArray2 = std::array<char16_t, 5001>; // at most 5,000 characters

// --- character classes -----------------------------------------------------------

bool ABC_CharIsOpeningBiaoDian(QChar AChar);
// Punctuation that may not begin a line.
bool ABC_CharIsClosingBiaoDian(QChar AChar);
bool ABC_CharIsBiaoDian(QChar AChar);
bool ABC_CharIsChineseBiaoDian(QChar AChar);
bool ABC_CharIsSentenceBiaoDian(QChar AChar);
// Code U+3000 or above.
bool ABC_CharIsCJK(QChar AChar);
// Apostrophe, digit, Latin letter, underscore, or U+0080..U+2FFF.
bool ABC_CharIsWordChar(QChar AChar);

// --- text tests ----------------------------------------------------------------

// Every character has a code up to 32 (true for an empty text).
bool ABC_TextIsBlank(const QString& AText);
// Every character of the range has a code up to 32.
bool ABC_RangeIsAllControlOrSpace(const QString& AText, const TQXRange& ARange);
bool ABC_TextIsAllWordChars(const QString& AText);
// Every character is a space or CJK (true for an empty text).
bool ABC_TextIsAllCJKOrSpace(const QString& AText);
// "…" only, or "..." followed by "." only.
bool ABC_TextIsEllipsis(const QString& AText);

// --- edits ---------------------------------------------------------------------

// Zero-padded to 2, 3 or 4 digits; other widths and negative values as they are.
QString ABC_IntToStrZeroPadded(int AValue, int AWidth);
// Case-sensitive.
QString ABC_ReplaceAll(const QString& AText, const QString& AOld, const QString& ANew);
// Unchanged when the range is not in the text.
QString ABC_ReplaceTextRange(const QString& AText, const TQXRange& ARange, const QString& ANewText);
QString ABC_ReplaceFirstChar(const QString& AText, QChar AChar);
QString ABC_ReplaceLineBreaksWithSpaces(const QString& AText);
QString ABC_RemoveLineFeeds(const QString& AText);
// CR LF, then every other LF, becomes the escape "\n"; a lone CR stays.
QString ABC_LineBreaksToEscapes(const QString& AText);
// Lines split at CR, LF or CR LF; each trimmed of codes up to 32 with bTrim.
QStringList ABC_TextToLineArray(const QString& AText, bool bTrim);
// Leading blank lines removed, every line trimmed and followed by CR.
void ABC_TrimLinesJoinWithCR(QString& AText);
void ABC_StringsDeleteBlankLines(QStringList& ALines);
// The comma-separated pieces that convert as a whole to integers ("$" hexadecimal too).
QList<int> ABC_TextToIntegerArray(const QString& AText);
// Deletes no-break spaces, and spaces at either end of the text or with no Latin letter
// beside them.
QString ABC_RemoveSpacesExceptBetweenLetters(const QString& AText);
// The non-zero number after every "{C:" becomes "0".
QString ABC_ZeroNumbersAfterBraceC(const QString& AText);
// Leading "/" runs (at the text start and after every "\n" escape) to U+3000, and back
// (at the text start only).
QString ABC_LeadingSlashesToIdeographicSpaces(const QString& AText);
QString ABC_LeadingIdeographicSpacesToSlashes(const QString& AText);
// Wraps every syllable in "{" "}" ("{[" "]}" with bWithBrackets); spaces and empty "{}"
// are removed.
QString ABC_GroupLyricSyllables(const QString& AText, bool bWithBrackets);

// --- fixed arrays ----------------------------------------------------------------

// The text is cut to the capacity (never between the halves of a surrogate pair); the
// rest of the array is zero.
void ABC_StrToCharArray1(const QString& AText, TZvk4CharArray1& AArray);
void ABC_StrToCharArray2(const QString& AText, TZvk4CharArray2& AArray);
// The characters up to the first 0.
QString ABC_CharArray1ToStr(const TZvk4CharArray1& AArray);
QString ABC_CharArray2ToStr(const TZvk4CharArray2& AArray);

// --- flag letters ----------------------------------------------------------------

// "[" + the letter of every set bit 0..3 of ALetters (four letters) + "]".
QString ABC_LetterFlagsToText(int AValue, const char* ALetters);
// The font style as "[BIUS]" letters (bold, italic, underline, strikeout).
QString ABC_DataToText_FontStyle(int AValue);
