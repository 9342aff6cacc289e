// The PDF export of the generated 2000-measure song (bench/make_song.py 2000), as the export
// command and soverse_export_pdf write it: every page into a compressed file on disk. The model
// is built once; each iteration writes the whole file. `bytes` is the size of the file.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ExportPdf_Song2000(benchmark::State& state)
{
    const TBenchModel B = BenchModel_Build(state, BenchDocuments_SinglePartSong(2000 / 4, false));
    if (!B.Model)
        return;
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("song.pdf"));
    for (auto _ : state)
    {
        if (!B.Model->Draw_AllSymbol_ToPDF(Name, false))
        {
            state.SkipWithError("the PDF could not be written");
            return;
        }
    }
    state.counters["pages"] = B.Model->GetPagesCount();
    state.counters["bytes"] = double(QFileInfo(Name).size());
}

BENCHMARK(BM_ExportPdf_Song2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
