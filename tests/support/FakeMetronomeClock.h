#pragma once

#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"

#include <cstdint>

// The performance counter in the tests' hands: it stands still until Advance moves it on in
// the global metronome's 5 ms ticks, ticking the metronome while it runs.
class TFakeMetronomeClock
{
public:
    TFakeMetronomeClock() { HighTimer_SetPerfCounter([this] { return Now; }, 1000); }
    ~TFakeMetronomeClock() { HighTimer_SetPerfCounter({}, 0); }
    TFakeMetronomeClock(const TFakeMetronomeClock&) = delete;
    TFakeMetronomeClock& operator=(const TFakeMetronomeClock&) = delete;

    void Advance(int ATime_ms)
    {
        for (int t = 0; t < ATime_ms; t += 5)
        {
            Now += 5;
            if (GlobalMetronome && GlobalMetronome->Start())
                GlobalMetronome->Tick();
        }
    }

    // Milliseconds.
    std::int64_t Now = 1000;
};
