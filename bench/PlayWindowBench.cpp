// The play window as the program runs it, on 欢乐颂 at 100 %: the play timer's interval that a
// start measures from one redraw of the score panel, and that redraw alone.

#include "bench/BenchDocuments.h"
#include "bench/BenchWindow.h"
#include "app/TZvk4PlayWindowHost.h"
#include "dialogs/TZvk4FormPlay.h"
#include "foundation/TrecZvk4References.h"

#include <benchmark/benchmark.h>

namespace {

// The window's score at 100 %; false (the benchmark skipped) without a document.
bool AtFullSize(TBenchWindowOn& W, benchmark::State& state)
{
    if (!W.Window)
    {
        state.SkipWithError("document missing");
        return false;
    }
    W.Window->ScorePanel()->Geometry().SetViewScale(1.0f);
    return true;
}

void BM_PanelRedraw_Demo(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_DemoText());
    if (!AtFullSize(W, state))
        return;
    for (auto _ : state)
        W.Window->ScorePanel()->Redraw(0);
}

// A start from the beginning and its stop; the counter is the interval the start chose.
void BM_PlayTimerInterval_Demo(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_DemoText());
    if (!AtFullSize(W, state))
        return;
    TZvk4PlayWindowHost Host(*W.Window);
    int Interval = 0;
    TZvk4FormPlay::PlayTimerHook = [&Interval](int AInterval_ms) { Interval = AInterval_ms; };
    {
        TZvk4FormPlay Form(&Host);
        double Sum = 0;
        for (auto _ : state)
        {
            Form.PlayButtonClicked(false);
            Sum += Interval;
            Form.StopPlay();
        }
        state.counters["interval_ms"] = Sum / double(state.iterations());
    }
    TZvk4FormPlay::PlayTimerHook = nullptr;
}

BENCHMARK(BM_PanelRedraw_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayTimerInterval_Demo)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
