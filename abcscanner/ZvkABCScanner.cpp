/*
 * Supplies the low-level reading of document text: character tests, searches, brace matching,
 * splitting, number parsing and line lookup, mostly on index ranges, so that text is copied only
 * where a string is asked for. Most range functions first pass ABC_RangeIsInText and then read
 * characters directly, reporting failure as -1, false or an invalid range. MatchAt underlies the
 * keyword and token searches, and ABC_Scan_FindMatchingClose builds on those to serve the
 * enclosure tests and both splitters. No state is kept between calls. The line lookups work on the
 * ranges that ABC_Scan_GetLineRangeArray produces, in ascending order.
 */
#include "abcscanner/ZvkABCScanner.h"

#include <cstdint>

namespace
{

// Inclusive end index; for an empty range it is StartIndex - 1, which the trimming code in
// ABC_Scan_SplitBySeparator relies on.
int EndOf(const TQXRange& ARange)
{
    return ARange.StartIndex + ARange.Length - 1;
}

// Folds only "a" to "z", so other letters, accented ones included, must match exactly even when
// case is ignored.
char16_t FoldAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// The characters at APos equal AStr, entirely inside [APos, ALast].
bool MatchAt(const QString& AText, int APos, int ALast, const QString& AStr, bool bIgnoreCase)
{
    const int n = AStr.size();
    // An empty string never matches, so callers cannot get a match of length zero. ALast must
    // itself lie inside the text, because the loop below reads without further tests.
    if (n == 0 || APos < 0 || APos + n - 1 > ALast)
        return false;
    for (int i = 0; i < n; ++i)
    {
        char16_t a = AText.at(APos + i).unicode();
        char16_t b = AStr.at(i).unicode();
        if (bIgnoreCase)
        {
            a = FoldAscii(a);
            b = FoldAscii(b);
        }
        if (a != b)
            return false;
    }
    return true;
}

} // namespace

// --- characters --------------------------------------------------------------

QChar ABC_CharAt(const QString& AText, int AIndex)
{
    // Out-of-text indices give code 0, so the tests built on this function can look one character
    // ahead without a bounds check of their own.
    if (AIndex < 0 || AIndex >= AText.size())
        return QChar(0);
    return AText.at(AIndex);
}

QChar ABC_UpperCharAt(const QString& AText, int AIndex)
{
    return ABC_CharAt(AText, AIndex).toUpper();
}

bool ABC_CharAtIsCR(const QString& AText, int AIndex)
{
    return ABC_CharAt(AText, AIndex) == QChar(13);
}

bool ABC_CharAtIsLF(const QString& AText, int AIndex)
{
    return ABC_CharAt(AText, AIndex) == QChar(10);
}

bool ABC_CharAtIsCRLF(const QString& AText, int AIndex)
{
    // For a CR at the very end of the text the second test reads code 0 and fails, so it counts as
    // a single break.
    return ABC_CharAtIsCR(AText, AIndex) && ABC_CharAtIsLF(AText, AIndex + 1);
}

bool ABC_CharAtIsLineBreak(const QString& AText, int AIndex)
{
    return ABC_CharAtIsCR(AText, AIndex) || ABC_CharAtIsLF(AText, AIndex);
}

bool ABC_CharIsBlank(QChar AChar)
{
    const char16_t c = AChar.unicode();
    // Takes in every control code, including 0. Wider Unicode spaces such as U+3000 are not blank.
    return c <= 32 || c == 133 || c == 160;
}

// An index outside the text counts as blank, because ABC_CharAt gives code 0 there.
bool ABC_CharAtIsBlank(const QString& AText, int AIndex)
{
    return ABC_CharIsBlank(ABC_CharAt(AText, AIndex));
}

bool ABC_CharAtIsOpenBrace(const QString& AText, int AIndex)
{
    return ABC_CharAt(AText, AIndex) == QLatin1Char('{');
}

// --- ranges ------------------------------------------------------------------

bool ABC_RangeIsInText(const QString& AText, const TQXRange& ARange)
{
    // An empty range is refused, as is any range in an empty text, so callers may read the first
    // and the last index directly. The sum is formed in 64 bits because a start near the 32-bit
    // limit would otherwise overflow and could pass as small.
    return !AText.isEmpty() && ARange.StartIndex >= 0 && ARange.Length > 0
        && std::int64_t(ARange.StartIndex) + ARange.Length <= AText.size();
}

