/*
 * Classifies UTF-16 characters, tests short texts and performs the small edits and conversions
 * applied to document text. Character classes come from fixed tables or code ranges, and the text
 * tests and edits build on them. Ranges, line splitting and number parsing are delegated to the
 * ABC_Scan routines, whose end positions are inclusive. No state is kept between calls: most edits
 * copy the input and return the changed copy, while a few write to a reference argument. Positions
 * count 16-bit units, so a character outside the basic plane is seen as two.
 */
#include "abcscanner/ZvkABCTextUtils.h"

#include "abcscanner/ZvkABCScanner.h"

#include <algorithm>
#include <cstdint>

namespace
{

template <std::size_t N>
bool InTable(const char16_t (&ATable)[N], QChar AChar)
{
    // A linear search, so the tables need no particular order; their ascending order only helps
    // the reader.
    return std::find(std::begin(ATable), std::end(ATable), AChar.unicode()) != std::end(ATable);
}

// Shares no code with cClosing, so no character is both opening and closing.
constexpr char16_t cOpening[] = {0x0028, 0x2018, 0x201C, 0x300A, 0x300C, 0x300E, 0x3010, 0x3016, 0xFF08};
constexpr char16_t cClosing[] = {0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x2014,
                                 0x2019, 0x201D, 0x2026, 0x3001, 0x3002, 0x300B, 0x300D, 0x300F,
                                 0x3011, 0x3017, 0xFF01, 0xFF09, 0xFF0C, 0xFF1A, 0xFF1B, 0xFF1F};
// Each entry is also in cOpening or cClosing, and none is an ASCII character.
constexpr char16_t cChinese[] = {0x2018, 0x201C, 0x201D, 0x2026, 0x3001, 0x3002, 0x300A,
                                 0x300B, 0x300C, 0x300E, 0x3010, 0x3011, 0x3016, 0xFF01,
                                 0xFF08, 0xFF09, 0xFF0C, 0xFF1A, 0xFF1B, 0xFF1F};
// A subset of cClosing; a code added here but not there would count as sentence punctuation
// without being closing punctuation.
constexpr char16_t cSentence[] = {0x0021, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x201D, 0x2026,
                                  0x3001, 0x3002, 0xFF01, 0xFF0C, 0xFF1A, 0xFF1B, 0xFF1F};
constexpr char16_t cSyllableSeparators[] = {0x0F0B, 0x0F0C, 0x0F0D, 0x0F0E, 0xFE3D, 0xFE40, 0xFE41};

constexpr QChar cIdeographicSpace(0x3000);

bool IsLatinLetter(QChar AChar)
{
    const char16_t c = AChar.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Narrower than the scanner's idea of a blank: codes 133 and 160 are not trimmed. For an all-blank
// text first ends one past last, so the length passed to mid is 0 and the result is empty.
QString TrimControlAndSpace(const QString& AText)
{
    int first = 0;
    int last = int(AText.size()) - 1;
    while (first <= last && AText.at(first).unicode() <= 32)
        ++first;
    while (last >= first && AText.at(last).unicode() <= 32)
        --last;
    return AText.mid(first, last - first + 1);
}

// A whole piece as a 32-bit integer: optional sign, decimal digits or "$" and hexadecimal digits.
bool PieceToInteger(const QString& APiece, int& AValue)
{
    // AValue is written only on success. A sign or "$" with no digit after it fails, and so does
    // any character left over after the digits.
    int i = 0;
    const int n = int(APiece.size());
    bool bNegative = false;
    if (i < n && (APiece.at(i) == QLatin1Char('-') || APiece.at(i) == QLatin1Char('+')))
    {
        bNegative = APiece.at(i) == QLatin1Char('-');
        ++i;
    }
    const bool bHex = i < n && APiece.at(i) == QLatin1Char('$');
    if (bHex)
        ++i;
    if (i >= n)
        return false;
    std::int64_t value = 0;
    for (; i < n; ++i)
    {
        const int d = bHex ? ABC_HexDigitValue(APiece.at(i)) : ABC_DecDigitValue(APiece.at(i));
        if (d < 0)
            return false;
        value = value * (bHex ? 16 : 10) + d;
        // Checked after each digit, so the 64-bit accumulator cannot overflow however long the
        // piece is. Leading zeros cost nothing.
        if (value > 0xFFFFFFFFLL)
            return false;
    }
    // "$FFFFFFFF" therefore reads as -1, while decimal "4294967295" is refused. The decimal limit
    // is one higher with a minus sign, which lets "-2147483648" through.
    if (bHex)
        value = std::int64_t(std::int32_t(std::uint32_t(value))); // eight digits give the bit pattern
    else if (value > (bNegative ? 2147483648LL : 2147483647LL))
        return false;
    AValue = int(bNegative ? -value : value);
    return true;
}

template <typename TArray>
void StrToCharArray(const QString& AText, TArray& AArray)
{
    // One element is held back so that the array always ends with a zero, which CharArrayToStr
    // looks for. An array of 4 elements takes "abc" from "abcd".
    const int capacity = int(AArray.size()) - 1;
    int count = std::min(int(AText.size()), capacity);
    // Never keep half of a surrogate pair.
    if (count > 0 && count < AText.size() && AText.at(count - 1).isHighSurrogate())
        --count;
    // Clearing the whole array first also wipes what a longer earlier text left behind the new
    // one.
    AArray.fill(0);
    for (int i = 0; i < count; ++i)
        AArray[i] = AText.at(i).unicode();
}

template <typename TArray>
QString CharArrayToStr(const TArray& AArray)
{
    // The text ends at the first zero, so a #0 inside the stored text cuts it short there. Without
    // any zero the whole array is taken.
    const auto zero = std::find(AArray.begin(), AArray.end(), char16_t(0));
    return QString(reinterpret_cast<const QChar*>(AArray.data()), int(zero - AArray.begin()));
}

} // namespace

// --- character classes -----------------------------------------------------------

bool ABC_CharIsOpeningBiaoDian(QChar AChar)
{
    return InTable(cOpening, AChar);
}

bool ABC_CharIsClosingBiaoDian(QChar AChar)
{
    return InTable(cClosing, AChar);
}

bool ABC_CharIsBiaoDian(QChar AChar)
{
    return ABC_CharIsOpeningBiaoDian(AChar) || ABC_CharIsClosingBiaoDian(AChar);
}

bool ABC_CharIsChineseBiaoDian(QChar AChar)
{
    return InTable(cChinese, AChar);
}

bool ABC_CharIsSentenceBiaoDian(QChar AChar)
{
    return InTable(cSentence, AChar);
}

bool ABC_CharIsCJK(QChar AChar)
{
    // Everything from 0x3000 up counts, including full-width forms and both halves of a surrogate
    // pair.
    return AChar.unicode() >= 0x3000;
}

bool ABC_CharIsWordChar(QChar AChar)
{
    const char16_t c = AChar.unicode();
    // The upper range stops just below where ABC_CharIsCJK starts, so no character belongs to both
    // classes.
    return c == u'\'' || (c >= u'0' && c <= u'9') || IsLatinLetter(AChar) || c == u'_' || (c >= 0x0080 && c <= 0x2FFF);
}

// --- text tests ----------------------------------------------------------------

bool ABC_TextIsBlank(const QString& AText)
{
    // True for an empty text. Codes 133 and 160 are not blank here, unlike in ABC_CharIsBlank.
    return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c.unicode() <= 32; });
}

