#pragma once

#include "platform/GPTypes.h"

// Placement of drum-pitch characters, offsets in digit coefficients.
struct TrecZvk4DocOptionsParam_DrumPitchChar
{
    TGPPointF ExternalFont_OffsetCoef{0.0f, -0.1f};
    float ExternalFont_ScaleX = 1.0f;
    TGPPointF CoreFont_OffsetCoef{0.0f, 0.0f};
    float CoreFont_Scale = 1.0f;

    void SetToDefault();
};
