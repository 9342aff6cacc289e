#pragma once

// Special cases of meters.
struct TrecZvk4DocOptionsParam_SpecialMeter
{
    // A 3/8 meter is counted in dotted quarters.
    bool bUCDVIs4thDotForMeter38 = true;

    void SetToDefault();
};
