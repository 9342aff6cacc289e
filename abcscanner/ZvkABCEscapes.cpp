/*
 * Converts between document text with backslash escapes and plain text, and searches and cuts text
 * that may hold escapes. ABC_Scan_ParseEscape recognises one escape, ABC_Scan_GetEscapedChar falls
 * back to the raw character, and the decoding, blank and search loops step through a range with
 * it, moving on from the end index it reports. In the other direction ABC_CharToEscapedText writes
 * one character and the escaping functions build on it, apart from AttachText_EscapeCommas, which
 * inserts a fixed escape.
 */
#include "abcscanner/ZvkABCEscapes.h"

#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"

namespace
{

int EndOf(const TQXRange& ARange)
{
    return ARange.StartIndex + ARange.Length - 1;
}

// Value of ACount digits from APos (all inside the text), -1 when one is no digit.
int ReadDigits(const QString& AText, int APos, int ACount, bool bHex)
{
    int value = 0;
    for (int i = 0; i < ACount; ++i)
    {
        const QChar c = AText.at(APos + i);
        const int d = bHex ? ABC_HexDigitValue(c) : ABC_DecDigitValue(c);
        if (d < 0)
            return -1;
        // Moves the earlier digits one place up: the hexadecimal digits 0041 give 0, 0, 4 and then
        // 65.
        value = value * (bHex ? 16 : 10) + d;
    }
    return value;
}

} // namespace

bool ABC_Scan_ParseEscape(const QString& AText, const TQXRange& ARange, QChar& AChar, int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length < 2 || AText.at(ARange.StartIndex) != QLatin1Char('\\'))
        return false;
    const int next = ARange.StartIndex + 1;
    // The long forms need five characters here: "x" with four digits, or five decimal digits. A
    // range that ends sooner holds no such escape, even if the text itself goes on.
    const int left = EndOf(ARange) - next + 1; // characters after the backslash
    const QChar c = AText.at(next);
    switch (c.unicode())
    {
    case u',': AChar = QLatin1Char(','); AEndPos = next; return true;
    case u'n': AChar = QChar(10); AEndPos = next; return true;
    case u's': AChar = QChar(32); AEndPos = next; return true;
    case u't': AChar = QChar(9); AEndPos = next; return true;
    case u'r': AChar = QChar(13); AEndPos = next; return true;
    case u'x':
    case u'X':
    {
        if (left < 5)
            return false;
        const int value = ReadDigits(AText, next + 1, 4, true);
        if (value < 0)
            return false;
        AChar = QChar(char16_t(value));
        AEndPos = next + 4;
        return true;
    }
    default:
        break;
    }
    // A second backslash also fails here, so a doubled backslash is not an escape and its first
    // character stands for itself.
    if (ABC_DecDigitValue(c) < 0 || left < 5)
        return false;
    const int value = ReadDigits(AText, next, 5, false);
    if (value < 0)
        return false;
    // Five digits reach 99999, which is more than 16 bits hold: 65601 becomes 65, the letter "A".
    AChar = QChar(char16_t(value % 65536));
    AEndPos = next + 4;
    return true;
}

QChar ABC_Scan_GetEscapedChar(const QString& AText, const TQXRange& ARange, int& AEndPos, bool& bWasEscape)
{
    AEndPos = -1;
    bWasEscape = false;
    if (!ABC_RangeIsInText(AText, ARange))
        return QChar(0);
    QChar c;
    if (ABC_Scan_ParseEscape(AText, ARange, c, AEndPos))
    {
        bWasEscape = true;
        return c;
    }
    // The failed parse left -1 here. Reporting the start index instead lets a caller go on at
    // AEndPos + 1 and move forward by at least one character.
    AEndPos = ARange.StartIndex;
    return AText.at(ARange.StartIndex);
}

