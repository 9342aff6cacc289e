// The lyric items of a MIDI file of the demo song repeated ten times (two parts, braced, with
// lyrics), as the MIDI export makes them: a buffer of the song, the note timings of every
// note from it, and a syllable per sung note and pass. The timings alone are measured too: they
// index the buffer's note-ons once, so they cost a small share of the buffer. The large
// generated document with two verses gives the ordinary items and the singing-synthesis items.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk5MakeBufferOptions.h"
#include "playback/TrecLyricItemArray.h"
#include "playback/engine/MyUtilsMelody.h"
#include "playback/engine/TZvk4Melody.h"
#include "playback/output/IZvk4SoundOutput.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An engine without a sound output as the program's engine while it lives.
struct TBenchEngine
{
    TBenchEngine()
    {
        TZvk4Melody::SoundOutputFactory = [](TZvk4SoundOutputKind) { return std::unique_ptr<IZvk4SoundOutput>(); };
        Engine = std::make_unique<TZvk4Melody>(true, false);
        gZvk4Melody = Engine.get();
    }
    ~TBenchEngine()
    {
        gZvk4Melody = nullptr;
        Engine.reset();
        TZvk4Melody::SoundOutputFactory = nullptr;
    }
    std::unique_ptr<TZvk4Melody> Engine;
};

void BM_LyricItems_DemoTenTimes(benchmark::State& state)
{
    const TBenchModel B = BenchModel_Build(state, BenchDocuments_DemoRepeated(10));
    if (!B.Model)
        return;
    const TBenchEngine Engine;
    ApplicationOptions_Current().MakeBufferOptions = TrecZvk5MakeBufferOptions();
    TrecLyricItemArray Items;
    for (auto _ : state)
    {
        B.Model->ForMidiExportLyric_GetLyricItemArray_WithRepeat(Items);
        benchmark::DoNotOptimize(Items.Items.size());
    }
    state.counters["items"] = double(Items.Items.size());
    state.counters["notes"] = B.Model->Song_GetNoteCount(0);
}

void BM_NoteTimings_DemoTenTimes(benchmark::State& state)
{
    const TBenchModel B = BenchModel_Build(state, BenchDocuments_DemoRepeated(10));
    if (!B.Model)
        return;
    const TBenchEngine Engine;
    TrecZvk4Melody_PlayInfo_AboutSong_InitParams Params;
    QList<TQXRange> Order;
    if (!B.Model->Melody_MakeBuffer_FromSongOfCaret(TrecZvk5MakeBufferOptions(), Params, Order))
    {
        state.SkipWithError("the buffer could not be made");
        return;
    }
    for (auto _ : state)
    {
        B.Model->Mp3Tempo_UpdateAllNoteInfoArray();
        benchmark::DoNotOptimize(B.Model->FMp3Tempo_AllNoteInfoArray2.GetItemCount());
    }
    state.counters["passes"] = B.Model->FMp3Tempo_AllNoteInfoArray2.GetItemCount();
}

// The lyric items of the large generated document with two verses as the MIDI export makes
// them, ordinary and for a singing-synthesis program: the latter's extra work is one walk over
// the same note timings, so it should stay within 1.5 times the former.
void LyricItems_LargeWithVerses(benchmark::State& state, bool bForXStudio)
{
    const TBenchModel B = BenchModel_Build(state, BenchDocuments_LargeTextWithVerses());
    if (!B.Model)
        return;
    const TBenchEngine Engine;
    TrecZvk5MakeBufferOptions Options;
    Options.Text.bWithLyric = true;
    if (bForXStudio)
        Options.SetToDefault_ForXStudio(false, true);
    ApplicationOptions_Current().MakeBufferOptions = Options;
    TrecLyricItemArray Items;
    for (auto _ : state)
    {
        B.Model->Melody_MakeBuffer_GetLyricItemArray(Options, Items);
        benchmark::DoNotOptimize(Items.Items.size());
    }
    state.counters["items"] = double(Items.Items.size());
    state.counters["notes"] = B.Model->Song_GetNoteCount(0);
}

void BM_LyricItems_LargeWithVerses(benchmark::State& state)
{
    LyricItems_LargeWithVerses(state, false);
}

void BM_SingingSynthesisItems_LargeWithVerses(benchmark::State& state)
{
    LyricItems_LargeWithVerses(state, true);
}

BENCHMARK(BM_LyricItems_DemoTenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LyricItems_LargeWithVerses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SingingSynthesisItems_LargeWithVerses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteTimings_DemoTenTimes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
