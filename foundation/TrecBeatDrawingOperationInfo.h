#pragma once

#include "platform/GPTypes.h"

#include <cstdint>

// How a selection is cut into beat drawings.
enum TBeatDrawingDivideType : std::uint8_t
{
    bddtByNote,
    bddtByHalfBeat,
    bddtByOneBeat,
    bddtByMoreBeat,
};

// Parameters of adding beat drawings to a selection.
struct TrecBeatDrawingOperationInfo
{
    float GapY_mm = 3.0f;
    float Height_mm = 4.5f;
    TGPColor Color = 0xFF800000u;
    bool bUseDashedStyleForRest = true;
    bool bOcupy = true;
    bool bLyricMoveDown = true;
    TBeatDrawingDivideType DivideType = bddtByOneBeat;
    bool bCenterAlign = true;
    bool bTriangleFor34Beat = true;
    bool bTriangleFor3Tuplet = false;
    std::int32_t ArrowStyle = 0;

    void SetToDefault();
};
