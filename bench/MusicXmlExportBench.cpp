// The MusicXML export of a song without the file write: the demo song (two parts of 128
// measures, two verses) and the large generated song (one part, slurs and beams throughout).
// The cost per note of both is reported: the per-note queries answer from the arc index, so
// the large song costs about as much per note as the demo.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

int NoteCount(const TZvk4SimpleBuffer& AModel)
{
    int n = 0;
    for (int i = 0; i < AModel.Basic_GetCount(); ++i)
        n += AModel.Basic_IsNote(i) ? 1 : 0;
    return n;
}

void ExportSong(benchmark::State& state, const QString& AText)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    const QStringList Names = B.Model->GetPartNameListFromFirstSystemLine();
    QStringList Lines;
    for (auto _ : state)
    {
        if (!B.Model->XmlWrite_GetLines_FromSongOfCaret(QStringLiteral("Bench"), QString(), &Names, Lines))
        {
            state.SkipWithError("the song could not be exported");
            return;
        }
        benchmark::DoNotOptimize(Lines.size());
    }
    const int Notes = NoteCount(*B.Model);
    state.counters["notes"] = Notes;
    state.counters["lines"] = double(Lines.size());
    // Seconds per note, from the mean time of one export.
    state.counters["per_note"] = benchmark::Counter(double(state.iterations()) * Notes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MusicXmlExport_Demo(benchmark::State& state)
{
    ExportSong(state, BenchDocuments_DemoText());
}

void BM_MusicXmlExport_Large(benchmark::State& state)
{
    ExportSong(state, BenchDocuments_LargeText());
}

BENCHMARK(BM_MusicXmlExport_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicXmlExport_Large)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
