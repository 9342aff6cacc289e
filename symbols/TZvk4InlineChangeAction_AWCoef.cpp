/*
 * Turns a spacing action into a signed distance in world units, based on the grid step, and
 * converts it to a coefficient once at the end.
 */
#include "symbols/TZvk4InlineChangeAction_AWCoef.h"

#include "foundation/QXFloatUtils.h"
#include "foundation/TrecZvk4DocOptions.h"

float GetDelta_ForInlineChangeAction_AWCoef_FromPosX(TZvk4InlineChangeAction_AWCoef AAction, float APosX)
{
    const float g = GetGridSize();
    float delta = 0.0f;
    switch (AAction)
    {
    case nicaAWCoef_SetToNextGrid:
        delta = FloatSnapUpToGrid(APosX, g, 0.0f) - APosX;
        break;
    case nicaAWCoef_SetToPrevGrid:
        delta = FloatSnapDownToGrid(APosX, g, 0.0f) - APosX;
        break;
    case nicaAWCoef_Increase_Small:
        // With a grid step of 5 this gives 1, and the matching decrease gives -1.
        delta = g / 5.0f;
        break;
    case nicaAWCoef_Increase_Large:
        delta = g;
        break;
    case nicaAWCoef_Decrease_Small:
        delta = -g / 5.0f;
        break;
    case nicaAWCoef_Decrease_Large:
        delta = -g;
        break;
    default:
        break;
    }
    return WorldToCoef_X(delta);
}
