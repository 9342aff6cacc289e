/*
 * Maps zoom levels to scale factors and back through one table. Zooming first looks for a level
 * that matches the scale and otherwise rounds up to the next one. Next and Prev step along the
 * levels and stop at both ends.
 */
#include "foundation/TZvk4ViewScaleLevel.h"

#include "foundation/QXFloatUtils.h"

#include <array>

namespace {

// Indexed by the level value, so order and length must follow the enum; index 4 is 150%.
constexpr std::array<float, 7> cScales = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 5.0f};

} // namespace

float ViewScaleLevel_ToScale(TZvk4ViewScaleLevel ALevel)
{
    return ALevel <= vslPercent500 ? cScales[ALevel] : 1.0f;
}

bool ViewScaleLevel_FromScaleExact(float AScale, TZvk4ViewScaleLevel& ALevel)
{
    for (int i = vslPercent25; i <= vslPercent500; ++i)
    {
        if (FloatEqual(cScales[i], AScale, 0.03f))
        {
            ALevel = TZvk4ViewScaleLevel(i);
            return true;
        }
    }
    return false;
}

void ViewScaleLevel_FromScaleNearest(float AScale, TZvk4ViewScaleLevel& ALevel)
{
    if (FloatLessOrEqual(AScale, cScales[vslPercent25], 0.01f))
    {
        ALevel = vslPercent25;
        return;
    }
    for (int i = vslPercent25; i <= vslPercent500; ++i)
    {
        if (FloatGreaterOrEqual(cScales[i], AScale, 0.01f))
        {
            ALevel = TZvk4ViewScaleLevel(i);
            return;
        }
    }
    ALevel = vslPercent500;
}

TZvk4ViewScaleLevel ViewScaleLevel_Next(TZvk4ViewScaleLevel ALevel)
{
    return ALevel < vslPercent500 ? TZvk4ViewScaleLevel(ALevel + 1) : vslPercent500;
}

TZvk4ViewScaleLevel ViewScaleLevel_Prev(TZvk4ViewScaleLevel ALevel)
{
    // Brings an out-of-range value to the top level instead of subtracting from it.
    if (ALevel > vslPercent500)
        return vslPercent500;
    return ALevel > vslPercent25 ? TZvk4ViewScaleLevel(ALevel - 1) : vslPercent25;
}

TZvk4ViewScaleLevel ViewScaleLevel_ZoomIn(float AScale)
{
    TZvk4ViewScaleLevel level = vslPercent100;
    if (ViewScaleLevel_FromScaleExact(AScale, level))
        return ViewScaleLevel_Next(level);
    // Rounding up is already the zoom step, so Next is not applied: 0.6 gives 75%.
    ViewScaleLevel_FromScaleNearest(AScale, level);
    return level;
}

TZvk4ViewScaleLevel ViewScaleLevel_ZoomOut(float AScale)
{
    TZvk4ViewScaleLevel level = vslPercent100;
    // Rounding up and then stepping down lands below the scale: 0.6 becomes 75%, then 50%.
    if (!ViewScaleLevel_FromScaleExact(AScale, level))
        ViewScaleLevel_FromScaleNearest(AScale, level);
    return ViewScaleLevel_Prev(level);
}
