// The MusicXML import as a user meets it: the file read twice (part list, then the chosen
// parts), written as document text and compiled. The files are our own exports of the demo song
// (two parts of 128 measures) and of the large generated song (one part); `per_measure` is the
// time of one import and compile over the measures of the file, which should not grow with size.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include "io/musicxml/ZvkMusicXmlFiles.h"
#include "io/musicxml/ZvkMusicXmlImport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void ImportSong(benchmark::State& state, const QString& AText)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("song.musicxml"));
    int Measures = 0;
    {
        const TBenchModel B = BenchModel_Build(state, AText);
        if (!B.Model)
            return;
        const QStringList Names = B.Model->GetPartNameListFromFirstSystemLine();
        QStringList Lines;
        if (!Dir.isValid() ||
            !B.Model->XmlWrite_GetLines_FromSongOfCaret(QStringLiteral("Bench"), QString(), &Names, Lines) ||
            !SaveStringListToXmlFile(File, Lines))
        {
            state.SkipWithError("the song could not be exported");
            return;
        }
    }
    TrecImportXmlFileOptions Options;
    Options.Initialize();
    qint64 ImportNs = 0;
    for (auto _ : state)
    {
        QElapsedTimer Timer;
        Timer.start();
        QStringList Lines;
        if (MusicXml_ImportFileToText(File, Options, Lines) != mxiOK)
        {
            state.SkipWithError("the file could not be imported");
            return;
        }
        ImportNs += Timer.nsecsElapsed();
        TZvk4ABCBuffer Doc(Lines.join(QLatin1Char('\r')));
        TZvk4SimpleBuffer Model(&Doc);
        if (Model.BuildFailed())
        {
            state.SkipWithError("the imported document could not be built");
            return;
        }
        Measures = Model.Measure_GetCount();
    }
    state.counters["measures"] = Measures;
    state.counters["file_kb"] = double(QFileInfo(File).size()) / 1024.0;
    // The import alone (both readings and the conversion), without the compile.
    state.counters["import_ms"] = double(ImportNs) / 1e6 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Seconds per measure, from the mean time of one import and compile.
    state.counters["per_measure"] = benchmark::Counter(double(state.iterations()) * Measures,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MusicXmlImport_Demo(benchmark::State& state)
{
    ImportSong(state, BenchDocuments_DemoText());
}

void BM_MusicXmlImport_Large(benchmark::State& state)
{
    ImportSong(state, BenchDocuments_LargeText());
}

BENCHMARK(BM_MusicXmlImport_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicXmlImport_Large)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
