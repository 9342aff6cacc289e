// The too-far repair of attachments over the generated ten-times document with 1,000 attached
// texts: every one drawn some twelve digit widths right of its anchor, over another symbol, so
// each goes through the rules check, the best-anchor search and the re-anchoring. The time is
// that of the replacements alone (the command recompiles afterwards).

#include "bench/BenchAttachments.h"
#include "bench/BenchMain.h"
#include "bench/BenchModel.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int cAttachments = 1000;

// Attached texts spread evenly over the basic symbols of the document.
QString WithTooFarTexts(int ABasicCount)
{
    QStringList Items;
    for (int i = 0; i < cAttachments; ++i)
        Items << QStringLiteral("Text@@%1(12.00,-2.50) = Default, rit.").arg(1 + i * (ABasicCount - 20) / cAttachments);
    return BenchAttachments_AddItems(BenchDocuments_LargeText(), Items);
}

void BM_CheckAllAttachments_TooFar_2(benchmark::State& state)
{
    const TBenchModel Plain = BenchModel_Build(state, BenchDocuments_LargeText());
    if (!Plain.Model)
        return;
    const TBenchModel B = BenchModel_Build(state, WithTooFarTexts(Plain.Model->Basic_GetCount()));
    if (!B.Model)
        return;
    TZvk4SimpleBuffer& Model = *B.Model;
    // The pages one below the other, as the score panel shows them.
    const TGPRectF Paper = DocOptions_Current().Param_Paper.GetPaperRect();
    for (int p = 0; p < std::max<int>(1, int(Model.PageInfoArray.size())); ++p)
        Model.PageRectArray_View << TGPRectF(10.0f, 10.0f + float(p) * (Paper.Height + 10.0f), Paper.Width, Paper.Height);
    int TooFar = 0;
    int Checked = 0;
    TZvk4ABCTextReplaceItems Items;
    for (auto _ : state)
    {
        Model.CheckAllAttachments_TooFar_2(TooFar, Checked, Items);
        benchmark::DoNotOptimize(Items.size());
    }
    state.counters["attachments"] = Model.Attachments_GetCount();
    state.counters["too_far"] = TooFar;
    state.counters["repaired"] = Checked;
}

BENCHMARK(BM_CheckAllAttachments_TooFar_2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
