#pragma once

#include "symbols/ZvkABCSymbolHeader.h"
#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4PagePos.h"
#include "symbols/TrecZvk4SymbolMemo.h"
#include "symbols/TrecZvk4SymbolQRCode.h"
#include "symbols/TrecZvk4SymbolTitleBlock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The kinds of ".Page" items, written "Memo", "TitleBlock", "QRCode".
enum TZvk4SectionPageItemType : std::uint8_t
{
    spitMemo,
    spitTitleBlock,
    spitQRCode,
};

const QStringList& ABC_SectionPageItemTypeNames();

// The name part of a ".Page" item: the kind and where it stands.
struct TrecZvk4SectionItem_Page_Header
{
    TZvk4SectionPageItemType aType = spitMemo;
    TrecZvk4PagePos Location;

    void InitializeToMemo(const TrecZvk4PagePos& ALocation);
    void InitializeToTitleBlock(const TrecZvk4PagePos& ALocation);
    void InitializeToQRCode(const TrecZvk4PagePos& ALocation);
    // Page 0 at (0, 0).
    void SetToDefaultForMemo();
    void SetToDefaultForQRCode();
    // The kind name and "@page,x,y" (page counted from 1).
    QString ToABCText() const;
};

// One ".Page" item; the record of Header.aType is the one in use.
struct TrecZvk4SectionItem_Page
{
    TrecZvk4SectionItem_Page_Header Header;
    TrecZvk4SymbolMemo Memo;
    TrecZvk4SymbolTitleBlock TitleBlock;
    TrecZvk4SymbolQRCode QRCode;

    bool IsMemo() const { return Header.aType == spitMemo; }
    bool IsTitleBlock() const { return Header.aType == spitTitleBlock; }
    bool IsQRCode() const { return Header.aType == spitQRCode; }
    void SetToDefaultForMemo();
    void SetToDefaultForQRCode();
    // "header = value".
    QString ToABCText() const;
};

struct TrecZvk4SectiontItemWithParseInfo_Page
{
    TrecZvk4SectionItem_Page Value;
    TrecZvk4ABCParseInfo_SymbolHeader ParseInfo;

    // Parse header invalid, value a default memo.
    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_Section_Page
{
    TQXRange ABCTextRange_SectionName;
    TQXRange ABCTextRange_All;
    TQXRange ABCTextRange_Line;
    QList<TrecZvk4SectiontItemWithParseInfo_Page> Buffer;

    void AddItem(const TrecZvk4SectiontItemWithParseInfo_Page& AItem) { Buffer.append(AItem); }
    void Clear();
};

struct TrecZvk4ABCParseInfo_Memo
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolMemo Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_TitleBlock
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolTitleBlock Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_QRCode
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4SymbolQRCode Value;

    void SetToInvalid();
};

// "kind@page,x,y = value, value ...": one ".Page" item line.
bool ABC_SectionPage_ParseItem(const QString& AText, const TQXRange& ARange,
                               TrecZvk4SectiontItemWithParseInfo_Page& AItem, int& AEndPos);
// "Memo", "TitleBlock" or "QRCode" (any case) followed at once by a page position.
bool ABC_SectionPage_ParseItemHeader(const QString& AText, const TQXRange& ARange,
                                     TrecZvk4SectionItem_Page_Header& AHeader, int& AEndPos,
                                     TZvk4ABCTokenItems& ATokenItems);
// "@" page "," x "," y; the page number counts from 1 (page index = number - 1) and
// numbers below 1 do not read.
bool ABC_Scan_ParsePagePos(const QString& AText, const TQXRange& ARange, TrecZvk4PagePos& APagePos, int& AEndPos);
// The value pieces of a memo: width, font usage, alignment, frame, [colour, [auto colour,
// [line spacing]]], text (the rest of the line as written, not blank). With all eight
// fields the text may be empty: "..., LineSpacingCoef1.00," ends in its empty field.
bool ABC_SectionPage_ParseMemo(const QString& AText, const QList<TQXRange>& APieces, TrecZvk4ABCParseInfo_Memo& AMemo,
                               int& AEndPos);
// Width, seven texts, seven line tops, colour, [auto colour].
bool ABC_SectionPage_ParseTitleBlock(const QString& AText, const QList<TQXRange>& APieces,
                                     TrecZvk4ABCParseInfo_TitleBlock& ATitleBlock, int& AEndPos);
// Size, auto colour, colour, link, [annotation]; link and annotation have their escapes
// decoded, so an escaped "," ("\x002C") stands for a comma. An empty link is an empty
// field: last on the line ("..., $FF000000,") or between two commas before an annotation.
bool ABC_SectionPage_ParseQRCode(const QString& AText, const QList<TQXRange>& APieces,
                                 TrecZvk4ABCParseInfo_QRCode& AQRCode, int& AEndPos);
