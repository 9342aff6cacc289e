#pragma once

#include "platform/GPTypes.h"

#include <cstdint>

// Where a brace stands on its page: its top (extra line included) and bottom, the extra line's
// length, the symbol it hangs on and its offset from it in normal digit widths and heights.
struct TrecZvk4BracePosInfo
{
    float Top = 0.0f;
    float Bottom = 0.0f;
    float ExtraLineLength = 0.0f;
    std::int32_t FirstBasicIndex = -1;
    TGPPointF OffsetCoef{0.0f, 0.0f};

    void SetToDefault() { *this = TrecZvk4BracePosInfo(); }
    float GetTotalLength() const { return Bottom - Top; }
    float GetExtraLineBottom() const { return Top + ExtraLineLength; }
};
