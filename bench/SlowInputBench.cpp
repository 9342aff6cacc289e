// Inputs built to be slow: runs of "(" and "$(" without their ends, deep arc nesting, one
// token of many notes, many measures on one line, many empty lines. Each is read and built
// as the program builds it (music font, measuring device) at two or more sizes; the
// complexity fit shows whether the cost grows linearly.

#include "bench/BenchMain.h"
#include "document/TZvk4ABCBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

QString Document(const QString& AVoice)
{
    return TZvk4ABCBuffer::CreateNewDoc_FromTitleSectionAndVoiceSectionAndLyricSection(QString(), AVoice, QString());
}

// Reads and builds the document of size state.range(0).
void ReadAndBuild(benchmark::State& state, const std::function<QString(int)>& AVoice)
{
    const int n = int(state.range(0));
    const QString text = Document(AVoice(n));
    int symbols = 0;
    for (auto _ : state)
    {
        TZvk4ABCBuffer doc(text);
        TZvk4SimpleBuffer model(&doc);
        if (model.BuildFailed())
        {
            state.SkipWithError(model.BuildError().toStdString().c_str());
            return;
        }
        symbols = model.Basic_GetCount() + model.Attach_GetCount();
        benchmark::DoNotOptimize(symbols);
    }
    state.counters["symbols"] = symbols;
    state.SetComplexityN(n);
}

void BM_OpenParenRun(benchmark::State& state)
{
    ReadAndBuild(state, [](int n) { return QStringLiteral("1 2 ") + QString(n, QLatin1Char('(')) + QStringLiteral(" 3 |"); });
}

void BM_LineBreakParenRun(benchmark::State& state)
{
    ReadAndBuild(state, [](int n) { return QStringLiteral("1 2 ") + QStringLiteral("$(").repeated(n) + QStringLiteral(" 3 |"); });
}

void BM_NestedArcs(benchmark::State& state)
{
    ReadAndBuild(state, [](int n) {
        return QString(n, QLatin1Char('(')) + QStringLiteral("1") + QString(n, QLatin1Char(')')) + QStringLiteral(" |");
    });
}

void BM_OneTokenOfNotes(benchmark::State& state)
{
    ReadAndBuild(state, [](int n) { return QString(n, QLatin1Char('1')) + QStringLiteral(" |"); });
}

void BM_MeasuresOnOneLine(benchmark::State& state)
{
    ReadAndBuild(state, [](int n) { return QStringLiteral("1 | ").repeated(n); });
}

void BM_EmptyLines(benchmark::State& state)
{
    ReadAndBuild(state, [](int n) { return QStringLiteral("1 2 3 4 |\r\n") + QStringLiteral("$\r\n").repeated(n); });
}

BENCHMARK(BM_OpenParenRun)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineBreakParenRun)->Arg(5000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NestedArcs)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTokenOfNotes)->Arg(100000)->Arg(1000000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasuresOnOneLine)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyLines)->Arg(5000)->Arg(50000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
