// The Word export as the export command writes it: each page's SVG and its 300 DPI PNG into a
// .docx on disk, the model built once. BM_ExportWord_Demo writes the demo song (欢乐颂);
// BM_ExportWord_ThreePagesPeakMemory the three-page test document, with the peak of resident
// memory above the start of each export (`peak_MB`: about one page's image at 300 DPI, 35 MB
// for A4). `bytes` is the size of the file.

#include "bench/BenchDocuments.h"
#include "bench/BenchMain.h"
#include "bench/BenchModel.h"

#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "io/export/ZvkPageMetafile.h"
#include "io/export/ZvkWordExport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{

// A batch of Word documents into the folder: no hints, dialogs or notices.
class TBenchHost : public IZvkExportHost
{
public:
    bool OperationHint(TZvk4OperationHintType, const QString&) override { return true; }
    bool CheckBeforeExportOrPrint() override { return true; }
    QString AskSaveFileName(const TrecZvkExportSaveDialog&) override { return QString(); }
    void ShowMessage(const QString&) override { bFailed = true; }
    void AutoSaveNow() override {}
    void ShowWaitPanel(const QString&) override {}
    void HideWaitPanel() override {}
    void RedrawAll() override {}
    void ShowFileInFolder(const QString&) override {}
    bool bFailed = false;
};

// Resident memory from /proc/self/status ("VmRSS", "VmHWM"), in kB; -1 when not readable.
long long StatusKb(const char* AField)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& Line : f.readAll().split('\n'))
        if (Line.startsWith(AField))
            return Line.mid(qsizetype(qstrlen(AField)) + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Resets the peak of resident memory to the current value.
bool ResetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

void ExportWord(benchmark::State& state, const QString& AText, bool bPeak)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    QTemporaryDir Dir;
    TBenchHost Host;
    TrecZvkExportContext Context;
    Context.CurrentFileName = QStringLiteral("song.zvkabc");
    Context.Batch.bRunning = true;
    Context.Batch.Type = metWord;
    Context.Batch.DestFolder = Dir.path();
    TrecZvk4FileLocationInfo Folders;
    const TrecZvkMetafileScreen Screen = TrecZvkMetafileScreen::FromScreen(96.0f);
    long long PeakKb = 0;
    for (auto _ : state)
    {
        const bool bCanPeak = bPeak && ResetPeak();
        const long long Start = StatusKb("VmRSS:");
        if (!Export_ToWordDoc(*B.Model, Host, Context, Folders, Screen) || Host.bFailed)
        {
            state.SkipWithError("the document could not be written");
            return;
        }
        if (bCanPeak)
            PeakKb = std::max(PeakKb, StatusKb("VmHWM:") - Start);
    }
    state.counters["pages"] = B.Model->GetPagesCount();
    state.counters["bytes"] = double(QFileInfo(Dir.filePath(QStringLiteral("song.docx"))).size());
    if (bPeak)
        state.counters["peak_MB"] = double(PeakKb) / 1024.0;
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
