// The playback buffer of a whole song made from the built model, as the play window makes it
// (the caret's song, the playback options): the demo song (two parts in braced systems) and the
// generated ten-times document (one part), and the demo repeated ten times (two parts, braced).
// The large ones should stay under 300 ms.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/TMidiBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/IZvk4SoundOutput.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void MakeBuffer(benchmark::State& state, const QString& AText)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    // An engine without a sound output: only its buffer is filled.
    TZvk4Melody::SoundOutputFactory = [](TZvk4SoundOutputKind) { return std::unique_ptr<IZvk4SoundOutput>(); };
    TZvk4Melody Engine(true, false);
    gZvk4Melody = &Engine;
    TZvk4SimpleBuffer& Model = *B.Model;
    const TrecZvk5MakeBufferOptions Options;
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    QList<TQXRange> Order;
    for (auto _ : state)
    {
        if (!Model.Melody_MakeBuffer_FromSongOfCaret(Options, Params, Order))
        {
            state.SkipWithError("the buffer could not be made");
            break;
        }
        benchmark::DoNotOptimize(Engine.MidiBuffer()->TotalTime());
    }
    int Events = 0;
    for (const auto& Channel : Engine.MidiBuffer()->TrackEventList.ChannelEvent)
        Events += int(Channel.size());
    state.counters["notes"] = Model.Song_GetNoteCount(0);
    state.counters["events"] = Events;
    state.counters["multipart"] = Model.SectionInfo_SongIsMultiPart(0) ? 1 : 0;
    gZvk4Melody = nullptr;
    TZvk4Melody::SoundOutputFactory = nullptr;
}

void BM_MakeBuffer_Demo(benchmark::State& state) { MakeBuffer(state, BenchDocuments_DemoText()); }
void BM_MakeBuffer_TenTimes(benchmark::State& state) { MakeBuffer(state, BenchDocuments_LargeText()); }
void BM_MakeBuffer_DemoTenTimes(benchmark::State& state) { MakeBuffer(state, BenchDocuments_DemoRepeated(10)); }

BENCHMARK(BM_MakeBuffer_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeBuffer_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeBuffer_DemoTenTimes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
