#pragma once

#include "platform/GPTypes.h"

#include <QString>

// A named colour: its name (at most 35 characters) and its ARGB value.
struct TrecZvk5GPColorItem
{
    QString Name;
    TGPColor ColorValue = 0xFF000000;

    TGPColor GetGpColor() const { return ColorValue; }
    // "<name>, RGB=$RRGGBB, HSL=hhh,sss,lll" (HSL on the 0..240 scale).
    QString GetInfoStr() const;
};
