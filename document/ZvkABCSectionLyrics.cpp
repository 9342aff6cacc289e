/*
 * Splits lyric text into tokens, groups them into verses and writes them back as text. A verse
 * reads tokens one after another; each is a braced or plain pure lyric, then an optional skip
 * part, with the blanks after either one swallowed. Every reader resets its output first and
 * reports the last character it took, and the next read starts one past that. A line break found
 * among the swallowed blanks survives as a flag on the token, from which the writer restores it.
 */
#include "document/ZvkABCSectionLyrics.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "abcscanner/ZvkABCScanner.h"
#include "abcscanner/ZvkABCTextUtils.h"

namespace
{

// Moves AEndPos over the blanks after it, not past ALast; true when one of them breaks the line.
bool TakeTrailingBlanks(const QString& AText, int ALast, int& AEndPos)
{
    bool bLineBreak = false;
    while (AEndPos + 1 <= ALast && ABC_CharAtIsBlank(AText, AEndPos + 1))
    {
        // The step comes before the test, so the character tested is the one just taken.
        ++AEndPos;
        if (ABC_CharAtIsLineBreak(AText, AEndPos))
            bLineBreak = true;
    }
    return bLineBreak;
}

// Progress through a plain lyric. In psStart and psOpened the body is still to come, and running
// out of text there is a failure. In psMain and psClosed the body is complete, so just closing
// marks may still join and anything else ends the token.
enum TPlainState : std::uint8_t
{
    psStart,
    psOpened,
    psMain,
    psClosed,
};

} // namespace

// --- records --------------------------------------------------------------------------------

void TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip::SetToInvalid()
{
    Header.SetToInvalid();
    BarlinesCount = 0;
    NotesCount = 0;
}

TrecZvk4HorzLocation TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip::ToHorzLocation() const
{
    TrecZvk4HorzLocation result;
    result.InitializeToRelLocate_BarlineAndNote(BarlinesCount, NotesCount);
    return result;
}

void TrecZvk4ABCParseInfo_PureLyric::SetToInvalid()
{
    Header.SetToInvalid();
    Data.SetToDefault();
    bLineBreak = false;
}

void TrecZvk4ABCParseInfo_Lyric::SetToInvalid()
{
    Header.SetToInvalid();
    Text.SetToInvalid();
    RightLocation.SetToInvalid();
}

QString TrecZvk4ABCParseInfo_Lyric::ToABCText(bool bWithLineBreak, bool bLineBreakUseCRLF) const
{
    // The skip text is made first because the lyric needs to know whether one follows: the space
    // after a final letter is asked for just when there is none.
    const QString skip = RightLocation.ToHorzLocation().ToABCText();
    QString result = Text.ToABCText(skip.isEmpty()) + skip;
    if (bWithLineBreak && Text.bLineBreak)
        result += bLineBreakUseCRLF ? QStringLiteral("\r\n") : QStringLiteral("\r");
    const QString spaced = QStringLiteral(" //");
    // One pass removes one space before each "//", so the replacement repeats until none is left:
    // "a  //" becomes "a //" and then "a//". It works on the whole result, the lyric's own text
    // included.
    while (result.contains(spaced))
        result.replace(spaced, QStringLiteral("//"));
    return result;
}

void TrecZvk4ABCParseInfo_Lyrics_Verse::SetToInvalid()
{
    VersePrefix.SetToInvalid();
    LyricsArray.clear();
    ABCTextRange.SetToInvalid();
    AttachIndexRange.SetToInvalid();
    FromBasicIndex = -1;
}

void TrecZvk4ABCParseInfo_Lyrics_Verse::Initialize(const TrecZvk4LyricVersePrefix_WithParseInfo& APrefix,
                                                   const TZvk4ABCParseInfo_LyricArray& ALyricsArray,
                                                   const TQXRange& AABCTextRange)
{
    VersePrefix = APrefix;
    LyricsArray = ALyricsArray;
    ABCTextRange = AABCTextRange;
}

// A null pointer is ignored; otherwise the list keeps its own copy, so the caller may reuse the
// token.
void TrecZvk4ABCParseInfo_Lyrics_Verse::AddItem(const TrecZvk4ABCParseInfo_Lyric* APParseInfo_Lyric)
{
    if (APParseInfo_Lyric)
        LyricsArray.append(*APParseInfo_Lyric);
}

