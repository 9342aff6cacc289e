/*
 * Draws an articulation mark as one filled glyph of the music font, scaled with the digits of the
 * record's note style.
 */
#include "symbols/TZvk4SymbolArticulation.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "symbols/TZvk4MusicFont.h"

TZvk4SymbolArticulation::TZvk4SymbolArticulation(TZvk4Articulation AArticulation, float AScale)
{
    TrecZvk4SymbolArticulation rec;
    rec.Initialize(AArticulation, AScale);
    CreateFromRec(&rec);
}

// The pointer is untyped, so it must address a TrecZvk4SymbolArticulation. Fields are copied one
// by one; a new record field needs its own line here.
void TZvk4SymbolArticulation::SymbolRec_CopyFrom(const void* APSymbolRec)
{
    const auto* src = static_cast<const TrecZvk4SymbolArticulation*>(APSymbolRec);
    FRec.NoteStyleIndex = src->NoteStyleIndex;
    FRec.Scale = src->Scale;
    FRec.Articulation = src->Articulation;
}

void TZvk4SymbolArticulation::BuildElements()
{
    const PGPGraphicsPath path = CreatePath_Articulation(FRec);
    if (path)
        AddElement_FillPath(path);
}

PGPGraphicsPath TZvk4SymbolArticulation::CreatePath_Articulation(const TrecZvk4SymbolArticulation& ARec)
{
    const PZvk4CoreFontSymbolInfoItem glyph = CoreFontSymbol_Articulation(ARec.Articulation);
    if (!glyph || !gZvk4MusicFont)
        return nullptr;
    const float W = ARec.GetDigitSize().Width;
    const float W0 = Zvk4CoreFontSymbols[cfsDigit0].BlackBox.Width;
    // One factor for both directions keeps the mark's proportions to digit zero. If zero is 500
    // wide in the table and digits are 250 wide, k is 0.5 at Scale 1.
    const float k = W / W0 * ARec.Scale;
    TGPRectF bounds;
    return gZvk4MusicFont->CreatePath_CoreFont_Char(DocOptions_GetDestGraphics(), glyph,
                                                    TGPSizeF(k * glyph->BlackBox.Width, k * glyph->BlackBox.Height),
                                                    bounds, false);
}
