#pragma once

#include "platform/GPTypes.h"

class QWidget;

// The named-colour picker's background and the chosen colour.
struct TrecZvk4FormInfo_SelectColor
{
    TGPColor Color_BackGnd = 0xFFFFFFFF;
    TGPColor Color_Selected = 0xFF000000;

    void SetToDefault() { *this = TrecZvk4FormInfo_SelectColor(); }
};

// The named-colour picker; true when a colour was double-clicked, which is then in
// AInfo.Color_Selected.
bool ExecuteSelectColorByRecord(TrecZvk4FormInfo_SelectColor& AInfo, QWidget* AParent = nullptr);