QString ABC_Scan_GetRangeText(const QString& AText, const TQXRange& ARange)
{
    if (!ABC_RangeIsInText(AText, ARange))
        return QString();
    return AText.mid(ARange.StartIndex, ARange.Length);
}

// Takes off one pair of braces only when the first brace is closed by the last character; "{}"
// gives an empty text.
QString ABC_Scan_GetRangeTextWithoutBraces(const QString& AText, const TQXRange& ARange)
{
    if (ABC_Scan_RangeIsInBraces(AText, ARange))
        return AText.mid(ARange.StartIndex + 1, ARange.Length - 2);
    return ABC_Scan_GetRangeText(AText, ARange);
}

// Returns an index into the whole text, not into the range: the first blank, or the last one with
// bBackward. -1 means none was found or the range is not in the text.
int ABC_Scan_FindBlank(const QString& AText, const TQXRange& ARange, bool bBackward)
{
    if (!ABC_RangeIsInText(AText, ARange))
        return -1;
    const int last = EndOf(ARange);
    if (bBackward)
    {
        for (int i = last; i >= ARange.StartIndex; --i)
            if (ABC_CharIsBlank(AText.at(i)))
                return i;
    }
    else
    {
        for (int i = ARange.StartIndex; i <= last; ++i)
            if (ABC_CharIsBlank(AText.at(i)))
                return i;
    }
    return -1;
}

int ABC_Scan_FindNonBlank(const QString& AText, const TQXRange& ARange, bool bBackward)
{
    if (!ABC_RangeIsInText(AText, ARange))
        return -1;
    const int last = EndOf(ARange);
    if (bBackward)
    {
        for (int i = last; i >= ARange.StartIndex; --i)
            if (!ABC_CharIsBlank(AText.at(i)))
                return i;
    }
    else
    {
        for (int i = ARange.StartIndex; i <= last; ++i)
            if (!ABC_CharIsBlank(AText.at(i)))
                return i;
    }
    return -1;
}

// When the forward search finds a character, the backward one is bound to find one too, at the
// same index or later, so only the first result needs a test.
TQXRange ABC_Scan_TrimRange(const QString& AText, const TQXRange& ARange)
{
    const int first = ABC_Scan_FindNonBlank(AText, ARange, false);
    if (first < 0)
        return TQXRange::Invalid();
    const int last = ABC_Scan_FindNonBlank(AText, ARange, true);
    return TQXRange::Create2(first, last);
}

// A range that is empty or not in the text also counts as blank, since the search then returns -1.
bool ABC_Scan_RangeIsBlank(const QString& AText, const TQXRange& ARange)
{
    return ABC_Scan_FindNonBlank(AText, ARange, false) < 0;
}

// Tests single UTF-16 units, so a character stored as a surrogate pair makes the result false.
// Chinese characters in one unit count as letters.
bool ABC_Scan_RangeIsLetterOrDigit(const QString& AText, const TQXRange& ARange)
{
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    for (int i = ARange.StartIndex; i <= EndOf(ARange); ++i)
    {
        const QChar c = AText.at(i);
        if (!c.isLetter() && !c.isDigit())
            return false;
    }
    return true;
}

// Leading blanks are skipped and the token runs to the next blank or the range end. Braces have no
// special meaning here, unlike in ABC_Scan_SplitByBlanks.
TQXRange ABC_Scan_GetFirstToken(const QString& AText, const TQXRange& ARange)
{
    const int first = ABC_Scan_FindNonBlank(AText, ARange, false);
    if (first < 0)
        return TQXRange::Invalid();
    const int last = EndOf(ARange);
    int i = first;
    while (i <= last && !ABC_CharIsBlank(AText.at(i)))
        ++i;
    return TQXRange::Create2(first, i - 1);
}

bool ABC_Scan_StartsWith(const QString& AText, const TQXRange& ARange, const QString& AKeyword, bool bWholeWord,
                         bool bIgnoreCase)
{
    if (!ABC_RangeIsInText(AText, ARange) || AKeyword.isEmpty() || ARange.Length < AKeyword.size())
        return false;
    if (!MatchAt(AText, ARange.StartIndex, EndOf(ARange), AKeyword, bIgnoreCase))
        return false;
    // A keyword that fills the range is a whole word by itself. Otherwise a blank must follow it:
    // "key" is accepted in "key x" but not in "keyword" or "key:".
    if (bWholeWord && AKeyword.size() < ARange.Length)
        return ABC_CharAtIsBlank(AText, ARange.StartIndex + AKeyword.size());
    return true;
}

