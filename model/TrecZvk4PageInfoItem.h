#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4CalcInfo_BoundsInfo.h"

// One page of the laid-out score.
struct TrecZvk4PageInfoItem
{
    TQXRange LineIndexRange = TQXRange::Invalid();
    TQXRange MeasureIndexRange = TQXRange::Invalid();
    TQXRange BasicIndexRange = TQXRange::Invalid();
    TrecZvk4CalcInfo_BoundsInfo Bounds; // union of its lines' bounds
};
