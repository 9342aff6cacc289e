/*
 * Builds voice symbols from parsed records and returns them as owning pointers.
 * ABC_CreateBasicSymbol reads the kind in a record's header, casts the record to the matching type
 * and passes it to that kind's factory. The factory tests validity and kind again, so it can be
 * called directly as well. A refused record gives a null pointer, which callers must expect. No
 * state is kept between calls.
 */
#include "model/ZvkABCSymbolFactories.h"

#include "symbols/ZvkABCBarline.h"
#include "symbols/ZvkABCKeyAndMeters.h"
#include "symbols/ZvkABCNoteToken.h"
#include "symbols/ZvkABCSymbolHeader.h"
#include "symbols/ZvkABCSymbolText.h"
#include "symbols/TZvk4SymbolAccompMarker.h"
#include "symbols/TZvk4SymbolBarline.h"
#include "symbols/TZvk4SymbolMeter.h"
#include "symbols/TZvk4SymbolNote.h"
#include "symbols/TZvk4SymbolReturn.h"
#include "symbols/TZvk4SymbolText.h"

PZvk4Symbol ABC_SymbolNote_CreateSymbol(const TrecZvk4ABCParseInfo_Note& AInfo)
{
    // The kind is tested as well as the validity, because the header is plain data that could
    // disagree with the C++ type.
    if (!AInfo.IsValid() || AInfo.Header.aType != pitNote)
        return nullptr;
    TrecZvk4SymbolNote Rec;
    AInfo.ToSymbolRecNote(Rec);
    auto Symbol = std::make_unique<TZvk4SymbolNote>(Rec);
    // Arc starts, arc ends and articulations are kept in the symbol's ABCAttachmentsInfo, so they
    // are copied after the symbol has been built from the record.
    Symbol->ABCAttachmentsInfo.ArcInfo.ArcStartings = AInfo.ArcStartings.Value;
    Symbol->ABCAttachmentsInfo.ArcInfo.ArcEndings = AInfo.ArcEndings.Value;
    Symbol->ABCAttachmentsInfo.Articulations = AInfo.Articulations.Value;
    return Symbol;
}

PZvk4Symbol ABC_SymbolBarline_CreateSymbol(const TrecZvk4ABCParseInfo_Barline& AInfo)
{
    if (!AInfo.IsValid() || AInfo.Header.aType != pitBarline)
        return nullptr;
    auto Symbol = std::make_unique<TZvk4SymbolBarline>(AInfo.Value);
    // The volta flag and its text go in together, beside the barline value that the constructor
    // already took.
    Symbol->ABCAttachmentsInfo.FangZiInfo.Initialize(AInfo.Value.FangZi.bWithFangZi, AInfo.Value.FangZi.FangZiText);
    return Symbol;
}

PZvk4Symbol ABC_SymbolAccompMarker_CreateSymbol(const TrecZvk4ABCParseInfo_AccompMarker& AInfo)
{
    if (!AInfo.IsValid() || AInfo.Header.aType != pitAccompMarker)
        return nullptr;
    TrecZvk4SymbolAccompMarker Rec = AInfo.Value;
    // The parse record is const, so a copy takes the scale: the new symbol starts at 1 whatever
    // scale was parsed.
    Rec.Scale = 1.0f;
    return std::make_unique<TZvk4SymbolAccompMarker>(Rec);
}

PZvk4Symbol ABC_SymbolReturn_CreateSymbol(const TrecZvk4ABCParseInfo_Return& AInfo)
{
    if (!AInfo.IsValid() || AInfo.Header.aType != pitReturn)
        return nullptr;
    return std::make_unique<TZvk4SymbolReturn>(AInfo.Value);
}

PZvk4Symbol ABC_SymbolMeter_CreateSymbol(const TrecZvk4ABCParseInfo_Meter& AInfo)
{
    if (!AInfo.IsValid() || AInfo.Header.aType != pitMeter)
        return nullptr;
    TrecZvk4SymbolMeter Rec = AInfo.Value;
    Rec.Scale = 1.0f;
    return std::make_unique<TZvk4SymbolMeter>(Rec);
}

PZvk4Symbol ABC_SymbolText_CreateSymbol(const TrecZvk4ABCParseInfo_Text& AInfo)
{
    if (!AInfo.IsValid() || AInfo.Header.aType != pitText)
        return nullptr;
    return std::make_unique<TZvk4SymbolText>(AInfo.Value);
}

PZvk4Symbol ABC_CreateBasicSymbol(const TrecZvk4ABCParseInfo_BasicSymbol& AInfo)
{
    // The header's kind tells the record type; the cast is checked all the same.
    switch (AInfo.Header.aType)
    {
    case pitNote:
        // When the header says note but the object is another type, the cast gives null and
        // control falls out of the switch to the final nullptr. The other kinds work the same way.
        if (auto p = dynamic_cast<const TrecZvk4ABCParseInfo_Note*>(&AInfo))
            return ABC_SymbolNote_CreateSymbol(*p);
        break;
    case pitBarline:
        if (auto p = dynamic_cast<const TrecZvk4ABCParseInfo_Barline*>(&AInfo))
            return ABC_SymbolBarline_CreateSymbol(*p);
        break;
    case pitAccompMarker:
        if (auto p = dynamic_cast<const TrecZvk4ABCParseInfo_AccompMarker*>(&AInfo))
            return ABC_SymbolAccompMarker_CreateSymbol(*p);
        break;
    case pitReturn:
        if (auto p = dynamic_cast<const TrecZvk4ABCParseInfo_Return*>(&AInfo))
            return ABC_SymbolReturn_CreateSymbol(*p);
        break;
    case pitMeter:
        if (auto p = dynamic_cast<const TrecZvk4ABCParseInfo_Meter*>(&AInfo))
            return ABC_SymbolMeter_CreateSymbol(*p);
        break;
    case pitText:
        if (auto p = dynamic_cast<const TrecZvk4ABCParseInfo_Text*>(&AInfo))
            return ABC_SymbolText_CreateSymbol(*p);
        break;
    default:
        break;
    }
    return nullptr;
}
