#pragma once

#include "platform/GPTypes.h"

#include <cstdint>

// Defaults of an annotation mark.
struct TrecAnnotationSymbolInfo
{
    std::int32_t AType = 4;
    TGPSizeF Size{6.0f, 6.0f};
    TGPColor Color = 0x80FF0000u; // red, half transparent

    void SetToDefault();
};
