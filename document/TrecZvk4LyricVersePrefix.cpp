/*
 * Writes and reads the prefix that opens a lyric line, up to and including its colon. Writing
 * joins the verse numbers with their flags, the location and the extra data; the parser walks the
 * same pieces in the same order. Each partial parser reports the last character it took, and the
 * next one starts right after it. Values start from their defaults, so a piece that is not written
 * keeps its default.
 */
#include "document/TrecZvk4LyricVersePrefix.h"

#include "abcscanner/ZvkABCScanner.h"
#include "symbols/ZvkABCFieldValues.h"

namespace
{

const QChar cColon(u':');

// The pieces of the "(" ... ")" group at APos: split at ",", brace groups kept, spaces trimmed.
bool ReadGroup(const QString& AText, int APos, int ALast, QList<TQXRange>& APieces, int& AClosePos)
{
    APieces.clear();
    AClosePos = -1;
    // The position is compared with the last index before the character is read, so a group
    // starting past the end simply fails.
    if (APos > ALast || AText.at(APos) != QLatin1Char('('))
        return false;
    TQXRange inner;
    if (!ABC_Scan_GetEnclosedRange(AText, TQXRange::Create2(APos, ALast), QStringLiteral("("), QStringLiteral(")"),
                                   inner, AClosePos))
        return false;
    // An empty "()" succeeds with no pieces; the callers decide whether that is enough, and both
    // refuse it.
    if (inner.IsNonEmpty())
        APieces = ABC_Scan_SplitBySeparator(AText, inner, QLatin1Char(','), true, true);
    return true;
}

bool ReadBoolPiece(const QString& AText, const TQXRange& APiece, bool& AValue)
{
    int end = -1;
    // Parsed into a local, so that AValue changes only on success. Callers pass fields that
    // already hold defaults and count on those surviving a piece that does not read.
    bool v = false;
    if (APiece.IsInvalidOrEmpty() || !ABC_Scan_ParseBoolean(AText, APiece, v, end))
        return false;
    AValue = v;
    return true;
}

bool ReadFloatPiece(const QString& AText, const TQXRange& APiece, float& AValue)
{
    int end = -1;
    float v = 0.0f;
    if (APiece.IsInvalidOrEmpty() || !ABC_Scan_ParseFloat(AText, APiece, v, end, true))
        return false;
    AValue = v;
    return true;
}

} // namespace

// --- vertical part ------------------------------------------------------------------------

void TrecZvk4LyricVersePrefix_VertInfo::Initialize(int AVerseNumber, int AVerseCount, bool AbShowVerseIndex,
                                                   bool AbLockVertLocation, float AVertLocation_Locked)
{
    VerseNumber = AVerseNumber;
    VerseCount = AVerseCount;
    bShowVerseNumber = AbShowVerseIndex;
    bLockVertLocation = AbLockVertLocation;
    VertLocation_Locked = AVertLocation_Locked;
}

QString TrecZvk4LyricVersePrefix_VertInfo::ToABCText() const
{
    // The number after the dash is a count, not the last verse: VerseNumber 1 with VerseCount 3 is
    // written as "2-3". A count of 1 is left out.
    QString number = QString::number(VerseNumber + 1);
    if (VerseCount >= 2)
        number += QLatin1Char('-') + QString::number(VerseCount);
    QString flags;
    // The pieces are known by position, so a locked row needs the show flag in front of it even
    // when that is false. The row gains 1 as well: 1.5 is written as 2.50. With neither flag set
    // there is no group at all.
    if (bLockVertLocation)
        flags = QLatin1Char('(') + ABC_DataToText_Boolean(bShowVerseNumber) + QLatin1Char(',') +
                ABC_DataToText_Boolean(bLockVertLocation) + QLatin1Char(',') +
                QString::number(double(VertLocation_Locked) + 1.0, 'f', 2) + QLatin1Char(')');
    else if (bShowVerseNumber)
        flags = QLatin1Char('(') + ABC_DataToText_Boolean(bShowVerseNumber) + QLatin1Char(')');
    return QLatin1Char('W') + number + flags;
}

// --- prefix ---------------------------------------------------------------------------------

void TrecZvk4LyricVersePrefix::SetToDefault()
{
    VertInfo.SetToDefault();
    HorzLocation.SetToDefault();
    ExtraInfo.SetToDefault();
}