// Tries the whole list, so the order of the keywords matters only between equal lengths, where the
// earlier one wins. Without bWholeWord, "a" and "ab" tried on "abc" give index 1 and an AEndPos
// one past the range start.
bool ABC_Scan_MatchLongestKeyword(const QString& AText, const TQXRange& ARange, const QStringList& AKeywords,
                                  bool bWholeWord, bool bIgnoreCase, int& AIndex, int& AEndPos)
{
    AIndex = -1;
    AEndPos = -1;
    int bestLength = 0;
    for (int k = 0; k < AKeywords.size(); ++k)
    {
        const QString& keyword = AKeywords.at(k);
        if (keyword.size() > bestLength && ABC_Scan_StartsWith(AText, ARange, keyword, bWholeWord, bIgnoreCase))
        {
            AIndex = k;
            bestLength = keyword.size();
        }
    }
    if (AIndex < 0)
        return false;
    AEndPos = ARange.StartIndex + bestLength - 1;
    return true;
}

// Compares exactly, with case. The match must lie wholly inside the range, so a string that begins
// in it but runs past its end is not found.
int ABC_Scan_Pos(const QString& AText, const TQXRange& ARange, const QString& ASubStr)
{
    if (!ABC_RangeIsInText(AText, ARange) || ASubStr.isEmpty())
        return -1;
    const int last = EndOf(ARange);
    if (ASubStr.size() == 1)
    {
        const QChar c = ASubStr.at(0);
        for (int i = ARange.StartIndex; i <= last; ++i)
            if (AText.at(i) == c)
                return i;
        return -1;
    }
    for (int i = ARange.StartIndex; i + ASubStr.size() - 1 <= last; ++i)
        if (MatchAt(AText, i, last, ASubStr, false))
            return i;
    return -1;
}

// The smallest position wins, and at the same position the earlier list entry, even if a later one
// is longer. Empty entries are passed over because MatchAt refuses them.
int ABC_Scan_PosOfFirst(const QString& AText, const TQXRange& ARange, const QStringList& ASubStrs, int& AWhich)
{
    AWhich = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return -1;
    const int last = EndOf(ARange);
    for (int i = ARange.StartIndex; i <= last; ++i)
        for (int k = 0; k < ASubStrs.size(); ++k)
            if (MatchAt(AText, i, last, ASubStrs.at(k), false))
            {
                AWhich = k;
                return i;
            }
    return -1;
}

// AWhich is the index of the found character in ACharSet, so a caller can tell which of the
// characters was met.
int ABC_Scan_PosOfFirstChar(const QString& AText, const TQXRange& ARange, const QString& ACharSet, int& AWhich)
{
    AWhich = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return -1;
    for (int i = ARange.StartIndex; i <= EndOf(ARange); ++i)
    {
        const int k = ACharSet.indexOf(AText.at(i));
        if (k >= 0)
        {
            AWhich = k;
            return i;
        }
    }
    return -1;
}

// Counts nesting from the opening token that must stand at the range start. In "{a{b}c}" the depth
// goes from 1 to 2 at index 2, back to 1 at 4 and to 0 at 6, which is returned. The first opening
// token may differ in ASCII case; the tokens found after it must match exactly.
int ABC_Scan_FindMatchingClose(const QString& AText, const TQXRange& ARange, const QString& AOpenToken,
                               const QString& ACloseToken)
{
    if (ACloseToken.isEmpty() || !ABC_Scan_StartsWith(AText, ARange, AOpenToken, false, true))
        return -1;
    const bool bSameTokens = AOpenToken == ACloseToken;
    const QStringList tokens{AOpenToken, ACloseToken};
    const int last = EndOf(ARange);
    int depth = 1;
    int pos = ARange.StartIndex + AOpenToken.size();
    while (pos <= last)
    {
        int which = -1;
        const int found = ABC_Scan_PosOfFirst(AText, TQXRange::Create2(pos, last), tokens, which);
        if (found < 0)
            return -1;
        // With equal tokens, such as a pair of quotes, the search always reports entry 0, so any
        // hit has to count as the close; nesting is then impossible.
        if (which == 1 || bSameTokens)
        {
            if (--depth == 0)
                return found;
            pos = found + ACloseToken.size();
        }
        else
        {
            ++depth;
            pos = found + AOpenToken.size();
        }
    }
    return -1;
}

