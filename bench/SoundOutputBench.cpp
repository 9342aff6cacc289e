// The SoundFont output without an audio driver: the offline render speed of a busy piece
// played by the player (seconds of music per second), the sends of a tick of 16 note-offs and
// 16 note-ons, and one such tick through the engine.

#include "bench/BenchMain.h"
#include "playback/MyUtilsHighTimer.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"
#include "playback/TMidiBufferInitStatus.h"
#include "playback/TMidiPlay.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/TZvk4SoundOutput_BassMidi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Drives the SoundFont output on a simulated clock, so that music is rendered as fast as the
// machine can and not in real time. Notes reach the output by three routes: a bare player ticked
// by a metronome, direct short messages, and the whole engine. The clock, GlobalMetronome and the
// engine's output factory are global; each benchmark that sets them resets them after its loop.
constexpr int cRate = 44100;
// Frames rendered between two metronome ticks: 64 / 44100 is about 1.45 ms of music.
constexpr int cBlock = 64;
std::int64_t g_Frames = 0;

// Thirty seconds at 120 BPM: eighth notes on 16 channels, each channel its own program.
void MakeBusyPiece(TMidiBuffer& b)
{
    TMidiBufferInitStatus Init;
    std::array<int, 16> Voices{}, Volumes{};
    for (int ch = 0; ch < 16; ++ch)
    {
        Voices[std::size_t(ch)] = ch * 7;
        Volumes[std::size_t(ch)] = 90;
    }
    Init.Initialize(0, TTact::Create(4, 4), 120.0f, Voices, Volumes);
    b.InitBuffer(Init);
    // 120 notes of half a beat are 60 beats, 30 s at 120 BPM. Channel 9, the percussion channel of
    // General MIDI, cycles through keys 35 to 46; the others stay within 48 to 83, for example i =
    // 7 on channel 2 gives 48 + 37 % 36 = 49.
    for (int ch = 0; ch < 16; ++ch)
        for (int i = 0; i < 120; ++i)
            b.AddNote(float(i) * 0.5f, 0.5f, ch, ch == 9 ? 35 + i % 12 : 48 + (i * 5 + ch) % 36, 90, i);
    b.Update();
}

void BM_SoundFontRender(benchmark::State& state)
{
    // The clock counts rendered frames, so time moves on only when the loop below adds a block.
    HighTimer_SetPerfCounter([] { return g_Frames; }, cRate);
    TZvk4SoundOutput_BassMidi Output(true);
    QString Failure;
    if (!Output.Open(Failure))
    {
        state.SkipWithError(Failure.toStdString().c_str());
        return;
    }
    TMidiBuffer Buffer;
    MakeBusyPiece(Buffer);
    // Two floats, left and right, for each frame.
    std::vector<float> Block(2 * cBlock);
    double MusicSeconds = 0.0;
    float Peak = 0.0f;
    for (auto _ : state)
    {
        TMetronome Metronome;
        GlobalMetronome = &Metronome;
        TMidiPlay Player;
        Player.MidiBuffer = &Buffer;
        Player.OnEventForPlay = [&](void*, TEventTypeForPlay AType, std::uint8_t d1, std::uint8_t d2, std::uint8_t d3,
                                    const TrecMidiEventReserved&, float) {
            if (AType == etpMidiMsg)
                Output.SendShortMsg(d1, d2, d3);
            else if (AType == etpEndPlay)
                Player.SetPlayOn(false);
        };
        g_Frames = 0;
        Player.SetPlayOn(true);
        // The tick sends what is due, the block is rendered with it, and only then does the clock
        // advance. An event is thus placed to the nearest following block, not to the exact frame.
        while (Metronome.Start())
        {
            Metronome.Tick();
            Output.RenderFrames(Block.data(), cBlock);
            for (float v : Block)
                Peak = std::max(Peak, std::abs(v));
            g_Frames += cBlock;
        }
        MusicSeconds += double(g_Frames) / cRate;
        GlobalMetronome = nullptr;
        for (int ch = 0; ch < 16; ++ch)
            Output.MuteChannel(ch);
    }
    HighTimer_SetPerfCounter({}, 0);
    // kIsRate divides the sum by the measured time: three passes of 30 s in 0.9 s would show 100.
    state.counters["music_s_per_s"] = benchmark::Counter(MusicSeconds, benchmark::Counter::kIsRate);
    // Full scale is 1.
    state.counters["peak"] = Peak;
}
BENCHMARK(BM_SoundFontRender)->Unit(benchmark::kMillisecond);

