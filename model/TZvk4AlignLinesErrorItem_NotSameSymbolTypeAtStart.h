/*
 * Carries the details for the message about differing line starts: line indices count from zero
 * with -1 for unset, and both types are sbstNone until a mismatch is stored.
 */
#pragma once

#include "symbols/TZvk4SymbolType.h"

#include <cstdint>

// Two selected lines whose first symbols are of different types.
struct TZvk4AlignLinesErrorItem_NotSameSymbolTypeAtStart
{
    std::int32_t Line_WithinDocument_One = -1;
    std::int32_t Line_WithinSelection_One = -1;
    std::int32_t Line_WithinDocument_Another = -1;
    std::int32_t Line_WithinSelection_Another = -1;
    TZvk4SymbolType SymbolType_One = sbstNone;
    TZvk4SymbolType SymbolType_Another = sbstNone;

    void SetToInvalid() { *this = TZvk4AlignLinesErrorItem_NotSameSymbolTypeAtStart(); }
};
