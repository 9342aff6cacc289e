#pragma once

#include <cstdint>

// Whether a line-like symbol lies whole on one line, or is the left part (running to the
// line end) or the right part (continuing on the next line) of one that a line break divides.
enum TZvk4LineSymbolContinueStyle : std::uint8_t
{
    lscsFull,
    lscsLeft,
    lscsRight,
};
