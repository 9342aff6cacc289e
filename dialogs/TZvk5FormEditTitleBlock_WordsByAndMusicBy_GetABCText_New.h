#pragma once

#include <QString>

class QWidget;

struct TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "编辑词曲作者": a list of ready formats whose text the user edits freely.
bool ExecuteEditTitleBlock_WordsByAndMusicBy_GetABCText_New(TrecZvk4FormInfo_GetABCTextOfWordsByAndMusicBy_New& AInfo, QWidget* AParent = nullptr);
