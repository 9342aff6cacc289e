/*
 * Turns one ABC token into a typed parse record and holds the small readers and token list helpers
 * that such records are built with. ABC_ParseBasicSymbolToken offers the same range to one symbol
 * reader after another, and the first that accepts it supplies the record. The option, point,
 * rotation and transform readers share one contract: they return false with AEndPos at -1, or true
 * with AEndPos on the last character they consumed. That end is inclusive, so a caller carries on
 * at AEndPos + 1.
 */
#include "symbols/ZvkABCSymbolHeader.h"

#include "symbols/ZvkABCBarline.h"
#include "symbols/ZvkABCKeyAndMeters.h"
#include "symbols/ZvkABCNoteToken.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/ZvkABCSymbolText.h"

void TrecZvk4ABCParseInfo_SymbolHeader::SetToInvalid()
{
    aType = pitInvalid;
    ABCTextRange = TQXRange::Invalid();
    TokenItems.clear();
}

// The type set here is one that IsBasicSymbol rejects, and the item list stays empty, so a lookup
// by token type finds nothing in such a header.
void TrecZvk4ABCParseInfo_SymbolHeader::InitializeToLyrics(const TQXRange& AABCTextRange)
{
    aType = pitLocationPrefix;
    ABCTextRange = AABCTextRange;
    TokenItems.clear();
}

// The header starts with one token item that covers the whole symbol range; items for parts of the
// symbol can be appended after it.
void TrecZvk4ABCParseInfo_SymbolHeader::InitializeWithToken(TZvk4ABCParseInfoType AType, const TQXRange& ARange,
                                                            TZvk4ABCTokenType AToken)
{
    aType = AType;
    ABCTextRange = ARange;
    TokenItems.clear();
    ABC_TokenItems_Add(TokenItems, AToken, ARange);
}

// Works as a list of accepted types: one that is not named here, pitInvalid included, counts as
// not basic. A new basic symbol type has to be added to the cases.
bool TrecZvk4ABCParseInfo_SymbolHeader::IsBasicSymbol() const
{
    switch (aType)
    {
    case pitNote:
    case pitBarline:
    case pitAccompMarker:
    case pitReturn:
    case pitMeter:
    case pitText:
        return true;
    default:
        return false;
    }
}

// Validity is carried by the header alone. The value goes back to its defaults and stays usable
// even when no options were read.
void TrecZvk4ABCParseInfo_SymbolControlOptions::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void ABC_TokenItems_Add(TZvk4ABCTokenItems& AItems, TZvk4ABCTokenType AType, const TQXRange& ARange)
{
    TrecZvk4ABCTokenInfoItem item;
    item.Initialize(AType, ARange);
    AItems.append(item);
}

void ABC_TokenItems_AddItems(TZvk4ABCTokenItems& AItems, const TZvk4ABCTokenItems& AOther)
{
    AItems.append(AOther);
}

// With several items of one type the first wins. The result points into AItems itself, so it must
// not be kept across an append to that list or beyond its lifetime; null means no such item.
const TrecZvk4ABCTokenInfoItem* ABC_TokenItems_Find(const TZvk4ABCTokenItems& AItems, TZvk4ABCTokenType AType)
{
    for (const TrecZvk4ABCTokenInfoItem& item : AItems)
        if (item.aType == AType)
            return &item;
    return nullptr;
}

TQXRange ABC_TokenItems_GetRange(const TZvk4ABCTokenItems& AItems, TZvk4ABCTokenType AType)
{
    const TrecZvk4ABCTokenInfoItem* item = ABC_TokenItems_Find(AItems, AType);
    return item ? item->ABCTextRange : TQXRange::Invalid();
}

// Accepts a brace group whose inside starts with valid control options. Text between the last
// option read and the closing brace is skipped without an error.
bool ABC_Parse_ControlOptionsGroup(const QString& AText, const TQXRange& ARange,
                                   TrecZvk4SymbolControlOptions& AOptions, int& AEndPos)
{
    AOptions.SetToDefault();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('{'))
        return false;
    TQXRange inner;
    int closePos = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), inner, closePos))
        return false;
    int innerEnd = -1;
    if (!ABC_Parse_ControlOptions(AText, inner, AOptions, innerEnd))
        return false;
    // The end is the brace, not innerEnd, so that the caller resumes behind the whole group.
    AEndPos = closePos;
    return true;
}

