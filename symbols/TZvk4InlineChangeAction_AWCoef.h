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
