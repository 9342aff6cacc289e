#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolAccompMarker.h"

class QWidget;

struct TrecZvk4FormInfo_EditAccompMarker
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolAccompMarker Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The interlude bracket dialog: a start "(" or an end ")". True on OK with Value read back.
bool ExecuteEditAccompMarker(TrecZvk4FormInfo_EditAccompMarker& AInfo, QWidget* AParent);
