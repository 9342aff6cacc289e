#pragma once

#include <cstdint>
#include <functional>

// The clock the editor times the last modification with: milliseconds of a steady clock,
// wrapping at 32 bits. Tests put a clock of their own in its place.
std::uint32_t EditorClock_TickCount();
// An empty function restores the steady clock.
void EditorClock_Set(std::function<std::uint32_t()> AClock);
