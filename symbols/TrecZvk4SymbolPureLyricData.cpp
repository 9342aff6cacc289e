/*
 * Splits a lyric text into prefix, centred part and postfix by one range, and keeps an underline
 * count for each character in a parallel array. The getters cut the parts out of the text and give
 * zero or empty when the range does not fit it. The array may be empty or out of step after the
 * text was set, so code that writes counts calls CheckUnderlineArray first. Check also trims
 * blanks at the ends and clears underlines below closing marks; Merge and ToABCText run it on
 * copies before they join or write anything.
 */
#include "symbols/TrecZvk4SymbolPureLyricData.h"

#include "abcscanner/ZvkABCTextUtils.h"

#include <algorithm>

namespace
{

// The marks of AddBiaoDian by type 1..8.
constexpr char16_t cBiaoDianMarks[8] = {0xFF0C, 0x3002, 0xFF01, 0xFF1B, u',', u'.', u'!', u';'};

bool IsBlank(QChar C)
{
    return C == QLatin1Char(' ');
}

bool IsAddBiaoDianMark(QChar C)
{
    return std::find(std::begin(cBiaoDianMarks), std::end(cBiaoDianMarks), C.unicode()) != std::end(cBiaoDianMarks);
}

QString Underscores(std::int32_t ACount)
{
    return ACount > 0 ? QString(ACount, QLatin1Char('_')) : QString();
}

} // namespace

bool TrecZvk4SymbolPureLyricData::IsValid() const
{
    // The sum is formed in 64 bits, so a large start and length cannot overflow into a value that
    // passes. An empty centred part counts as invalid.
    return !Text.isEmpty() && TextCenteredRange.StartIndex >= 0 && TextCenteredRange.Length > 0 &&
           qint64(TextCenteredRange.StartIndex) + TextCenteredRange.Length <= Text.size();
}

int TrecZvk4SymbolPureLyricData::GetPrefixTextCharCount() const
{
    return IsValid() ? TextCenteredRange.StartIndex : 0;
}

QString TrecZvk4SymbolPureLyricData::GetPrefixText() const
{
    return Text.left(GetPrefixTextCharCount());
}

int TrecZvk4SymbolPureLyricData::GetCenteredTextCharCount() const
{
    return IsValid() ? TextCenteredRange.Length : 0;
}

QString TrecZvk4SymbolPureLyricData::GetCenteredText() const
{
    return IsValid() ? Text.mid(TextCenteredRange.StartIndex, TextCenteredRange.Length) : QString();
}

int TrecZvk4SymbolPureLyricData::GetPostfixTextCharCount() const
{
    return IsValid() ? int(Text.size()) - TextCenteredRange.StartIndex - TextCenteredRange.Length : 0;
}

QString TrecZvk4SymbolPureLyricData::GetPostfixText() const
{
    return Text.right(GetPostfixTextCharCount());
}

int TrecZvk4SymbolPureLyricData::GetLyricTextCharCount() const
{
    // The lyric is all that follows the prefix. For "(ab," with the range (1, 2) the prefix is
    // "(", the centred text "ab", the postfix "," and the lyric "ab,".
    return IsValid() ? int(Text.size()) - TextCenteredRange.StartIndex : 0;
}

QString TrecZvk4SymbolPureLyricData::GetLyricText() const
{
    return Text.right(GetLyricTextCharCount());
}

int TrecZvk4SymbolPureLyricData::GetUnderlineMaxCount() const
{
    // Counts out of step with the text are read as no underline, which also keeps the index below
    // within the array. Counts in the prefix are ignored.
    if (!IsValid() || TextUnderlineCountArray.size() != Text.size())
        return 0;
    std::int32_t result = 0;
    for (qsizetype i = TextCenteredRange.StartIndex; i < Text.size(); ++i)
        result = std::max(result, TextUnderlineCountArray[i]);
    return result;
}

QChar TrecZvk4SymbolPureLyricData::GetLastChar() const
{
    return Text.isEmpty() ? QChar(0) : Text.back();
}

bool TrecZvk4SymbolPureLyricData::EndsWithRightBiaoDianOrMinus() const
{
    if (!IsValid())
        return false;
    const QChar c = GetLastChar();
    return ABC_CharIsClosingBiaoDian(c) || c == QLatin1Char('-');
}

