/*
 * Carries the settings for numbering lines: a start number, a style and a colour.
 */
#pragma once

#include "platform/GPTypes.h"

#include <cstdint>

// How a line number looks.
struct TrecLineNumberStyle
{
    TGPPointF DeltaPosCoef{0.0f, 0.0f};
    float ScaleXY = 1.0f;
    std::int32_t FrameType = 1;
    std::int32_t DigitCount = 2;

    void SetToDefault() { *this = TrecLineNumberStyle(); }
};

// The data of the add-line-numbers command.
struct TrecDataForAddLineNumber
{
    std::int32_t StartNumber = 1;
    TrecLineNumberStyle Style;
    bool bAutoColor = true;
    TGPColor Color = aclBlack;

    void SetToDefault()
    {
        // These values repeat the member initialisers above, so a new default must go into both
        // places; the style resets itself from its own initialisers.
        StartNumber = 1;
        Style.SetToDefault();
        bAutoColor = true;
        Color = aclBlack;
    }
};
