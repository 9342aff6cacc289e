#pragma once

// One process-wide stopwatch on the high-resolution clock.
void TimeCounter_Start();
// Milliseconds since the last start.
float TimeCounter_GetElapsedMS();
