#pragma once

#include "model/TZvk4SimpleBuffer.h"

struct TrecZvk4ABCParseInfo_BasicSymbol;
struct TrecZvk4ABCParseInfo_Note;
struct TrecZvk4ABCParseInfo_Barline;
struct TrecZvk4ABCParseInfo_AccompMarker;
struct TrecZvk4ABCParseInfo_Return;
struct TrecZvk4ABCParseInfo_Meter;
struct TrecZvk4ABCParseInfo_Text;

// Symbol factories of the voice section: a new symbol from a valid parse record of its kind,
// or nullptr.
PZvk4Symbol ABC_SymbolNote_CreateSymbol(const TrecZvk4ABCParseInfo_Note& AInfo);
PZvk4Symbol ABC_SymbolBarline_CreateSymbol(const TrecZvk4ABCParseInfo_Barline& AInfo);
PZvk4Symbol ABC_SymbolAccompMarker_CreateSymbol(const TrecZvk4ABCParseInfo_AccompMarker& AInfo);
PZvk4Symbol ABC_SymbolReturn_CreateSymbol(const TrecZvk4ABCParseInfo_Return& AInfo);
PZvk4Symbol ABC_SymbolMeter_CreateSymbol(const TrecZvk4ABCParseInfo_Meter& AInfo);
PZvk4Symbol ABC_SymbolText_CreateSymbol(const TrecZvk4ABCParseInfo_Text& AInfo);

// The factory of the record's kind; nullptr for an invalid record or a kind without one.
PZvk4Symbol ABC_CreateBasicSymbol(const TrecZvk4ABCParseInfo_BasicSymbol& AInfo);