// Reads "C:", a required coefficient, then an optional hide level and an optional underline
// connect type, by position. Once the coefficient is read the result is true, and a bad later part
// just ends the reading with AEndPos on the last good one. In "C:2,x" the coefficient ends at
// index 2, the comma is at 3 and the pieces start at 4.
bool ABC_Parse_ControlOptions(const QString& AText, const TQXRange& ARange, TrecZvk4SymbolControlOptions& AOptions,
                              int& AEndPos)
{
    AOptions.SetToDefault();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length < 3
        || !ABC_Scan_StartsWith(AText, ARange, QStringLiteral("C:"), false, true))
        return false;
    const int rangeEnd = ARange.GetEndIndex();
    int endPos = -1;
    if (!ABC_Parse_AWCoefWithRightLines(AText, TQXRange::Create2(ARange.StartIndex + 2, rangeEnd), AOptions.AWCoef,
                                        endPos))
        return false;
    AEndPos = endPos;
    if (endPos >= rangeEnd || AText.at(endPos + 1) != QLatin1Char(','))
        return true;
    const QList<TQXRange> pieces =
        ABC_Scan_SplitBySeparator(AText, TQXRange::Create2(endPos + 2, rangeEnd), QLatin1Char(','), true, true);
    if (pieces.isEmpty())
        return true;
    TrecSymbolHideLevel hideLevel;
    // An unreadable hide level also ends the reading of the connect type, since the second piece
    // has no meaning without the first. AEndPos is moved only after a success because endPos may
    // have been changed by a failed read.
    if (!ABC_Parse_HideLevel(AText, pieces.at(0), hideLevel, endPos))
        return true;
    AOptions.HideLevel = hideLevel;
    AEndPos = endPos;
    if (pieces.size() < 2)
        return true;
    TZvk4UnderlineConnectType connectType = ulctAuto;
    if (ABC_Parse_UnderlineConnectType(AText, pieces.at(1), connectType, endPos))
    {
        AOptions.UnderlineConnectType = connectType;
        AEndPos = endPos;
    }
    return true;
}

// Reads a number and an optional list in parentheses. For "1(2,3)" the number ends at 0, the
// parentheses are at 1 and 5, slots 0 and 1 receive 2 and 3, and AEndPos is 5. Without a closing
// parenthesis the list is left unread and AEndPos stays on the number.
bool ABC_Parse_AWCoefWithRightLines(const QString& AText, const TQXRange& ARange,
                                    TrecZvk4SymbolControlOptions_AWCoef& AAWCoef, int& AEndPos)
{
    AEndPos = -1;
    float value = 0.0f;
    int endPos = -1;
    // Slightly negative values pass and go through ClampAWCoef: -0.005 is accepted, -0.02 is
    // refused.
    if (!ABC_Scan_ParseFloat(AText, ARange, value, endPos) || value < -0.01f)
        return false;
    AAWCoef.AWCoef = ClampAWCoef(value);
    AEndPos = endPos;
    const int rangeEnd = ARange.GetEndIndex();
    if (endPos >= rangeEnd || AText.at(endPos + 1) != QLatin1Char('('))
        return true;
    const int openPos = endPos + 1;
    const int closePos = ABC_Scan_Pos(AText, TQXRange::Create2(openPos + 1, rangeEnd), QStringLiteral(")"));
    if (closePos < 0)
        return true;
    AEndPos = closePos;
    // "()" is valid and changes no slot; returning here also avoids building a range that ends
    // before it starts.
    if (closePos == openPos + 1)
        return true;
    const QList<TQXRange> pieces =
        ABC_Scan_SplitBySeparator(AText, TQXRange::Create2(openPos + 1, closePos - 1), QLatin1Char(','), true, true);
    // Stops at the first unreadable or negative piece, so the later slots keep the values they had
    // on entry. Pieces beyond the array size are dropped, though AEndPos already covers them.
    for (int i = 0; i < pieces.size() && i < int(AAWCoef.RightLineSpacingCoefArray.size()); ++i)
    {
        float v = 0.0f;
        int pieceEnd = -1;
        if (!ABC_Scan_ParseFloat(AText, pieces.at(i), v, pieceEnd, true) || v < 0.0f)
            break;
        AAWCoef.RightLineSpacingCoefArray[i] = ClampAWCoef(v);
    }
    return true;
}

