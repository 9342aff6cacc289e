// The rules check on a built and laid-out model: the build's run (checks 1 to 5, on every
// compile) and the full run (all twenty, before export and printing), on the demo song and the
// generated ten-times document (also with two verses, for the lyric checks). The full check of
// the ten-times document should stay within 50 ms; the build's run within 5 % of build+layout
// (BM_BuildAndLayout_* of bench_LayoutBench).

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include <benchmark/benchmark.h>

namespace {

void RulesCheck(benchmark::State& state, const QString& AText, bool bForOnlineCheck)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    TZvk4SimpleBuffer& Model = *B.Model;
    for (auto _ : state)
    {
        Model.RulesCheck(bForOnlineCheck);
        benchmark::DoNotOptimize(Model.RulesCheckResult_ErrorArray_MeasureDVSum.size());
    }
    state.counters["symbols"] = double(Model.Basic_GetCount()) + double(Model.Attach_GetCount());
    state.counters["lines"] = Model.Line_GetCount();
}

void BM_RulesCheckOnline_Demo(benchmark::State& state) { RulesCheck(state, BenchDocuments_DemoText(), true); }
void BM_RulesCheckOnline_TenTimes(benchmark::State& state) { RulesCheck(state, BenchDocuments_LargeText(), true); }
void BM_RulesCheckOnline_TenTimesWithVerses(benchmark::State& state)
{
    RulesCheck(state, BenchDocuments_LargeTextWithVerses(), true);
}
void BM_RulesCheckFull_Demo(benchmark::State& state) { RulesCheck(state, BenchDocuments_DemoText(), false); }
void BM_RulesCheckFull_TenTimes(benchmark::State& state) { RulesCheck(state, BenchDocuments_LargeText(), false); }
void BM_RulesCheckFull_TenTimesWithVerses(benchmark::State& state)
{
    RulesCheck(state, BenchDocuments_LargeTextWithVerses(), false);
}

BENCHMARK(BM_RulesCheckOnline_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesCheckOnline_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesCheckOnline_TenTimesWithVerses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesCheckFull_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesCheckFull_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulesCheckFull_TenTimesWithVerses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