bool TrecZvk4SymbolPureLyricData::PrefixIsLeftBiaoDian() const
{
    const QString prefix = GetPrefixText();
    return prefix.size() == 1 && ABC_CharIsOpeningBiaoDian(prefix[0]);
}

bool TrecZvk4SymbolPureLyricData::PostfixIsRightBiaoDian() const
{
    const QString postfix = GetPostfixText();
    // all_of is true for an empty range, so the empty postfix needs its own test.
    return !postfix.isEmpty() && std::all_of(postfix.begin(), postfix.end(), ABC_CharIsClosingBiaoDian);
}

bool TrecZvk4SymbolPureLyricData::IsEnglishLyric() const
{
    if (!IsValid() || IsWithPrefixText() || !ABC_CharIsWordChar(Text[0]))
        return false;
    qsizetype end = Text.size();
    // One closing mark at the end is allowed for; a second one would have to pass the character
    // test of the loop.
    if (ABC_CharIsClosingBiaoDian(Text.back()))
        --end;
    for (qsizetype i = 0; i < end; ++i)
    {
        const QChar c = Text[i];
        if (!ABC_CharIsWordChar(c) && !IsBlank(c) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

bool TrecZvk4SymbolPureLyricData::ChenCi_WithLeftYuanKuoHao() const
{
    const QString prefix = GetPrefixText();
    return prefix == QStringLiteral("(") || prefix == QStringLiteral("\uFF08");
}

bool TrecZvk4SymbolPureLyricData::ChenCi_WithRightYuanKuoHao() const
{
    return IsValid() && (Text.endsWith(QLatin1Char(')')) || Text.endsWith(QChar(0xFF09)));
}

bool TrecZvk4SymbolPureLyricData::CanNoZhongKuoHao_ForToABCText() const
{
    // With no prefix and one centred character, the centred part is simply the first character and
    // needs no brackets to mark it.
    return IsValid() && !IsWithPrefixText() && GetCenteredTextCharCount() == 1;
}

bool TrecZvk4SymbolPureLyricData::CanNoDaKuoHao_ForToABCText() const
{
    // Underlines are written inside the braces, so a text that has them cannot go without.
    if (!IsValid() || IsWithUnderline())
        return false;
    const int n = int(Text.size());
    if (IsEnglishLyric())
    {
        if (TextCenteredRange.Length == n)
            return ABC_TextIsAllWordChars(Text);
        // A word with one mark or hyphen behind it qualifies when just that last character lies
        // outside the centred range: "day," needs the length 3. A blank or hyphen inside the word
        // fails the word test and brings the braces back.
        return TextCenteredRange.Length == n - 1 && EndsWithRightBiaoDianOrMinus() &&
               ABC_TextIsAllWordChars(Text.left(n - 1));
    }
    if (GetCenteredTextCharCount() != 1)
        return false;
    const QString prefix = GetPrefixText();
    // Around the single centred character, one opening mark may stand before it and closing marks
    // after it.
    return (prefix.isEmpty() || PrefixIsLeftBiaoDian()) && (!IsWithPostfixText() || PostfixIsRightBiaoDian());
}

float TrecZvk4SymbolPureLyricData::GetTotalDuration() const
{
    if (!IsValid() || TextUnderlineCountArray.size() < Text.size())
        return 0.0f;
    float result = 0.0f;
    for (qsizetype i = TextCenteredRange.StartIndex; i < Text.size(); ++i)
    {
        const QChar c = Text[i];
        // Punctuation and blanks, the ideographic one included, take no time.
        if (ABC_CharIsBiaoDian(c) || IsBlank(c) || c == QChar(0x3000))
            continue;
        // Each underline halves the value: three characters with the counts 0, 1 and 1 give 1 +
        // 0.5 + 0.5 = 2. Counts outside 0..3 add nothing.
        switch (TextUnderlineCountArray[i])
        {
        case 0: result += 1.0f; break;
        case 1: result += 0.5f; break;
        case 2: result += 0.25f; break;
        case 3: result += 0.125f; break;
        default: break;
        }
    }
    return result;
}

bool TrecZvk4SymbolPureLyricData::IsFireSpider() const
{
    return TextIsPrivateUseGlyphText(Text);
}

void TrecZvk4SymbolPureLyricData::SetToDefault()
{
    Text.clear();
    // This range does not fit the empty text, so a default record is invalid; it becomes valid
    // once a text of at least one character is set.
    TextCenteredRange = TQXRange(0, 1);
    TextUnderlineCountArray.clear();
}

void TrecZvk4SymbolPureLyricData::CheckUnderlineArray()
{
    // Counts of the wrong size are dropped, not padded, because it is unknown which characters
    // they belonged to.
    if (IsValid() && TextUnderlineCountArray.size() != Text.size())
        TextUnderlineCountArray = QList<std::int32_t>(Text.size(), 0);
}

void TrecZvk4SymbolPureLyricData::CheckCenteredRange()
{
    // When the whole text is centred, one blank at its end moves to the postfix: "ab " goes from
    // length 3 to 2.
    if (Text.size() > 1 && IsBlank(Text.back()) && TextCenteredRange.Length == Text.size())
        --TextCenteredRange.Length;
}

void TrecZvk4SymbolPureLyricData::CheckForEnglishLyric()
{
    // An English lyric has no prefix, so the length counts from 0; the final mark or hyphen
    // becomes the postfix, as in "day," with length 3.
    if (IsEnglishLyric() && EndsWithRightBiaoDianOrMinus())
        TextCenteredRange.Length = GetLyricTextCharCount() - 1;
}

bool TrecZvk4SymbolPureLyricData::IsChecked() const
{
    // These tests mirror the changes Check makes, so that it can return without rebuilding the
    // strings. A new rule there needs its test here, or it would be skipped.
    if (!IsValid() || TextUnderlineCountArray.size() != Text.size())
        return false;
    const int start = TextCenteredRange.StartIndex;
    const int end = start + TextCenteredRange.Length;
    const int n = int(Text.size());
    if (start > 0 && (IsBlank(Text[0]) || IsBlank(Text[start - 1])))
        return false;
    // Centred text that begins with a blank is exempt, as it is in Check; a cell of blanks keeps
    // them.
    if (end == n && !IsBlank(Text[start]) && IsBlank(Text[end - 1]))
        return false;
    if (end < n && IsBlank(Text[n - 1]))
        return false;
    for (int i = end; i < n; ++i)
        if (TextUnderlineCountArray[i] != 0 && ABC_CharIsClosingBiaoDian(Text[i]))
            return false;
    return true;
}

void TrecZvk4SymbolPureLyricData::Check()
{
    if (!IsValid())
        return;
    // The counts must match the text from here on, since the cuts below take the same positions
    // from both.
    CheckUnderlineArray();
    const int start = TextCenteredRange.StartIndex;
    const int len = TextCenteredRange.Length;
    if (IsChecked())
        return;
    // Text and counts are cut into the same three parts and trimmed in pairs. For " (a, " with the
    // range (2, 1) the parts become "(", "a" and ",", and the new text "(a," has the range (1, 1).
    QString prefix = Text.left(start), centred = Text.mid(start, len), postfix = Text.mid(start + len);
    QList<std::int32_t> prefixCounts = TextUnderlineCountArray.mid(0, start);
    QList<std::int32_t> centredCounts = TextUnderlineCountArray.mid(start, len);
    QList<std::int32_t> postfixCounts = TextUnderlineCountArray.mid(start + len);

    while (!prefix.isEmpty() && IsBlank(prefix.front()))
    {
        prefix.remove(0, 1);
        prefixCounts.removeFirst();
    }
    while (!prefix.isEmpty() && IsBlank(prefix.back()))
    {
        prefix.chop(1);
        prefixCounts.removeLast();
    }
    // The first character is not a blank here, so trimming stops there at the latest and the
    // centred part cannot become empty.
    if (!IsBlank(centred.front()) && postfix.isEmpty())
        while (!centred.isEmpty() && IsBlank(centred.back()))
        {
            centred.chop(1);
            centredCounts.removeLast();
        }
    while (!postfix.isEmpty() && IsBlank(postfix.back()))
    {
        postfix.chop(1);
        postfixCounts.removeLast();
    }
    for (qsizetype i = 0; i < postfix.size(); ++i)
        if (ABC_CharIsClosingBiaoDian(postfix[i]))
            postfixCounts[i] = 0;

    // The range is taken from the trimmed parts, as the old start and length no longer fit.
    TextCenteredRange = TQXRange(int(prefix.size()), int(centred.size()));
    Text = prefix + centred + postfix;
    TextUnderlineCountArray = prefixCounts + centredCounts + postfixCounts;
}

void TrecZvk4SymbolPureLyricData::SetUnderlineCount(int UnderlineCount)
{
    if (!IsValid())
        return;
    CheckUnderlineArray();
    // The postfix is underlined too; counts of closing marks in it are cleared again by a later
    // Check. The prefix keeps its counts.
    for (qsizetype i = TextCenteredRange.StartIndex; i < Text.size(); ++i)
        TextUnderlineCountArray[i] = UnderlineCount;
}

void TrecZvk4SymbolPureLyricData::SetPrefixText(const QString& NewValue_PrefixText)
{
    if (!IsValid())
        return;
    const int oldPrefixCount = TextCenteredRange.StartIndex;
    // GetLyricText cuts by the old start index, so the text must be built before that index
    // changes. The length stays, as the centred part merely moves.
    Text = NewValue_PrefixText + GetLyricText();
    TextCenteredRange.StartIndex = int(NewValue_PrefixText.size());
    // An empty array stands for no underlines and may stay empty.
    if (TextUnderlineCountArray.isEmpty())
        return;
    // The array can be shorter than the old prefix when it is out of step, hence the limit on the
    // number removed.
    TextUnderlineCountArray.remove(0, std::min<qsizetype>(oldPrefixCount, TextUnderlineCountArray.size()));
    TextUnderlineCountArray = QList<std::int32_t>(NewValue_PrefixText.size(), 0) + TextUnderlineCountArray;
}

bool TrecZvk4SymbolPureLyricData::AddBiaoDian(int BiaoDianType, bool bOnlyCalc)
{
    // Type 0 takes a closing mark away; 1 to 8 put the mark with that number at the end. The
    // result tells whether this applies to the text.
    if (!IsValid() || BiaoDianType < 0 || BiaoDianType > 8)
        return false;
    // The counts follow the text while they are in step with it.
    const auto removeLastChar = [this] {
        // The sizes must be compared before the text is cut, or matching counts would look out of
        // step.
        if (TextUnderlineCountArray.size() == Text.size())
            TextUnderlineCountArray.removeLast();
        Text.chop(1);
        // The range shrinks when the removed character was centred: "a," with length 2 becomes "a"
        // with length 1.
        const int room = int(Text.size()) - TextCenteredRange.StartIndex;
        if (TextCenteredRange.Length > room)
            TextCenteredRange.Length = std::max(room, 0);
    };
    const auto appendChar = [this](QChar C) {
        if (TextUnderlineCountArray.size() == Text.size())
            TextUnderlineCountArray.append(0);
        Text.append(C);
    };

    if (IsBlank(Text.back()))
        removeLastChar();
    // A text of a single blank is empty by now, and back() needs a character.
    if (Text.isEmpty())
        return false;
    const QChar last = Text.back();
    if (ABC_CharIsClosingBiaoDian(last))
    {
        if (BiaoDianType == 0)
        {
            if (!bOnlyCalc)
            {
                const bool bEnglish = IsEnglishLyric();
                removeLastChar();
                // An English "day," becomes "day ", with the blank outside the centred range;
                // other lyrics just lose the mark.
                if (bEnglish)
                    appendChar(QLatin1Char(' '));
            }
            return true;
        }
        // A closing mark that is not in the table is not exchanged.
        if (!IsAddBiaoDianMark(last))
            return false;
        if (!bOnlyCalc)
            Text.back() = QChar(cBiaoDianMarks[BiaoDianType - 1]);
        return true;
    }
    if (BiaoDianType == 0)
        return false;
    if (!bOnlyCalc)
        appendChar(QChar(cBiaoDianMarks[BiaoDianType - 1]));
    return true;
}

TrecZvk4SymbolPureLyricData TrecZvk4SymbolPureLyricData::Merge(const TrecZvk4SymbolPureLyricData& APNextData,
                                                               int NewUnderlineCount) const
{
    // Check works on copies, so neither operand changes.
    TrecZvk4SymbolPureLyricData first = *this, next = APNextData;
    first.Check();
    next.Check();
    const bool bEnglish = first.IsEnglishLyric() && next.IsEnglishLyric();
    TrecZvk4SymbolPureLyricData result;
    result.Text = bEnglish ? first.Text + QLatin1Char(' ') + next.Text : first.Text + next.Text;
    // The centred part of the first text remains the centre; the whole second text, its own prefix
    // included, joins the postfix.
    result.TextCenteredRange = first.TextCenteredRange;
    // A negative count keeps the underlines of both parts; otherwise every character, prefix and
    // joining blank included, gets the new one.
    if (NewUnderlineCount < 0)
    {
        result.TextUnderlineCountArray = first.TextUnderlineCountArray;
        // The joining blank needs a count of its own: "a" and "b" give "a b" with 1 + 1 + 1
        // counts.
        if (bEnglish)
            result.TextUnderlineCountArray.append(0);
        result.TextUnderlineCountArray += next.TextUnderlineCountArray;
    }
    else
        result.TextUnderlineCountArray = QList<std::int32_t>(result.Text.size(), NewUnderlineCount);
    return result;
}

QString TrecZvk4SymbolPureLyricData::ExtractLyric(bool bAddSpaceWhenEndsWithLetter) const
{
    QString result = GetLyricText();
    if (bAddSpaceWhenEndsWithLetter && !result.isEmpty() && ABC_CharIsWordChar(result.back()))
        result += QLatin1Char(' ');
    return result;
}

QString TrecZvk4SymbolPureLyricData::ToABCText(bool bAddSpaceWhenEndsWithLetter) const
{
    if (!IsValid())
        return QString();
    TrecZvk4SymbolPureLyricData d = *this;
    d.Check();
    // The bare form comes first, then braces alone, then braces with brackets around the centred
    // part.
    if (d.CanNoDaKuoHao_ForToABCText())
    {
        QString result = d.Text;
        if (bAddSpaceWhenEndsWithLetter && ABC_CharIsWordChar(d.Text.back()))
            result += QLatin1Char(' ');
        return result;
    }
    // Check left the counts in step with the text.
    const auto marked = [&d](int AFrom, int ATo) {
        QString s;
        for (int i = AFrom; i < ATo; ++i)
            s += d.Text[i] + Underscores(d.TextUnderlineCountArray[i]);
        return s;
    };
    const int n = int(d.Text.size());
    // Each character is followed by as many underscores as its count: "ab" with the counts 1 and 0
    // and one centred character gives "{a_b}", and with both centred "{[a_b]}".
    if (d.CanNoZhongKuoHao_ForToABCText())
        return QLatin1Char('{') + marked(0, n) + QLatin1Char('}');
    const int start = d.TextCenteredRange.StartIndex, end = start + d.TextCenteredRange.Length;
    // The prefix is written without its counts.
    return QLatin1Char('{') + d.Text.left(start) + QLatin1Char('[') + marked(start, end) + QLatin1Char(']') +
           marked(end, n) + QLatin1Char('}');
}

bool IsPrivateUseGlyphText(const QString& AText, bool& bBracketed, TQXRange& AInnerRange)
{
    bBracketed = false;
    AInnerRange = TQXRange::Invalid();
    const qsizetype n = AText.size();
    // Seven characters are the three opening ones, at least one between and the three closing
    // ones, so the two ends cannot overlap. The first inner character has to lie above the
    // surrogate range.
    if (n >= 7 && AText.startsWith(QStringLiteral("{[|")) && AText.endsWith(QStringLiteral("|]}")) &&
        AText[3].unicode() > 0xDFFF)
    {
        bBracketed = true;
        // The inner range leaves out the braces and brackets but keeps the bars: with 7 characters
        // it covers the positions 2 to 4.
        AInnerRange = TQXRange(2, int(n) - 4);
        return true;
    }
    // With fewer than three characters the bars would have nothing between them, or one bar would
    // count as both. Here the inner range is the whole text.
    if (n >= 3 && AText.front() == QLatin1Char('|') && AText.back() == QLatin1Char('|') && AText[1].unicode() > 0xDFFF)
    {
        AInnerRange = TQXRange(0, int(n));
        return true;
    }
    return false;
}

bool TextIsPrivateUseGlyphText(const QString& AText)
{
    bool bBracketed = false;
    TQXRange inner;
    return IsPrivateUseGlyphText(AText, bBracketed, inner);
}