// The sends alone; the voices they start are rendered away between iterations.
void BM_SoundFontTickSends(benchmark::State& state)
{
    TZvk4SoundOutput_BassMidi Output(true);
    QString Failure;
    if (!Output.Open(Failure))
    {
        state.SkipWithError(Failure.toStdString().c_str());
        return;
    }
    std::vector<float> Block(2 * 441);
    int Step = 0;
    for (auto _ : state)
    {
        // The offs use the step of the previous iteration's ons: with Step = 1 channel 0 releases
        // key 49, which the first iteration started, then starts key 50. The first iteration's
        // offs have no notes to end.
        for (int ch = 0; ch < 16; ++ch)
            Output.SendShortMsg(std::uint8_t(0x80 | ch), std::uint8_t(48 + (Step + ch) % 36), 64);
        ++Step;
        for (int ch = 0; ch < 16; ++ch)
            Output.SendShortMsg(std::uint8_t(0x90 | ch), std::uint8_t(48 + (Step + ch) % 36), 100);
        // 441 frames are 10 ms of sound, rendered outside the measured time.
        state.PauseTiming();
        Output.RenderFrames(Block.data(), 441);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SoundFontTickSends)->Unit(benchmark::kMicrosecond);

// One metronome tick at 500 ms that delivers 16 note-offs and 16 note-ons through the engine's
// event handler into the SoundFont output.
void BM_EngineTick32(benchmark::State& state)
{
    std::int64_t Now = 0;
    // 1000 counts a second, so Now is in milliseconds.
    HighTimer_SetPerfCounter([&Now] { return Now; }, 1000);
    TZvk4SoundOutput_BassMidi* Output = nullptr;
    // The engine receives the ownership; the raw pointer is kept for rendering and is valid only
    // as long as the engine holds the output.
    TZvk4Melody::SoundOutputFactory = [&Output](TZvk4SoundOutputKind) -> std::unique_ptr<IZvk4SoundOutput> {
        auto o = std::make_unique<TZvk4SoundOutput_BassMidi>(true);
        Output = o.get();
        return o;
    };
    {
        TZvk4Melody Engine(true, false);
        if (!Engine.SoundOutput())
        {
            state.SkipWithError(Engine.OpenFailureText().toStdString().c_str());
        }
        else
        {
            Engine.InitializeBeforeMakeBuffer();
            Engine.InitBuffer(TMidiBufferInitStatus());
            // On each channel the first note ends at beat 1, exactly where the second begins, so
            // one tick there has both an off and an on to send.
            for (int ch = 0; ch < 16; ++ch)
            {
                Engine.AddNote(0.0f, 1.0f, ch, 48 + ch, 100, 0);
                Engine.AddNote(1.0f, 1.0f, ch, 60 + ch, 100, 1);
            }
            Engine.UpdateBuffer();
            std::vector<float> Block(2 * 4410);
            for (auto _ : state)
            {
                // Untimed: play starts at 0, the first tick starts the first 16 notes, and a block
                // is rendered so that they are sounding. The clock then jumps to 500 and only the
                // next tick is measured.
                state.PauseTiming();
                Now = 0;
                Engine.ProcessBeforePlayOn();
                Engine.MidiPlay()->SetPlayOn(true);
                GlobalMetronome->Tick();
                Output->RenderFrames(Block.data(), 4410);
                Now = 500;
                state.ResumeTiming();
                GlobalMetronome->Tick();
                state.PauseTiming();
                Engine.MidiPlay()->SetPlayOn(false);
                Engine.ProcessAfterPlayOff();
                // 20 blocks of 4410 frames, 2 s at 44100 Hz, let the released notes fade before
                // the next iteration.
                for (int i = 0; i < 20; ++i)
                    Output->RenderFrames(Block.data(), 4410);
                state.ResumeTiming();
            }
        }
    }
    // Reset after the engine's scope has closed, since the clock function refers to the local Now
    // and the factory to the local Output.
    TZvk4Melody::SoundOutputFactory = nullptr;
    HighTimer_SetPerfCounter({}, 0);
}
BENCHMARK(BM_EngineTick32)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
