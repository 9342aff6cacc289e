#pragma once

#include "platform/GPTypes.h"

// Parameters of adding melody lines to a selection.
struct TrecMelodyLinesOperationInfo
{
    float GapY_mm = 3.0f;
    float Height_mm = 6.0f;
    TGPColor Color = 0xFF800000u;
    bool bOcupy = true;
    bool bLyricMoveDown = true;
    bool bCurve = true;
    bool bWithMarker = false;
    bool bIgnoreRest = false;
    bool bAddPointForLongDuration = true;

    void SetToDefault();
};
