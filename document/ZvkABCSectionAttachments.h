#pragma once

#include "document/TrecZvk4HorzLocation.h"
#include "document/TrecZvk4SymbolAttachBranch.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "abcscanner/TQXRange.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4SymbolAttachArc.h"
#include "symbols/TrecZvk4SymbolAttachBrace.h"
#include "symbols/TrecZvk4SymbolAttachExtend.h"
#include "symbols/TrecZvk4SymbolAttachFangZi.h"
#include "symbols/TrecZvk4SymbolAttachDynamic.h"
#include "symbols/TrecZvk4SymbolAttachOften.h"
#include "symbols/TrecZvk4SymbolAttachText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The kinds of ".Attachments" items, in the order of their keywords.
enum TZvk4SectionAttachmentsItemType : std::uint8_t
{
    satitText,
    satitFangZi,
    satitArc,
    satitDynamic,
    satitOften,
    satitExtend,
    satitBranch,
    satitBrace,
};

// "Text", "FangZi", "Arc", "Dynamic", "Often", "Extend", "Branch", "Brace".
const QStringList& ABC_SectionAttachmentsItemTypeNames();

// The name part of an item: kind, location and offset (x in digit widths, y in digit heights).
struct TrecZvk4SectionItem_Attachments_Header
{
    static constexpr std::uint8_t cInvalidType = 255;

    std::uint8_t aType = satitText;
    TrecZvk4HorzLocation HorzLocation;
    TGPPointF OffsetCoef{0.0f, -2.5f};

    void SetToInvalid() { aType = cInvalidType; }
    bool IsInvalid() const { return aType > satitBrace; }
    TZvk4SectionAttachmentsItemType Kind() const { return TZvk4SectionAttachmentsItemType(aType); }
    // The kind at the default location with the kind's default offset.
    void SetToDefaultForText();
    void SetToDefaultForFangZi();
    void SetToDefaultForArc();
    void SetToDefaultForDynamic();
    // The offset of the mark's row in the often-used mark table.
    void SetToDefaultForOften(TZvk4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForExtend();
    void SetToDefaultForBranch();
    void SetToDefaultForBrace();
    void InitializeToText(const TrecZvk4HorzLocation& AHorzLocation);
    void InitializeToBrace(const TrecZvk4HorzLocation& AHorzLocation);
    // Keyword, location and "(x,y)" with two decimals.
    QString ToABCText() const;
};

// One item; the value record named by Header.aType is the one in use.
struct TrecZvk4SectionItem_Attachments
{
    TrecZvk4SectionItem_Attachments_Header Header;
    TrecZvk4SymbolAttachText Text;
    TrecZvk4SymbolAttachFangZi FangZi;
    TrecZvk4SymbolAttachArc Arc;
    TrecZvk4SymbolAttachDynamic ADynamic;
    TrecZvk4SymbolAttachOften Often;
    TrecZvk4SymbolAttachBrace Brace;
    TrecZvk4SymbolAttachBranch Branch;
    TrecZvk4SymbolAttachExtend Extend;

    void SetToDefaultForText();
    // A text at the default location with that offset: the plain text escaped, scaled, occupying AOcupy.
    void InitializeToText(const QString& AText, TZvk4FontUsage AFontUsage, float OffsetCoefX, float OffsetCoefY,
                          float AScaleX, float AScaleY, TZvk4AttachmentsOcupyTypes AOcupy);
    void SetToDefaultForFangZi(TZvk4AttachFangZiType AFangZiType, TZvk4LineSymbolContinueStyle AContinueStyle,
                               bool AbAutoAlign);
    void SetToDefaultForArc(TZvk4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign);
    void SetToDefaultForDynamic();
    void SetToDefaultForOften(TZvk4AttachmentsGroupItemType_Often AItemType);
    void SetToDefaultForBrace();
    void SetToDefaultForBranch();
    void SetToDefaultForExtend();
    // One music-font character at the default location with that offset, scaled, occupying AOcupy.
    void InitializeToExtend(char16_t AUnicode, float OffsetCoefX, float OffsetCoefY, float AScaleX, float AScaleY,
                            TZvk4AttachmentsOcupyTypes AOcupy);
    void SetToInvalid();
    bool IsInvalid() const { return Header.IsInvalid(); }
    bool IsText() const { return Header.aType == satitText; }
    bool IsFangZi() const { return Header.aType == satitFangZi; }
    bool IsArc() const { return Header.aType == satitArc; }
    bool IsAttachDynamic() const { return Header.aType == satitDynamic; }
    bool IsOften() const { return Header.aType == satitOften; }
    bool IsExtend() const { return Header.aType == satitExtend; }
    bool IsBranch() const { return Header.aType == satitBranch; }
    bool IsBrace() const { return Header.aType == satitBrace; }
    // "header = value"; empty for a kind without a value record here.
    QString ToABCText() const;
};

struct TrecZvk4SectiontItemWithParseInfo_Attachments
{
    TrecZvk4SectionItem_Attachments Value;
    TrecZvk4ABCParseInfo_SymbolHeader ParseInfo;

