#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4CalcInfo_BoundsInfo.h"

#include <cstdint>

// One line of one voice on a page.
struct TrecZvk4LineInfoItem
{
    TQXRange BasicIndexRange = TQXRange::Invalid();
    TQXRange MeasureIndexRange = TQXRange::Invalid();
    bool bWithReturn = false; // the last basic symbol is a line break
    float BaselineY = 0.0f;
    float VertOffset_BasicSymbol_Top = 0.0f;
    float VertOffset_BasicSymbol_Bottom = 0.0f;
    float VertOffset_FirstLyricLine = 0.0f;
    TrecZvk4CalcInfo_BoundsInfo Bounds;
    std::int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
    std::int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
    float ZoomFactor = 1.0f;

    void SetToDefault() { *this = TrecZvk4LineInfoItem(); }
    bool IsEmpty() const { return MeasureIndexRange.IsInvalidOrEmpty(); }
    // Invalid for an empty line; without the closing line break.
    TQXRange GetBasicIndexRangeExcludeReturn() const;
    float GetBarlineTop() const;
    float GetBarlineBottom() const;
    float GetBoundsTop() const { return Bounds.Layout.Y; }
    float GetBoundsBottom() const { return Bounds.Layout.GetBottom(); }
    // Half a normal digit height above the baseline.
    float GetDigitMiddle() const;
};