// Adds to the tokens already present. The range should start on a character that is not blank, as
// a plain lyric refuses a leading blank; later tokens meet this because each read swallows the
// blanks behind it. Tokens read before a failure are kept.
bool TrecZvk4ABCParseInfo_Lyrics_Verse::AppendToLyricsArray(const QString& ABCText_Lyrics, const TQXRange& ParseRange)
{
    if (!ABC_RangeIsInText(ABCText_Lyrics, ParseRange))
        return false;
    const int last = ParseRange.GetEndIndex();
    bool bAny = false;
    int pos = ParseRange.StartIndex;
    TrecZvk4ABCParseInfo_Lyric lyric;
    while (pos <= last)
    {
        int end = -1;
        if (!ABC_SectionLyrics_ParseLyric(ABCText_Lyrics, TQXRange::Create2(pos, last), lyric, end))
            break;
        AddItem(&lyric);
        bAny = true;
        // A successful read takes at least one character, so pos grows on each round and the loop
        // ends.
        pos = end + 1;
    }
    return bAny;
}

QString TrecZvk4ABCParseInfo_Lyrics_Verse::GetVerseNumberText() const
{
    const TrecZvk4LyricVersePrefix_VertInfo& v = VersePrefix.Value.VertInfo;
    if (!v.bShowVerseNumber)
        return QString();
    // VerseNumber counts from zero and the text from one: number 0 gives "1." for one verse,
    // "1.2." for two and "1-3." for three.
    const int n = v.VerseNumber;
    switch (v.VerseCount)
    {
    case 1:
        return QStringLiteral("%1.").arg(n + 1);
    case 2:
        return QStringLiteral("%1.%2.").arg(n + 1).arg(n + 2);
    default:
        return QStringLiteral("%1-%2.").arg(n + 1).arg(n + v.VerseCount);
    }
}

// Ranges are relative to the returned string and include a token's line break. Tokens that write
// no text get no range, so an index in the range list need not match the index in LyricsArray.
QString TrecZvk4ABCParseInfo_Lyrics_Verse::ToABCText_Lyrics(QList<TQXRange>& LyricTextRangeArray_WithinResult) const
{
    QString result;
    LyricTextRangeArray_WithinResult.clear();
    for (const TrecZvk4ABCParseInfo_Lyric& lyric : LyricsArray)
    {
        const QString text = lyric.ToABCText(true, true);
        if (text.isEmpty())
            continue;
        // Without a separator two words would be read back as one. The space is added before the
        // range is taken and belongs to no token: if the result is "ab", the space goes to index 2
        // and the next range starts at 3.
        if (!result.isEmpty() && ABC_CharIsWordChar(result.back()) && ABC_CharIsWordChar(text.front()))
            result += QLatin1Char(' ');
        LyricTextRangeArray_WithinResult.append(TQXRange(int(result.size()), int(text.size())));
        result += text;
    }
    return result;
}

QString TrecZvk4ABCParseInfo_Lyrics_Verse::ToABCText() const
{
    QList<TQXRange> ranges;
    return VersePrefix.Value.ToABCText(true) + QLatin1Char('\r') + ToABCText_Lyrics(ranges);
}

void TrecZvk4ABCParseInfo_Section_Lyrics::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    VerseBuffer.clear();
    CalcInfo.SetToDefault();
}

void TrecZvk4ABCParseInfo_Section_Lyrics::AddItem(const TrecZvk4ABCParseInfo_Lyrics_Verse* APItem)
{
    if (APItem)
        VerseBuffer.append(*APItem);
}

// Walks backwards past verses without tokens. The pointer refers into the verse's list, so adding
// or removing verses or tokens can make it invalid.
TrecZvk4ABCParseInfo_Lyric* TrecZvk4ABCParseInfo_Section_Lyrics::GetLastLyricPtr()
{
    for (qsizetype i = VerseBuffer.size() - 1; i >= 0; --i)
        if (!VerseBuffer[i].LyricsArray.isEmpty())
            return &VerseBuffer[i].LyricsArray.last();
    return nullptr;
}

const TrecZvk4ABCParseInfo_Lyric* TrecZvk4ABCParseInfo_Section_Lyrics::GetLastLyricPtr() const
{
    for (qsizetype i = VerseBuffer.size() - 1; i >= 0; --i)
        if (!VerseBuffer.at(i).LyricsArray.isEmpty())
            return &VerseBuffer.at(i).LyricsArray.last();
    return nullptr;
}

// --- readers --------------------------------------------------------------------------------

bool ABC_SectionLyrics_ParseBarlinesAndNotesToSkip(const QString& AText, const TQXRange& ARange,
                                                   TrecZvk4ABCParseInfo_BarlinesAndNotesToSkip& ASkip, int& AEndPos)
{
    ASkip.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    TrecZvk4HorzLocation location;
    int end = -1;
    // The general location reader may accept other kinds of location; those are refused here,
    // since just barline and note counts can be a skip part.
    if (!ABC_ParseHorzLocation(AText, ARange, location, end) || !location.IsRelLocate_BarlineAndNote())
        return false;
    ASkip.BarlinesCount = location.RelLocate_BarlineAndNote_BarlinesCount;
    ASkip.NotesCount = location.RelLocate_BarlineAndNote_NotesCount;
    ASkip.Header.InitializeWithToken(pitBarlinesAndNotesToSkip, TQXRange::Create2(ARange.StartIndex, end),
                                     ttBarlinesAndNotesToSkip);
    AEndPos = end;
    return true;
}

