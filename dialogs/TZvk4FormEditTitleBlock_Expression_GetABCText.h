#pragma once

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_GetABCTextOfExpression
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "编辑速度表情": a list of ready formats whose text the user edits freely.
bool ExecuteEditTitleBlock_Expression_GetABCText(TrecZvk4FormInfo_GetABCTextOfExpression& AInfo, QWidget* AParent = nullptr);