void TrecZvk4LyricVersePrefix::Initialize(const TrecZvk4LyricVersePrefix_VertInfo& AVertInfo,
                                          const TrecZvk4HorzLocation& AHorzLocation,
                                          const TrecZvk4LyricExtraData& AExtraInfo)
{
    VertInfo = AVertInfo;
    HorzLocation = AHorzLocation;
    ExtraInfo = AExtraInfo;
}

QString TrecZvk4LyricVersePrefix::ToABCText(bool bSimply) const
{
    return VertInfo.ToABCText() + HorzLocation.ToABCText() + ExtraInfo.ToABCText(bSimply) + cColon;
}

void TrecZvk4LyricVersePrefix_WithParseInfo::SetToInvalid()
{
    Header.SetToInvalid();
    // Only the header marks the record as invalid; the value is still filled with defaults, on
    // which the prefix parser builds.
    Value.SetToDefault();
}

void TrecZvk4LyricVersePrefix_WithParseInfo::SetToDefaultForLyrics(const TQXRange& AABCTextRange)
{
    Header.InitializeToLyrics(AABCTextRange);
    Value.SetToDefault();
}

void TrecZvk4LyricVerseInfo::SetToDefault()
{
    VertInfo.SetToDefault();
    HorzLocation.SetToDefault();
    ExtraData.SetToDefault();
    bAutoRightLocate = false;
    ABCText_Lyrics.clear();
}

QString TrecZvk4LyricVerseInfo::ToABCText_VersePrefix(bool bSimply) const
{
    Q_UNUSED(bSimply);
    TrecZvk4LyricVersePrefix prefix;
    // bAutoRightLocate and ABCText_Lyrics have no place in the prefix and are not written.
    prefix.Initialize(VertInfo, HorzLocation, ExtraData);
    return prefix.ToABCText(true);
}

// --- readers --------------------------------------------------------------------------------

bool ABC_ParseVersePrefixFlags(const QString& AText, const TQXRange& ARange, bool& bShowVerseNumber,
                               float& VertLocation, bool& bLockVertLocation, int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    QList<TQXRange> pieces;
    int close = -1;
    // Only the show flag is required; the lock and the row may be absent.
    if (!ReadGroup(AText, ARange.StartIndex, ARange.GetEndIndex(), pieces, close) || pieces.isEmpty())
        return false;
    if (!ReadBoolPiece(AText, pieces.at(0), bShowVerseNumber))
        return false;
    float row = 0.0f;
    // The chain stops at the first piece that is absent or does not read. The group is still
    // accepted then, and VertLocation keeps the value the caller passed in. A row of 2.50 is
    // stored as 1.5.
    if (pieces.size() > 1 && ReadBoolPiece(AText, pieces.at(1), bLockVertLocation) && pieces.size() > 2 &&
        ReadFloatPiece(AText, pieces.at(2), row))
        VertLocation = row - 1.0f;
    AEndPos = close;
    return true;
}

bool ABC_ParseLyricExtraData(const QString& AText, const TQXRange& ARange, TrecZvk4LyricExtraData& AExtraData,
                             int& AEndPos)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    QList<TQXRange> pieces;
    int close = -1;
    if (!ReadGroup(AText, ARange.StartIndex, ARange.GetEndIndex(), pieces, close) || pieces.size() < 3)
        return false;

    int end = -1;
    bool b1 = true;
    bool b2 = true;
    const TQXRange& occupy = pieces.at(0);
    // The two booleans must fill the first piece to its end; otherwise the whole group fails with
    // AExtraData untouched.
    if (occupy.IsInvalidOrEmpty() || !ABC_Scan_ParseTwoBooleans(AText, occupy, b1, b2, end) ||
        end != occupy.GetEndIndex())
        return false;
    AExtraData.bOcupyHorz = b1;
    AExtraData.bOcupyVert = b2;
    // Set this early because every return from here on is true: a later piece that does not read
    // ends or skips reading, but the group still counts as consumed up to its ")".
    AEndPos = close;

    TZvk4FontUsage usage = fuDefault;
    const TQXRange& usagePiece = pieces.at(1);
    if (usagePiece.IsInvalidOrEmpty() || !ABC_Scan_ParseFontUsage(AText, usagePiece, usage, end) ||
        end != usagePiece.GetEndIndex())
        return true;
    AExtraData.FontUsage = usage;
    if (!ReadFloatPiece(AText, pieces.at(2), AExtraData.Scale))
        return true;

    // Colour and automatic colour are independent: if the fourth piece does not read, the old
    // colour stays and the fifth is still tried.
    if (pieces.size() > 3)
    {
        TGPColor color = 0;
        const TQXRange& colorPiece = pieces.at(3);
        if (colorPiece.IsNonEmpty() && ABC_Scan_ParseColor(AText, colorPiece, color, end))
            AExtraData.Color = color;
    }
    if (pieces.size() > 4)
        ReadBoolPiece(AText, pieces.at(4), AExtraData.bAutoColor);
    return true;
}

