#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TZvk4Duration.h"
#include "foundation/TrecZvk4Meter.h"

#include <cstdint>

// One tuplet of a voice.
struct TrecTupletInfoItem
{
    TQXRange BasicIndexRange = TQXRange::Invalid();
    std::int32_t TupletNumber = 0;
    std::int32_t TotalDuration_ABCInfo = 0;
    std::int32_t TotalDuration = 0;
    TZvk4Duration MinDuration = sdNone;
    std::int32_t NoteCount = 0;

    // The DV of one note written with GlyphDuration inside this tuplet.
    float GetRealDV(TZvk4Duration GlyphDuration, const TrecZvk4Meter& Meter) const;
};
