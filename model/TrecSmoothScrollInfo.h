#pragma once

#include "platform/GPTypes.h"

// A smooth scroll of the view while playing.
struct TrecSmoothScrollInfo
{
    bool bEnable = false;
    // Started early, for a coming jump.
    bool bTiQian = false;
    TGPPointF ViewLocation_Start{};
    TGPPointF ViewLocation_End{};
    float EscapedDV_Start = 0;
    float EscapedDV_ScrollEnd = 0;
    float EscapedDV_TotalEnd = 0;

    void SetToDefault() { *this = TrecSmoothScrollInfo(); }
};
