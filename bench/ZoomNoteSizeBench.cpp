// The note size one step larger (1.05) through the window's command, with the line breaks
// locked and, for comparison, without: from the call to its return (size written, compiles
// until every line holds its symbols again, redraw request, undo snapshot). On 欢乐颂 and on the
// generated document ten times its size; each step is undone, untimed, before the next.

#include "bench/BenchWindow.h"

#include "bench/BenchDocuments.h"

namespace
{

QList<qsizetype> LineLengths(const TZvk4SimpleBuffer& AModel)
{
    QList<qsizetype> lengths;
    for (int l = 0; l < AModel.Line_GetCount(); ++l)
        lengths << AModel.Line_GetBasicIndexRange(l).Length;
    return lengths;
}

void ZoomNoteSize(benchmark::State& state, const QString& AText, bool bLock, float AFactor = 1.05f)
{
    TBenchWindowOn W(AText);
    if (!W.Window || !W.Window->GetSimpleBuffer())
    {
        state.SkipWithError("document missing");
        return;
    }
    const QList<qsizetype> lines = LineLengths(*W.Window->GetSimpleBuffer());
    const int compiles = W.Window->CompileCount();
    int kept = 0;
    double checkMs = 0.0;
    QList<TQXRange> ranges;
    for (int l = 0; l < W.Window->GetSimpleBuffer()->Line_GetCount(); ++l)
        ranges << W.Window->GetSimpleBuffer()->Line_GetBasicIndexRange(l);
    for (auto _ : state)
    {
        if (!W.Window->Operation_ZoomNoteSize(bLock, AFactor))
        {
            state.SkipWithError("the size did not change");
            break;
        }
        state.PauseTiming();
        kept += LineLengths(*W.Window->GetSimpleBuffer()) == lines ? 1 : 0;
        {
            TZvk4ABCTextReplaceItems items;
            const auto t0 = std::chrono::steady_clock::now();
            W.Window->GetSimpleBuffer()->Layout_CanKeepLines(ranges, items);
            checkMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        W.Window->Operation_Undo();
        state.ResumeTiming();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["lines"] = double(lines.size());
    // Steps after which every line held the symbols it held before.
    state.counters["kept"] = kept / n;
    state.counters["check_ms"] = checkMs / n;
    // Compiles per step, the undo's one included.
    state.counters["compiles"] = double(W.Window->CompileCount() - compiles) / n;
}

void BM_ZoomNoteSizeLocked_Demo(benchmark::State& state) { ZoomNoteSize(state, BenchDocuments_DemoText(), true); }
void BM_ZoomNoteSizeLocked_TenTimes(benchmark::State& state) { ZoomNoteSize(state, BenchDocuments_LargeText(), true); }
void BM_ZoomNoteSizeLocked_Demo_Double(benchmark::State& state)
{
    ZoomNoteSize(state, BenchDocuments_DemoText(), true, 2.0f);
}
void BM_ZoomNoteSizeLocked_TenTimes_Double(benchmark::State& state)
{
    ZoomNoteSize(state, BenchDocuments_LargeText(), true, 2.0f);
}
void BM_ZoomNoteSize_Demo_Double(benchmark::State& state)
{
    ZoomNoteSize(state, BenchDocuments_DemoText(), false, 2.0f);
}
void BM_ZoomNoteSize_TenTimes_Double(benchmark::State& state)
{
    ZoomNoteSize(state, BenchDocuments_LargeText(), false, 2.0f);
}
void BM_ZoomNoteSize_Demo(benchmark::State& state) { ZoomNoteSize(state, BenchDocuments_DemoText(), false); }
void BM_ZoomNoteSize_TenTimes(benchmark::State& state) { ZoomNoteSize(state, BenchDocuments_LargeText(), false); }

} // namespace

BENCHMARK(BM_ZoomNoteSizeLocked_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomNoteSizeLocked_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomNoteSizeLocked_Demo_Double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomNoteSizeLocked_TenTimes_Double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomNoteSize_Demo_Double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomNoteSize_TenTimes_Double)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomNoteSize_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomNoteSize_TenTimes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
