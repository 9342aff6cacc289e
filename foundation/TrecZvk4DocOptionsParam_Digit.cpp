/*
 * Keeps the digit size usable: the checked setters and IsValid share one test for positive, finite
 * numbers.
 */
#include "foundation/TrecZvk4DocOptionsParam_Digit.h"

#include <cmath>

namespace {

bool IsPositiveFinite(float v)
{
    // The finite test is needed for infinity, which would pass the comparison.
    return std::isfinite(v) && v > 0.0f;
}

} // namespace

void TrecZvk4DocOptionsParam_Digit::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_Digit{};
}

float TrecZvk4DocOptionsParam_Digit::GetWidth() const
{
    // The defaults give 3.0 x 0.8 = 2.4 mm.
    return Height * WHRatio;
}

bool TrecZvk4DocOptionsParam_Digit::IsScript() const
{
    return Face == dfFace3;
}

bool TrecZvk4DocOptionsParam_Digit::IsValid() const
{
    // The fields are public, so a direct write can bypass the setters.
    return IsPositiveFinite(Height) && IsPositiveFinite(WHRatio);
}

bool TrecZvk4DocOptionsParam_Digit::SetHeightIfValid(float AHeight)
{
    if (!IsPositiveFinite(AHeight))
        return false;
    Height = AHeight;
    return true;
}

bool TrecZvk4DocOptionsParam_Digit::SetWHRatioIfValid(float AWHRatio)
{
    if (!IsPositiveFinite(AWHRatio))
        return false;
    WHRatio = AWHRatio;
    return true;
}
