/*
 * Reads and writes the items placed on a page, which are memos, title blocks and QR codes, each
 * written as a name with a page position, an equals sign and a list of fields.
 * ABC_SectionPage_ParseItem splits the line, reads the name and position through
 * ABC_SectionPage_ParseItemHeader, and passes the fields to the parser of the type found there.
 * That parser works on local values and hands over a result, its tokens and its end only on
 * success, so a failed item stays in the state set by SetToInvalid. The split drops an empty last
 * field, which is why the memo and QR code parsers also look at the raw text after the last piece.
 * ToABCText rebuilds the same form from the record.
 */
#include "document/ZvkABCSectionPage.h"

#include "abcscanner/ZvkABCEscapes.h"
#include "symbols/ZvkABCFieldValues.h"
#include "abcscanner/ZvkABCScanner.h"
#include "symbols/ZvkABCTextElements.h"
#include "abcscanner/ZvkABCTextUtils.h"

namespace
{

// AValue is written only on success, so callers can pass a field of a record directly and keep its
// default when the piece does not read.
bool ReadFloat(const QString& AText, const TQXRange& APiece, float& AValue)
{
    int end = -1;
    float v = 0.0f;
    if (!ABC_Scan_ParseFloat(AText, APiece, v, end, true))
        return false;
    AValue = v;
    return true;
}

bool ReadBool(const QString& AText, const TQXRange& APiece, bool& AValue)
{
    int end = -1;
    bool v = false;
    if (!ABC_Scan_ParseBoolean(AText, APiece, v, end))
        return false;
    AValue = v;
    return true;
}

// ABC_SectionPage_ParseMemo also uses this as a question: a piece that is no colour is taken as
// the start of the text, and the colour already in the options must then remain.
bool ReadColor(const QString& AText, const TQXRange& APiece, TGPColor& AValue)
{
    int end = -1;
    TGPColor v = 0;
    if (!ABC_Scan_ParseColor(AText, APiece, v, end))
        return false;
    AValue = v;
    return true;
}

// A "," follows the piece, spaces between allowed: the list went on with a field the split
// dropped because it was empty.
bool EmptyFieldFollows(const QString& AText, const TQXRange& APiece, int& ACommaPos)
{
    // Looks in AText behind the piece, because the list of pieces no longer shows the comma. Only
    // plain spaces are skipped, so another character before the comma means no empty field.
    int i = APiece.GetEndIndex() + 1;
    while (i < AText.size() && AText.at(i) == QLatin1Char(' '))
        ++i;
    if (i >= AText.size() || AText.at(i) != QLatin1Char(','))
        return false;
    ACommaPos = i;
    return true;
}

void SetValueHeader(TrecZvk4ABCParseInfo_SymbolHeader& AHeader, const TZvk4ABCTokenItems& ATokens,
                    const TQXRange& ARange)
{
    AHeader.aType = pitPageSymbol_Value;
    AHeader.ABCTextRange = ARange;
    AHeader.TokenItems = ATokens;
}

} // namespace

// A matched name's index is cast to TZvk4SectionPageItemType, and ToABCText uses the type as an
// index, so the order of names must follow the enum.
const QStringList& ABC_SectionPageItemTypeNames()
{
    static const QStringList names{QStringLiteral("Memo"), QStringLiteral("TitleBlock"), QStringLiteral("QRCode")};
    return names;
}

// --- records -------------------------------------------------------------------

void TrecZvk4SectionItem_Page_Header::InitializeToMemo(const TrecZvk4PagePos& ALocation)
{
    aType = spitMemo;
    Location = ALocation;
}

void TrecZvk4SectionItem_Page_Header::InitializeToTitleBlock(const TrecZvk4PagePos& ALocation)
{
    aType = spitTitleBlock;
    Location = ALocation;
}

void TrecZvk4SectionItem_Page_Header::InitializeToQRCode(const TrecZvk4PagePos& ALocation)
{
    aType = spitQRCode;
    Location = ALocation;
}

void TrecZvk4SectionItem_Page_Header::SetToDefaultForMemo()
{
    InitializeToMemo(TrecZvk4PagePos::Create(0, TGPPointF(0.0f, 0.0f)));
}

