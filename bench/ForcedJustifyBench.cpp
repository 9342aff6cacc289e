// Forced justification of every line of the generated document ten times the demo's length, in
// each mode: the replacements only, on a model built once (the recompile that follows the
// command is the ordinary one).
//   ForceJustifyAllLines_TenTimes/0: simple (every line scaled as a whole).
//   ForceJustifyAllLines_TenTimes/1: control gap, normal gap, the gap before barlines fixed.
//   ForceJustifyAllLines_TenTimes/2: auto layout with the normal spacing preset.
//   NarrowAllLines_TenTimes: every line narrowed below its justified width.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ForceJustifyAllLines_TenTimes(benchmark::State& state)
{
    TZvk4ABCBuffer Doc(BenchDocuments_LargeText());
    TZvk4SimpleBuffer Model(&Doc);
    if (Model.BuildFailed() || Model.Line_GetCount() == 0)
    {
        state.SkipWithError("the document could not be built");
        return;
    }
    TZvk4SimpleBuffer::TrecForJustify_AdjustMeasureWidth_Options Options;
    if (state.range(0) == 1)
        Options.InitializeToControlGap(TZvk4SimpleBuffer::amwctNormal, true, false);
    else if (state.range(0) == 2)
        Options.InitializeToAutoLayout(hsfNormal);
    const TQXRange Lines(0, Model.Line_GetCount());
    TZvk4ABCTextReplaceItems Items;
    for (auto _ : state)
    {
        Model.CanForceJustify_LineRange(Lines, Options, Items);
        benchmark::DoNotOptimize(Items.size());
    }
    state.counters["lines"] = Model.Line_GetCount();
    state.counters["items"] = double(Items.size());
    state.counters["per_line"] = benchmark::Counter(double(Model.Line_GetCount()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_NarrowAllLines_TenTimes(benchmark::State& state)
{
    TZvk4ABCBuffer Doc(BenchDocuments_LargeText());
    TZvk4SimpleBuffer Model(&Doc);
    if (Model.BuildFailed() || Model.Line_GetCount() == 0)
    {
        state.SkipWithError("the document could not be built");
        return;
    }
    TZvk4ABCTextReplaceItems Items;
    for (auto _ : state)
    {
        Model.CanNarrowAllLine(Items);
        benchmark::DoNotOptimize(Items.size());
    }
    state.counters["lines"] = Model.Line_GetCount();
    state.counters["items"] = double(Items.size());
}

} // namespace

BENCHMARK(BM_ForceJustifyAllLines_TenTimes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarrowAllLines_TenTimes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
