#pragma once

#include "symbols/TZvk4AttachmentsGroupItemType_Often.h"
#include "symbols/TrecZvk4CoreFontAttachmentsSymbolInfoItem.h"

#include <QString>

// The table of the often-used marks: glyph, default offset and transform of each kind.
class TZvk4AttachmentsGroupItemArray_Often
{
public:
    // Fills every row; the breath mark takes the bold glyph when the application asks for it.
    static void Init();
    // The row of the kind (the table is filled on first use if Init has not run); nullptr outside
    // the enumeration.
    static const TrecZvk4CoreFontAttachmentsSymbolInfoItem* GetItemPtr(TZvk4AttachmentsGroupItemType_Often AItemType);
    // Sets the breath mark's glyph again from the application options.
    static void Update_HuanQi();
    // The keyword of the kind in the item text, as "HuanQi" or "Repeat-DC"; empty outside the enumeration.
    static QString GetKeyword(TZvk4AttachmentsGroupItemType_Often AItemType);
};