void TrecZvk4SectionItem_Page_Header::SetToDefaultForQRCode()
{
    InitializeToQRCode(TrecZvk4PagePos::Create(0, TGPPointF(0.0f, 0.0f)));
}

QString TrecZvk4SectionItem_Page_Header::ToABCText() const
{
    // A type beyond the list of names is written as "Memo". The switch in
    // TrecZvk4SectionItem_Page::ToABCText sends such a type to the memo as well, so name and value
    // still match.
    const int index = int(aType) < ABC_SectionPageItemTypeNames().size() ? int(aType) : 0;
    // The position follows the name without a space, which is where
    // ABC_SectionPage_ParseItemHeader looks for it.
    return ABC_SectionPageItemTypeNames().at(index) + Location.ToABCText();
}

void TrecZvk4SectionItem_Page::SetToDefaultForMemo()
{
    Header.SetToDefaultForMemo();
    Memo.SetToDefault();
}

void TrecZvk4SectionItem_Page::SetToDefaultForQRCode()
{
    Header.SetToDefaultForQRCode();
    QRCode.SetToDefault();
}

QString TrecZvk4SectionItem_Page::ToABCText() const
{
    QString value;
    switch (Header.aType)
    {
    case spitTitleBlock:
        value = TitleBlock.ToABCText();
        break;
    case spitQRCode:
        value = QRCode.ToABCText();
        break;
    default:
        value = Memo.ToABCText();
        break;
    }
    return Header.ToABCText() + QStringLiteral(" = ") + value;
}

void TrecZvk4SectiontItemWithParseInfo_Page::SetToInvalid()
{
    ParseInfo.SetToInvalid();
    // Resets the header and the memo only; the title block and QR code parts keep their contents
    // until ABC_SectionPage_ParseItem assigns a whole new value.
    Value.SetToDefaultForMemo();
}

void TrecZvk4ABCParseInfo_Section_Page::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

void TrecZvk4ABCParseInfo_Memo::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_TitleBlock::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_QRCode::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

// --- readers -------------------------------------------------------------------

bool ABC_Scan_ParsePagePos(const QString& AText, const TQXRange& ARange, TrecZvk4PagePos& APagePos, int& AEndPos)
{
    AEndPos = -1;
    APagePos = TrecZvk4PagePos::Create(0, TGPPointF(0.0f, 0.0f));
    // The shortest position is "@1,0,0" with six characters, so a range of five or fewer cannot
    // hold one.
    if (!ABC_RangeIsInText(AText, ARange) || ARange.Length <= 5 || AText.at(ARange.StartIndex) != QLatin1Char('@'))
        return false;
    const QList<TQXRange> pieces = ABC_Scan_SplitBySeparator(
        AText, TQXRange(ARange.StartIndex + 1, ARange.Length - 1), QLatin1Char(','), true, true);
    if (pieces.size() < 3)
        return false;
    int page = 0;
    int end = -1;
    // The integer must fill its piece, so "1x" fails. Pages count from 1 in the text, which rules
    // out 0.
    if (!ABC_Scan_ParseInteger(AText, pieces.at(0), page, end) || end != pieces.at(0).GetEndIndex() || page < 1)
        return false;
    TGPPointF pos(0.0f, 0.0f);
    if (!ReadFloat(AText, pieces.at(1), pos.X) || !ReadFloat(AText, pieces.at(2), pos.Y))
        return false;
    // The record counts pages from 0: "@2,10,20" gives page 1 with X 10 and Y 20. Pieces after the
    // third are ignored and lie outside AEndPos.
    APagePos = TrecZvk4PagePos::Create(page - 1, pos);
    AEndPos = pieces.at(2).GetEndIndex();
    return true;
}

