// Huge documents opened in the main window as a user opens them: the voice lines of
// 铃儿响叮当 repeated to a file of a given size (UTF-16, so two bytes a character).
// BM_OpenRefused: a 10 MB file of about 2.1 million symbols, over the bound; the time until the
// window has refused it and the resident memory before and after (`rss_*_mb`).
// BM_Open: 1 MB and 5 MB files under the bound, opened with the score page shown (0) or the
// text page shown (1). BM_TypeANote_5MB: notes typed on the score page of the 5 MB document,
// as EditBench types them into smaller ones.

#include "bench/BenchWindow.h"
#include "app/TFormZvk4Main.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>

namespace {

// The voice lines of the demo song, repeated until the document has AChars characters.
QString SongRepeated(qsizetype AChars)
{
    QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/SoVerse示范曲-铃儿响叮当.zvkabc"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QStringList Voice;
    bool bInVoice = false;
    for (const QString& Line : ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())).split(QLatin1Char('\r')))
    {
        if (Line.startsWith(QLatin1Char('.')))
            bInVoice = Line == QLatin1String(".Voice");
        else if (bInVoice && !Line.trimmed().isEmpty())
            Voice << Line;
    }
    const QString Copy = Voice.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QString Text;
    Text.reserve(AChars + Copy.size());
    while (Text.size() < AChars)
        Text += Copy;
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), Text, QString());
}

QString WriteDocument(const QTemporaryDir& ADir, const QString& AName, qsizetype ABytes)
{
    const QString File = ADir.filePath(AName);
    QFile f(File);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray Bytes = ABC_EncodeFileLines(ABC_SplitTextToLines(SongRepeated(ABytes / 2)));
    if (f.write(Bytes) != Bytes.size())
        return QString();
    return File;
}

double ResidentMB()
{
    std::ifstream statm("/proc/self/statm");
    long Size = 0, Resident = 0;
    statm >> Size >> Resident;
    return double(Resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OpenRefused(benchmark::State& state)
{
    QTemporaryDir Dir;
    const QString File = WriteDocument(Dir, QStringLiteral("huge.zvkabc"), 10600 * 1000);
    TBenchWindowOn W(SongRepeated(2000));
    if (File.isEmpty() || !W.Window)
    {
        state.SkipWithError("document missing");
        return;
    }
    int Messages = 0;
    TFormZvk4Main::MessageHook = [&Messages](const QString&) { ++Messages; };
    double Before = 0.0, After = 0.0;
    for (auto _ : state)
    {
        Before = ResidentMB();
        W.Window->LoadFile(File, QString(), true, false, false);
        QApplication::processEvents();
        After = ResidentMB();
    }
    state.counters["messages"] = Messages;
    state.counters["rss_before_mb"] = Before;
    state.counters["rss_after_mb"] = After;
    state.counters["symbols"] = W.Window->GetSimpleBuffer() ? W.Window->GetSimpleBuffer()->Basic_GetCount() : 0;
}

void BM_Open(benchmark::State& state)
{
    const int MB = int(state.range(0));
    QTemporaryDir Dir;
    const QString File = WriteDocument(Dir, QStringLiteral("big.zvkabc"), qsizetype(MB) * 1000 * 1000);
    TBenchWindowOn W(SongRepeated(2000));
    if (File.isEmpty() || !W.Window)
    {
        state.SkipWithError("document missing");
        return;
    }
    if (state.range(1) == 1)
        W.Window->findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(1);
    const int Compiles = W.Window->CompileCount();
    for (auto _ : state)
    {
        W.Window->LoadFile(File, QString(), true, false, false);
        QApplication::processEvents();
    }
    state.counters["symbols"] = W.Window->GetSimpleBuffer() ? W.Window->GetSimpleBuffer()->Basic_GetCount() : 0;
    state.counters["compiles"] = W.Window->CompileCount() - Compiles;
    state.counters["text_page"] = W.Window->PageControlIsABCText() ? 1 : 0;
}

void BM_TypeANote_5MB(benchmark::State& state) { TypeANote(state, SongRepeated(5 * 1000 * 1000 / 2)); }

BENCHMARK(BM_OpenRefused)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->Iterations(1)->Args({1, 0})->Args({5, 0})->Args({1, 1})->Args({5, 1});
BENCHMARK(BM_TypeANote_5MB)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
