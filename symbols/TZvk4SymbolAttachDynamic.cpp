/*
 * Draws an attachment hairpin from the paths its record makes; one flag of the record decides
 * whether it takes room both up and down or none.
 */
#include "symbols/TZvk4SymbolAttachDynamic.h"

TZvk4SymbolAttachDynamic::TZvk4SymbolAttachDynamic(const TrecZvk4SymbolAttachDynamic& ARec)
{
    CreateFromRec(ARec);
}

bool TZvk4SymbolAttachDynamic::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}

TZvk4AttachmentsOcupyTypes TZvk4SymbolAttachDynamic::GetOcupy() const
{
    return FRec.bOcupy ? TZvk4AttachmentsOcupyTypes::UpDown() : TZvk4AttachmentsOcupyTypes();
}

void TZvk4SymbolAttachDynamic::BuildElements()
{
    AddElementsFromSymbolPathes(FRec.GetPathes());
}
