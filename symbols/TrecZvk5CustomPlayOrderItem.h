#pragma once

#include "abcscanner/TQXRange.h"

#include <cstdint>

// One entry of a custom play order: a measure range played RepeatCount times.
struct TrecZvk5CustomPlayOrderItem
{
    TQXRange MeasureRange = TQXRange(0, 0);
    std::int32_t RepeatCount = 0;

    void Initialize(const TQXRange& AMeasureRange, int ARepeatCount);
    // A non-empty range played at least once.
    bool IsValid() const { return MeasureRange.IsNonEmpty() && RepeatCount > 0; }
    // Range (0, 1), once.
    void SetToDefault();
    // Range (0, 0), never.
    void SetToInvalid();
};
