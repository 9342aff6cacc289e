/*
 * Turns one line of the attachments section into a typed record and a record back into text.
 * ABC_SectionAttachments_ParseItem splits a line into a name part and a field list, reads the
 * header from the name, then hands the fields to the value reader of the kind the header names. A
 * value reader begins from defaults, fails on a bad required field, and reports the end of the
 * last field it consumed together with the tokens it recognised. The record has one header and a
 * separate member for each kind, and the header's type decides which member counts. Fields are
 * found by position, so writers and readers must keep the same order.
 */
#include "document/ZvkABCSectionAttachments.h"

#include "document/ZvkABCSectionAttachmentsFields.h"

#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/ZvkABCFieldValues.h"
#include "abcscanner/ZvkABCScanner.h"

#include <utility>

// Parses into a local first, so AValue keeps its earlier value, usually a default, when the field
// is not a number. The other small field readers work the same way.
bool ABC_AttachField_ReadFloat(const QString& AText, const TQXRange& AField, float& AValue)
{
    int end = -1;
    float v = 0.0f;
    if (!ABC_Scan_ParseFloat(AText, AField, v, end, true))
        return false;
    AValue = v;
    return true;
}

bool ABC_AttachField_ReadInteger(const QString& AText, const TQXRange& AField, int& AValue)
{
    int end = -1;
    int v = 0;
    // The number has to fill the field: when parsing stops before its last character, as in "12x",
    // the field is refused and not cut down to 12.
    if (!ABC_Scan_ParseInteger(AText, AField, v, end) || end != AField.GetEndIndex())
        return false;
    AValue = v;
    return true;
}

bool ABC_AttachField_ReadBool(const QString& AText, const TQXRange& AField, bool& AValue)
{
    int end = -1;
    bool v = false;
    if (!ABC_Scan_ParseBoolean(AText, AField, v, end))
        return false;
    AValue = v;
    return true;
}

bool ABC_AttachField_ReadColor(const QString& AText, const TQXRange& AField, TGPColor& AValue)
{
    int end = -1;
    TGPColor v = 0;
    // A colour has to be exactly nine characters long; other lengths are turned away before the
    // parser sees them.
    if (AField.Length != 9 || !ABC_Scan_ParseColor(AText, AField, v, end))
        return false;
    AValue = v;
    return true;
}

bool ABC_AttachField_ReadOcupy(const QString& AText, const TQXRange& AField, TZvk4AttachmentsOcupyTypes& AValue)
{
    int end = -1;
    int flags = 0;
    if (!ABC_Scan_ParseUDLRFlags(AText, AField, flags, end) || end != AField.GetEndIndex())
        return false;
    // Keeps the four lowest bits, so a flag value of 0x13 would be stored as 0x03.
    AValue.Value = std::uint8_t(flags & 0x0F);
    return true;
}

bool ABC_AttachField_ReadTransform(const QString& AText, const QList<TQXRange>& AFields, int AIndex,
                                   TrecZvk4SymbolTransform2& ATransform, TZvk4ABCTokenItems& ATokens, int& ALast)
{
    // False means that the field does not exist. A field that exists but cannot be parsed still
    // returns true, leaves ATransform as it was and adds no tokens.
    if (AIndex >= int(AFields.size()))
        return false;
    TrecZvk4SymbolTransform2 transform;
    TZvk4ABCTokenItems transformTokens;
    int end = -1;
    if (ABC_Parse_Transform2Group(AText, AFields.at(AIndex), transform, transformTokens, end))
    {
        ATransform = transform;
        ABC_TokenItems_AddItems(ATokens, transformTokens);
    }
    // Moves on even after a failed parse, so the end position reported for the value covers the
    // unreadable field too.
    ALast = AIndex;
    return true;
}

void ABC_AttachField_SetValueHeader(TrecZvk4ABCParseInfo_SymbolHeader& AHeader, TZvk4ABCParseInfoType AType,
                                    const QList<TQXRange>& AFields, int AEndPos, const TZvk4ABCTokenItems& ATokens)
{
    AHeader.aType = AType;
    // The range runs from the start of the first field to AEndPos. AFields must not be empty; the
    // value readers check their field count before they come here.
    AHeader.ABCTextRange = TQXRange::Create2(AFields.first().StartIndex, AEndPos);
    AHeader.TokenItems = ATokens;
}

const QStringList& ABC_SectionAttachmentsItemTypeNames()
{
    // The position of a name is its type number: the header reader casts the matched index to
    // aType and the writer uses aType as index. The order must therefore follow
    // TZvk4SectionAttachmentsItemType.
    static const QStringList names{QStringLiteral("Text"),   QStringLiteral("FangZi"), QStringLiteral("Arc"),
                                   QStringLiteral("Dynamic"), QStringLiteral("Often"), QStringLiteral("Extend"),
                                   QStringLiteral("Branch"), QStringLiteral("Brace")};
    return names;
}

