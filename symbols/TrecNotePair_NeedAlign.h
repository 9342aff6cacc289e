#pragma once

#include <cstdint>

// A point of the main voice and a point of a temporary voice that must stand at one x; a
// right-line index of -1 means the symbol itself, k its dash k; branch index 9999 is the point
// just after the voice's last symbol.
struct TrecNotePair_NeedAlign
{
    std::int32_t Note_Main = 0;
    std::int32_t RightLineIndex_Main = -1;
    std::int32_t Note_Branch = 0;
    std::int32_t RightLineIndex_Branch = -1;
    float AWFactor = 1.0f;

    friend bool operator==(const TrecNotePair_NeedAlign&, const TrecNotePair_NeedAlign&) = default;
};
