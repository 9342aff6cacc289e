#pragma once

#include "foundation/TrecZvk4Meter.h"
#include "io/midiimport/TrecSimpleMeasureInfo_ChordItem.h"

// One measure of the import's measure grid.
struct TrecSimpleMeasureInfo
{
    float AtTime_4th = 0.0f;
    TrecZvk4Meter Meter;
    // This measure's chords of the channel being converted.
    TrecSimpleMeasureInfo_ChordItemArray Notes;

    void Initialize(float aAtTime_4th, const TrecZvk4Meter& aMeter);
    float GetStartTime_4th() const { return AtTime_4th; }
    // The full measure of the meter, in quarters.
    float GetDuration_4th() const;
    float GetEndTime_4th() const { return GetStartTime_4th() + GetDuration_4th(); }
    // False below 0 or beyond the measure; else RoundToMultiple_WithinTolerance.
    bool IsAtRefDurationPos_WithinMeasure(float AtTime4th_WithinMeasure, float Err, float RefDuration,
                                          float& NearestRefPos) const;
};
