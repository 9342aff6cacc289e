#pragma once

#include <QString>

class QWidget;

// The playback-control code the builder composed ("{cpo:...}").
struct TrecFormInfo_GetComplexPlaySymbolABCText
{
    QString ABCText;

    void SetToDefault() { ABCText.clear(); }
};

// "添加播放记号": true with OK, and AInfo.ABCText then holds the code.
bool ExecuteGetComplexPlaySymbolABCText(TrecFormInfo_GetComplexPlaySymbolABCText& AInfo, QWidget* AParent = nullptr);
