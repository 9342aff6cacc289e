#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolBarline.h"

class QWidget;

struct TrecZvk4FormInfo_EditBarline
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolBarline Value;
    // A repeat sign of two to six dots drawn over a hidden barline.
    bool MultiDotsRepeat_Enable = false;
    bool MultiDotsRepeat_bStart = true;
    int MultiDotsRepeat_DotsCount = 2;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
        MultiDotsRepeat_Enable = false;
        MultiDotsRepeat_bStart = true;
        MultiDotsRepeat_DotsCount = 2;
    }
};

// The barline dialog: one of the styles. True on OK with the style read back into Value.
bool ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo, QWidget* AParent);