bool ABC_Scan_UnescapeRange(const QString& AText, const TQXRange& ARange, QString& AResult, int& AEndPos)
{
    AResult.clear();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int last = EndOf(ARange);
    AResult.reserve(ARange.Length);
    int pos = ARange.StartIndex;
    while (pos <= last)
    {
        int end = -1;
        bool bWasEscape = false;
        // The range passed on starts later each time but keeps its end, so an escape cut off by
        // the range end is taken as plain characters.
        AResult.append(ABC_Scan_GetEscapedChar(AText, TQXRange::Create2(pos, last), end, bWasEscape));
        pos = end + 1;
    }
    AEndPos = last;
    return true;
}

QString ABC_Scan_GetUnescapedRangeText(const QString& AText, const TQXRange& ARange)
{
    QString result;
    int end = -1;
    ABC_Scan_UnescapeRange(AText, ARange, result, end);
    return result;
}

QString ABC_UnescapeText(const QString& AText)
{
    return ABC_Scan_GetUnescapedRangeText(AText, TQXRange(0, int(AText.size())));
}

bool ABC_Scan_EscapedCharIsBlank(const QString& AText, int AIndex, int& AEndPos)
{
    AEndPos = -1;
    if (AIndex < 0 || AIndex >= AText.size())
        return false;
    int end = -1;
    bool bWasEscape = false;
    const QChar c = ABC_Scan_GetEscapedChar(AText, TQXRange::Create2(AIndex, int(AText.size()) - 1), end, bWasEscape);
    // Codes are compared after decoding, and 133 and 160, which ABC_CharIsBlank accepts, do not
    // count as blank here.
    if (c.unicode() >= 33)
        return false;
    AEndPos = end;
    return true;
}

// For a space followed by "\s\tA" the decoded blanks are at 0, 1 to 2 and 3 to 4, so the count is
// 3 and AEndPos is 4. Without a blank at the start the result is 0 and AEndPos stays -1.
int ABC_Scan_CountEscapedBlanks(const QString& AText, const TQXRange& ARange, int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return 0;
    const int last = EndOf(ARange);
    int count = 0;
    int pos = ARange.StartIndex;
    while (pos <= last)
    {
        int end = -1;
        bool bWasEscape = false;
        const QChar c = ABC_Scan_GetEscapedChar(AText, TQXRange::Create2(pos, last), end, bWasEscape);
        if (c.unicode() >= 33)
            break;
        ++count;
        AEndPos = end;
        pos = end + 1;
    }
    return count;
}

int ABC_Scan_PosEscaped(const QString& AText, const TQXRange& ARange, const QString& ASubStr, int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ASubStr.isEmpty())
        return -1;
    // Only this case decodes, stepping over whole escapes: a space sought in "a\sb" is found at 1
    // with AEndPos 2. Any other search string is compared with the raw characters.
    if (ASubStr.size() == 1 && ASubStr.at(0).unicode() <= 32)
    {
        const int last = EndOf(ARange);
        int pos = ARange.StartIndex;
        while (pos <= last)
        {
            int end = -1;
            bool bWasEscape = false;
            const QChar c = ABC_Scan_GetEscapedChar(AText, TQXRange::Create2(pos, last), end, bWasEscape);
            if (c == ASubStr.at(0))
            {
                AEndPos = end;
                return pos;
            }
            pos = end + 1;
        }
        return -1;
    }
    const int found = ABC_Scan_Pos(AText, ARange, ASubStr);
    if (found >= 0)
        AEndPos = found + int(ASubStr.size()) - 1;
    return found;
}

int ABC_Scan_PosOfFirstEscaped(const QString& AText, const TQXRange& ARange, const QStringList& ASubStrs,
                               int& AWhich)
{
    AWhich = -1;
    int best = -1;
    for (int k = 0; k < ASubStrs.size(); ++k)
    {
        int end = -1;
        const int found = ABC_Scan_PosEscaped(AText, ARange, ASubStrs.at(k), end);
        if (found >= 0 && (best < 0 || found < best))
        {
            best = found;
            AWhich = k;
        }
    }
    return best;
}

