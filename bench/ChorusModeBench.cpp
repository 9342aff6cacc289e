// The score's play queries that run often: the chorus-mode part names, rebuilt by every fast
// redraw while chorus mode is on, and the per-note slur and accompaniment tests the note
// converter asks for every note, on the demo song and the generated ten-times document. Each
// should grow with the document, not with its square: the ten-times figures within about ten
// times the demo's.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include "model/TrecChorusModeInfoItems.h"

#include <benchmark/benchmark.h>

namespace {

void ChorusModeItems(benchmark::State& state, const QString& AText)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    for (auto _ : state)
    {
        B.Model->ChorusMode_UpdateInfoItemsByScan_ByNote();
        benchmark::DoNotOptimize(ChorusModeInfoItems_Current().Items.size());
    }
    state.counters["lines"] = B.Model->Line_GetCount();
    ChorusModeInfoItems_Current().Clear();
}

void NoteTests(benchmark::State& state, const QString& AText)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    TZvk4SimpleBuffer& M = *B.Model;
    M.Song_GetAccompRangeArrayForPlay(0);
    for (auto _ : state)
    {
        int Count = 0;
        for (int i = 0; i < M.Basic_GetCount(); ++i)
            if (M.Basic_IsNote(i))
                Count += int(M._CanSlur(i)) + int(M.Basic_IsAccompForPlay(i));
        benchmark::DoNotOptimize(Count);
    }
    state.counters["symbols"] = M.Basic_GetCount();
}

void BM_ChorusModeItems_Demo(benchmark::State& state) { ChorusModeItems(state, BenchDocuments_DemoText()); }
void BM_ChorusModeItems_TenTimes(benchmark::State& state) { ChorusModeItems(state, BenchDocuments_LargeText()); }
void BM_SlurAndAccompPerNote_Demo(benchmark::State& state) { NoteTests(state, BenchDocuments_DemoText()); }
void BM_SlurAndAccompPerNote_TenTimes(benchmark::State& state) { NoteTests(state, BenchDocuments_LargeText()); }

BENCHMARK(BM_ChorusModeItems_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChorusModeItems_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlurAndAccompPerNote_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlurAndAccompPerNote_TenTimes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
