/*
 * Scales the minimum gaps together, which keeps their proportions to one another.
 */
#include "foundation/TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef.h"

void TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef{};
}

void TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef::Scale(float AFactor)
{
    // A gap field left out of this list would keep its size when the spacing is adjusted.
    Note_Note *= AFactor;
    Note_Note_FullBeat *= AFactor;
    Note_Note_NonFullBeat_To4th *= AFactor;
    Note_Barline *= AFactor;
    Note_Other *= AFactor;
}

void TrecZvk4DocOptionsParam_HorzSpacing_MinGapCoef::AdjustScale(bool bNarrow, float ZoomFactor)
{
    // Narrowing with 1.25 multiplies by 0.8; a zero ZoomFactor is not handled.
    if (bNarrow)
        Scale(1.0f / ZoomFactor);
    else
        Scale(ZoomFactor);
}