bool ABC_RangeIsAllControlOrSpace(const QString& AText, const TQXRange& ARange)
{
    // Indices outside the text read as #0.
    for (int i = ARange.StartIndex; i < ARange.StartIndex + ARange.Length; ++i)
        if (ABC_CharAt(AText, i).unicode() > 32)
            return false;
    return true;
}

bool ABC_TextIsAllWordChars(const QString& AText)
{
    return std::all_of(AText.begin(), AText.end(), ABC_CharIsWordChar);
}

bool ABC_TextIsAllCJKOrSpace(const QString& AText)
{
    return std::all_of(AText.begin(), AText.end(),
                       [](QChar c) { return c == QLatin1Char(' ') || ABC_CharIsCJK(c); });
}

bool ABC_TextIsEllipsis(const QString& AText)
{
    // The first character decides which form is expected, and the two forms may not be mixed.
    // "...." passes, ".." and the empty text do not.
    if (AText.startsWith(QChar(0x2026)))
        return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c == QChar(0x2026); });
    if (AText.startsWith(QStringLiteral("...")))
        return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c == QLatin1Char('.'); });
    return false;
}

// --- edits ---------------------------------------------------------------------

QString ABC_IntToStrZeroPadded(int AValue, int AWidth)
{
    const QString digits = QString::number(AValue);
    // Negative values and widths outside 2 to 4 get no padding. A number wider than AWidth is not
    // cut: 7 with width 3 gives "007", 1234 gives "1234".
    if (AValue < 0 || AWidth < 2 || AWidth > 4)
        return digits;
    return digits.rightJustified(AWidth, QLatin1Char('0'));
}

