/*
 * Draws an attachment arc by turning its record into an arc symbol's record and taking over the
 * paths of a temporary arc symbol built from it.
 */
#include "symbols/TZvk4SymbolAttachArc.h"

#include "symbols/TZvk4SymbolArc.h"

TZvk4SymbolAttachArc::TZvk4SymbolAttachArc(const TrecZvk4SymbolAttachArc& ARec)
{
    CreateFromRec(ARec);
}

bool TZvk4SymbolAttachArc::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}

TZvk4AttachmentsOcupyTypes TZvk4SymbolAttachArc::GetOcupy() const
{
    return FRec.bOcupy ? TZvk4AttachmentsOcupyTypes::UpDown() : TZvk4AttachmentsOcupyTypes();
}

void TZvk4SymbolAttachArc::SetLength(float Value)
{
    FRec.SetLength(Value);
    // The elements already built still have the old length, so they must be made again.
    SetNeedUpdate(true);
}

void TZvk4SymbolAttachArc::BuildElements()
{
    // Drawn through the arc symbol's builders.
    TZvk4SymbolArc Arc(FRec.ToSymbolRecArc());
    Arc.Update(true);
    AddElementsFromSymbolPathes(Arc.GetSymbolPathes());
}