// --- records ---------------------------------------------------------------------

namespace
{

// Shared by the per-kind defaults, which differ in type and offset. The horizontal location is
// reset as well, so a caller has to set its own location afterwards.
void SetHeaderDefault(TrecZvk4SectionItem_Attachments_Header& AHeader, TZvk4SectionAttachmentsItemType AType,
                      float X, float Y)
{
    AHeader.aType = AType;
    AHeader.HorzLocation.SetToDefault();
    AHeader.OffsetCoef = TGPPointF(X, Y);
}

} // namespace

void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForText() { SetHeaderDefault(*this, satitText, 0.0f, -2.5f); }
void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForFangZi() { SetHeaderDefault(*this, satitFangZi, 0.0f, -2.89f); }
void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForArc() { SetHeaderDefault(*this, satitArc, 0.0f, -1.6f); }
void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForDynamic() { SetHeaderDefault(*this, satitDynamic, 0.5f, -2.5f); }
void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForOften(TZvk4AttachmentsGroupItemType_Often AItemType)
{
    const TrecZvk4CoreFontAttachmentsSymbolInfoItem* row = TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(AItemType);
    // The offset comes from the symbol's table row; a type without a row gets 0, 0 in place of a
    // null access.
    const TGPPointF offset = row ? row->OffsetCoef : TGPPointF(0.0f, 0.0f);
    SetHeaderDefault(*this, satitOften, offset.X, offset.Y);
}
void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForExtend() { SetHeaderDefault(*this, satitExtend, 0.0f, -2.5f); }
void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForBranch() { SetHeaderDefault(*this, satitBranch, 0.0f, -2.7f); }
void TrecZvk4SectionItem_Attachments_Header::SetToDefaultForBrace() { SetHeaderDefault(*this, satitBrace, -1.5f, -0.5f); }

void TrecZvk4SectionItem_Attachments_Header::InitializeToText(const TrecZvk4HorzLocation& AHorzLocation)
{
    // Must run first, because it resets HorzLocation; the type and the default offset of the kind
    // stay.
    SetToDefaultForText();
    HorzLocation = AHorzLocation;
}

void TrecZvk4SectionItem_Attachments_Header::InitializeToBrace(const TrecZvk4HorzLocation& AHorzLocation)
{
    SetToDefaultForBrace();
    HorzLocation = AHorzLocation;
}

QString TrecZvk4SectionItem_Attachments_Header::ToABCText() const
{
    if (IsInvalid())
        return QString();
    // Name, location and offset are joined without separators. The header reader finds each part
    // by starting one character after the end of the part before it.
    return ABC_SectionAttachmentsItemTypeNames().at(aType) + HorzLocation.ToABCText() +
           ABC_DataToText_PointF(OffsetCoef);
}

// Resets the header and the Text member. Members of other kinds keep their content, which does not
// matter while the header type says text; the other per-kind defaults follow the same pattern.
void TrecZvk4SectionItem_Attachments::SetToDefaultForText()
{
    Header.SetToDefaultForText();
    Text.SetToDefault();
}

void TrecZvk4SectionItem_Attachments::InitializeToText(const QString& AText, TZvk4FontUsage AFontUsage,
                                                       float OffsetCoefX, float OffsetCoefY, float AScaleX,
                                                       float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy)
{
    SetToDefaultForText();
    // Replaces the default text offset of 0, -2.5 set just before; the horizontal location stays
    // at its default.
    Header.OffsetCoef = TGPPointF(OffsetCoefX, OffsetCoefY);
    Text.InitializeToNormalText(AText, AFontUsage, AOcupy);
    // Clears the transform before the scales are set, so nothing but Sx and Sy can differ from the
    // default.
    Text.Transform.SetToDefault();
    Text.Transform.Sx = AScaleX;
    Text.Transform.Sy = AScaleY;
}

void TrecZvk4SectionItem_Attachments::SetToDefaultForFangZi(TZvk4AttachFangZiType AFangZiType,
                                                            TZvk4LineSymbolContinueStyle AContinueStyle,
                                                            bool AbAutoAlign)
{
    Header.SetToDefaultForFangZi();
    FangZi.SetToDefault(AFangZiType, AContinueStyle, AbAutoAlign);
}

void TrecZvk4SectionItem_Attachments::SetToDefaultForArc(TZvk4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign)
{
    Header.SetToDefaultForArc();
    Arc.SetToDefault(AContinueStyle, AbAutoAlign);
}

void TrecZvk4SectionItem_Attachments::SetToDefaultForDynamic()
{
    Header.SetToDefaultForDynamic();
    ADynamic.SetToDefault();
}

void TrecZvk4SectionItem_Attachments::SetToDefaultForOften(TZvk4AttachmentsGroupItemType_Often AItemType)
{
    Header.SetToDefaultForOften(AItemType);
    Often.Initialize(AItemType);
}

