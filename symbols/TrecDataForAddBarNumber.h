/*
 * Carries the settings for adding bar numbers, as plain values grouped into which measures are
 * numbered, how a number looks, and command-wide options. A new object already holds the defaults,
 * and SetToDefault restores them on one in use.
 */
#pragma once

#include "platform/GPTypes.h"

#include <cstdint>

// Which measures get a bar number.
struct TrecZvk4BarNumberMode
{
    std::int32_t Every = 0;
    std::int32_t EveryCount = 5;
    std::int32_t Start = 1;

    // Assigning a fresh object keeps the member initialisers as the only place for these defaults.
    void SetToDefault() { *this = TrecZvk4BarNumberMode(); }
};

// How a bar number looks.
struct TrecZvk4BarNumberStyle
{
    float PosYCoef = -2.0f;
    float ScaleXY = 1.0f;
    bool bAttachToBarline = false;
    bool bOcupy = false;
    std::int32_t FrameType = 1;
    std::int32_t DigitCount = 2;

    void SetToDefault() { *this = TrecZvk4BarNumberStyle(); }
};

// The data of the add-bar-numbers command.
struct TrecDataForAddBarNumber
{
    TrecZvk4BarNumberMode Mode;
    TrecZvk4BarNumberStyle Style;
    bool bAutoColor = true;
    TGPColor Color = aclBlack;
    bool bAlignToLeftMarginWhenLineStart = true;
    bool bDetectPickup = false;

    // The four direct members are set by literals that repeat their initialisers, so a changed
    // default must be changed in both places.
    void SetToDefault()
    {
        Mode.SetToDefault();
        Style.SetToDefault();
        bAutoColor = true;
        Color = aclBlack;
        bAlignToLeftMarginWhenLineStart = true;
        bDetectPickup = false;
    }
};