// Unlike the option readers this one is strict: both numbers, the comma and the closing
// parenthesis must be there, or the point stays (0, 0). The shortest form, "(1,2)", has five
// characters, hence the length test.
bool ABC_Parse_PointF(const QString& AText, const TQXRange& ARange, TGPPointF& APoint, int& AEndPos)
{
    APoint = TGPPointF{0.0f, 0.0f};
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length <= 4 || AText.at(ARange.StartIndex) != QLatin1Char('('))
        return false;
    const int rangeEnd = ARange.GetEndIndex();
    float x = 0.0f;
    float y = 0.0f;
    int endPos = -1;
    if (!ABC_Scan_ParseFloat(AText, TQXRange::Create2(ARange.StartIndex + 1, rangeEnd), x, endPos))
        return false;
    // The bound is tested before the character is read, because the number may end on the last
    // character of the range.
    if (endPos + 1 > rangeEnd || AText.at(endPos + 1) != QLatin1Char(','))
        return false;
    if (!ABC_Scan_ParseFloat(AText, TQXRange::Create2(endPos + 2, rangeEnd), y, endPos))
        return false;
    if (endPos + 1 > rangeEnd || AText.at(endPos + 1) != QLatin1Char(')'))
        return false;
    APoint = TGPPointF{x, y};
    AEndPos = endPos + 1;
    return true;
}

bool ABC_ParseRotate(const QString& AText, const TQXRange& ARange, TrecZvk4Rotate& ARotate, int& AEndPos)
{
    ARotate.SetToDefault();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length <= 4
        || !ABC_Scan_StartsWith(AText, ARange, QStringLiteral("Rotate"), false, true))
        return false;
    float angle = 0.0f;
    int endPos = -1;
    // The offset 6 skips the word "Rotate": in "Rotate90" the angle is read from index 6 and
    // AEndPos becomes 7.
    if (!ABC_Scan_ParseFloat(AText, TQXRange::Create2(ARange.StartIndex + 6, ARange.GetEndIndex()), angle, endPos))
        return false;
    ARotate.FromAngle(angle);
    AEndPos = endPos;
    return true;
}

// Reads up to five values by position: two scales, two booleans and a rotation. An unreadable
// piece keeps its default and does not stop the ones after it, and "{}" is a valid group of
// defaults. ATokenItems is appended to, not cleared, so items the caller already holds remain.
bool ABC_Parse_Transform2Group(const QString& AText, const TQXRange& ARange, TrecZvk4SymbolTransform2& ATransform,
                               TZvk4ABCTokenItems& ATokenItems, int& AEndPos)
{
    ATransform.SetToDefault();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length <= 1 || AText.at(ARange.StartIndex) != QLatin1Char('{'))
        return false;
    TQXRange inner;
    int closePos = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, ARange, QStringLiteral("{"), QStringLiteral("}"), inner, closePos))
        return false;
    AEndPos = closePos;
    if (inner.IsInvalidOrEmpty())
        return true;
    const QList<TQXRange> pieces = ABC_Scan_SplitBySeparator(AText, inner, QLatin1Char(','), true, true);
    for (int i = 0; i < pieces.size() && i < 5; ++i)
    {
        const TQXRange& piece = pieces.at(i);
        int endPos = -1;
        bool bRead = false;
        TZvk4ABCTokenType token = ttNumber;
        switch (i)
        {
        case 0:
        case 1:
        {
            float v = 0.0f;
            bRead = ABC_Scan_ParseFloat(AText, piece, v, endPos);
            if (bRead)
                (i == 0 ? ATransform.Sx : ATransform.Sy) = v;
            break;
        }
        case 2:
        case 3:
        {
            bool b = false;
            token = ttBool;
            bRead = ABC_Scan_ParseBoolean(AText, piece, b, endPos);
            if (bRead)
                (i == 2 ? ATransform.bMirror : ATransform.bItalic) = b;
            break;
        }
        default:
        {
            TrecZvk4Rotate rotate;
            token = ttRotate;
            bRead = ABC_ParseRotate(AText, piece, rotate, endPos);
            if (bRead)
                ATransform.Rotate = rotate;
            break;
        }
        }
        // The item ends where the value ended, not where the piece did, so unread characters at
        // the end of a piece stay outside it.
        if (bRead)
            ABC_TokenItems_Add(ATokenItems, token, TQXRange::Create2(piece.StartIndex, endPos));
    }
    return true;
}