QString ABC_ReplaceAll(const QString& AText, const QString& AOld, const QString& ANew)
{
    // An empty search string would match at every position and scatter ANew through the text.
    if (AOld.isEmpty())
        return AText;
    QString result = AText;
    return result.replace(AOld, ANew, Qt::CaseSensitive);
}

QString ABC_ReplaceTextRange(const QString& AText, const TQXRange& ARange, const QString& ANewText)
{
    // An empty range is not in the text, so this cannot be used to insert at a position.
    if (!ABC_RangeIsInText(AText, ARange))
        return AText;
    QString result = AText;
    return result.replace(ARange.StartIndex, ARange.Length, ANewText);
}

QString ABC_ReplaceFirstChar(const QString& AText, QChar AChar)
{
    if (AText.isEmpty())
        return AText;
    QString result = AText;
    result[0] = AChar;
    return result;
}

QString ABC_ReplaceLineBreaksWithSpaces(const QString& AText)
{
    QString result = AText;
    for (QChar& c : result)
        if (c == QChar(13) || c == QChar(10))
            c = QLatin1Char(' ');
    return result;
}

QString ABC_RemoveLineFeeds(const QString& AText)
{
    QString result = AText;
    // CR LF becomes a lone CR, but a lone LF vanishes and joins its two lines.
    return result.remove(QChar(10));
}

QString ABC_LineBreaksToEscapes(const QString& AText)
{
    QString result = AText;
    // Pairs go first; replacing LF alone first would leave the CR of each pair in front of the
    // escape. A lone CR is kept.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    result.replace(QChar(10), QStringLiteral("\\n"));
    return result;
}

QStringList ABC_TextToLineArray(const QString& AText, bool bTrim)
{
    QStringList lines;
    for (const TQXRange& line : ABC_Scan_GetLineRangeArray(AText, false))
    {
        const QString s = AText.mid(line.StartIndex, line.Length);
        lines.append(bTrim ? TrimControlAndSpace(s) : s);
    }
    return lines;
}

void ABC_TrimLinesJoinWithCR(QString& AText)
{
    QStringList lines = ABC_TextToLineArray(AText, true);
    // Only leading empty lines are dropped; those in the middle or at the end stay. Each remaining
    // line, the last included, gets a CR, so "\n a \nb" becomes "a", CR, "b", CR, and an all-blank
    // text becomes empty.
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    QString result;
    for (const QString& line : lines)
    {
        result += line;
        result += QChar(13);
    }
    AText = result;
}