// There are two kinds of failure: outside the text AEndPos is -1, while a missing opening token or
// an unclosed group sets it to the range end. For "(ab)x" the inner range is 1 to 2 and AEndPos is
// 3; "()" succeeds with an inner range of length 0.
bool ABC_Scan_GetEnclosedRange(const QString& AText, const TQXRange& ARange, const QString& AOpenToken,
                               const QString& ACloseToken, TQXRange& AInnerRange, int& AEndPos)
{
    AInnerRange = TQXRange::Invalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int close = ABC_Scan_FindMatchingClose(AText, ARange, AOpenToken, ACloseToken);
    if (close < 0)
    {
        AEndPos = EndOf(ARange);
        return false;
    }
    AInnerRange = TQXRange::Create2(ARange.StartIndex + AOpenToken.size(), close - 1);
    AEndPos = close + ACloseToken.size() - 1;
    return true;
}

bool ABC_Scan_RangeIsEnclosed(const QString& AText, const TQXRange& ARange, QChar AOpen, QChar AClose)
{
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length < 2)
        return false;
    const int last = EndOf(ARange);
    if (AText.at(ARange.StartIndex) != AOpen || AText.at(last) != AClose)
        return false;
    // Equal outer characters are not enough: "{a}{b}" starts and ends with braces, but the first
    // one closes at index 2, so the range is not enclosed.
    return ABC_Scan_FindMatchingClose(AText, ARange, QString(AOpen), QString(AClose)) == last;
}

bool ABC_Scan_RangeIsInBraces(const QString& AText, const TQXRange& ARange)
{
    return ABC_Scan_RangeIsEnclosed(AText, ARange, QLatin1Char('{'), QLatin1Char('}'));
}

bool ABC_TextIsInBraces(const QString& AText)
{
    return ABC_Scan_RangeIsInBraces(AText, TQXRange(0, int(AText.size())));
}

// Removes a single layer, without trimming: "{{a}}" becomes "{a}". An unenclosed range is returned
// as given, and "{}" gives a range of length 0.
TQXRange ABC_Scan_RemoveOuterBraces(const QString& AText, const TQXRange& ARange)
{
    if (ABC_Scan_RangeIsInBraces(AText, ARange))
        return TQXRange(ARange.StartIndex + 1, ARange.Length - 2);
    return ARange;
}

QString ABC_RemoveOuterBraces(const QString& AText)
{
    if (ABC_TextIsInBraces(AText))
        return AText.mid(1, AText.size() - 2);
    return AText;
}

// --- splitting ---------------------------------------------------------------

QList<TQXRange> ABC_Scan_SplitBySeparator(const QString& AText, const TQXRange& ARange, QChar ASeparator,
                                          bool bKeepBraceGroups, bool bTrimSpaces)
{
    QList<TQXRange> pieces;
    if (!ABC_RangeIsInText(AText, ARange))
        return pieces;
    const int last = EndOf(ARange);
    int pieceStart = ARange.StartIndex;
    int i = ARange.StartIndex;
    while (i <= last)
    {
        const QChar c = AText.at(i);
        if (c == ASeparator)
        {
            pieces.append(TQXRange(pieceStart, i - pieceStart));
            pieceStart = i + 1;
        }
        else if (bKeepBraceGroups && c == QLatin1Char('{'))
        {
            const int close = ABC_Scan_FindMatchingClose(AText, TQXRange::Create2(i, last), QStringLiteral("{"),
                                                         QStringLiteral("}"));
            if (close < 0)
                break; // an unclosed group runs to the range end
            i = close;
        }
        ++i;
    }
    if (pieceStart <= last)
        pieces.append(TQXRange::Create2(pieceStart, last));

    if (bTrimSpaces)
    {
        for (TQXRange& piece : pieces)
        {
            int first = piece.StartIndex;
            int end = EndOf(piece);
            while (first <= end && AText.at(first) == QLatin1Char(' '))
                ++first;
            if (first > end)
                continue; // spaces only: kept whole
            while (AText.at(end) == QLatin1Char(' '))
                --end;
            piece = TQXRange::Create2(first, end);
        }
    }
    return pieces;
}