QString ABC_CharToEscapedText(QChar AChar, bool bSpaceAsEscape, bool bForceEscape, bool bDecimal)
{
    const char16_t c = AChar.unicode();
    if (!bForceEscape)
    {
        // The range 33 to 126 includes the backslash, so without bForceEscape escapes already
        // present in a text pass through unchanged.
        if ((c >= 33 && c <= 126) || (c >= 0x3000 && c <= 0x9FFF) || ABC_CharIsChineseBiaoDian(AChar))
            return QString(AChar);
        switch (c)
        {
        case 9: return QStringLiteral("\\t");
        case 10: return QStringLiteral("\\n");
        case 13: return QStringLiteral("\\r");
        case 32: return bSpaceAsEscape ? QStringLiteral("\\s") : QStringLiteral(" ");
        default: break;
        }
    }
    // Padding to a fixed width is required, because the parser reads exactly five decimal or four
    // hexadecimal digits: a comma becomes "\00044" or, below, "\x002C".
    if (bDecimal)
        return QLatin1Char('\\') + QString::number(c).rightJustified(5, QLatin1Char('0'));
    return QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString ABC_EscapeText(const QString& AText, bool bSpaceAsEscape, bool bForceEscape, bool bDecimal)
{
    QString result;
    result.reserve(AText.size());
    for (const QChar c : AText)
        result += ABC_CharToEscapedText(c, bSpaceAsEscape, bForceEscape, bDecimal);
    return result;
}

QString ABC_EscapeChars(const QString& AText, const QString& AChars)
{
    QString result;
    result.reserve(AText.size());
    // The backslash is escaped as well, otherwise a literal backslash followed by "n" would come
    // back as a line feed. With "," in AChars, "a,b" becomes "a\x002Cb".
    for (const QChar c : AText)
        result += c == u'\\' || AChars.contains(c) ? ABC_CharToEscapedText(c, false, true, false) : QString(c);
    return result;
}

// "{a,b}" comes back unchanged, while "{a,b},c" becomes "{a\00044b}\00044c": one comma outside the
// groups causes all of them to be replaced. An unmatched "}" is ignored, since a negative Depth
// would hide the commas after it.
QString AttachText_EscapeCommas(const QString& AText)
{
    static const QString cComma = QStringLiteral("\\00044");
    // A comma outside "{" "}" groups ends the field the text is read from.
    int Depth = 0;
    bool bSplits = false;
    for (const QChar c : AText)
    {
        if (c == u'{')
            ++Depth;
        else if (c == u'}' && Depth > 0)
            --Depth;
        else if (c == u',' && Depth == 0)
        {
            bSplits = true;
            break;
        }
    }
    if (!bSplits)
        return AText;
    QString Result = AText;
    Result.replace(QLatin1Char(','), cComma);
    return Result;
}

// Walks over whole units (an escape, a surrogate pair or a single character) and stops before the
// first one that would pass ACapacity. A text that already fits is kept whole, and a capacity of
// zero or less gives 0 for a non-empty text.
int ABC_EscapedTextFitLength(const QString& AText, int ACapacity)
{
    const int n = int(AText.size());
    if (n <= ACapacity)
        return n;
    int i = 0;
    while (i < ACapacity)
    {
        // The parse below may read up to the text end, not just to ACapacity, so an escape that
        // crosses the limit is still seen as one unit.
        int next = i + 1;
        QChar c;
        int end = -1;
        if (AText.at(i) == QLatin1Char('\\') && ABC_Scan_ParseEscape(AText, TQXRange::Create2(i, n - 1), c, end))
            next = end + 1;
        else if (AText.at(i).isHighSurrogate() && i + 1 < n && AText.at(i + 1).isLowSurrogate())
            next = i + 2;
        // With "ab\x0041c" and a capacity of 5, the escape at 2 would end at 8, so the result is
        // 2.
        if (next > ACapacity)
            break;
        i = next;
    }
    return i;
}
