// Scanning a document and building its score model: the demo song and a generated
// document ten times its size.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QString LoadDemo()
{
    QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return ABC_DecodeFileBytes(f.readAll());
}

const QString& DemoText()
{
    static const QString Text = LoadDemo();
    return Text;
}

// Voice lines with notes, dotted notes, rests, slurs and line breaks, until the document is
// ten times the demo's length.
const QString& LargeText()
{
    static const QString Text = [] {
        const int Target = 10 * std::max<int>(int(DemoText().size()), 7000);
        const QString Line = QStringLiteral("3 3 4 5 | 5 4 3 2 | 1. 1_ (2_3_) 0 | 3. 2_ 2- | $\r\n");
        QString Voice;
        while (Voice.size() < Target)
            Voice += Line;
        return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), Voice,
                                                                                           QString());
    }();
    return Text;
}

void Scan(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    for (auto _ : state)
    {
        TZvk4ABCBuffer Doc(AText);
        benchmark::DoNotOptimize(Doc.Section_Voice.GetCount());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * AText.size() * 2);
}

void Build(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    int Count = 0;
    for (auto _ : state)
    {
        TZvk4SimpleBuffer Model(&Doc);
        Count = Model.Basic_GetCount();
        benchmark::DoNotOptimize(Count);
    }
    state.counters["symbols"] = Count;
}

void BM_Scan_Demo(benchmark::State& state) { Scan(state, DemoText()); }
void BM_Build_Demo(benchmark::State& state) { Build(state, DemoText()); }
void BM_Scan_TenTimes(benchmark::State& state) { Scan(state, LargeText()); }
void BM_Build_TenTimes(benchmark::State& state) { Build(state, LargeText()); }

BENCHMARK(BM_Scan_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build_TenTimes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
