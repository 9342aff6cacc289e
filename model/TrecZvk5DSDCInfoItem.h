#pragma once

#include "model/TZvk5DSDCInfoItemType.h"

#include <cstdint>

// One sign of a D.S./D.C. jump: the jump itself, its Segno, a Coda sign or Fine.
struct TrecZvk5DSDCInfoItem
{
    TZvk5DSDCInfoItemType ItemType = ddiitDCorDS;
    bool bDCorDS_isDC = false;
    std::int32_t SystemMeasure = -1;
    std::int32_t ItemIndexOfRepeatSymbolArray = -1;

    bool IsInvalid() const { return SystemMeasure < 0 || ItemIndexOfRepeatSymbolArray < 0; }
};
