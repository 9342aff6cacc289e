#pragma once

#include <cstdint>

// One advance segment of a voice: a symbol, or within a note the stretch ending at one of its
// dashes (RightlineIndex -1 for the digit's own segment), and its width in digit widths.
struct TrecNoteInfoItemForAlign
{
    std::int32_t BasicIndex = 0;
    std::int32_t RightlineIndex = 0;
    float AWCoef = 0.0f;

    void ZoomAWCoef(float AFactor) { AWCoef *= AFactor; }

    friend bool operator==(const TrecNoteInfoItemForAlign&, const TrecNoteInfoItemForAlign&) = default;
};
