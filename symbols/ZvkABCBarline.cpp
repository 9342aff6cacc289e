/*
 * Reads barlines, accompaniment markers and return signs at the start of a text range. Each reader
 * first resets its result and sets AEndPos to -1, then on success fills the header, the token
 * items and the value, and leaves AEndPos on the last character consumed, so the caller goes on at
 * AEndPos + 1. The full barline reader builds on the pure one and adds the bracket attachment.
 * Optional parts that are missing or unreadable do not make a symbol fail; it just ends earlier.
 */
#include "symbols/ZvkABCBarline.h"

#include "symbols/ZvkABCFieldValues.h"
#include "abcscanner/ZvkABCScanner.h"

namespace {

// A control-options group right after AAfterPos extends the header; true when read.
bool ReadTrailingControlOptions(const QString& AText, const TQXRange& ARange, int AAfterPos,
                                TrecZvk4ABCParseInfo_SymbolHeader& AHeader, TrecZvk4SymbolControlOptions& AOptions,
                                int& AEndPos)
{
    const int rangeEnd = ARange.GetEndIndex();
    // AAfterPos is the symbol's last character, so the group must start at the very next one. The
    // bound is tested first to keep that index inside the range.
    if (AAfterPos >= rangeEnd || AText.at(AAfterPos + 1) != QLatin1Char('{'))
        return false;
    TrecZvk4SymbolControlOptions options;
    int groupEnd = -1;
    // Parsed into locals, so a failed group leaves the header, the options and AEndPos as the
    // caller set them.
    if (!ABC_Parse_ControlOptionsGroup(AText, TQXRange::Create2(AAfterPos + 1, rangeEnd), options, groupEnd))
        return false;
    AOptions = options;
    AHeader.ABCTextRange.SetEndIndex(groupEnd);
    ABC_TokenItems_Add(AHeader.TokenItems, ttControlOptions, TQXRange::Create2(AAfterPos + 1, groupEnd));
    AEndPos = groupEnd;
    return true;
}

} // namespace

void TrecZvk4ABCParseInfo_Barline_Pure::SetToInvalid()
{
    Header.SetToInvalid();
    Style = blsNormal;
    bLineBreak = false;
    ControlOptions.SetToDefault();
}

void TrecZvk4ABCParseInfo_Barline::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_AccompMarker::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_Return::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

bool ABC_SymbolBarline_ParsePure(const QString& AText, const TQXRange& ARange,
                                 TrecZvk4ABCParseInfo_Barline_Pure& ABarline, int& AEndPos)
{
    ABarline.SetToInvalid();
    AEndPos = -1;
    int index = -1;
    int endPos = -1;
    // The longest match is needed because a short sign can be the beginning of a longer one.
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, BarlineStyle_Tokens(), false, false, index, endPos))
        return false;
    // The index in the token table is the enum value, so the table must keep the order of
    // TZvk4BarlineStyle.
    ABarline.Style = TZvk4BarlineStyle(index);
    ABarline.Header.InitializeWithToken(pitBarline_Pure, TQXRange::Create2(ARange.StartIndex, endPos),
                                        ttBarline_Pure_Barline);
    AEndPos = endPos;
    // The result is ignored because the group is optional; without one, AEndPos keeps the value
    // set just before.
    ReadTrailingControlOptions(AText, ARange, endPos, ABarline.Header, ABarline.ControlOptions, AEndPos);
    return true;
}

bool ABC_SymbolBarline_ParseFangZi(const QString& AText, const TQXRange& ARange,
                                   TrecZvk4BarlineAttachments_FangZi& AFangZi, int& AEndPos)
{
    AFangZi.SetToDefault();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('['))
        return false;
    if (ARange.Length == 1)
    {
        // Nothing follows the bracket in the range, so the flag is set directly and the text keeps
        // its default.
        AFangZi.bWithFangZi = true;
        AEndPos = ARange.StartIndex;
        return true;
    }
    const TQXRange token = ABC_Scan_GetFirstToken(AText, TQXRange::Create2(ARange.StartIndex + 1, ARange.GetEndIndex()));
    // With no token after the bracket the read fails, and ABC_SymbolBarline_Parse then keeps the
    // barline without an attachment.
    if (token.IsInvalidOrEmpty())
        return false;
    AFangZi.Initialize(ABC_Scan_GetRangeText(AText, token));
    AEndPos = token.GetEndIndex();
    return true;
}

