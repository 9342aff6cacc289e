#pragma once

#include <QString>

class QWidget;

struct TrecZvk5FormInfo_DetectABCText
{
    QString ABCText_Old;
    QString ABCText_New;
    bool bForExpression = false;

    void SetToDefault() { *this = TrecZvk5FormInfo_DetectABCText(); }
};

// "自动更正": a text before and after the loose-text recogniser; true when the user takes the result.
bool ExecuteDetectABCText(TrecZvk5FormInfo_DetectABCText& AInfo, QWidget* AParent = nullptr);
