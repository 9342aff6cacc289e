/*
 * Translates between part positions and line indices through NonEmptyLineArray, and gives the last
 * measure's meter.
 */
#include "symbols/TrecZvk4SystemLineInfoItem.h"

std::int32_t TrecZvk4SystemLineInfoItem::GetLineIndex(int APartIndex) const
{
    if (APartIndex < 0 || APartIndex >= NonEmptyLineArray.size())
        return -1;
    return NonEmptyLineArray[APartIndex];
}

int TrecZvk4SystemLineInfoItem::GetPartIndex(std::int32_t ALineIndex) const
{
    // indexOf gives the first match, or -1 for none.
    return int(NonEmptyLineArray.indexOf(ALineIndex));
}

TrecZvk4Meter TrecZvk4SystemLineInfoItem::GetMeterForLastMeasure() const
{
    if (MeasureMeterArray.isEmpty())
    {
        // last() needs a non-empty list.
        TrecZvk4Meter m;
        m.SetToInvalid();
        return m;
    }
    return MeasureMeterArray.last();
}
