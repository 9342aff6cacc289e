/*
 * Describes one measure by its start and meter, derives its length from the meter, and tests
 * whether an offset into it lies near a multiple of a duration.
 */
#include "io/midiimport/TrecSimpleMeasureInfo.h"

#include "io/midiimport/ZvkMidiImportMath.h"

void TrecSimpleMeasureInfo::Initialize(float aAtTime_4th, const TrecZvk4Meter& aMeter)
{
    AtTime_4th = aAtTime_4th;
    Meter = aMeter;
    Notes.Clear();
}

float TrecSimpleMeasureInfo::GetDuration_4th() const
{
    return Meter.GetFullDV();
}

bool TrecSimpleMeasureInfo::IsAtRefDurationPos_WithinMeasure(float AtTime4th_WithinMeasure, float Err,
                                                             float RefDuration, float& NearestRefPos) const
{
    NearestRefPos = 0.0f;
    // Both ends are inclusive: in 4/4 an offset of exactly 4 is still tested.
    if (AtTime4th_WithinMeasure < 0.0f || AtTime4th_WithinMeasure > GetDuration_4th())
        return false;
    return RoundToMultiple_WithinTolerance(AtTime4th_WithinMeasure, RefDuration, Err, NearestRefPos);
}
