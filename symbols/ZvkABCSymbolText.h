#pragma once

#include "symbols/ZvkABCSymbolHeader.h"
#include "abcscanner/TQXRange.h"
#include "symbols/TRecZvk4TextElement.h"
#include "symbols/TrecZvk4SymbolText.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <QList>
#include <QString>

// One element of a rich text with where it stands.
struct TrecZvk4ABCParseInfo_TextElement
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TRecZvk4TextElement Element;

    void SetToInvalid();
};

// A rich text read into its elements, in text order.
struct TrecZvk4ABCParseInfo_Text : TrecZvk4ABCParseInfo_BasicSymbol
{
    TrecZvk4SymbolText Value;
    QList<TrecZvk4ABCParseInfo_TextElement> ElementArrayWithParseInfo;

    void SetToInvalid();
    void AddElement(const TrecZvk4ABCParseInfo_TextElement& AElement);
    TZvk4TextElementArray GetElementArray() const;
    // Every element is plain text or invalid (true without elements).
    bool IsNormalTextOnly() const;
    // False when braces with a key ("1=") or a meter ("/") hold no valid key-and-meters element.
    bool CheckForKeyAndMeters() const;
    // False when "J" or "j" and "=" stand in the text but no tempo element read.
    bool CheckForTempo() const;
};

// A rich text in the range. With bQuoted the range must begin with a double quote and
// hold its closing quote; the text between them is read, and a control-options group
// right after the closing quote is taken too. Without, the whole range is the text.
// False when no element reads.
bool ABC_SymbolText_Parse(const QString& AText, const TQXRange& ARange, bool bQuoted, int& AEndPos,
                          TrecZvk4ABCParseInfo_Text& AInfo);
// One element at the range start: a run of blanks, a brace group, or plain text up to
// the next "{", blank or tab. False only when the range is not in the text.
bool ABC_SymbolText_ParseElement(const QString& AText, const TQXRange& ARange,
                                 TrecZvk4ABCParseInfo_TextElement& AElement, int& AEndPos);
// The kind of the first element of the whole text read unquoted; stetInvalid when none.
TZvk4TextElementType ABC_SymbolText_GetFirstElementType(const QString& AText);
// The key written with "1=", the first meter and the first positive tempo the text's
// elements state; invalid parts where it states none.
TrecZvk5MeterAndKeyAndTempo ABC_SymbolKeyAndMeters_GetMeterAndKeyAndTempo(const QString& AText);
