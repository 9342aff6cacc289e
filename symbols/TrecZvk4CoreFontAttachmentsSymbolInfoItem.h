#pragma once

#include "foundation/TrecZvk4SymbolTransform2.h"
#include "platform/GPTypes.h"
#include "symbols/TrecZvk4AttachBufferItem.h"
#include "symbols/ZvkCoreFontTable.h"

#include <QString>

// One entry of the core-font attachment tables: its names, its glyph, where it sits relative to
// its note in digit sizes, how it is transformed and where it takes room.
struct TrecZvk4CoreFontAttachmentsSymbolInfoItem
{
    QString ShortName;
    QString DetailName;
    TrecZvk4CoreFontSymbolInfoItem FontInfo{};
    TGPPointF OffsetCoef;
    TrecZvk4SymbolTransform2 Transform;
    TZvk4AttachmentsOcupyTypes Ocupy = TZvk4AttachmentsOcupyTypes::UpDown();

    // The glyph (FontInfo) is kept.
    void SetToDefault()
    {
        ShortName.clear();
        DetailName.clear();
        OffsetCoef = TGPPointF(0.0f, 0.0f);
        Transform.SetToDefault();
        Ocupy = TZvk4AttachmentsOcupyTypes::UpDown();
    }
};
