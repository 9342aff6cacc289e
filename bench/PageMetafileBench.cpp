// Page 1 of 欢乐颂 as the SVG page picture the clipboard command and the Word export make: the
// whole paper at the screen's 96 pixels per inch. The model is built once; each iteration draws
// the page into a new SVG. `bytes` is the size of the SVG.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "io/export/ZvkPageMetafile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PageSvg_Demo(benchmark::State& state)
{
    const TBenchModel B = BenchModel_Build(state, BenchDocuments_DemoText());
    if (!B.Model)
        return;
    const TGPRectF Frame = DocOptions_Current().Param_Paper.GetPaperRect();
    const TrecZvkMetafileScreen Screen;
    QByteArray Svg;
    QSizeF Size;
    for (auto _ : state)
    {
        if (!ExportPageToSvgMetafile(*B.Model, 0, Frame, Screen, ApplicationOptions_Current().General, false, Svg,
                                     Size))
        {
            state.SkipWithError("the page could not be drawn");
            return;
        }
        benchmark::DoNotOptimize(Svg.data());
    }
    state.counters["bytes"] = double(Svg.size());
}

BENCHMARK(BM_PageSvg_Demo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
