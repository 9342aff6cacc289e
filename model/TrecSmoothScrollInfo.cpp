/*
 * Interpolates the view location linearly for a play position and resets the scroll record outside
 * its span.
 */
#include "model/TrecSmoothScrollInfo.h"

TGPPointF TrecSmoothScrollInfo::GetNewViewLocationAtDV(float AEscapedDV)
{
    if (!(AEscapedDV >= EscapedDV_Start && AEscapedDV <= EscapedDV_TotalEnd))
    {
        SetToDefault();
        return TGPPointF(-1.0f, -1.0f);
    }
    // Past the scroll's end, or a scroll of no length.
    if (AEscapedDV >= EscapedDV_ScrollEnd)
        return ViewLocation_End;
    // Start <= AEscapedDV < ScrollEnd holds here, so the divisor is positive and f stays below 1.
    const float f = (AEscapedDV - EscapedDV_Start) / (EscapedDV_ScrollEnd - EscapedDV_Start);
    return TGPPointF(ViewLocation_Start.X + (ViewLocation_End.X - ViewLocation_Start.X) * f,
                     ViewLocation_Start.Y + (ViewLocation_End.Y - ViewLocation_Start.Y) * f);
}
