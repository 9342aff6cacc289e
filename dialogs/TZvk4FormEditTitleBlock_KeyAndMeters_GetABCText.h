#pragma once

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_GetABCTextOfKeyAndMeters
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "编辑调号拍号": a list of ready formats whose text the user edits freely.
bool ExecuteEditTitleBlock_KeyAndMeters_GetABCText(TrecZvk4FormInfo_GetABCTextOfKeyAndMeters& AInfo, QWidget* AParent = nullptr);
