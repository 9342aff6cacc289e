/*
 * Times intervals on the steady clock, so wall-clock changes do not disturb them.
 */
#include "foundation/Zvk4TimeCounter.h"

#include <chrono>

namespace {

using TClock = std::chrono::steady_clock;
// Lets readings work before the first TimeCounter_Start.
TClock::time_point gTimeCounterStart = TClock::now();

} // namespace

void TimeCounter_Start()
{
    gTimeCounterStart = TClock::now();
}

float TimeCounter_GetElapsedMS()
{
    const std::chrono::duration<double, std::milli> elapsed = TClock::now() - gTimeCounterStart;
    return float(elapsed.count());
}
