// Putting the parts of every system of the demo song in columns: the replacements only, on a
// built model. Stored: the song as it is kept (aligned, so every system is only checked).
// Unaligned: the song without its spacing options, as the generator writes it before the
// alignment tool runs. Must stay under 20 ms.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include <QRegularExpression>

#include <benchmark/benchmark.h>

namespace {

void AlignAllSystems(benchmark::State& state, const QString& AText)
{
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    TZvk4SimpleBuffer& Model = *B.Model;
    int Items = 0;
    for (auto _ : state)
    {
        TZvk4ABCTextReplaceItems TextReplaceItems;
        Model.System_CanAlignColumns_All(TextReplaceItems);
        Items = int(TextReplaceItems.size());
        benchmark::DoNotOptimize(Items);
    }
    state.counters["systems"] = Model.System_GetSystemLineCount();
    state.counters["items"] = Items;
}

void BM_AlignColumns_Demo_Stored(benchmark::State& state)
{
    AlignAllSystems(state, BenchDocuments_DemoText());
}

void BM_AlignColumns_Demo_Unaligned(benchmark::State& state)
{
    QString Text = BenchDocuments_DemoText();
    Text.remove(QRegularExpression(QStringLiteral("\\{C:[^}]*\\}")));
    AlignAllSystems(state, Text);
}

BENCHMARK(BM_AlignColumns_Demo_Stored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlignColumns_Demo_Unaligned)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
