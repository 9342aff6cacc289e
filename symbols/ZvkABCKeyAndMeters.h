#pragma once

#include "symbols/ZvkABCSymbolHeader.h"
#include "foundation/TrecZvk4KeyAndMeters.h"
#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4Meter.h"
#include "platform/GPTypes.h"
#include "platform/IGPGraphicsPath.h"
#include "symbols/TrecZvk4SymbolMeter.h"

#include <QString>

// The parse record of a meter symbol such as "3/4".
struct TrecZvk4ABCParseInfo_Meter : TrecZvk4ABCParseInfo_BasicSymbol
{
    TrecZvk4SymbolMeter Value;

    void SetToInvalid();
};

struct TrecZvk4ABCParseInfo_KeySignature
{
    TrecZvk4ABCParseInfo_SymbolHeader Header;
    TrecZvk4KeySignature KeySignature;

    void SetToInvalid();
    bool IsValid() const { return Header.IsValid(); }
};

struct TrecZvk4ABCParseInfo_KeyAndMeters
{
    TQXRange ABCTextRange;
    TZvk4ABCTokenItems TokenItems;
    TrecZvk4KeyAndMeters KeyAndMeters;

    void SetToInvalid();
};

// Two integers 0..99 around "/", then an optional control-options group.
bool ABC_SymbolMeter_ParseMeter(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_Meter& AMeter,
                                int& AEndPos);
// The same keeping only the meter; 0/0 when nothing reads.
bool ABC_SymbolMeter_ParseMeterText(const QString& AText, const TQXRange& ARange, TrecZvk4Meter& AMeter,
                                    int& AEndPos);
// "1=C", "1=#F", "bE", "6=A", "1=Dg" ...; characters after the key are not examined.
bool ABC_ParseKeySignature(const QString& AText, const TQXRange& ARange, TrecZvk4ABCParseInfo_KeySignature& AKey,
                           int& AEndPos);
// An optional key and a list of meters separated by ",", optionally in one brace group.
bool ABC_ParseKeyAndMeters(const QString& AText, const TQXRange& ARange,
                           TrecZvk4ABCParseInfo_KeyAndMeters& AKeyAndMeters, int& AEndPos);

// The key, then each meter one digit width further, the figure's centre line on Pt.Y and its
// left at Pt.X, scaled about Pt by the key-and-meter scale of the application options. Null
// (and zero bounds) when nothing is drawn; with bOnlyCalc only the bounds.
PGPGraphicsPath CreatePath_KeyAndMeters(const TrecZvk4KeyAndMeters& AKeyAndMeters, const TGPPointF& Pt,
                                        TGPRectF& Bounds, bool bOnlyCalc);
