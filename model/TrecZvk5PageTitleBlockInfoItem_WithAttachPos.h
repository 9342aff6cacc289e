#pragma once

#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <cstdint>

// A title block of the ".Page" section placed inside the score, above the line that starts with
// the return symbol it is tied to; it states that line's meter, key and tempo.
struct TrecZvk5PageTitleBlockInfoItem_WithAttachPos
{
    std::int32_t PageBufferIndex = -1;
    std::int32_t AttachPos_BasicIndex = -1;
    std::int32_t AttachPos_LineIndex = -1;
    TrecZvk5MeterAndKeyAndTempo MeterAndKeyAndTempo;
};
