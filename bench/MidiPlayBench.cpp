// Playing a five-minute buffer on a fake clock: the mean cost of one metronome tick with the
// player subscribed, and of a tick with a subscriber that does nothing.

#include "bench/BenchMain.h"
#include "playback/MidiFile.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiPlay.h"

#include <benchmark/benchmark.h>

namespace
{

std::int64_t g_Now = 0;

// Five minutes at 120 BPM: eighth notes on 16 channels, a tempo change every measure.
void MakeFiveMinutes(TMidiBuffer& b)
{
    for (int m = 0; m < 150; ++m)
        b.AddTempo(float(m * 4), m % 2 == 0 ? 120.0f : 119.0f);
    for (int ch = 0; ch < 16; ++ch)
        for (int i = 0; i < 1200; ++i)
            b.AddNote(float(i) * 0.5f, 0.5f, ch, 48 + (i * 5 + ch) % 36, 100, i);
    b.Update();
}

// Ticks every 5 ms until the clock stops; the count of ticks.
std::int64_t RunClock(TMetronome& m)
{
    std::int64_t Ticks = 0;
    m.Tick();
    while (m.Start())
    {
        g_Now += 5;
        m.Tick();
        ++Ticks;
    }
    return Ticks;
}

void BM_PlayTick(benchmark::State& state)
{
    HighTimer_SetPerfCounter([] { return g_Now; }, 1000);
    TMidiBuffer Buffer;
    MakeFiveMinutes(Buffer);
    std::int64_t Events = 0, Ticks = 0;
    for (auto _ : state)
    {
        TMetronome Metronome;
        GlobalMetronome = &Metronome;
        TMidiPlay Player;
        Player.MidiBuffer = &Buffer;
        Player.OnEventForPlay = [&Events](void*, TEventTypeForPlay, std::uint8_t, std::uint8_t, std::uint8_t,
                                          const TrecMidiEventReserved&, float) { ++Events; };
        MidiPlay_SetCallbackCounter(0);
        Player.SetPlayOn(true);
        Ticks += RunClock(Metronome);
        GlobalMetronome = nullptr;
    }
    HighTimer_SetPerfCounter({}, 0);
    state.counters["ticks"] = benchmark::Counter(double(Ticks), benchmark::Counter::kAvgIterations);
    state.counters["events"] = benchmark::Counter(double(Events), benchmark::Counter::kAvgIterations);
    state.counters["per_tick"] =
        benchmark::Counter(double(Ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayTick)->Unit(benchmark::kMillisecond);

// The clock alone, with one subscriber that stops it after five minutes.
void BM_ClockTickOnly(benchmark::State& state)
{
    HighTimer_SetPerfCounter([] { return g_Now; }, 1000);
    std::int64_t Ticks = 0;
    for (auto _ : state)
    {
        TMetronome Metronome;
        const TMetronomeNotifyProc Probe = [](TMetronome*, TMetronomeNotifyFilter, float TimeEscaped, float, TTact,
                                              int, int, bool& DeleteThisNotify) {
            DeleteThisNotify = TimeEscaped > 300000.0f;
        };
        Metronome.AddNotify_Period_Normal(QStringLiteral("Probe"), {mneNewTimer}, Probe);
        Metronome.SetStart(true);
        Ticks += RunClock(Metronome);
    }
    HighTimer_SetPerfCounter({}, 0);
    state.counters["per_tick"] =
        benchmark::Counter(double(Ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ClockTickOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
