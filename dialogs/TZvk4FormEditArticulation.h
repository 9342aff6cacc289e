#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolArticulation.h"

class QWidget;

struct TrecZvk4FormInfo_EditArticulation
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolArticulation Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The articulation mark chosen among its eight kinds, with a preview. Remove ("删除") is offered
// when changing and returns setRemove. On OK only the kind is read back: the note style and the
// scale return as given.
bool ExecuteEditArticulation(TrecZvk4FormInfo_EditArticulation& AInfo, QWidget* AParent);
