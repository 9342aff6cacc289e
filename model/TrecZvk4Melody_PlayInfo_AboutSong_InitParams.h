#pragma once

#include "abcscanner/TQXRange.h"
#include "model/TrecZvk4SectionInfoItem.h"
#include "model/TrecZvk5CustomPlayOptions.h"
#include "symbols/TrecComplexRhythm.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <cstdint>

// What a song's buffer is made from: its ranges, its first note and what is in force there.
struct TrecZvk4Melody_PlayInfo_AboutSong_InitParams
{
    TQXRange BasicIndexRange = TQXRange::Invalid();
    TQXRange MeasureRange = TQXRange::Invalid();
    TQXRange SystemMeasureRange = TQXRange::Invalid();
    std::int32_t FirstNote = -1;
    std::int32_t MeasureOfFirstNote = -1;
    // What a pickup measure lacks (quarter notes); 0 without a pickup.
    float AtTimeOfFirstNote = 0.0f;
    TrecZvk5MeterAndKeyAndTempo MeterAndKeyAndTempoOfFirstNote;
    TrecZvk5RangeArray MeasureRangeArrayForFirstPart;
    TrecZvk5RangeArray BasicIndexRangeArrayForFirstPart;
    // Where the closing slow-down starts; -1 for none.
    std::int32_t Note_JianManStart = -1;
    // The custom order stored on the first note; invalid when none.
    TrecZvk5CustomPlayOptions CustomPlayOptions;
    TrecComplexRhythm InitComplexRhythm;
    bool bIncludeComplexPlaySymbol = false;

    void SetToInvalid() { *this = TrecZvk4Melody_PlayInfo_AboutSong_InitParams(); }
    bool IsWithPickup() const { return AtTimeOfFirstNote > 0.0f; }
};