bool ABC_SectionPage_ParseItemHeader(const QString& AText, const TQXRange& ARange,
                                     TrecZvk4SectionItem_Page_Header& AHeader, int& AEndPos,
                                     TZvk4ABCTokenItems& ATokenItems)
{
    AEndPos = -1;
    int index = -1;
    int nameEnd = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_SectionPageItemTypeNames(), false, true, index, nameEnd))
        return false;
    // The position has to begin right after the name. In "Memo@1,0,0" the name ends at index 3 and
    // the position range starts at 4, on the "@".
    const TQXRange posRange = TQXRange::Create2(nameEnd + 1, ARange.GetEndIndex());
    TrecZvk4PagePos pos;
    int posEnd = -1;
    if (posRange.Length <= 0 || !ABC_Scan_ParsePagePos(AText, posRange, pos, posEnd))
        return false;
    // Written only after both name and position have been read, so a failure leaves the caller's
    // header and tokens as they were.
    AHeader.aType = TZvk4SectionPageItemType(index);
    AHeader.Location = pos;
    ABC_TokenItems_Add(ATokenItems, ttSectionItemName, TQXRange::Create2(ARange.StartIndex, nameEnd));
    ABC_TokenItems_Add(ATokenItems, ttPageLocation, TQXRange::Create2(nameEnd + 1, posEnd));
    // This token covers name and position together, so it overlaps the two added before it.
    ABC_TokenItems_Add(ATokenItems, ttSectionPageItemHeader, TQXRange::Create2(ARange.StartIndex, posEnd));
    AEndPos = posEnd;
    return true;
}

bool ABC_SectionPage_ParseMemo(const QString& AText, const QList<TQXRange>& APieces, TrecZvk4ABCParseInfo_Memo& AMemo,
                               int& AEndPos)
{
    AMemo.SetToInvalid();
    AEndPos = -1;
    const int count = int(APieces.size());
    // The least a memo has is width, font, alignment, frame and text. Colour, automatic colour and
    // line spacing may stand before the text, giving up to eight fields.
    if (count < 5)
        return false;
    TrecZvk4SymbolMemoPrivateOptions options;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    if (!ReadFloat(AText, APieces.at(0), options.LayoutWidth))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, APieces.at(0));
    if (!ABC_Scan_ParseFontUsage(AText, APieces.at(1), options.FontUsage, end))
        return false;
    ABC_TokenItems_Add(tokens, ttFontUsage, APieces.at(1));
    static const QStringList aligns{QStringLiteral("AlignLeft"), QStringLiteral("AlignCenter"),
                                    QStringLiteral("AlignRight")};
    int align = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, APieces.at(2), aligns, true, true, align, end))
        return false;
    // The index of the matched word is the enum value, so the order of the words above must follow
    // TZvk4TextAlignType.
    options.Align = TZvk4TextAlignType(align);
    ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(2));
    if (!ReadBool(AText, APieces.at(3), options.bWithFrame))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(3));

    // Index of the piece where the text begins. It moves on as optional fields are recognised, and
    // each of these is tried only if the one before it did read.
    int textPiece = 4;
    if (ReadColor(AText, APieces.at(4), options.Color))
    {
        ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(4));
        // The fifth piece was a colour, so with no sixth piece there is no text and the memo
        // fails.
        if (count < 6)
            return false;
        textPiece = 5;
        // With exactly six pieces the sixth has to be the text, even if it would read as a
        // boolean. Automatic colour is therefore tried only when a further piece follows.
        if (count > 6 && ReadBool(AText, APieces.at(5), options.bAutoColor))
        {
            ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(5));
            textPiece = 6;
            float coef = 1.0f;
            if (ABC_Scan_ParseLineSpacingCoef(AText, APieces.at(6), coef, end))
            {
                options.LineSpacingCoef = coef;
                ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(6));
                int comma = -1;
                // An eighth piece means the seventh was the spacing and the text starts after it.
                // With seven pieces, a comma behind the last one shows that an empty text was
                // dropped by the split.
                if (count > 7)
                    textPiece = 7;
                else if (EmptyFieldFollows(AText, APieces.at(6), comma))
                {
                    // All eight fields written, the text empty: the line spacing is no text.
                    AMemo.Value.PrivateOptions = options;
                    SetValueHeader(AMemo.Header, tokens, TQXRange::Create2(APieces.at(0).StartIndex, comma));
                    AEndPos = comma;
                    return true;
                }
            }
        }
    }
    // The split also cuts at commas inside the text, so the text is taken from AText in one
    // stretch up to the end of the last piece. A text "a, b" that came as two pieces is whole
    // again, comma included.
    const TQXRange textRange = TQXRange::Create2(APieces.at(textPiece).StartIndex, APieces.last().GetEndIndex());
    if (textRange.Length <= 0 || ABC_Scan_RangeIsBlank(AText, textRange))
        return false;
    options.SetABCText(ABC_Scan_GetRangeText(AText, textRange));
    ABC_TokenItems_Add(tokens, ttString, textRange);

    AMemo.Value.PrivateOptions = options;
    SetValueHeader(AMemo.Header, tokens, TQXRange::Create2(APieces.at(0).StartIndex, textRange.GetEndIndex()));
    AEndPos = textRange.GetEndIndex();
    return true;
}

