// Temporary voices: the demo song with a two-measure voice carrying one lyric line on every
// second line, aligned with the main voice, against the song as it is. Building and laying out
// the song with its voices should cost at most twice the plain one; page 1 of both is drawn as
// the score panel draws it.

#include "bench/BenchAttachments.h"
#include "bench/BenchMain.h"
#include "model/TZvk4SimpleBuffer.h"

#include <benchmark/benchmark.h>


namespace {

// The demo's ".Attachments" section with a voice at the first note of every second line.
QString DemoWithBranches()
{
    const QString& Demo = BenchDocuments_DemoText();
    if (Demo.isEmpty())
        return QString();
    TZvk4ABCBuffer Doc(Demo);
    TZvk4SimpleBuffer Model(&Doc);
    QStringList Items;
    for (int l = 0; l < Model.Line_GetCount(); l += 2)
    {
        const TQXRange Measures = Model.Line_GetMeasureRange(l);
        if (Measures.IsInvalidOrEmpty() || Measures.Length < 2)
            continue;
        Items << QStringLiteral("Branch@%1,1(0.00,-3.20) = True, 4, 4, 0.000, {5 3_ 4_ 5 6 | 5- 3 2 |}, "
                                "{欢乐女神圣洁美丽}, {}, [U], True, SubStyleSmallSize, Lyric, $FF000000, True, "
                                "PlayModeAuto, -1, False")
                     .arg(Measures.StartIndex + 1);
    }
    return BenchAttachments_AddItems(Demo, Items);
}

const QString& DemoBranches()
{
    static const QString Text = DemoWithBranches();
    return Text;
}

bool IsVoice(const TZvk4SimpleBuffer& AModel, int AAttach) { return AModel.Attach_IsAttachBranch(AAttach); }

void BM_BuildAndLayout_Demo(benchmark::State& state)
{
    BenchAttachments_BuildAndLayout(state, BenchDocuments_DemoText(), "branches", IsVoice);
}
void BM_BuildAndLayout_DemoWithBranches(benchmark::State& state)
{
    BenchAttachments_BuildAndLayout(state, DemoBranches(), "branches", IsVoice);
}
void BM_DrawPage1_Demo(benchmark::State& state) { BenchAttachments_DrawPage1(state, BenchDocuments_DemoText()); }
void BM_DrawPage1_DemoWithBranches(benchmark::State& state) { BenchAttachments_DrawPage1(state, DemoBranches()); }

BENCHMARK(BM_BuildAndLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_DemoWithBranches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_DemoWithBranches)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