    void SetToInvalid();
};

// The parsed ".Attachments" section: its ranges and the valid items in text order.
struct TrecZvk4ABCParseInfo_Section_Attachments
{
    TQXRange ABCTextRange_SectionName;
    TQXRange ABCTextRange_All;
    TQXRange ABCTextRange_Line;
    QList<TrecZvk4SectiontItemWithParseInfo_Attachments> Buffer;

    void AddItem(const TrecZvk4SectiontItemWithParseInfo_Attachments& AItem) { Buffer.append(AItem); }
    void Clear();
};

struct TrecZvk4ABCParseInfo_AttachText
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachText Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AttachFangZi
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachFangZi Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AttachArc
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachArc Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AttachExtend
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachExtend Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AttachDynamic
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachDynamic Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AttachOften
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachOften Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AttachBranch
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachBranch Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AttachBrace
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolAttachBrace Value;

    void SetToInvalid();
};

// "kind@location(x,y) = field, field ...": one item line.
bool ABC_SectionAttachments_ParseItem(const QString& AText, const TQXRange& ARange,
                                      TrecZvk4SectiontItemWithParseInfo_Attachments& AItem, int& AEndPos);
// Kind keyword (any case), location and offset with nothing between them.
bool ABC_SectionAttachments_ParseHeader(const QString& AText, const TQXRange& ARange,
                                        TrecZvk4SectionItem_Attachments_Header& AHeader, int& AEndPos,
                                        TZvk4ABCTokenItems& ATokenItems);
// Value readers: the field ranges after "=".
// Font usage, text as written, [transform, [occupancy, [colour, [auto colour (false with five
// fields or fewer), [hide, [draw order]]]]]].
bool ABC_SectionAttachments_ParseTextValue(const QString& AText, const QList<TQXRange>& AFields,
                                           TrecZvk4ABCParseInfo_AttachText& AAttachText, int& AEndPos);
// Kind and part, length, the text as written (cut to 300 characters): all required. Then
// occupies, auto align (true with four fields or fewer), colour, auto colour.
bool ABC_SectionAttachments_ParseFangZiValue(const QString& AText, const QList<TQXRange>& AFields,
                                             TrecZvk4ABCParseInfo_AttachFangZi& AFangZi, int& AEndPos);
bool ABC_SectionAttachments_ParseArcValue(const QString& AText, const QList<TQXRange>& AFields,
                                          TrecZvk4ABCParseInfo_AttachArc& AArc, int& AEndPos);
// Length and decrescendo (both required), then partial, occupies, colour, auto colour.
bool ABC_SectionAttachments_ParseDynamicValue(const QString& AText, const QList<TQXRange>& AFields,
                                              TrecZvk4ABCParseInfo_AttachDynamic& ADynamic, int& AEndPos);
// Mark keyword (any case, longest wins, no word boundary needed) and at least one more field:
// transform, occupancy, colour, auto colour.
bool ABC_SectionAttachments_ParseOftenValue(const QString& AText, const QList<TQXRange>& AFields,
                                            TrecZvk4ABCParseInfo_AttachOften& AOften, int& AEndPos);
// Auto align, meter numerator (0..99) and denominator (0..9), beat position in eighths (0..999),
// "{" voice "}" (not empty): all required. Then optional "{" lyrics "}", transform, occupancy,
// forced sub style on/off and keyword, lyric font usage, colour, auto colour, play mode, passes,
// hide. The voice and lyric groups run to their matching "}".
bool ABC_SectionAttachments_ParseBranchValue(const QString& AText, const QList<TQXRange>& AFields,
                                             TrecZvk4ABCParseInfo_AttachBranch& ABranch, int& AEndPos);
// The extend list as written (required), then optional transform, occupancy, colour, auto colour.
bool ABC_SectionAttachments_ParseExtendValue(const QString& AText, const QList<TQXRange>& AFields,
                                             TrecZvk4ABCParseInfo_AttachExtend& AExtend, int& AEndPos);
bool ABC_SectionAttachments_ParseBraceValue(const QString& AText, const QList<TQXRange>& AFields,
                                            TrecZvk4ABCParseInfo_AttachBrace& ABrace, int& AEndPos);
// A style or direction keyword at the range start (whole word, any case, longest wins).
bool ABC_Parse_AttachBraceStyle(const QString& AText, const TQXRange& ARange, TZvk4AttachBraceStyle& AStyle,
                                int& AEndPos);
bool ABC_Parse_AttachBraceDirection(const QString& AText, const TQXRange& ARange,
                                    TZvk4AttachBraceDirection& ADirection, int& AEndPos);