void TrecZvk4SectionItem_Attachments::SetToDefaultForBrace()
{
    Header.SetToDefaultForBrace();
    Brace.SetToDefault();
}

void TrecZvk4SectionItem_Attachments::SetToDefaultForBranch()
{
    Header.SetToDefaultForBranch();
    Branch.SetToDefault();
}

void TrecZvk4SectionItem_Attachments::SetToDefaultForExtend()
{
    Header.SetToDefaultForExtend();
    Extend.SetToDefault();
}

// The kind's defaults go in first, then the offset and the symbol's own values replace them; in
// the reverse order the defaults would wipe out the arguments.
void TrecZvk4SectionItem_Attachments::InitializeToExtend(char16_t AUnicode, float OffsetCoefX, float OffsetCoefY,
                                                         float AScaleX, float AScaleY,
                                                         TZvk4AttachmentsOcupyTypes AOcupy)
{
    SetToDefaultForExtend();
    Header.OffsetCoef = TGPPointF(OffsetCoefX, OffsetCoefY);
    Extend.Initialize(AUnicode, AScaleX, AScaleY, AOcupy);
}

void TrecZvk4SectionItem_Attachments::SetToInvalid()
{
    // Gives the record a defined text value first. The header is invalidated last because the text
    // defaults write a valid type into it.
    SetToDefaultForText();
    Header.SetToInvalid();
}

QString TrecZvk4SectionItem_Attachments::ToABCText() const
{
    QString value;
    // Writes the member the header type selects. A type without a case gives an empty string, with
    // no header or equals sign, so no half item gets into the document.
    switch (Header.aType)
    {
    case satitText:
        value = Text.ToABCText();
        break;
    case satitFangZi:
        value = FangZi.ToABCText();
        break;
    case satitArc:
        value = Arc.ToABCText();
        break;
    case satitDynamic:
        value = ADynamic.ToABCText();
        break;
    case satitOften:
        value = Often.ToABCText();
        break;
    case satitBrace:
        value = Brace.ToABCText();
        break;
    case satitBranch:
        value = Branch.ToABCText();
        break;
    case satitExtend:
        value = Extend.ToABCText();
        break;
    default:
        return QString();
    }
    // ParseItem splits the line at this equals sign into the header and the comma-separated
    // fields.
    return Header.ToABCText() + QStringLiteral(" = ") + value;
}

void TrecZvk4SectiontItemWithParseInfo_Attachments::SetToInvalid()
{
    ParseInfo.SetToInvalid();
    Value.SetToInvalid();
}

void TrecZvk4ABCParseInfo_Section_Attachments::Clear()
{
    ABCTextRange_SectionName.SetToInvalid();
    ABCTextRange_All.SetToInvalid();
    ABCTextRange_Line.SetToInvalid();
    Buffer.clear();
}

void TrecZvk4ABCParseInfo_AttachText::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_AttachArc::SetToInvalid()
{
    Header.SetToInvalid();
    // These are the values an arc parse starts from, so an optional field that is absent or
    // unreadable can fall back on them.
    Value.SetToDefault(lscsFull, true);
}

void TrecZvk4ABCParseInfo_AttachExtend::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_AttachDynamic::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_AttachOften::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_AttachBranch::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecZvk4ABCParseInfo_AttachBrace::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

// --- readers -------------------------------------------------------------------

bool ABC_Parse_AttachBraceStyle(const QString& AText, const TQXRange& ARange, TZvk4AttachBraceStyle& AStyle,
                                int& AEndPos)
{
    // The order is that of TZvk4AttachBraceStyle, as the index is cast to it. Several names begin
    // with another one, so the longest match has to win: "HuaKuoHao2_Hide" must give 6, not 1 for
    // "HuaKuoHao" or 2 for "HuaKuoHao2".
    static const QStringList names{QStringLiteral("ZhiKuoHao"),      QStringLiteral("HuaKuoHao"),
                                   QStringLiteral("HuaKuoHao2"),     QStringLiteral("HuaKuoHao3"),
                                   QStringLiteral("ZhiKuoHao_Hide"), QStringLiteral("HuaKuoHao_Hide"),
                                   QStringLiteral("HuaKuoHao2_Hide"), QStringLiteral("HuaKuoHao3_Hide")};
    AEndPos = -1;
    int index = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, names, true, true, index, AEndPos))
        return false;
    AStyle = TZvk4AttachBraceStyle(index);
    return true;
}

bool ABC_Parse_AttachBraceDirection(const QString& AText, const TQXRange& ARange,
                                    TZvk4AttachBraceDirection& ADirection, int& AEndPos)
{
    // The matched index is cast to the direction, so "Left" gives 2; reordering the names would
    // turn braces in existing documents.
    static const QStringList names{QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"),
                                   QStringLiteral("Right")};
    AEndPos = -1;
    int index = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, names, true, true, index, AEndPos))
        return false;
    ADirection = TZvk4AttachBraceDirection(index);
    return true;
}

