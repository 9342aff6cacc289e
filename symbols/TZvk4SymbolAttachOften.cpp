/*
 * Draws an often-used mark from its record's paths; for line marks the record gives the direction
 * and the symbol's bounds give the length.
 */
#include "symbols/TZvk4SymbolAttachOften.h"

TZvk4SymbolAttachOften::TZvk4SymbolAttachOften(const TrecZvk4SymbolAttachOften& ARec)
{
    CreateFromRec(ARec);
}

bool TZvk4SymbolAttachOften::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}

void TZvk4SymbolAttachOften::BuildElements()
{
    // The bounds measured here are dropped, as CalcBounds asks the record itself.
    TGPRectF bounds;
    AddElementsFromSymbolPathes(FRec.GetPathes(bounds, false));
}

bool TZvk4SymbolAttachOften::IsLineSymbol(bool& bVert, float& ALength)
{
    ALength = 0.0f;
    if (!FRec.IsLineSymbol(bVert))
        return false;
    const TGPRectF b = Bounds();
    ALength = bVert ? b.Height : b.Width;
    return true;
}
