#pragma once

#include <cstdint>

// The zoom levels of the score view.
enum TZvk4ViewScaleLevel : std::uint8_t
{
    vslPercent25,
    vslPercent50,
    vslPercent75,
    vslPercent100,
    vslPercent150,
    vslPercent200,
    vslPercent500,
};

// 0.25 .. 5; 1 for any other value.
float ViewScaleLevel_ToScale(TZvk4ViewScaleLevel ALevel);
// The level whose scale equals AScale within 0.03.
bool ViewScaleLevel_FromScaleExact(float AScale, TZvk4ViewScaleLevel& ALevel);
// 25% up to 0.25, 500% from 5, else the smallest level not below AScale (within 0.01).
void ViewScaleLevel_FromScaleNearest(float AScale, TZvk4ViewScaleLevel& ALevel);
TZvk4ViewScaleLevel ViewScaleLevel_Next(TZvk4ViewScaleLevel ALevel);
TZvk4ViewScaleLevel ViewScaleLevel_Prev(TZvk4ViewScaleLevel ALevel);
// An exact level moves one step; any other scale goes to the nearest level (zoom in) or
// the level below it (zoom out).
TZvk4ViewScaleLevel ViewScaleLevel_ZoomIn(float AScale);
TZvk4ViewScaleLevel ViewScaleLevel_ZoomOut(float AScale);