bool ABC_SectionAttachments_ParseHeader(const QString& AText, const TQXRange& ARange,
                                        TrecZvk4SectionItem_Attachments_Header& AHeader, int& AEndPos,
                                        TZvk4ABCTokenItems& ATokenItems)
{
    AEndPos = -1;
    // A failed read leaves the caller with these text defaults and AEndPos at -1, not with part of
    // a header.
    AHeader.SetToDefaultForText();
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    int index = -1;
    int nameEnd = -1;
    if (!ABC_Scan_MatchLongestKeyword(AText, ARange, ABC_SectionAttachmentsItemTypeNames(), false, true, index,
                                      nameEnd))
        return false;
    const int last = ARange.GetEndIndex();
    // The name must be followed by something. This keeps the next range from starting behind its
    // own end; the test after the location does the same for the offset.
    if (nameEnd + 1 > last)
        return false;
    TrecZvk4HorzLocation location;
    int locationEnd = -1;
    if (!ABC_ParseHorzLocation(AText, TQXRange::Create2(nameEnd + 1, last), location, locationEnd))
        return false;
    if (locationEnd + 1 > last)
        return false;
    const TQXRange offsetRange = TQXRange::Create2(locationEnd + 1, last);
    TGPPointF offset(0.0f, 0.0f);
    int offsetEnd = -1;
    // Four characters or fewer are refused as an offset without a parse.
    if (offsetRange.Length <= 4 || !ABC_Parse_PointF(AText, offsetRange, offset, offsetEnd))
        return false;
    // Values and tokens are stored after all three parts have been read, so a bad offset does not
    // leave a name token behind.
    AHeader.aType = std::uint8_t(index);
    AHeader.HorzLocation = location;
    AHeader.OffsetCoef = offset;
    ABC_TokenItems_Add(ATokenItems, ttSectionItemName, TQXRange::Create2(ARange.StartIndex, nameEnd));
    ABC_TokenItems_Add(ATokenItems, ttHorzLocation, TQXRange::Create2(nameEnd + 1, locationEnd));
    ABC_TokenItems_Add(ATokenItems, ttOffset, TQXRange::Create2(locationEnd + 1, offsetEnd));
    AEndPos = offsetEnd;
    return true;
}

