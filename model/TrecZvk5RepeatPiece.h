#pragma once

#include "abcscanner/TQXRange.h"

#include <cstdint>

// A passage of system measures played PassCount times; 0 means once per lyric verse under it.
struct TrecZvk5RepeatPiece
{
    TQXRange SystemMeasureRange = TQXRange::Invalid();
    std::int32_t PassCount = 1;

    static TrecZvk5RepeatPiece Create(const TQXRange& ARange, int APassCount = 1) { return {ARange, APassCount}; }
    bool IsInvalid() const { return SystemMeasureRange.IsInvalidOrEmpty(); }
    friend bool operator==(const TrecZvk5RepeatPiece&, const TrecZvk5RepeatPiece&) = default;
};
