#pragma once

#include <cstdint>

// What an edit of one symbol does; any other value makes the edit fail.
enum TZvk4SymbolEditType : std::uint8_t
{
    setAdd,
    setChange,
    setRemove,
};