// Reads from left to right and may finish at a colon after several of the pieces. "W2-3@1,1:" at
// position 0 gives VerseNumber 1, VerseCount 3 and the location 0,0, with AEndPos 8.
bool ABC_ParseLyricVersePrefix(const QString& AText, const TQXRange& ARange,
                               TrecZvk4LyricVersePrefix_WithParseInfo& APrefix, int& AEndPos)
{
    APrefix.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const int s = ARange.StartIndex;
    const int last = ARange.GetEndIndex();
    if (ABC_UpperCharAt(AText, s) != QLatin1Char('W') || s + 1 > last)
        return false;
    TrecZvk4LyricVersePrefix& value = APrefix.Value;
    // The header becomes valid only here, once the colon is found. After a failure the prefix
    // therefore stays invalid, although Value may already hold some of the pieces read.
    const auto finish = [&](int AColon) {
        APrefix.Header.InitializeWithToken(pitLocationPrefix, TQXRange::Create2(s, AColon), ttLyricPrefix);
        AEndPos = AColon;
        return true;
    };

    int pos = s + 1;
    // A bare "W:" keeps all the defaults: the first verse, a count of 1 and the default location.
    if (AText.at(pos) == cColon)
        return finish(pos);

    int n = 0;
    int end = -1;
    // Verse numbers start at 1 in the text, so "W0:" is refused.
    if (!ABC_Scan_ParseInteger(AText, TQXRange::Create2(pos, last), n, end) || n - 1 < 0)
        return false;
    value.VertInfo.VerseNumber = n - 1;
    pos = end + 1;
    if (pos > last)
        return false;
    if (AText.at(pos) == cColon)
        return finish(pos);

    if (AText.at(pos) == QLatin1Char('-'))
    {
        // The count is a single digit from 1 to 9, which is why pos then moves by exactly two,
        // over the dash and the digit.
        const int digit = pos + 1 <= last ? ABC_DecDigitValue(AText.at(pos + 1)) : -1;
        if (digit < 1)
            return false;
        value.VertInfo.VerseCount = digit;
        pos += 2;
        if (pos > last)
            return false;
        if (AText.at(pos) == cColon)
            return finish(pos);
    }

    // A "(" at this point can only open the flags, because no location starts with one; the extra
    // data group is looked for after the location.
    if (AText.at(pos) == QLatin1Char('('))
    {
        if (!ABC_ParseVersePrefixFlags(AText, TQXRange::Create2(pos, last), value.VertInfo.bShowVerseNumber,
                                       value.VertInfo.VertLocation_Locked, value.VertInfo.bLockVertLocation, end))
            return false;
        pos = end + 1;
        if (pos > last)
            return false;
    }

    // Without a colon so far a location is mandatory, so "W1(True):" fails while "W1(True)@1,1:"
    // is read.
    if (!ABC_ParseHorzLocation(AText, TQXRange::Create2(pos, last), value.HorzLocation, end))
        return false;
    pos = end + 1;
    if (pos > last)
        return false;
    if (AText.at(pos) == cColon)
        return finish(pos);
    if (AText.at(pos) != QLatin1Char('(') || !ABC_ParseLyricExtraData(AText, TQXRange::Create2(pos, last),
                                                                       value.ExtraInfo, end))
        return false;
    pos = end + 1;
    // The colon must follow the extra data directly; even a space between them makes the prefix
    // fail.
    if (pos > last || AText.at(pos) != cColon)
        return false;
    return finish(pos);
}