void ABC_StringsDeleteBlankLines(QStringList& ALines)
{
    // Runs backwards so that a removal does not shift the lines still to be looked at.
    for (int i = int(ALines.size()) - 1; i >= 0; --i)
        if (ABC_TextIsBlank(ALines.at(i)))
            ALines.removeAt(i);
}

QList<int> ABC_TextToIntegerArray(const QString& AText)
{
    QList<int> values;
    for (const TQXRange& piece :
         ABC_Scan_SplitBySeparator(AText, TQXRange(0, int(AText.size())), QLatin1Char(','), false, true))
    {
        int value = 0;
        // Pieces that are no integer are skipped without a placeholder, so positions in the result
        // need not match those in the text: "1, x,$10" gives 1 and 16.
        if (piece.Length > 0 && PieceToInteger(AText.mid(piece.StartIndex, piece.Length), value))
            values.append(value);
    }
    return values;
}

QString ABC_RemoveSpacesExceptBetweenLetters(const QString& AText)
{
    const int n = int(AText.size());
    QString result = AText;
    // Going backwards keeps index i valid in result, which has so far changed only behind i.
    // Neighbours are read from the untouched AText, so one deletion never influences another.
    for (int i = n - 1; i >= 0; --i)
    {
        const QChar c = AText.at(i);
        bool bDelete = false;
        if (c == QChar(0x00A0))
            bDelete = true;
        else if (c == QLatin1Char(' '))
            bDelete = i == 0 || i == n - 1 || (!IsLatinLetter(AText.at(i - 1)) && !IsLatinLetter(AText.at(i + 1)));
        if (bDelete)
            result.remove(i, 1);
    }
    return result;
}

QString ABC_ZeroNumbersAfterBraceC(const QString& AText)
{
    const QString marker = QStringLiteral("{C:");
    QString result = AText;
    qsizetype pos = result.indexOf(marker);
    while (pos >= 0)
    {
        const int numberStart = int(pos) + 3;
        float value = 0.0f;
        int end = -1;
        // The parser's end is inclusive, hence the + 1 in the replaced length: in "{C:-12.5}" the
        // number spans 3 to 7, five characters, and the result is "{C:0}". A number already equal
        // to zero keeps its spelling, such as "0.00".
        if (numberStart < result.size()
            && ABC_Scan_ParseFloat(result, TQXRange::Create2(numberStart, int(result.size()) - 1), value, end)
            && value != 0.0f)
            result.replace(numberStart, end - numberStart + 1, QStringLiteral("0"));
        pos = result.indexOf(marker, pos + 4);
    }
    return result;
}

QString ABC_LeadingSlashesToIdeographicSpaces(const QString& AText)
{
    QString result = AText;
    // Replaces one character by one, so the text length and the indices of the loop below stay
    // valid.
    const auto convertRun = [&result](int AFrom) {
        for (int i = AFrom; i < result.size() && result.at(i) == QLatin1Char('/'); ++i)
            result[i] = cIdeographicSpace;
    };
    convertRun(0);
    // Looks for the two-character escape, a backslash and an "n", not for a real line break.
    // Slashes further inside a line are left alone.
    for (int i = 0; i + 1 < result.size(); ++i)
        if (result.at(i) == QLatin1Char('\\') && result.at(i + 1) == QLatin1Char('n'))
            convertRun(i + 2);
    return result;
}

QString ABC_LeadingIdeographicSpacesToSlashes(const QString& AText)
{
    QString result = AText;
    // Only the run at the very start is converted; ideographic spaces after an escape stay.
    for (int i = 0; i < result.size() && result.at(i) == cIdeographicSpace; ++i)
        result[i] = QLatin1Char('/');
    return result;
}

