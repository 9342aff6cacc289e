#pragma once

#include "symbols/ZvkABCSymbolHeader.h"
#include "foundation/TZvk4FontUsage.h"
#include "foundation/TrecZvk4FontInfo.h"

#include <QList>
#include <QString>

// One ".Fonts" item: "usage = family, size[, [style]]", the size in millimetres.
struct TrecZvk4ABCParseInfo_FontInfo
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4FontInfo FontInfo;
    TZvk4FontUsage FontUsage = fuDefault;

    void SetToInvalid();
    bool IsValid() const { return Header.IsValid(); }
    // The item line without line break.
    QString ToABCText() const;
};

// The items of the ".Fonts" section, in text order.
struct TrecZvk4ABCParseInfo_Section_Fonts
{
    TQXRange ABCTextRange_SectionName;
    TQXRange ABCTextRange_All;
    TQXRange ABCTextRange_Line; // line indices
    QList<TrecZvk4ABCParseInfo_FontInfo> Buffer;

    void Clear();
    void AddItem(const TrecZvk4ABCParseInfo_FontInfo& AItem);
    int GetCount() const { return int(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.isEmpty(); }
};

// Reads one ".Fonts" item from a line's range. AEndPos is the last character of the size,
// or of the style when one follows.
bool ABC_SectionFonts_ParseItem(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_FontInfo& AItem,
                                int& AEndPos);
