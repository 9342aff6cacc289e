/*
 * Numbers the line styles in one byte and ties a separate count constant to the last of them at
 * compile time.
 */
#pragma once

#include <cstdint>

// The line styles of general lines.
enum TZvk4GeneralLineType : std::uint8_t
{
    gltSolidLine,
    gltDashedLine,
    gltDottedLine,
    gltWaveline,
    gltSolidLine_Arrow,
    gltDashedLine_Arrow,
    gltWaveline_Arrow,
    gltSolidLine_Arrow_SingleSide,
    gltWaveline_tr,
    gltWaveline_Circle,
    gltDashedFangZi_Full,
    gltDashedFangZi_Left,
    gltDashedFangZi_Right,
    gltSolidFangZi_Full,
    gltSolidFangZi_Left,
    gltSolidFangZi_Right,
    gltRepeatNoCount,
    gltDaKuoHao,
    gltWaveline2,
    gltWaveline3,
    gltWaveline4,
    gltWaveline5,
};

// A style inserted before gltWaveline5 stops the build until this count follows; one added after
// it must replace it in the assertion.
inline constexpr int cZvk4GeneralLineTypeCount = 22;
static_assert(static_cast<int>(gltWaveline5) + 1 == cZvk4GeneralLineTypeCount);
