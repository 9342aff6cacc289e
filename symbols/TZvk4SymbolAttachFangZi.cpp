/*
 * Builds a volta bracket or one of the volta-kind lines at the origin, choosing the path builder
 * by the record's kind. The builders also measure FBounds, which CalcBounds hands out, so the
 * bounds describe the last build and not a later change of the record.
 */
#include "symbols/TZvk4SymbolAttachFangZi.h"

#include "symbols/TZvk4SymbolFangZi.h"
#include "symbols/ZvkGeneralLines.h"

TZvk4SymbolAttachFangZi::TZvk4SymbolAttachFangZi(const TrecZvk4SymbolAttachFangZi& ARec)
{
    CreateFromRec(ARec);
}

bool TZvk4SymbolAttachFangZi::GetRecordColor(TGPColor& AColor) const
{
    AColor = FRec.GetColor();
    return true;
}

TZvk4AttachmentsOcupyTypes TZvk4SymbolAttachFangZi::GetOcupy() const
{
    return FRec.bOcupy ? TZvk4AttachmentsOcupyTypes::UpDown() : TZvk4AttachmentsOcupyTypes();
}

void TZvk4SymbolAttachFangZi::SetLength(float Value)
{
    FRec.Length = Value;
    // Elements and FBounds both come from the old length until the next rebuild.
    SetNeedUpdate(true);
}

void TZvk4SymbolAttachFangZi::BuildElements()
{
    // Cleared first, so a kind that the switch does not handle ends with empty bounds and no
    // element.
    FBounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (FRec.FangZiType == afztFangZi)
    {
        TrecZvk4SymbolFangZi volta;
        volta.Initialize(FRec.ContinueStyle, FRec.Length, 0.0f, FRec.GetText());
        AddElementsFromSymbolPathes(TZvk4SymbolFangZi::CreatePath_FangZi(volta, FBounds, false));
        return;
    }
    // The line kinds ignore the text and the part.
    const TGPSizeF digit = FRec.GetDigitSize();
    const TGPPointF origin(0.0f, 0.0f);
    PGPGraphicsPath path;
    switch (FRec.FangZiType)
    {
    case afztRepeatNoCount:
        CreatePath_RepeatNoCount(digit, origin, FBounds, path, false, FRec.Length);
        break;
    case afztDashedLine:
        CreatePath_GeneralLine_Dashed(digit, origin, false, path, false, FBounds, FRec.Length);
        break;
    case afztLine:
        CreatePath_GeneralLine_Solid(digit, origin, false, path, false, FBounds, false, false, FRec.Length);
        break;
    case afztWaveLine:
        CreatePath_GeneralLine_Wave(digit, origin, 0, path, false, FBounds, false, false, false, false, FRec.Length);
        break;
    default:
        return;
    }
    // A builder that returns no path adds no element, but FBounds keeps what it measured.
    if (path)
        AddElement_FillPath(path);
}
