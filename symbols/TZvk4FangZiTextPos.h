#pragma once

#include <cstdint>

// Where the label of a bracket-like line stands.
enum TZvk4FangZiTextPos : std::uint8_t
{
    fztpStart,
    fztpLeft,
    fztpMiddle,
    fztpRight,
    fztpEnd,
};
