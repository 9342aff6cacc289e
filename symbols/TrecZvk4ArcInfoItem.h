#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk4ArcABCInfo.h"

#include <cstdint>

// One arc, tie or tuplet bracket of a voice as the score model lays it out.
struct TrecZvk4ArcInfoItem
{
    TQXRange BasicIndexRange = TQXRange::Invalid();
    std::int32_t Depth_Start = -1;
    std::int32_t Depth_End = -1;
    TrecZvk4ArcABCInfo ABCInfo;
    bool bTie = false;
    bool bWrap = false; // broken over two lines
    std::int32_t LineIndex_Start = -1;
    std::int32_t LineIndex_End = -1;
    std::int32_t AttachIndex_Full = -1;
    std::int32_t AttachIndex_Left = -1;
    std::int32_t AttachIndex_Right = -1;

    // Leaves the two line indexes as they are.
    void SetToDefault();
    // The left part of a broken arc, else the whole arc.
    std::int32_t GetAttachIndex() const { return bWrap ? AttachIndex_Left : AttachIndex_Full; }
    bool IsForceVertLocation() const { return ABCInfo.ExtraVertOffsetCoef != 0.0f; }
    bool IsRightSide() const { return AttachIndex_Full < 0 && AttachIndex_Left < 0 && AttachIndex_Right >= 0; }
    bool IsTuplet() const { return ABCInfo.IsTuplet(); }
    bool WithTuplet() const { return ABCInfo.IsTuplet(); }
    bool IsSlur() const { return !bTie && !IsTuplet(); }
};
