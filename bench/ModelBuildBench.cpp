// Scanning a document and building its score model as the program does (its music font,
// texts measured at screen resolution): the demo song and a generated document ten times its
// size, each also with two verses of lyrics and without.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Times two stages separately on the same kinds of text. Scan makes and destroys a document buffer
// in each iteration, while Build scans once before its loop and times the models made from that
// one document. The BM_ functions pass their text as an argument, so generating it or taking out
// its words happens before the timed loop. Empty text ends either run with an error instead of a
// figure.
void Scan(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    for (auto _ : state)
    {
        TZvk4ABCBuffer Doc(AText);
        benchmark::DoNotOptimize(Doc.Section_Voice.GetCount());
    }
    // QString holds UTF-16, two bytes a unit: 1,000 units scanned 50 times count as 100,000 bytes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * AText.size() * 2);
}

void Build(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    // Declared before the loop so that its scan stays untimed and it outlives the models, which
    // are given its address.
    TZvk4ABCBuffer Doc(AText);
    int Count = 0, Verses = 0, Lyrics = 0;
    for (auto _ : state)
    {
        // The model dies at the end of the iteration, so its destruction is timed along with the
        // build.
        TZvk4SimpleBuffer Model(&Doc);
        Count = Model.Basic_GetCount();
        Model.Lyric_GetInfo(Verses, Lyrics);
        benchmark::DoNotOptimize(Count);
    }
    state.counters["symbols"] = Count;
    state.counters["lyrics"] = Lyrics;
    // Symbols times iterations over the time, inverted to seconds per symbol: 2,000 symbols in 100
    // iterations taking 4 s give 20 microseconds.
    state.counters["per_symbol"] =
        benchmark::Counter(Count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Scan_Demo(benchmark::State& state) { Scan(state, BenchDocuments_DemoText()); }
void BM_Build_Demo(benchmark::State& state) { Build(state, BenchDocuments_DemoText()); }
void BM_Build_Demo_NoWords(benchmark::State& state)
{
    Build(state, BenchDocuments_WithoutWords(BenchDocuments_DemoText()));
}
void BM_Scan_TenTimes(benchmark::State& state) { Scan(state, BenchDocuments_LargeText()); }
void BM_Build_TenTimes(benchmark::State& state) { Build(state, BenchDocuments_LargeText()); }
void BM_Build_TenTimes_Verses(benchmark::State& state) { Build(state, BenchDocuments_LargeTextWithVerses()); }
void BM_Build_TenTimes_Verses_NoWords(benchmark::State& state)
{
    Build(state, BenchDocuments_WithoutWords(BenchDocuments_LargeTextWithVerses()));
}

BENCHMARK(BM_Scan_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_Demo_NoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_TenTimes_Verses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_TenTimes_Verses_NoWords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