// Wraps each run of ordinary characters in a group, working in place on s while i moves forward.
// Without brackets "ab cd" becomes "{ab} {cd}" and, once the spaces are removed, "{ab}{cd}". Line
// breaks and slashes end a syllable and stay outside the groups.
QString ABC_GroupLyricSyllables(const QString& AText, bool bWithBrackets)
{
    const QString open = bWithBrackets ? QStringLiteral("{[") : QStringLiteral("{");
    const QString close = bWithBrackets ? QStringLiteral("]}") : QStringLiteral("}");
    const auto isSeparator = [](QChar c) { return InTable(cSyllableSeparators, c); };

    QString s = AText;
    int sylStart = 0;
    int sylLength = 0;
    // Wraps the current syllable; returns the index after the inserted close.
    const auto wrap = [&]() {
        // The close goes in first, because inserting the open would shift the position where the
        // close belongs.
        s.insert(sylStart + sylLength, close);
        s.insert(sylStart, open);
        const int next = sylStart + int(open.size()) + sylLength + int(close.size());
        sylLength = 0;
        return next;
    };

    int i = 0;
    while (i < s.size())
    {
        const QChar c = s.at(i);
        const bool bSeparator = isSeparator(c);
        const bool bEnds = bSeparator || c == QChar(13) || c == QChar(10) || c == QLatin1Char(' ')
            || c == QLatin1Char('/') || c == QLatin1Char('{');
        if (!bEnds)
        {
            if (sylLength == 0)
                sylStart = i;
            ++sylLength;
            ++i;
            continue;
        }
        if (sylLength > 0)
        {
            if (bSeparator)
            {
                int j = i;
                while (j < s.size() && isSeparator(s.at(j)))
                    ++j;
                // The whole run of separators following a syllable is taken into its group. A run
                // with no syllable before it stays outside.
                sylLength = j - sylStart;
            }
            i = wrap();
            continue; // the ending character, unless taken in, is looked at again
        }
        if (c == QLatin1Char('{'))
        {
            // An existing group is left alone.
            int j = i + 1;
            while (j < s.size() && s.at(j) != QLatin1Char('}') && s.at(j) != QChar(13) && s.at(j) != QChar(10))
                ++j;
            // An unclosed brace at the end of the text stops the scan. No syllable is pending at
            // this point, so the wrap after the loop does nothing.
            if (j >= s.size())
                break;
            i = j + 1;
            continue;
        }
        ++i;
    }
    // A syllable running up to the end of the text meets no ending character and is closed here.
    if (sylLength > 0)
        wrap();

    // Spaces had to survive until now because they separate syllables. They are also removed
    // inside existing groups, and doing so before the next step lets "{ }" disappear as an empty
    // group too.
    s.remove(QLatin1Char(' '));
    s.remove(QStringLiteral("{}"));
    return s;
}

// --- fixed arrays ----------------------------------------------------------------

void ABC_StrToCharArray1(const QString& AText, TZvk4CharArray1& AArray)
{
    StrToCharArray(AText, AArray);
}

void ABC_StrToCharArray2(const QString& AText, TZvk4CharArray2& AArray)
{
    StrToCharArray(AText, AArray);
}

QString ABC_CharArray1ToStr(const TZvk4CharArray1& AArray)
{
    return CharArrayToStr(AArray);
}

QString ABC_CharArray2ToStr(const TZvk4CharArray2& AArray)
{
    return CharArrayToStr(AArray);
}

// --- flag letters ----------------------------------------------------------------

QString ABC_LetterFlagsToText(int AValue, const char* ALetters)
{
    QString s = QStringLiteral("[");
    // Bit k selects letter k, so ALetters must hold at least four characters; higher bits are
    // ignored. With "BIUS" the value 5 gives "[BU]" and 0 gives "[]".
    for (int k = 0; k < 4; ++k)
        if (AValue & (1 << k))
            s += QLatin1Char(ALetters[k]);
    return s + QLatin1Char(']');
}

QString ABC_DataToText_FontStyle(int AValue)
{
    return ABC_LetterFlagsToText(AValue, "BIUS");
}