QList<TQXRange> ABC_Scan_SplitByBlanks(const QString& AText, const TQXRange& ARange, bool bKeepBraceGroups)
{
    QList<TQXRange> tokens;
    int pos = ABC_Scan_FindNonBlank(AText, ARange, false);
    if (pos < 0)
        return tokens;
    const int last = EndOf(ARange);
    while (pos >= 0 && pos <= last)
    {
        const int tokenStart = pos;
        int i = pos;
        bool bStop = false;
        while (i <= last)
        {
            const QChar c = AText.at(i);
            if (bKeepBraceGroups)
            {
                if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
                    break;
                if (c == QLatin1Char('{'))
                {
                    const int close = ABC_Scan_FindMatchingClose(AText, TQXRange::Create2(i, last),
                                                                 QStringLiteral("{"), QStringLiteral("}"));
                    if (close < 0 || close >= last)
                    {
                        i = last + 1;
                        bStop = true;
                        break;
                    }
                    i = close + 1;
                    continue;
                }
            }
            else if (ABC_CharIsBlank(c))
                break;
            ++i;
        }
        tokens.append(TQXRange::Create2(tokenStart, i - 1));
        if (bStop || i > last)
            break;
        pos = ABC_Scan_FindNonBlank(AText, TQXRange::Create2(i, last), false);
    }
    return tokens;
}

bool ABC_Scan_ParseNameAndValueList(const QString& AText, const TQXRange& ARange, QChar AListSeparator,
                                    QChar ANameSeparator, bool bKeepBraceGroups, bool bRequireValue,
                                    TQXRange& ANameRange, int& AEndPos, QList<TQXRange>& AValueRanges)
{
    ANameRange = TQXRange::Invalid();
    AEndPos = -1;
    AValueRanges.clear();
    const int sep = ABC_Scan_Pos(AText, ARange, QString(ANameSeparator));
    if (sep < 0)
        return false;
    const TQXRange name = ABC_Scan_TrimRange(AText, TQXRange::Create2(ARange.StartIndex, sep - 1));
    if (!name.IsNonEmpty())
        return false;
    const QList<TQXRange> values = ABC_Scan_SplitBySeparator(AText, TQXRange::Create2(sep + 1, EndOf(ARange)),
                                                             AListSeparator, bKeepBraceGroups, true);
    if (bRequireValue && values.isEmpty())
        return false;
    ANameRange = name;
    AValueRanges = values;
    AEndPos = values.isEmpty() ? sep : EndOf(values.last());
    return true;
}

// --- numbers and booleans ------------------------------------------------------