bool ABC_SectionAttachments_ParseTextValue(const QString& AText, const QList<TQXRange>& AFields,
                                           TrecZvk4ABCParseInfo_AttachText& AAttachText, int& AEndPos)
{
    AAttachText.SetToInvalid();
    AEndPos = -1;
    const int count = int(AFields.size());
    // Font usage and text are required; what follows is optional and falls back on defaults.
    if (count < 2)
        return false;
    // v refers into the result, so after a false return it may hold the fields read up to then.
    // ParseItem passes a local and drops it on failure.
    TrecZvk4SymbolAttachText& v = AAttachText.Value;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    if (AFields.at(0).Length <= 0 || !ABC_Scan_ParseFontUsage(AText, AFields.at(0), v.FontUsage, end))
        return false;
    ABC_TokenItems_Add(tokens, ttFontUsage, AFields.at(0));
    v.SetABCText(AText.mid(AFields.at(1).StartIndex, AFields.at(1).Length));
    ABC_TokenItems_Add(tokens, ttString, AFields.at(1));
    // Index of the last field consumed; the end position is taken from it at the end.
    int last = 1;
    ABC_AttachField_ReadTransform(AText, AFields, 2, v.Transform, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 3, ABC_AttachField_ReadOcupy, v.Ocupy, ttOcupy, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 4, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    // With five fields or fewer the flag is turned off explicitly, whatever the default says, so
    // the item shows its own colour. From six fields on, field 5 decides, and an unreadable one
    // leaves the default.
    if (count <= 5)
        v.bAutoColor = false;
    else
    {
        if (ABC_AttachField_ReadBool(AText, AFields.at(5), v.bAutoColor))
            ABC_TokenItems_Add(tokens, ttString, AFields.at(5));
        last = 5;
    }
    ABC_AttachField_ReadOptional(AText, AFields, 6, ABC_AttachField_ReadBool, v.bHide, ttString, tokens, last);
    if (count > 7)
    {
        static const QStringList names{QStringLiteral("DrawOrderNormal"), QStringLiteral("DrawOrderBottom"),
                                       QStringLiteral("DrawOrderTop")};
        int index = -1;
        // The index is cast to TZvkDrawOrder, so the names must stay in its order. An unknown name
        // keeps the default and gets no token, but the field still counts as consumed.
        if (ABC_Scan_MatchLongestKeyword(AText, AFields.at(7), names, true, true, index, end))
        {
            v.DrawOrder = TZvkDrawOrder(index);
            ABC_TokenItems_Add(tokens, ttGeneral, AFields.at(7));
        }
        last = 7;
    }
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(AAttachText.Header, pitSectionItem_Attachments_Text, AFields, AEndPos, tokens);
    return true;
}

bool ABC_SectionAttachments_ParseArcValue(const QString& AText, const QList<TQXRange>& AFields,
                                          TrecZvk4ABCParseInfo_AttachArc& AArc, int& AEndPos)
{
    AArc.SetToInvalid();
    AEndPos = -1;
    const int count = int(AFields.size());
    // Continue style, shape and full length are required. Fields 3, 4 and 6 may be absent, but
    // once present they must parse or the whole arc fails; the results for 5, 7, 8 and 9 cannot
    // fail it.
    if (count < 3)
        return false;
    TrecZvk4SymbolAttachArc& v = AArc.Value;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    if (!ABC_Scan_ParseContinueStyle(AText, AFields.at(0), v.ContinueStyle, end))
        return false;
    ABC_TokenItems_Add(tokens, ttLineSymbolContinueStyle, AFields.at(0));
    int shape = 0;
    if (!ABC_AttachField_ReadInteger(AText, AFields.at(1), shape))
        return false;
    // A whole number outside the known shapes keeps the default shape and the arc is still
    // accepted; text that is no integer has already failed above.
    if (shape >= 0 && shape <= int(assFlatStroke))
        v.Shape = TZvk4SymbolArcShape(shape);
    ABC_TokenItems_Add(tokens, ttNumber, AFields.at(1));
    if (!ABC_AttachField_ReadFloat(AText, AFields.at(2), v.Length_Full))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, AFields.at(2));
    int last = 2;
    if (count > 3)
    {
        if (!ABC_AttachField_ReadFloat(AText, AFields.at(3), v.Length_LeftOrRight))
            return false;
        ABC_TokenItems_Add(tokens, ttNumber, AFields.at(3));
        last = 3;
    }
    if (count > 4)
    {
        int tuplet = 0;
        if (!ABC_AttachField_ReadInteger(AText, AFields.at(4), tuplet))
            return false;
        v.TupletNumber = tuplet;
        ABC_TokenItems_Add(tokens, ttNumber, AFields.at(4));
        last = 4;
    }
    ABC_AttachField_ReadOptional(AText, AFields, 5, ABC_AttachField_ReadBool, v.bOcupy, ttBool, tokens, last);
    if (count > 6)
    {
        int arrow = 0;
        if (!ABC_AttachField_ReadInteger(AText, AFields.at(6), arrow))
            return false;
        // A style past the known ones keeps the default rather than a value nothing draws.
        if (arrow >= 0 && arrow <= int(aasHide))
            v.ArrowStyle = TZvk4ArcArrowStyle(arrow);
        ABC_TokenItems_Add(tokens, ttBool, AFields.at(6));
        last = 6;
    }
    // Without field 7 the flag is derived: a right-hand part with a side length up to 8 is not
    // aligned, anything else is. So lscsRight with 8.0 gives false, lscsRight with 8.5 gives true,
    // and another style with 8.0 gives true.
    if (count <= 7)
        v.bAutoAlign = !(v.ContinueStyle == lscsRight && v.Length_LeftOrRight <= 8.0f);
    else
    {
        if (ABC_AttachField_ReadBool(AText, AFields.at(7), v.bAutoAlign))
            ABC_TokenItems_Add(tokens, ttBool, AFields.at(7));
        last = 7;
    }
    ABC_AttachField_ReadOptional(AText, AFields, 8, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 9, ABC_AttachField_ReadBool, v.bAutoColor, ttString, tokens, last);
    // Covers the optional fields that were looked at, including those whose content was not
    // understood. Fields after index 9 are not read and lie outside the range.
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(AArc.Header, pitSectionItem_Attachments_Arc, AFields, AEndPos, tokens);
    return true;
}

namespace
{

// An integer field within AMin..AMax.
bool ReadIntegerIn(const QString& AText, const TQXRange& AField, int AMin, int AMax, int& AValue)
{
    int v = 0;
    // Both bounds belong to the range: for 0 to 9 a field of 9 passes and 10 is refused. AValue is
    // left alone on failure.
    if (!ABC_AttachField_ReadInteger(AText, AField, v) || v < AMin || v > AMax)
        return false;
    AValue = v;
    return true;
}

// A "{" group at the field start: the inside up to the matching "}" and the whole group.
bool ReadBraceGroup(const QString& AText, const TQXRange& AField, TQXRange& AInner, TQXRange& AGroup)
{
    // The length test has to come first, since the start index of an empty field may not be a
    // character of it.
    if (AField.Length <= 0 || AText.at(AField.StartIndex) != QLatin1Char('{'))
        return false;
    int end = -1;
    if (!ABC_Scan_GetEnclosedRange(AText, AField, QStringLiteral("{"), QStringLiteral("}"), AInner, end))
        return false;
    // The group includes both braces and is meant for the token; the text itself is taken from
    // AInner.
    AGroup = TQXRange::Create2(AField.StartIndex, end);
    return true;
}

} // namespace

