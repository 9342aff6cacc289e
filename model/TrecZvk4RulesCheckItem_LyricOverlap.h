#pragma once

#include "abcscanner/TQXRange.h"

#include <cstdint>

// Two verses whose notes overlap, and the notes they share.
struct TrecZvk4RulesCheckItem_LyricOverlap
{
    std::int32_t VerseIndex1 = -1;
    std::int32_t VerseIndex2 = -1;
    TQXRange BasicIndexRange = TQXRange::Invalid();

    friend bool operator==(const TrecZvk4RulesCheckItem_LyricOverlap&, const TrecZvk4RulesCheckItem_LyricOverlap&) =
        default;
};