bool ABC_SymbolBarline_Parse(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Barline& ABarline,
                             int& AEndPos)
{
    ABarline.SetToInvalid();
    AEndPos = -1;
    TrecZvk4ABCParseInfo_Barline_Pure pure;
    int endPos = -1;
    if (!ABC_SymbolBarline_ParsePure(AText, ARange, pure, endPos))
        return false;
    // The header is taken over part by part because its type must be pitBarline, not the
    // pitBarline_Pure that the inner reader set.
    ABarline.Header.aType = pitBarline;
    ABarline.Header.ABCTextRange = pure.Header.ABCTextRange;
    ABC_TokenItems_AddItems(ABarline.Header.TokenItems, pure.Header.TokenItems);
    ABarline.Value.BarlineStyle = pure.Style;
    ABarline.Value.ControlOptions = pure.ControlOptions;
    AEndPos = endPos;
    // The attachment must follow directly: if the sign and its options end at 3, the bracket has
    // to be at 4. The test also keeps the new range from starting past the end.
    if (endPos < ARange.GetEndIndex())
    {
        TrecZvk4BarlineAttachments_FangZi fangZi;
        int fangZiEnd = -1;
        if (ABC_SymbolBarline_ParseFangZi(AText, TQXRange::Create2(endPos + 1, ARange.GetEndIndex()), fangZi,
                                          fangZiEnd))
        {
            ABarline.Value.FangZi = fangZi;
            ABarline.Header.ABCTextRange.SetEndIndex(fangZiEnd);
            // The attachment gets a token item of its own, from the bracket to the end of its
            // text, while the header range grows to cover both.
            ABC_TokenItems_Add(ABarline.Header.TokenItems, ttBarline_FangZi, TQXRange::Create2(endPos + 1, fangZiEnd));
            AEndPos = fangZiEnd;
        }
    }
    return true;
}

bool ABC_SymbolAccompMarker_Parse(const QString& AText, const TQXRange& ARange,
                                  TrecZvk4ABCParseInfo_AccompMarker& AMarker, int& AEndPos)
{
    AMarker.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    const QChar c = AText.at(ARange.StartIndex);
    if (c != QLatin1Char('(') && c != QLatin1Char(')'))
        return false;
    AMarker.Value.aType = c == QLatin1Char('(') ? sctStart : sctEnd;
    AMarker.Header.InitializeWithToken(pitAccompMarker, TQXRange(ARange.StartIndex, 1), ttAccompMarker);
    // Set before the options are tried, since ReadTrailingControlOptions changes it only when it
    // reads a group.
    AEndPos = ARange.StartIndex;
    ReadTrailingControlOptions(AText, ARange, ARange.StartIndex, AMarker.Header, AMarker.Value.ControlOptions,
                               AEndPos);
    return true;
}

bool ABC_SymbolReturn_Parse(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Return& AReturn,
                            int& AEndPos, TZvk4ABCTokenReadMemo* AMemo)
{
    AReturn.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange) || AText.at(ARange.StartIndex) != QLatin1Char('$'))
        return false;
    const int start = ARange.StartIndex;
    AReturn.Header.InitializeWithToken(pitReturn, TQXRange(start, 1), ttReturn);
    AEndPos = start;
    // A "$" without a list is a complete symbol with default options.
    if (ARange.Length < 2 || AText.at(start + 1) != QLatin1Char('('))
        return true;
    TQXRange inner;
    int closePos = -1;
    if (AMemo && AMemo->Serves(AText, ARange))
    {
        closePos = AMemo->MatchingCloseParen(start + 1);
        // An unclosed "(" is not an error: the symbol stays a bare "$" ending at start, and the
        // parenthesis is left for the caller. The search branch below does the same.
        if (closePos < 0)
            return true;
        inner = TQXRange::Create2(start + 2, closePos - 1);
    }
    else if (!ABC_Scan_GetEnclosedRange(AText, TQXRange::Create2(start + 1, ARange.GetEndIndex()),
                                        QStringLiteral("("), QStringLiteral(")"), inner, closePos))
        return true;
    // The parentheses belong to the symbol from here on, even if the list is empty or one of its
    // pieces cannot be read.
    AEndPos = closePos;
    AReturn.Header.ABCTextRange.SetEndIndex(closePos);
    // InitializeWithToken was given the "$" alone, so the token item must be stretched along with
    // the header.
    AReturn.Header.TokenItems[0].ABCTextRange.SetEndIndex(closePos);
    if (inner.IsInvalidOrEmpty())
        return true;

    TrecZvk4SymbolReturnPrivateOptions& o = AReturn.Value.PrivateOptions;
    const QList<TQXRange> pieces = ABC_Scan_SplitBySeparator(AText, inner, QLatin1Char(','), true, true);
    // The two tables map a piece's position to its target. Positions 1 and 2 are null here because
    // they are numbers found in values; position 7, the color, is in neither table and is handled
    // in the loop.
    bool* const flags[] = {&o.bJustifyHorz, nullptr, nullptr, &o.bPageBreak, &o.bJustifyVert, &o.bNewSection,
                           &o.bForceColor};
    float* const values[] = {nullptr, &o.IndentValue, &o.ParagraphGapCoef};
    // Pieces are positional and may stop early: "$(True,2)" sets bJustifyHorz and IndentValue and
    // leaves the rest at their defaults. Pieces after the eighth are ignored.
    for (int i = 0; i < pieces.size() && i < 8; ++i)
    {
        const TQXRange& piece = pieces.at(i);
        int endPos = -1;
        if (i == 7)
        {
            TGPColor color = 0;
            if (ABC_Scan_ParseColor(AText, piece, color, endPos))
                o.Color = color;
            break;
        }
        if (i == 1 || i == 2)
        {
            float v = 0.0f;
            // A piece that cannot be read ends the list, because later positions depend on the
            // earlier ones. Values already stored stay, and the symbol is still accepted.
            if (!ABC_Scan_ParseFloat(AText, piece, v, endPos, true))
                break;
            *values[i] = v;
        }
        else
        {
            bool b = false;
            if (!ABC_Scan_ParseBoolean(AText, piece, b, endPos))
                break;
            *flags[i] = b;
        }
    }
    return true;
}