// Walks the text once with a small state machine. "{a[b_c]d}" gives the text "abcd", underline
// counts 0, 1, 0, 0 and the centred range start 1, length 2; with "{" at index 0, AEndPos is 8. On
// failure Data may hold a partial text, but the header stays invalid.
bool ABC_SectionLyrics_ParsePureLyric_Braced(const QString& AText, const TQXRange& ARange,
                                             TrecZvk4ABCParseInfo_PureLyric& APureLyric, int& AEndPos)
{
    APureLyric.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('{'))
        return false;
    TQXRange inner;
    int closeEnd = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), inner, closeEnd) ||
        inner.IsInvalidOrEmpty())
        return false;

    // 0 nothing yet, 1 text before "[", 2 just after "[", 3 inside, 4 just after "]", 5 after it.
    int state = 0;
    TrecZvk4SymbolPureLyricData& d = APureLyric.Data;
    for (int i = ARange.StartIndex + 1; i <= closeEnd; ++i)
    {
        const QChar c = AText.at(i);
        if (c == QLatin1Char('['))
        {
            // A bracket may open just before any centred part has begun, so a second "[" or a
            // nested one fails.
            if (state > 1)
                return false;
            state = 2;
        }
        else if (c == QLatin1Char(']'))
        {
            // At least one character must stand between the brackets, so "[]" fails.
            if (state != 3)
                return false;
            state = 4;
        }
        else if (c == QLatin1Char('_'))
        {
            // The mark counts for the character before it. At the start there is none, and right
            // after "[" it would reach back to a character outside the centred part. Repeated
            // marks add up, and one right after "]" goes to the last centred character.
            if (state == 0 || state == 2)
                return false;
            ++d.TextUnderlineCountArray.last();
        }
        else if (c == QLatin1Char('}'))
        {
            // Refused while a bracket is open or before any text was read.
            if (state != 1 && state != 4 && state != 5)
                return false;
            APureLyric.Header.InitializeWithToken(pitPureLyric, TQXRange::Create2(ARange.StartIndex, i), ttPureLyric);
            AEndPos = i;
            return true;
        }
        else
        {
            // Text and counts grow together, which keeps one underline count per character and
            // makes last() valid for a following "_".
            d.Text += c;
            d.TextUnderlineCountArray.append(0);
            switch (state)
            {
            case 0:
            case 1:
                state = 1;
                break;
            case 2:
                // The character has already been appended, so size minus one is its index and the
                // centred part starts on it.
                d.TextCenteredRange = TQXRange(int(d.Text.size()) - 1, 1);
                state = 3;
                break;
            case 3:
                ++d.TextCenteredRange.Length;
                break;
            default:
                state = 5;
                break;
            }
        }
    }
    return false;
}

