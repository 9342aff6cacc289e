#pragma once

#include <cstdint>

// The edits of a symbol's spacing coefficient that produce replacement items.
enum TZvk4InlineChangeAction_AWCoef : std::uint8_t
{
    nicaAWCoef_None,
    nicaAWCoef_Unlock,
    nicaAWCoef_SetToValue,
    nicaAWCoef_SetToNextGrid,
    nicaAWCoef_SetToPrevGrid,
    nicaAWCoef_Increase_Small,
    nicaAWCoef_Increase_Large,
    nicaAWCoef_Decrease_Small,
    nicaAWCoef_Decrease_Large,
    nicaAWCoef_Zoom,
    nicaAWCoef_Delta,
};

// The coefficient change an action asks at the position APosX (world units along the x axis):
// to the next or previous grid line (one line further when APosX lies within a tenth of a step
// of a line), a fifth of a grid step or a whole step up or down; 0 for any other action.
float GetDelta_ForInlineChangeAction_AWCoef_FromPosX(TZvk4InlineChangeAction_AWCoef AAction, float APosX);