bool ABC_SectionPage_ParseTitleBlock(const QString& AText, const QList<TQXRange>& APieces,
                                     TrecZvk4ABCParseInfo_TitleBlock& ATitleBlock, int& AEndPos)
{
    ATitleBlock.SetToInvalid();
    AEndPos = -1;
    // The layout is fixed: width at 0, the texts at 1 to 7, their line positions at 8 to 14, the
    // colour at 15, and an optional automatic colour flag at 16. The offsets 8 and 15 below fit
    // only while cZvk4TitleTextItemCount is 7.
    if (APieces.size() < 16)
        return false;
    TrecZvk4SymbolTitleBlock value;
    TZvk4ABCTokenItems tokens;
    if (!ReadFloat(AText, APieces.at(0), value.LayoutWidth))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, APieces.at(0));
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        const TQXRange& piece = APieces.at(1 + i);
        // Outer braces do not belong to the title, so "{}" gives an empty text. The token still
        // covers the piece with its braces.
        const TQXRange inner = ABC_Scan_RangeIsInBraces(AText, piece) ? ABC_Scan_RemoveOuterBraces(AText, piece) : piece;
        value.TitleBuffer.SetText(TZvk4SectionTitleItemType(i),
                                  inner.Length > 0 ? ABC_Scan_GetRangeText(AText, inner) : QString());
        ABC_TokenItems_Add(tokens, ttString, piece);
    }
    for (int i = 0; i < cZvk4TitleTextItemCount; ++i)
    {
        const TQXRange& piece = APieces.at(8 + i);
        if (!ReadFloat(AText, piece, value.TitleBuffer.LinePosArray[size_t(i)]))
            return false;
        ABC_TokenItems_Add(tokens, ttNumber, piece);
    }
    // The text carries only seven positions, for entries 0 to 6, so this one is set here and not
    // read.
    value.TitleBuffer.LinePosArray[7] = 0.0f;
    if (!ReadColor(AText, APieces.at(15), value.Color))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(15));
    int last = 15;
    // Without a readable flag the written colour counts. A piece 16 that is no boolean is not an
    // error: last stays 15 and the item ends at the colour.
    value.bAutoColor = false;
    if (APieces.size() > 16 && ReadBool(AText, APieces.at(16), value.bAutoColor))
    {
        ABC_TokenItems_Add(tokens, ttString, APieces.at(16));
        last = 16;
    }
    ATitleBlock.Value = value;
    SetValueHeader(ATitleBlock.Header, tokens,
                   TQXRange::Create2(APieces.at(0).StartIndex, APieces.at(last).GetEndIndex()));
    AEndPos = APieces.at(last).GetEndIndex();
    return true;
}

