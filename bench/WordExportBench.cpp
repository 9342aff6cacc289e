// The Word export as the export command writes it: each page's SVG and its 300 DPI PNG into a
// .docx on disk, the model built once. BM_ExportWord_Demo writes the demo song (欢乐颂);
// BM_ExportWord_ThreePagesPeakMemory the three-page test document, with the peak of resident
// memory above the start of each export (`peak_MB`: about one page's image at 300 DPI, 35 MB
// for A4). `bytes` is the size of the file.

#include "bench/BenchDocuments.h"
#include "bench/BenchExport.h"
#include "bench/BenchMain.h"
#include "bench/BenchModel.h"

#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/export/ZvkPageMetafile.h"
#include "io/export/ZvkWordExport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

void ExportWord(benchmark::State& state, const QString& AText, bool bPeak)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    QTemporaryDir Dir;
    TBenchExportHost Host;
    TrecZvkExportContext Context;
    Context.CurrentFileName = QStringLiteral("song.zvkabc");
    Context.Batch.bRunning = true;
    Context.Batch.Type = metWord;
    Context.Batch.DestFolder = Dir.path();
    TrecZvk4FileLocationInfo Folders;
    const TrecZvkMetafileScreen Screen = TrecZvkMetafileScreen::FromScreen(96.0f);
    double PeakKb = 0.0;
    for (auto _ : state)
    {
        const bool bCanPeak = bPeak && BenchExport_ResetPeakRss();
        const double Start = BenchExport_StatusKB("VmRSS");
        if (!Export_ToWordDoc(*B.Model, Host, Context, Folders, Screen) || Host.bShown)
        {
            state.SkipWithError("the document could not be written");
            return;
        }
        if (bCanPeak)
            PeakKb = std::max(PeakKb, BenchExport_StatusKB("VmHWM") - Start);
    }
    state.counters["pages"] = B.Model->GetPagesCount();
    state.counters["bytes"] = double(QFileInfo(Dir.filePath(QStringLiteral("song.docx"))).size());
    if (bPeak)
        state.counters["peak_MB"] = PeakKb / 1024.0;
}

void BM_ExportWord_ThreePagesPeakMemory(benchmark::State& state)
{
    QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/export/three_pages.zvkabc"));
    ExportWord(state, f.open(QIODevice::ReadOnly) ? ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())) : QString(),
               true);
}

void BM_ExportWord_Demo(benchmark::State& state)
{
    ExportWord(state, BenchDocuments_DemoText(), false);
}

// The peak first, while the program holds least.
BENCHMARK(BM_ExportWord_ThreePagesPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportWord_Demo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
