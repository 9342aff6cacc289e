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
    // The view location at a play position: on the way from start to end until
    // EscapedDV_ScrollEnd, then the end. Outside EscapedDV_Start .. EscapedDV_TotalEnd the
    // record goes back to its defaults and the answer is (-1, -1).
    TGPPointF GetNewViewLocationAtDV(float AEscapedDV);
};