bool ABC_SectionPage_ParseQRCode(const QString& AText, const QList<TQXRange>& APieces,
                                 TrecZvk4ABCParseInfo_QRCode& AQRCode, int& AEndPos)
{
    AQRCode.SetToInvalid();
    AEndPos = -1;
    const int count = int(APieces.size());
    int comma = -1;
    // An empty link is written as an empty last field, which the split drops.
    const bool bEmptyLastLink = count == 3 && EmptyFieldFollows(AText, APieces.at(2), comma);
    if (count < 4 && !bEmptyLastLink)
        return false;
    TrecZvk4SymbolQRCodePrivateOptions options;
    TZvk4ABCTokenItems tokens;
    if (!ReadFloat(AText, APieces.at(0), options.Size))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, APieces.at(0));
    // The flag stands before the colour here, the reverse of the order in memos and title blocks.
    if (!ReadBool(AText, APieces.at(1), options.bAutoColor))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(1));
    if (!ReadColor(AText, APieces.at(2), options.Color))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, APieces.at(2));
    if (bEmptyLastLink)
    {
        AQRCode.Value.PrivateOptions = options;
        // The range runs up to the comma, since that comma is the only trace of the empty link and
        // belongs to the item.
        SetValueHeader(AQRCode.Header, tokens, TQXRange::Create2(APieces.at(0).StartIndex, comma));
        AEndPos = comma;
        return true;
    }
    const TQXRange& link = APieces.at(3);
    // An empty link followed by an annotation leaves an empty field between two commas.
    const bool bEmptyLink = count > 4 && ABC_Scan_RangeIsBlank(AText, link);
    if (!bEmptyLink)
    {
        // With exactly four pieces a blank link fails. It is accepted only when an annotation
        // follows, or in the three-piece form handled above.
        if (ABC_Scan_RangeIsBlank(AText, link))
            return false;
        options.SetLink(ABC_Scan_GetUnescapedRangeText(AText, link));
        // Tested on the link as the record returns it after unescaping, since a piece that is not
        // blank can still yield nothing.
        if (options.GetLink().isEmpty())
            return false;
        ABC_TokenItems_Add(tokens, ttString, link);
    }
    int last = 3;
    if (count > 4)
    {
        const TQXRange& annotation = APieces.at(4);
        // An annotation field that is present must hold something; to have none, the field is left
        // out. Pieces after the fifth are ignored.
        if (ABC_Scan_RangeIsBlank(AText, annotation))
            return false;
        options.SetAnnotation(ABC_Scan_GetUnescapedRangeText(AText, annotation));
        ABC_TokenItems_Add(tokens, ttString, annotation);
        last = 4;
    }
    AQRCode.Value.PrivateOptions = options;
    SetValueHeader(AQRCode.Header, tokens,
                   TQXRange::Create2(APieces.at(0).StartIndex, APieces.at(last).GetEndIndex()));
    AEndPos = APieces.at(last).GetEndIndex();
    return true;
}

bool ABC_SectionPage_ParseItem(const QString& AText, const TQXRange& ARange,
                               TrecZvk4SectiontItemWithParseInfo_Page& AItem, int& AEndPos)
{
    AItem.SetToInvalid();
    AEndPos = -1;
    TQXRange nameRange;
    QList<TQXRange> values;
    int end = -1;
    if (!ABC_Scan_ParseNameAndValueList(AText, ARange, QLatin1Char(','), QLatin1Char('='), true, true, nameRange, end,
                                        values)
        || values.isEmpty())
        return false;
    TZvk4ABCTokenItems tokens;
    TrecZvk4SectionItem_Page value;
    int headerEnd = -1;
    // The header is read into the local value first, because its type decides which parser gets
    // the fields.
    if (!ABC_SectionPage_ParseItemHeader(AText, nameRange, value.Header, headerEnd, tokens))
        return false;
    int valueEnd = -1;
    switch (value.Header.aType)
    {
    case spitMemo:
    {
        TrecZvk4ABCParseInfo_Memo memo;
        if (!ABC_SectionPage_ParseMemo(AText, values, memo, valueEnd))
            return false;
        value.Memo = memo.Value;
        // The header's tokens are already in the list, so the value's tokens follow them in text
        // order.
        ABC_TokenItems_AddItems(tokens, memo.Header.TokenItems);
        break;
    }
    case spitTitleBlock:
    {
        TrecZvk4ABCParseInfo_TitleBlock titleBlock;
        if (!ABC_SectionPage_ParseTitleBlock(AText, values, titleBlock, valueEnd))
            return false;
        value.TitleBlock = titleBlock.Value;
        ABC_TokenItems_AddItems(tokens, titleBlock.Header.TokenItems);
        break;
    }
    case spitQRCode:
    {
        TrecZvk4ABCParseInfo_QRCode qrCode;
        if (!ABC_SectionPage_ParseQRCode(AText, values, qrCode, valueEnd))
            return false;
        value.QRCode = qrCode.Value;
        ABC_TokenItems_AddItems(tokens, qrCode.Header.TokenItems);
        break;
    }
    }
    // Reached only when header and fields have both been read; until here AItem is still invalid.
    AItem.Value = value;
    AItem.ParseInfo.aType = pitSectionItem_Page;
    // Ends at the last field used, so surplus pieces that a parser ignored stay outside the item's
    // range.
    AItem.ParseInfo.ABCTextRange = TQXRange::Create2(ARange.StartIndex, valueEnd);
    AItem.ParseInfo.TokenItems = tokens;
    AEndPos = valueEnd;
    return true;
}
