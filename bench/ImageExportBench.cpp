// The image export as the command runs it, answered as a user answers its dialogs: page 1 of
// 欢乐颂 at 300 DPI to PNG and to GIF, and every page of a three-page document at 300 DPI to PNG.
// The model is built once; each iteration draws and writes the files. `bytes` is the size of the
// first file; `peak_MB` is how far the resident memory rose above its level before the export
// (the high-water mark reset through /proc/self/clear_refs), about one page image.

#include "bench/BenchDocuments.h"
#include "bench/BenchExport.h"
#include "bench/BenchMain.h"
#include "bench/BenchModel.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/export/ZvkImageExport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace
{

QString ReadText(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? ABC_DecodeFileBytes(f.readAll()) : QString();
}

void RunExport(benchmark::State& state, const QString& AText, const QString& AName, int AFormat, int APage)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    QTemporaryDir Dir;
    const QString Target = Dir.filePath(AName);
    TrecZvkExportContext Context;
    Context.CurrentFileName = Dir.filePath(QStringLiteral("Song.zvkabc"));
    Context.PageCount = B.Model->GetPagesCount();
    Context.bNoFolderWhenExport = true;
    TrecZvk4FileLocationInfo Folders;
    TrecZvk4FormInfo_SelectFormatAndRes Defaults;
    Defaults.FileFormat = AFormat;
    Defaults.ResInfo.ResType = rtHigh;
    const auto Dialog = [APage](TrecZvk4FormInfo_SelectFormatAndRes&, int& APageIndex) {
        APageIndex = APage;
        return true;
    };
    TBenchExportHost Host(Target);
    QString Reported;
    double PeakKB = 0.0;
    for (auto _ : state)
    {
        const double Before = BenchExport_StatusKB("VmRSS");
        const bool bReset = BenchExport_ResetPeakRss();
        if (!Export_ToImage(*B.Model, Host, Context, Folders, Defaults, Dialog, &Reported))
        {
            state.SkipWithError(("the export failed: " + Host.Message).toUtf8().constData());
            return;
        }
        if (bReset)
            PeakKB = std::max(PeakKB, BenchExport_StatusKB("VmHWM") - Before);
    }
    state.counters["pages"] = APage < 0 ? B.Model->GetPagesCount() : 1;
    state.counters["bytes"] = double(QFileInfo(Reported).size());
    state.counters["peak_MB"] = PeakKB / 1024.0;
}

void BM_ExportImage_JoyPage1_300Dpi_Png(benchmark::State& state)
{
    RunExport(state, BenchDocuments_DemoText(), QStringLiteral("Joy.png"), 0, 0);
}

void BM_ExportImage_JoyPage1_300Dpi_Gif(benchmark::State& state)
{
    RunExport(state, BenchDocuments_DemoText(), QStringLiteral("Joy.gif"), 2, 0);
}

void BM_ExportImage_ThreePages_300Dpi_Png(benchmark::State& state)
{
    RunExport(state, ReadText(QStringLiteral(SOVERSE_SOURCE_DIR "/tests/data/export/three_pages.zvkabc")),
              QStringLiteral("Three.png"), 0, -1);
}

BENCHMARK(BM_ExportImage_JoyPage1_300Dpi_Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportImage_JoyPage1_300Dpi_Gif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportImage_ThreePages_300Dpi_Png)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