bool ABC_SectionAttachments_ParseBranchValue(const QString& AText, const QList<TQXRange>& AFields,
                                             TrecZvk4ABCParseInfo_AttachBranch& ABranch, int& AEndPos)
{
    ABranch.SetToInvalid();
    AEndPos = -1;
    const int count = int(AFields.size());
    // The first five fields, up to the voice text, are required and fail the branch when they are
    // bad. Later ones keep their defaults if missing or unreadable. The indexes match the order in
    // TrecZvk4SymbolAttachBranch::ToABCText.
    if (count < 5)
        return false;
    TrecZvk4SymbolAttachBranch& v = ABranch.Value;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    if (!ABC_AttachField_ReadBool(AText, AFields.at(0), v.bAutoAlign))
        return false;
    ABC_TokenItems_Add(tokens, ttAttachBranchAutoAlign, AFields.at(0));
    // Written straight into the metre: the upper number may be 0 to 99, the lower one 0 to 9.
    if (!ReadIntegerIn(AText, AFields.at(1), 0, 99, v.InitMeter.FenZi))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, AFields.at(1));
    if (!ReadIntegerIn(AText, AFields.at(2), 0, 9, v.InitMeter.FenMu))
        return false;
    ABC_TokenItems_Add(tokens, ttGeneral, AFields.at(2));
    float beat = 0.0f;
    // The range test is written as a negation so that a NaN is refused too: both comparisons are
    // false for it, which makes the negated test true.
    if (!ABC_AttachField_ReadFloat(AText, AFields.at(3), beat) || !(beat >= 0.0f && beat <= 999.0f))
        return false;
    v.InitBeatPos_8thCount = beat;
    ABC_TokenItems_Add(tokens, ttGeneral, AFields.at(3));
    TQXRange inner;
    TQXRange group;
    // A voice has to contain something, so an empty pair of braces fails the branch. The lyrics in
    // field 5 have no such test.
    if (!ReadBraceGroup(AText, AFields.at(4), inner, group) || inner.Length <= 0)
        return false;
    // The setter cuts a long text to its limit, while the token below still marks the whole group
    // in the document.
    v.SetABCText_Voice(AText.mid(inner.StartIndex, inner.Length));
    ABC_TokenItems_Add(tokens, ttAttachBranchVoice, group);
    int last = 4;
    if (count > 5)
    {
        // Lyrics that are not a brace group are passed over: the text stays empty and no token is
        // added, but reading goes on with field 6.
        if (ReadBraceGroup(AText, AFields.at(5), inner, group))
        {
            v.SetABCText_Lyrics(AText.mid(inner.StartIndex, inner.Length));
            ABC_TokenItems_Add(tokens, ttAttachBranchLyrics, group);
        }
        last = 5;
    }
    ABC_AttachField_ReadTransform(AText, AFields, 6, v.Transform, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 7, ABC_AttachField_ReadOcupy, v.Ocupy, ttOcupy, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 8, ABC_AttachField_ReadBool, v.bForceUseSubStyle, ttOcupy, tokens, last);
    if (count > 9)
    {
        TZvk4NoteSubStyle subStyle = nssNormal;
        // Parsed into a local so that an unknown sub style cannot disturb the default in the
        // record.
        if (ABC_Parse_NoteSubStyle(AText, AFields.at(9), subStyle, end))
        {
            v.SubStyleToForceUse = subStyle;
            ABC_TokenItems_Add(tokens, ttNoteSubStyle, AFields.at(9));
        }
        last = 9;
    }
    if (count > 10)
    {
        TZvk4FontUsage fontUsage = fuLyric;
        if (ABC_Scan_ParseFontUsage(AText, AFields.at(10), fontUsage, end))
        {
            v.FontUsageForLyric = fontUsage;
            ABC_TokenItems_Add(tokens, ttFontUsage, AFields.at(10));
        }
        last = 10;
    }
    ABC_AttachField_ReadOptional(AText, AFields, 11, ABC_AttachField_ReadColor, v.Color, ttString, tokens, last);
    ABC_AttachField_ReadOptional(AText, AFields, 12, ABC_AttachField_ReadBool, v.bAutoColor, ttString, tokens, last);
    // With all sixteen fields, "PlayModeAsDiff2" and "PlayModeAsDiff3" (read, never written) give
    // the difference melody in that pass only.
    int diffPass = -1;
    if (count > 13)
    {
        const QString playMode = AText.mid(AFields.at(13).StartIndex, AFields.at(13).Length);
        // The whole field must equal a keyword, letter case included, and its index is cast to the
        // play mode. With sixteen fields, "PlayModeAsDiff2" is not in that list unless it is a
        // keyword itself; it then sets diffPass to 1, and "PlayModeAsDiff3" sets it to 2.
        const int index = int(ABC_AttachBranchPlayModeKeywords().indexOf(playMode));
        if (index >= 0)
            v.PlayMode = TZvkAttachBranchPlayMode(index);
        else if (count >= 16 && playMode == QLatin1String("PlayModeAsDiff2"))
            diffPass = 1;
        else if (count >= 16 && playMode == QLatin1String("PlayModeAsDiff3"))
            diffPass = 2;
        if (diffPass >= 0)
            v.PlayMode = abpmPlayAsMelodyDiff;
        // An unknown play mode gets no token and leaves abpmAuto from the defaults.
        if (index >= 0 || diffPass >= 0)
            ABC_TokenItems_Add(tokens, ttString, AFields.at(13));
        last = 13;
    }
    if (count > 14)
    {
        // A text that names no pass would silence the voice for good: it keeps every pass.
        TrecPassIndex passes;
        passes.FromABCText(AText.mid(AFields.at(14).StartIndex, AFields.at(14).Length));
        if (passes.IsValid())
        {
            v.recPassIndex = passes;
            ABC_TokenItems_Add(tokens, ttString, AFields.at(14));
        }
        // Comes after the pass list has been read, so the single pass replaces whatever field 14
        // says. It cannot be skipped by a short list, because diffPass is set when there are at
        // least sixteen fields.
        if (diffPass >= 0)
            v.recPassIndex.SetToSinglePass(diffPass);
        last = 14;
    }
    ABC_AttachField_ReadOptional(AText, AFields, 15, ABC_AttachField_ReadBool, v.bHide, ttString, tokens, last);
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(ABranch.Header, pitSectionItem_Attachments_Branch, AFields, AEndPos, tokens);
    return true;
}