namespace {

// Each attempt fills a fresh record, which is destroyed when the reader refuses, so half-read
// fields cannot reach the next attempt. AEndPos is passed straight through and may be changed by a
// failed reader.
template <typename TRecord, typename TReader>
PZvk4ABCParseInfo_BasicSymbol TryRead(const QString& AText, const TQXRange& ARange, int& AEndPos, TReader AReader)
{
    auto record = std::make_unique<TRecord>();
    if (!AReader(AText, ARange, *record, AEndPos))
        return nullptr;
    return record;
}

} // namespace

// The order of the attempts decides the type when more than one reader would accept the text, so
// moving one can change the result. Success does not mean the whole range was used; the caller has
// to compare AEndPos with the range end.
PZvk4ABCParseInfo_BasicSymbol ABC_ParseBasicSymbolToken(const QString& AText, const TQXRange& ARange, int& AEndPos,
                                                        TZvk4ABCTokenReadMemo* AMemo)
{
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return nullptr;
    // A meter is tried only with a slash in second or third place, as in "3/4" or "12/8". The
    // length test keeps both lookups inside the range, and a refused meter falls through to the
    // note reader.
    if (ARange.Length > 2
        && (AText.at(ARange.StartIndex + 1) == QLatin1Char('/') || AText.at(ARange.StartIndex + 2) == QLatin1Char('/')))
    {
        if (auto meter = TryRead<TrecZvk4ABCParseInfo_Meter>(AText, ARange, AEndPos, ABC_SymbolMeter_ParseMeter))
            return meter;
    }
    {
        auto note = std::make_unique<TrecZvk4ABCParseInfo_Note>();
        if (ABC_SymbolNote_ParseNote(AText, ARange, *note, AEndPos, AMemo))
        {
            // The note reader leaves sdNone when there are no duration marks. The default is
            // filled in here, so a note returned from this function has a duration, while direct
            // callers of the reader can still tell that none was written.
            if (note->Duration.Value == sdNone)
                note->Duration.Value = sd4th;
            return note;
        }
    }
    if (auto barline = TryRead<TrecZvk4ABCParseInfo_Barline>(AText, ARange, AEndPos, ABC_SymbolBarline_Parse))
        return barline;
    if (auto marker =
            TryRead<TrecZvk4ABCParseInfo_AccompMarker>(AText, ARange, AEndPos, ABC_SymbolAccompMarker_Parse))
        return marker;
    // The lambda adapts the argument order, as the text reader takes an extra flag and the end
    // position before the record.
    if (auto text = TryRead<TrecZvk4ABCParseInfo_Text>(
            AText, ARange, AEndPos, [](const QString& AText2, const TQXRange& ARange2, TrecZvk4ABCParseInfo_Text& AInfo,
                                       int& AEndPos2) { return ABC_SymbolText_Parse(AText2, ARange2, true, AEndPos2, AInfo); }))
        return text;
    // The memo is captured because TryRead passes four arguments only. It is the same one the note
    // reader received, so places marked there as failing are known here too.
    if (auto ret = TryRead<TrecZvk4ABCParseInfo_Return>(
            AText, ARange, AEndPos,
            [AMemo](const QString& AText2, const TQXRange& ARange2, TrecZvk4ABCParseInfo_Return& AInfo, int& AEndPos2) {
                return ABC_SymbolReturn_Parse(AText2, ARange2, AInfo, AEndPos2, AMemo);
            }))
        return ret;
    // Clears whatever position the last refused reader left behind.
    AEndPos = -1;
    return nullptr;
}
