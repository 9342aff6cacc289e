#pragma once

#include <cstdint>

// Where a caret or highlight move goes.
enum TZvk4MoveDirection : std::uint8_t
{
    mdNone,
    mdLeft,
    mdRight,
    mdUp,
    mdDown,
    mdNextMeasure,
    mdPrevMeasure,
    mdNextPage,
    mdPrevPage,
    mdLineStart,
    mdLineEnd,
    mdDocStart,
    mdDocEnd,
};
