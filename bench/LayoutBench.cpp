// Building and laying out the demo song and a generated document ten times its size, and the
// horizontal layout steps alone on a built model.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void BuildAndLayout(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    int Lines = 0;
    for (auto _ : state)
    {
        TZvk4SimpleBuffer Model(&Doc);
        Lines = Model.Line_GetCount();
        benchmark::DoNotOptimize(Lines);
    }
    state.counters["lines"] = Lines;
}

// Spacing, line breaking, justification and the row placement again on a built model.
void HorzLayout(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    TZvk4SimpleBuffer Model(&Doc);
    for (auto _ : state)
    {
        Model.AutoSetAWCoef();
        Model.GetLineRangeArray();
        Model.AdjustAWCoefToFitLayoutWidth();
        Model.UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f));
        benchmark::DoNotOptimize(Model.Line_GetCount());
    }
    state.counters["symbols"] = Model.Basic_GetCount();
}

void BM_BuildAndLayout_Demo(benchmark::State& state) { BuildAndLayout(state, BenchDocuments_DemoText()); }
void BM_BuildAndLayout_TenTimes(benchmark::State& state) { BuildAndLayout(state, BenchDocuments_LargeText()); }
void BM_HorzLayout_Demo(benchmark::State& state) { HorzLayout(state, BenchDocuments_DemoText()); }
void BM_HorzLayout_TenTimes(benchmark::State& state) { HorzLayout(state, BenchDocuments_LargeText()); }

BENCHMARK(BM_BuildAndLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorzLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorzLayout_TenTimes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
