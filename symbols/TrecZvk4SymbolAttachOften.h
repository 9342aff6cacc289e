#pragma once

#include "foundation/TrecZvk4SymbolTransform2.h"
#include "platform/GPTypes.h"
#include "symbols/TZvk4AttachmentsGroupItemType_Often.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/TrecZvk4PureNoteStyle.h"
#include "symbols/TrecZvk4SymbolPathItem.h"
#include "symbols/ZvkCoreFontTable.h"

#include <QString>

// One often-used mark: a single glyph of the music font, transformed.
struct TrecZvk4SymbolAttachOften
{
    TrecZvk4NoteStyleIndex NoteStyleIndex;
    TZvk4AttachmentsGroupItemType_Often ItemType = agitoHuanQi;
    TrecZvk4SymbolTransform2 Transform;
    TZvk4AttachmentsOcupyTypes Ocupy;
    TGPColor Color = 0;
    bool bAutoColor = true;

    // The kind with the transform and occupancy of its table row.
    void Initialize(TZvk4AttachmentsGroupItemType_Often AItemType);
    void SetToDefault();
    void AdjustScaleX(float AFactor) { Transform.Sx *= AFactor; }
    void AdjustScaleY(float AFactor) { Transform.Sy *= AFactor; }
    // The glyph of the kind's table row; nullptr for a kind outside the table.
    PZvk4CoreFontSymbolInfoItem GetFontInfoPtr() const;
    TGPColor GetColor() const;
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    TZvk4SymbolPathItems GetPathes(TGPRectF& Bounds, bool bOnlyCalc) const;
    TGPRectF GetBounds() const;
    // The vertical and horizontal straight lines.
    bool IsLineSymbol(bool& bVert) const;
    // "keyword, {transform}, [UDLR], $AARRGGBB, auto colour".
    QString ToABCText() const;
};

// The glyph of the record's kind at the digit size, transformed by the record; the bounds of the
// transformed box. One fill item; none without a glyph.
TZvk4SymbolPathItems CreatePathces_Often(const TGPSizeF& ADigitSize, const TrecZvk4SymbolAttachOften* APSymbolRec,
                                         TGPRectF& Bounds, bool bOnlyCalc);