int ABC_HexDigitValue(QChar AChar)
{
    const char16_t c = AChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

int ABC_DecDigitValue(QChar AChar)
{
    const char16_t c = AChar.unicode();
    return (c >= u'0' && c <= u'9') ? c - u'0' : -1;
}

bool ABC_Scan_ParseInteger(const QString& AText, const TQXRange& ARange, int& AValue, int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int last = EndOf(ARange);
    int i = ARange.StartIndex;
    const bool bNegative = AText.at(i) == QLatin1Char('-');
    if (bNegative)
        ++i;
    const int firstDigit = i;
    // The magnitude stops growing once past the 32-bit range, so it never overflows.
    constexpr std::int64_t limit = std::int64_t(1) << 31;
    std::int64_t magnitude = 0;
    while (i <= last)
    {
        const int d = ABC_DecDigitValue(AText.at(i));
        if (d < 0)
            break;
        if (magnitude <= limit)
            magnitude = magnitude * 10 + d;
        ++i;
    }
    if (i == firstDigit)
        return false;
    if (magnitude > (bNegative ? limit : limit - 1))
        return false;
    AValue = int(bNegative ? -magnitude : magnitude);
    AEndPos = i - 1;
    return true;
}

bool ABC_Scan_ParseFloat(const QString& AText, const TQXRange& ARange, float& AValue, int& AEndPos, bool bWhole)
{
    AValue = 0.0f;
    AEndPos = -1;
    int intValue = 0;
    int intEnd = -1;
    if (!ABC_Scan_ParseInteger(AText, ARange, intValue, intEnd))
        return false;
    const bool bNegative = AText.at(ARange.StartIndex) == QLatin1Char('-');
    const int last = EndOf(ARange);
    double value = intValue;
    int end = intEnd;
    if (intEnd < last && AText.at(intEnd + 1) == QLatin1Char('.'))
    {
        const int pointPos = intEnd + 1;
        end = pointPos;
        int i = pointPos + 1;
        const bool bFractionNegative = i <= last && AText.at(i) == QLatin1Char('-');
        if (bFractionNegative)
            ++i;
        // Fraction digits are summed in floating point, so long fractions never overflow.
        double fraction = 0.0;
        double divisor = 1.0;
        const int firstDigit = i;
        while (i <= last)
        {
            const int d = ABC_DecDigitValue(AText.at(i));
            if (d < 0)
                break;
            fraction = fraction * 10.0 + d;
            divisor *= 10.0;
            ++i;
        }
        if (i > firstDigit)
        {
            if (bFractionNegative && fraction != 0.0)
                return false;
            const double magnitude = (intValue < 0 ? -double(intValue) : double(intValue)) + fraction / divisor;
            value = bNegative ? -magnitude : magnitude;
            end = i - 1;
        }
    }
    if (bWhole && end != last)
        return false;
    AValue = float(value);
    AEndPos = end;
    return true;
}

bool ABC_Scan_ParseBoolean(const QString& AText, const TQXRange& ARange, bool& AValue, int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const QStringView s = QStringView(AText).mid(ARange.StartIndex, ARange.Length);
    if (s.compare(u"True", Qt::CaseInsensitive) == 0 || s == u"1")
        AValue = true;
    else if (s.compare(u"False", Qt::CaseInsensitive) == 0 || s == u"0")
        AValue = false;
    else
        return false;
    AEndPos = EndOf(ARange);
    return true;
}

// --- lines -------------------------------------------------------------------

QList<TQXRange> ABC_Scan_GetLineRangeArray(const QString& AText, bool bIncludeLineBreak)
{
    QList<TQXRange> lines;
    const int n = AText.size();
    int lineStart = 0;
    int i = 0;
    while (i < n)
    {
        const char16_t c = AText.at(i).unicode();
        if (c != 13 && c != 10)
        {
            ++i;
            continue;
        }
        const int breakLength = ABC_CharAtIsCRLF(AText, i) ? 2 : 1;
        const int lineEnd = bIncludeLineBreak ? i + breakLength - 1 : i - 1;
        lines.append(TQXRange::Create2(lineStart, lineEnd));
        i += breakLength;
        lineStart = i;
    }
    if (lineStart < n)
        lines.append(TQXRange::Create2(lineStart, n - 1));
    return lines;
}

bool ABC_Scan_GetLineAndColumnFromPos(const QList<TQXRange>& ALineRanges, int APos, bool bTextEndsWithCR,
                                      int& ALineIndex, int& AColumn)
{
    ALineIndex = -1;
    AColumn = -1;
    if (ALineRanges.isEmpty())
        return false;
    const int lastLine = int(ALineRanges.size()) - 1;
    const TQXRange& lastRange = ALineRanges.at(lastLine);
    if (APos > EndOf(lastRange))
    {
        if (bTextEndsWithCR)
        {
            ALineIndex = lastLine + 1;
            AColumn = 0;
        }
        else
        {
            ALineIndex = lastLine;
            AColumn = APos - lastRange.StartIndex;
        }
        return true;
    }
    for (int k = 0; k <= lastLine; ++k)
    {
        const TQXRange& line = ALineRanges.at(k);
        if (line.Include(APos))
        {
            ALineIndex = k;
            AColumn = APos - line.StartIndex;
            return true;
        }
        const int onePast = line.StartIndex + line.Length;
        if (k < lastLine && APos == onePast && APos != ALineRanges.at(k + 1).StartIndex)
        {
            ALineIndex = k;
            AColumn = line.Length;
            return true;
        }
    }
    return true;
}

void ABC_Scan_GetLineIndexRange(const QList<TQXRange>& ALineRanges, const TQXRange& ARange, int& AFirstLine,
                                int& ALastLine)
{
    AFirstLine = -1;
    ALastLine = -1;
    int column = -1;
    ABC_Scan_GetLineAndColumnFromPos(ALineRanges, ARange.StartIndex, false, AFirstLine, column);
    ABC_Scan_GetLineAndColumnFromPos(ALineRanges, EndOf(ARange), false, ALastLine, column);
}

QList<TQXRange> ABC_Scan_GetCommentRangeArray(const QString& AText)
{
    Q_UNUSED(AText);
    return {};
}

TTwoDimArrayOfTQXRange ABC_Scan_GetNonCommentRangesArray(const QList<TQXRange>& ALineRanges, const QString& AText)
{
    TTwoDimArrayOfTQXRange result;
    result.reserve(ALineRanges.size());
    for (const TQXRange& line : ALineRanges)
        result.append(QList<TQXRange>{ABC_Scan_TrimRange(AText, line)});
    return result;
}
