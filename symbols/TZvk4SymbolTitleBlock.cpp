/*
 * Builds a title block's drawing elements from the paths its record lays out and takes its colour
 * from that record.
 */
#include "symbols/TZvk4SymbolTitleBlock.h"

TZvk4SymbolTitleBlock::TZvk4SymbolTitleBlock(const TrecZvk4SymbolTitleBlock& ARec)
{
    CreateFromRec(ARec);
}

void TZvk4SymbolTitleBlock::BuildElements()
{
    TGPRectF Bounds;
    AddElementsFromSymbolPathes(FRec.GetPathes(Bounds, false));
}

bool TZvk4SymbolTitleBlock::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}