bool ABC_SectionAttachments_ParseBraceValue(const QString& AText, const QList<TQXRange>& AFields,
                                            TrecZvk4ABCParseInfo_AttachBrace& ABrace, int& AEndPos)
{
    ABrace.SetToInvalid();
    AEndPos = -1;
    const int count = int(AFields.size());
    // Style, direction, bracket length and occupied sides are required, and a bad one fails the
    // brace.
    if (count < 4)
        return false;
    TrecZvk4SymbolAttachBrace& v = ABrace.Value;
    TZvk4ABCTokenItems tokens;
    int end = -1;
    if (!ABC_Parse_AttachBraceStyle(AText, AFields.at(0), v.Style, end))
        return false;
    ABC_TokenItems_Add(tokens, ttString, AFields.at(0));
    if (!ABC_Parse_AttachBraceDirection(AText, AFields.at(1), v.Direction, end))
        return false;
    ABC_TokenItems_Add(tokens, ttString, AFields.at(1));
    if (!ABC_AttachField_ReadFloat(AText, AFields.at(2), v.BracketLength))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, AFields.at(2));
    if (!ABC_AttachField_ReadOcupy(AText, AFields.at(3), v.Ocupy))
        return false;
    ABC_TokenItems_Add(tokens, ttOcupy, AFields.at(3));
    int last = 3;
    if (count > 4)
    {
        float extra = 0.0f;
        // This field is the gate to the rest: if it is no number, fields 5 to 7 are not looked at,
        // the brace keeps its defaults for them and the value ends with field 3.
        if (ABC_AttachField_ReadFloat(AText, AFields.at(4), extra))
        {
            // A negative length is raised to zero, so -2 is stored as 0 and 1.5 stays 1.5.
            v.Length_ExtraLine = extra < 0.0f ? 0.0f : extra;
            ABC_TokenItems_Add(tokens, ttNumber, AFields.at(4));
            last = 4;
            if (count > 5)
            {
                if (ABC_AttachField_ReadColor(AText, AFields.at(5), v.Color))
                    ABC_TokenItems_Add(tokens, ttString, AFields.at(5));
                // From here on a bad field is tolerated: it keeps the default and still moves the
                // end position, so the fields after it are read at their own indexes.
                last = 5;
            }
            if (count > 6)
            {
                if (ABC_AttachField_ReadBool(AText, AFields.at(6), v.bAutoColor))
                    ABC_TokenItems_Add(tokens, ttString, AFields.at(6));
                last = 6;
            }
            if (count > 7)
            {
                int options = 0;
                if (ABC_AttachField_ReadInteger(AText, AFields.at(7), options))
                {
                    v.ExtraOptions = options;
                    ABC_TokenItems_Add(tokens, ttNumber, AFields.at(7));
                }
                last = 7;
            }
        }
    }
    AEndPos = AFields.at(last).GetEndIndex();
    ABC_AttachField_SetValueHeader(ABrace.Header, pitSectionItem_Attachments_Brace, AFields, AEndPos, tokens);
    return true;
}

