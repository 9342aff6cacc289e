/*
 * Turns a mark kind into a coloured, transformed glyph of the music font. Initialisation copies
 * the transform and occupancy from the kind's table row into the record, where they can then be
 * altered, while the glyph itself is looked up in the table at each use. Drawing and measuring
 * share one routine, so bounds and path follow the same glyph, size and matrix.
 */
#include "symbols/TrecZvk4SymbolAttachOften.h"

#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "platform/IGPMatrix.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/TZvk4MusicFont.h"
#include "symbols/ZvkABCFieldValues.h"

namespace {

TGPColor PageForeColor()
{
    return ApplicationOptions_Current().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

} // namespace

void TrecZvk4SymbolAttachOften::Initialize(TZvk4AttachmentsGroupItemType_Often AItemType)
{
    NoteStyleIndex.SetToDefault();
    ItemType = AItemType;
    Transform.SetToDefault();
    Ocupy = TZvk4AttachmentsOcupyTypes();
    // A kind without a row keeps the default transform and empty occupancy set above.
    if (const TrecZvk4CoreFontAttachmentsSymbolInfoItem* row = TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(AItemType))
    {
        Transform = row->Transform;
        Ocupy = row->Ocupy;
    }
    Color = PageForeColor();
    bAutoColor = true;
}

void TrecZvk4SymbolAttachOften::SetToDefault()
{
    Initialize(agitoHuanQi);
}

PZvk4CoreFontSymbolInfoItem TrecZvk4SymbolAttachOften::GetFontInfoPtr() const
{
    const TrecZvk4CoreFontAttachmentsSymbolInfoItem* row = TZvk4AttachmentsGroupItemArray_Often::GetItemPtr(ItemType);
    // The pointer leads into the table row, not to a copy. A row without a short name counts as
    // having no glyph, so callers must handle null for it too.
    return row && row->FontInfo.ShortName ? &row->FontInfo : nullptr;
}

TGPColor TrecZvk4SymbolAttachOften::GetColor() const
{
    return bAutoColor ? PageForeColor() : Color;
}

TZvk4SymbolPathItems TrecZvk4SymbolAttachOften::GetPathes(TGPRectF& Bounds, bool bOnlyCalc) const
{
    return CreatePathces_Often(GetDigitSize(), this, Bounds, bOnlyCalc);
}

TGPRectF TrecZvk4SymbolAttachOften::GetBounds() const
{
    TGPRectF bounds;
    GetPathes(bounds, true);
    return bounds;
}

bool TrecZvk4SymbolAttachOften::IsLineSymbol(bool& bVert) const
{
    bVert = ItemType == agitoLineVert;
    return ItemType == agitoLineVert || ItemType == agitoLineHorz;
}

QString TrecZvk4SymbolAttachOften::ToABCText() const
{
    // The strings go in through a single arg call, which replaces the markers in one pass and
    // leaves a "%1" inside a value alone.
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(TZvk4AttachmentsGroupItemArray_Often::GetKeyword(ItemType), Transform.ToABCText(true), ABC_DataToText_UDLRFlags(Ocupy.Value),
             ABC_DataToText_Color(Color), ABC_DataToText_Boolean(bAutoColor));
}

TZvk4SymbolPathItems CreatePathces_Often(const TGPSizeF& ADigitSize, const TrecZvk4SymbolAttachOften* APSymbolRec,
                                         TGPRectF& Bounds, bool bOnlyCalc)
{
    Bounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    TZvk4SymbolPathItems pathes;
    if (!APSymbolRec || !gZvk4MusicFont)
        return pathes;
    const PZvk4CoreFontSymbolInfoItem info = APSymbolRec->GetFontInfoPtr();
    if (!info)
        return pathes;
    TGPRectF bounds;
    PGPGraphicsPath path =
        gZvk4MusicFont->CreatePath_CoreFont_Char(DocOptions_GetDestGraphics(), info, ADigitSize, 1.0f, bounds, bOnlyCalc);
    const PGPMatrix matrix = APSymbolRec->Transform.GetMatrix();
    // Bounds are set before the path is tested, so a call that gets no path back still returns the
    // transformed box. The earlier returns leave the zero rectangle.
    Bounds = TQXGDIPlusPath::GetNewBoundsAfterTransform(bounds, matrix.get());
    if (!path)
        return pathes;
    TQXGDIPlusPath::PathTransform(path, matrix.get());
    SymbolPathes_SetFill(path, pathes);
    return pathes;
}
