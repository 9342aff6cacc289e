/*
 * Scales the plain DV of a written note to its DV inside a tuplet, by the ratio of the two total
 * durations when the ABC one is positive, otherwise by way of the tuplet's shortest duration.
 */
#include "foundation/TrecTupletInfoItem.h"

#include "foundation/ZvkOptionsRoutines.h"

float TrecTupletInfoItem::GetRealDV(TZvk4Duration GlyphDuration, const TrecZvk4Meter& Meter) const
{
    if (TupletNumber <= 0)
        return 0.0f;
    const float b = Duration_ToDV(GlyphDuration);
    if (TotalDuration_ABCInfo > 0)
    {
        if (TotalDuration == 0)
            return 0.0f;
        return b * static_cast<float>(TotalDuration_ABCInfo) / static_cast<float>(TotalDuration);
    }
    const float minDV = Duration_ToDV(MinDuration);
    if (minDV <= 0.0f)
        return 0.0f;
    const float l = GetTupletDV(TupletNumber, Duration_GetUnderlineCount(MinDuration), Meter);
    return b * l / minDV;
}
