/*
 * Tells five kinds of jump and target sign apart in one byte.
 */
#pragma once

#include <cstdint>

enum TZvk5DSDCInfoItemType : std::uint8_t
{
    ddiitDCorDS,
    ddiitSegno,
    ddiitCodaStart,
    ddiitCodaEnd,
    ddiitFine,
};
