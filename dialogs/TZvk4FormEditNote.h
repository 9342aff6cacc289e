#pragma once

#include "foundation/TZvk4SymbolEditType.h"

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_EditNote_Value
{
    // The note's text.
    QString ABCText;

    void SetToDefault() { ABCText = QStringLiteral("1"); }
};

struct TrecZvk4FormInfo_EditNote
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4FormInfo_EditNote_Value Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
    }
};

// The note dialog: the note's text in one field, the caption by edit type ("插入音符",
// "修改音符"). True on OK with the record read back.
bool ExecuteEditNote(TrecZvk4FormInfo_EditNote& AInfo, QWidget* AParent);
