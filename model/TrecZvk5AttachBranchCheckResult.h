#pragma once

#include "foundation/TrecZvk4Meter.h"

#include <cstdint>

// What a temporary voice should store to agree with where it stands on the page: the basic
// symbol it hangs on, its first beat and its first meter, each with whether it differs.
struct TrecZvk5AttachBranchCheckResult
{
    bool AttachTo_bNeedCorrect = false;
    std::int32_t AttachTo_NewValue = -1;
    bool InitBeatPos_bNeedCorrect = false;
    // In beats within the measure.
    float InitBeatPos_NewValue_Single = 0.0f;
    // In eighths.
    float InitBeatPos_NewValue_8th = 0.0f;
    bool InitMeter_bNeedCorrect = false;
    TrecZvk4Meter InitMeter_NewValue;
};
