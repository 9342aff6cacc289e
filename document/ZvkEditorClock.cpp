/*
 * Hands out a millisecond tick from a replaceable function; while that function is empty, the
 * steady clock's count, cut to its low 32 bits, is used.
 */
#include "document/ZvkEditorClock.h"

#include <chrono>
#include <utility>

namespace
{

std::function<std::uint32_t()>& Clock()
{
    static std::function<std::uint32_t()> clock;
    return clock;
}

} // namespace

std::uint32_t EditorClock_TickCount()
{
    if (Clock())
        return Clock()();
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void EditorClock_Set(std::function<std::uint32_t()> AClock)
{
    Clock() = std::move(AClock);
}