// Needs the range of one item. On a false return AItem is invalid and AEndPos is -1, because the
// result is put together in locals and handed over at the end.
bool ABC_SectionAttachments_ParseItem(const QString& AText, const TQXRange& ARange,
                                      TrecZvk4SectiontItemWithParseInfo_Attachments& AItem, int& AEndPos)
{
    AItem.SetToInvalid();
    AEndPos = -1;
    if (!ABC_RangeIsInText(AText, ARange))
        return false;
    TQXRange nameRange;
    QList<TQXRange> fields;
    int splitEnd = -1;
    // Splits at the equals sign and the commas. A line without any value field is refused here, so
    // the value readers get at least one field.
    if (!ABC_Scan_ParseNameAndValueList(AText, ARange, QLatin1Char(','), QLatin1Char('='), true, true, nameRange,
                                        splitEnd, fields)
        || fields.isEmpty())
        return false;
    TZvk4ABCTokenItems tokens;
    TrecZvk4SectionItem_Attachments value;
    int headerEnd = -1;
    // Must come before the switch, since the header's type chooses the value reader. Its tokens go
    // in first, followed by those of the value.
    if (!ABC_SectionAttachments_ParseHeader(AText, nameRange, value.Header, headerEnd, tokens))
        return false;
    ABC_TokenItems_Add(tokens, ttSectionAttachmentsItemHeader, nameRange);
    int valueEnd = -1;
    // Each case works alike: a fresh parse record, the reader for that kind, then the value and
    // its tokens are taken over. A failed reader ends the parse, so no item is made from a header
    // alone. A new kind needs a case here and one in TrecZvk4SectionItem_Attachments::ToABCText.
    switch (value.Header.aType)
    {
    case satitText: {
        TrecZvk4ABCParseInfo_AttachText text;
        if (!ABC_SectionAttachments_ParseTextValue(AText, fields, text, valueEnd))
            return false;
        value.Text = text.Value;
        ABC_TokenItems_AddItems(tokens, text.Header.TokenItems);
        break;
    }
    case satitFangZi: {
        TrecZvk4ABCParseInfo_AttachFangZi fangZi;
        if (!ABC_SectionAttachments_ParseFangZiValue(AText, fields, fangZi, valueEnd))
            return false;
        value.FangZi = fangZi.Value;
        ABC_TokenItems_AddItems(tokens, fangZi.Header.TokenItems);
        break;
    }
    case satitArc: {
        TrecZvk4ABCParseInfo_AttachArc arc;
        if (!ABC_SectionAttachments_ParseArcValue(AText, fields, arc, valueEnd))
            return false;
        value.Arc = arc.Value;
        ABC_TokenItems_AddItems(tokens, arc.Header.TokenItems);
        break;
    }
    case satitDynamic: {
        TrecZvk4ABCParseInfo_AttachDynamic dynamic;
        if (!ABC_SectionAttachments_ParseDynamicValue(AText, fields, dynamic, valueEnd))
            return false;
        value.ADynamic = dynamic.Value;
        ABC_TokenItems_AddItems(tokens, dynamic.Header.TokenItems);
        break;
    }
    case satitOften: {
        TrecZvk4ABCParseInfo_AttachOften often;
        if (!ABC_SectionAttachments_ParseOftenValue(AText, fields, often, valueEnd))
            return false;
        value.Often = often.Value;
        ABC_TokenItems_AddItems(tokens, often.Header.TokenItems);
        break;
    }
    case satitBranch: {
        TrecZvk4ABCParseInfo_AttachBranch branch;
        if (!ABC_SectionAttachments_ParseBranchValue(AText, fields, branch, valueEnd))
            return false;
        // Moves the texts out of the local record instead of copying them. The tokens used next
        // are in the parse header, which the move does not touch.
        value.Branch = std::move(branch.Value);
        ABC_TokenItems_AddItems(tokens, branch.Header.TokenItems);
        break;
    }
    case satitExtend: {
        TrecZvk4ABCParseInfo_AttachExtend extend;
        if (!ABC_SectionAttachments_ParseExtendValue(AText, fields, extend, valueEnd))
            return false;
        value.Extend = extend.Value;
        ABC_TokenItems_AddItems(tokens, extend.Header.TokenItems);
        break;
    }
    case satitBrace: {
        TrecZvk4ABCParseInfo_AttachBrace brace;
        if (!ABC_SectionAttachments_ParseBraceValue(AText, fields, brace, valueEnd))
            return false;
        value.Brace = brace.Value;
        ABC_TokenItems_AddItems(tokens, brace.Header.TokenItems);
        break;
    }
    default:
        // Kinds whose value records are not built yet make no item.
        return false;
    }
    // A full copy of the record. For a branch this runs its own assignment, which copies texts and
    // settings and frees any parsed data in the target.
    AItem.Value = value;
    AItem.ParseInfo.aType = pitSectionItem_Attachments;
    // The item's range reaches to the end found by the split, while AEndPos is the end of the last
    // field the value reader consumed. The two can differ: a branch with a seventeenth field has
    // its value end at field 15.
    AItem.ParseInfo.ABCTextRange = TQXRange::Create2(ARange.StartIndex, splitEnd);
    AItem.ParseInfo.TokenItems = tokens;
    AEndPos = valueEnd;
    return true;
}
