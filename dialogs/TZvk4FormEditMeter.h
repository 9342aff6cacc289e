#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolMeter.h"

class QWidget;

struct TrecZvk4FormInfo_EditMeter
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolMeter Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The meter dialog: the meter typed as "n/m" ("0/4" for a free meter). True on OK with a
// valid meter read back into Value.
bool ExecuteEditMeter(TrecZvk4FormInfo_EditMeter& AInfo, QWidget* AParent);
