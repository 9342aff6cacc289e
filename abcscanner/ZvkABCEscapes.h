#pragma once

#include "abcscanner/TQXRange.h"

#include <QChar>
#include <QString>
#include <QStringList>

// Backslash escapes of the document text:
//   "\,"  ","             "\n" LF     "\s" space
//   "\t"  tab             "\r" CR
//   "\ddddd"  five decimal digits, taken modulo 65536
//   "\xhhhh"  "x" or "X" and four hexadecimal digits of either case
// Anything else is no escape: the backslash stands for itself.

// Reads one escape at the range start.
bool ABC_Scan_ParseEscape(const QString& AText, const TQXRange& ARange, QChar& AChar, int& AEndPos);
// The character at the range start, decoded when an escape starts there; AEndPos is the
// escape's last index or the range start. #0 and -1 when the range is not in the text.
QChar ABC_Scan_GetEscapedChar(const QString& AText, const TQXRange& ARange, int& AEndPos, bool& bWasEscape);
// Decodes the whole range; AEndPos is the range end.
bool ABC_Scan_UnescapeRange(const QString& AText, const TQXRange& ARange, QString& AResult, int& AEndPos);
// Empty when the range is not in the text.
QString ABC_Scan_GetUnescapedRangeText(const QString& AText, const TQXRange& ARange);
QString ABC_UnescapeText(const QString& AText);

// The (possibly escaped) character at the index has a code below 33.
bool ABC_Scan_EscapedCharIsBlank(const QString& AText, int AIndex, int& AEndPos);
// Number of consecutive (possibly escaped) characters below code 33 at the range start;
// AEndPos is the run's last index.
int ABC_Scan_CountEscapedBlanks(const QString& AText, const TQXRange& ARange, int& AEndPos);
// As ABC_Scan_Pos, but a one-character string of code 32 or less is compared with every
// decoded character, so "\s" matches a space. AEndPos is the match's last index.
int ABC_Scan_PosEscaped(const QString& AText, const TQXRange& ARange, const QString& ASubStr, int& AEndPos);
// The smallest ABC_Scan_PosEscaped of the list; the earlier entry wins a tie.
int ABC_Scan_PosOfFirstEscaped(const QString& AText, const TQXRange& ARange, const QStringList& ASubStrs,
                               int& AWhich);

// The document form of one character. "!".."~", U+3000..U+9FFF and Chinese punctuation
// stand as themselves; tab, LF and CR are "\t", "\n", "\r"; a space is "\s" with
// bSpaceAsEscape; anything else (and everything with bForceEscape) is "\ddddd" with
// bDecimal, else "\xHHHH" in upper-case hexadecimal.
QString ABC_CharToEscapedText(QChar AChar, bool bSpaceAsEscape, bool bForceEscape, bool bDecimal);
QString ABC_EscapeText(const QString& AText, bool bSpaceAsEscape, bool bForceEscape, bool bDecimal);

// AText with every character of AChars, and every backslash, in the form "\xHHHH": a reader that
// splits a field at those characters and then decodes the escapes gets AText back.
QString ABC_EscapeChars(const QString& AText, const QString& AChars);
// An attached text made safe for its item's fields: "," alone, or every comma of a text that
// commas outside "{" "}" groups would split, written "\00044"; any other text as given.
QString AttachText_EscapeCommas(const QString& AText);

// How much of an escaped text fits ACapacity characters: the cut never splits an escape nor a
// surrogate pair.
int ABC_EscapedTextFitLength(const QString& AText, int ACapacity);
