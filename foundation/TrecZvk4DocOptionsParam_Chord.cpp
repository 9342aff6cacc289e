/*
 * Stores the placement of chord duration marks as a flag and one coefficient, and turns the pair
 * back into a style. Each unit-wide band of the coefficient stands for one style, and the setter
 * writes a value inside the band that the getter reads, so the two functions must change together.
 */
#include "foundation/TrecZvk4DocOptionsParam_Chord.h"

void TrecZvk4DocOptionsParam_Chord::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_Chord{};
}

TZvk4ChordRightDurationStyle TrecZvk4DocOptionsParam_Chord::GetChordRightDurationStyle() const
{
    // The flag wins over whatever coefficient is stored.
    if (bUseCommonRightDuration)
        return crdsLineCommonMiddle_DotCommonMiddle;
    const float c = CommonRightDurationPosYCoef;
    // Upper bounds are exclusive, so 2.0 falls in the band below 3 and gives
    // crdsLineCommonMiddle_DotNoCommon.
    if (c < 1.0f)
        return crdsLineNoCommon_DotNoCommon;
    if (c < 2.0f)
        return crdsLineCommonBottom_DotCommonBottom;
    if (c < 3.0f)
        return crdsLineCommonMiddle_DotNoCommon;
    if (c < 4.0f)
        return crdsLineCommonBottom_DotNoCommon;
    if (c < 5.0f)
        return crdsLineNoCommon_DotCommonMiddle;
    if (c < 6.0f)
        return crdsLineCommonBottom_DotCommonMiddle;
    if (c < 7.0f)
        return crdsLineNoCommon_DotCommonBottom;
    if (c < 8.0f)
        return crdsLineCommonMiddle_DotCommonBottom;
    // Reached from 8 upwards, and also for NaN, which fails each comparison above.
    return crdsLineCommonMiddle_DotCommonMiddle;
}

void TrecZvk4DocOptionsParam_Chord::SetChordRightDurationStyle(TZvk4ChordRightDurationStyle AStyle)
{
    float coef = 0.5f;
    bool bCommon = false;
    switch (AStyle)
    {
    case crdsLineNoCommon_DotNoCommon: coef = 0.5f; break;
    case crdsLineCommonMiddle_DotNoCommon: coef = 2.0f; break;
    case crdsLineCommonBottom_DotNoCommon: coef = 3.0f; break;
    case crdsLineNoCommon_DotCommonMiddle: coef = 4.0f; break;
    case crdsLineCommonBottom_DotCommonMiddle: coef = 5.0f; break;
    case crdsLineNoCommon_DotCommonBottom: coef = 6.0f; break;
    case crdsLineCommonMiddle_DotCommonBottom: coef = 7.0f; break;
    case crdsLineCommonBottom_DotCommonBottom: coef = 1.0f; break;
    // The middle/middle style is kept by the flag alone; the coefficient stays at 0.5.
    default: bCommon = true; break;
    }
    bUseCommonRightDuration = bCommon;
    CommonRightDurationPosYCoef = coef;
}