// Takes at most one opening mark, then one body, then any closing marks that follow directly. An
// opening mark, one ordinary character and two closing marks make one token of four characters
// with the centred range start 1, length 1.
bool ABC_SectionLyrics_ParsePureLyric_Plain(const QString& AText, const TQXRange& ARange,
                                            TrecZvk4ABCParseInfo_PureLyric& APureLyric, int& AEndPos)
{
    APureLyric.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int first = ARange.StartIndex;
    const int last = ARange.GetEndIndex();
    TrecZvk4SymbolPureLyricData& d = APureLyric.Data;
    TPlainState state = psStart;
    bool bWord = false;
    int taken = -1;
    int i = first;
    while (i <= last)
    {
        const QChar c = AText.at(i);
        const bool bFree = state == psStart || state == psOpened;
        if (c == QLatin1Char('\\'))
        {
            QChar escaped;
            int escapeEnd = -1;
            // A successful escape yields the body even when the character is a blank or a mark,
            // because it skips the tests below. A backslash that starts no valid escape falls
            // through and is treated like other characters.
            if (ABC_Scan_ParseEscape(AText, TQXRange::Create2(i, last), escaped, escapeEnd))
            {
                // The body is already there, so this escape begins the next token and is left
                // untaken.
                if (!bFree)
                    break;
                d.Text += escaped;
                state = psMain;
                taken = escapeEnd;
                i = escapeEnd + 1;
                continue;
            }
        }
        if (ABC_CharIsBlank(c))
        {
            // A blank before the body is a failure, also after an opening mark; after the body it
            // just ends the token.
            if (bFree)
                return false;
            break;
        }
        if (ABC_CharIsOpeningBiaoDian(c))
        {
            if (state == psOpened)
                return false;
            if (state != psStart)
                break;
            d.Text = c;
            // The opening mark sits at index 0 outside the centred part, which begins with the
            // body at index 1.
            d.TextCenteredRange = TQXRange(1, 1);
            state = psOpened;
            taken = i++;
            continue;
        }
        if (ABC_CharIsClosingBiaoDian(c))
        {
            if (state == psOpened)
                return false;
            d.Text += c;
            taken = i++;
            // A closing mark with nothing before it becomes a body of its own and ends the token
            // at once, so two such marks in a row give two tokens.
            if (state == psStart)
            {
                state = psMain;
                break;
            }
            state = psClosed;
            continue;
        }
        if (!bFree)
            break;
        if (ABC_CharIsWordChar(c))
        {
            int j = i;
            while (j <= last && ABC_CharIsWordChar(AText.at(j)))
                d.Text += AText.at(j++);
            // One space or hyphen directly after the word stays in its text. "ab-cd" gives the
            // token "ab-" ending at index 2, and the next one starts at "c".
            if (j <= last && (AText.at(j) == QLatin1Char(' ') || AText.at(j) == QLatin1Char('-')))
                d.Text += AText.at(j++);
            bWord = true;
            taken = j - 1;
            i = j;
        }
        else
        {
            d.Text += c;
            taken = i++;
        }
        state = psMain;
    }
    if (state == psStart || state == psOpened)
        return false;
    // A word is longer than the single character assumed so far, so the range is stretched to the
    // end of the text, including a kept space or hyphen and closing marks. An opening mark, "ab"
    // and a closing mark give start 1, length 3.
    if (bWord)
        d.TextCenteredRange.Length = int(d.Text.size()) - d.TextCenteredRange.StartIndex;
    // The plain form sets no underlines, but the array must still have one entry per character.
    d.TextUnderlineCountArray = QList<std::int32_t>(d.Text.size(), 0);
    APureLyric.Header.InitializeWithToken(pitPureLyric, TQXRange::Create2(first, taken), ttPureLyric);
    AEndPos = taken;
    return true;
}

bool ABC_SectionLyrics_ParsePureLyric(const QString& AText, const TQXRange& ARange,
                                      TrecZvk4ABCParseInfo_PureLyric& APureLyric, int& AEndPos)
{
    APureLyric.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    int end = -1;
    bool bRead = false;
    // The first character alone decides the form; a braced lyric that fails is not tried again as
    // plain.
    if (AText.at(ARange.StartIndex) == QLatin1Char('{'))
        bRead = ABC_SectionLyrics_ParsePureLyric_Braced(AText, ARange, APureLyric, end);
    else
    {
        bRead = ABC_SectionLyrics_ParsePureLyric_Plain(AText, ARange, APureLyric, end);
        APureLyric.Data.CheckForEnglishLyric();
    }
    APureLyric.Data.Check();
    if (!bRead)
        return false;
    // The blanks move AEndPos, while the range in the pure lyric's header still ends at its last
    // own character.
    if (TakeTrailingBlanks(AText, ARange.GetEndIndex(), end))
        APureLyric.bLineBreak = true;
    AEndPos = end;
    return true;
}

bool ABC_SectionLyrics_ParseLyric(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Lyric& ALyric,
                                  int& AEndPos)
{
    ALyric.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int last = ARange.GetEndIndex();
    int end = -1;
    if (!ABC_SectionLyrics_ParsePureLyric(AText, ARange, ALyric.Text, end))
        return false;
    ALyric.Header.aType = pitLyric;
    ALyric.Header.TokenItems = ALyric.Text.Header.TokenItems;
    int skipEnd = -1;
    // The test keeps an empty range from being passed on when the lyric reaches the end. A missing
    // skip part is no error; blanks may stand before it, as they were swallowed with the lyric.
    if (end + 1 <= last &&
        ABC_SectionLyrics_ParseBarlinesAndNotesToSkip(AText, TQXRange::Create2(end + 1, last), ALyric.RightLocation,
                                                      skipEnd))
    {
        ABC_TokenItems_AddItems(ALyric.Header.TokenItems, ALyric.RightLocation.Header.TokenItems);
        end = skipEnd;
        // The flag is just raised here, so a break found before the skip part is kept. In "la//"
        // followed by CR, a space and "x", the lyric ends at 1 and the skip part at 3; the blanks
        // move the end to 5, the flag is set and the next token starts at 6.
        if (TakeTrailingBlanks(AText, last, end))
            ALyric.Text.bLineBreak = true;
    }
    // Unlike the range of the inner lyric, the token's range includes the swallowed blanks, so
    // consecutive tokens leave no gap between them.
    ALyric.Header.ABCTextRange = TQXRange::Create2(ARange.StartIndex, end);
    AEndPos = end;
    return true;
}
