#pragma once

#include "symbols/TZvk4ABCTokenReadMemo.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "symbols/TrecZvk4BarlineAttachments_FangZi.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"
#include "symbols/TrecZvk4SymbolBarline.h"
#include "symbols/TrecZvk4SymbolReturn.h"

#include <QString>

struct TrecZvk4ABCParseInfo_Barline_Pure
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TZvk4BarlineStyle Style = blsNormal;
    bool bLineBreak = false; // never set by a reader
    TrecZvk4SymbolControlOptions ControlOptions;

    void SetToInvalid();
    bool IsValid() const { return Header.IsValid(); }
};

struct TrecZvk4ABCParseInfo_Barline : TrecZvk4ABCParseInfo_BasicSymbol
{
    TrecZvk4SymbolBarline Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_AccompMarker : TrecZvk4ABCParseInfo_BasicSymbol
{
    TrecZvk4SymbolAccompMarker Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_Return : TrecZvk4ABCParseInfo_BasicSymbol
{
    TrecZvk4SymbolReturn Value;

    void SetToInvalid();
};

// The longest barline sign at the range start and an optional control-options group.
bool ABC_SymbolBarline_ParsePure(const QString& AText, const TQXRange& ARange,
                                 TrecZvk4ABCParseInfo_Barline_Pure& ABarline, int& AEndPos);
// "[" and the volta text up to the next blank ("[" alone: empty text).
bool ABC_SymbolBarline_ParseFangZi(const QString& AText, const TQXRange& ARange,
                                   TrecZvk4BarlineAttachments_FangZi& AFangZi, int& AEndPos);
bool ABC_SymbolBarline_Parse(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Barline& ABarline,
                             int& AEndPos);
// "(" or ")" and an optional control-options group.
bool ABC_SymbolAccompMarker_Parse(const QString& AText, const TQXRange& ARange,
                                  TrecZvk4ABCParseInfo_AccompMarker& AMarker, int& AEndPos);
// "$" and an optional "(" option list ")". With the memo of the token being read, the ")" is
// looked up instead of searched for.
bool ABC_SymbolReturn_Parse(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Return& AReturn,
                            int& AEndPos, TZvk4ABCTokenReadMemo* AMemo = nullptr);
