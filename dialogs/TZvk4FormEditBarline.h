#pragma once

#include "foundation/TZvk4SymbolEditType.h"
#include "symbols/TrecZvk4SymbolBarline.h"

#include <QStringList>

class QWidget;

struct TrecZvk4FormInfo_EditBarline
{
    TZvk4SymbolEditType EditType = setAdd;
    TrecZvk4SymbolBarline Value;
    // A repeat sign of two to six dots drawn over a hidden barline.
    bool MultiDotsRepeat_Enable = false;
    bool MultiDotsRepeat_bStart = false;
    int MultiDotsRepeat_DotsCount = 3;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefault();
        MultiDotsRepeat_Enable = false;
        MultiDotsRepeat_bStart = false;
        MultiDotsRepeat_DotsCount = 3;
    }
};

// The barline dialog: one of the styles or a repeat sign of three to six dots. True on OK with
// the style and the multi-dot fields read back (a plain style: off, not a start, 0 dots). A
// test's answer in the dialog seam ("TZvk4FormEditBarline") stands for it.
bool ExecuteEditBarline(TrecZvk4FormInfo_EditBarline& AInfo, QWidget* AParent);

// The dialog's choices, the one that shows AInfo, and AInfo read back from a choice (false for
// an index out of the list).
QStringList EditBarline_Choices();
int EditBarline_ChoiceOf(const TrecZvk4FormInfo_EditBarline& AInfo);
bool EditBarline_ReadChoice(int AChoice, TrecZvk4FormInfo_EditBarline& AInfo);
