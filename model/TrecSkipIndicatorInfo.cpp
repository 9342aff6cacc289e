/*
 * Clears a jump mark once play leaves its span, NaN included.
 */
#include "model/TrecSkipIndicatorInfo.h"

void TrecSkipIndicatorInfo::IfOverRangeThenInit(float AEscapedDV)
{
    if (!(AEscapedDV >= EscapedDV_Now && AEscapedDV <= EscapedDV_After))
        SetToDefault();
}
