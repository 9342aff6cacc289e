// Temporary voices: the demo song with a two-measure voice carrying one lyric line on every
// second line, aligned with the main voice, against the song as it is. Building and laying out
// the song with its voices should cost at most twice the plain one; page 1 of both is drawn as
// the score panel draws it.

#include "bench/BenchDocuments.h"
#include "bench/BenchMain.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecZvk4DrawOptions.h"
#include "platform/IGPGraphics.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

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
    QString Text = ABC_NormalizeLineBreaks(Demo);
    const int Section = int(Text.indexOf(QStringLiteral("\r.Attachments\r")));
    if (Section < 0)
        return QString();
    const int Insert = int(Text.indexOf(QStringLiteral("\r\r"), Section + 1));
    Text.insert(Insert < 0 ? Text.size() : Insert, QLatin1Char('\r') + Items.join(QLatin1Char('\r')));
    return Text;
}

const QString& DemoBranches()
{
    static const QString Text = DemoWithBranches();
    return Text;
}

void BuildAndLayout(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    int Attach = 0;
    for (auto _ : state)
    {
        TZvk4SimpleBuffer Model(&Doc);
        Attach = Model.Attach_GetCount();
        benchmark::DoNotOptimize(Attach);
    }
    TZvk4SimpleBuffer Model(&Doc);
    int Branches = 0;
    for (int a = 0; a < Model.Attach_GetCount(); ++a)
        Branches += Model.Attach_IsAttachBranch(a) ? 1 : 0;
    state.counters["branches"] = Branches;
    state.counters["symbols"] = double(Model.Basic_GetCount()) + double(Model.Attach_GetCount());
}

// Page 1 on an A4 image at 96 DPI.
void DrawPage1(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    constexpr float cDpi = 96.0f;
    QImage Image(int(std::nearbyint(210.0f * cDpi / 25.4f)), int(std::nearbyint(297.0f * cDpi / 25.4f)),
                 QImage::Format_ARGB32_Premultiplied);
    IGPGraphics Graphics(&Image, cDpi, cDpi);
    TZvk4ABCBuffer Doc(AText);
    TZvk4SimpleBuffer Model(&Doc);
    TrecZvk4DrawOptions Options;
    Options.SetToDefault();
    auto Draw = [&] {
        Image.fill(Qt::white);
        Model.Draw_AllSymbolsToPage_3(&Graphics, 0, Options, false, TGPRectF());
    };
    Draw();
    for (auto _ : state)
    {
        Draw();
        benchmark::ClobberMemory();
    }
}

void BM_BuildAndLayout_Demo(benchmark::State& state) { BuildAndLayout(state, BenchDocuments_DemoText()); }
void BM_BuildAndLayout_DemoWithBranches(benchmark::State& state) { BuildAndLayout(state, DemoBranches()); }
void BM_DrawPage1_Demo(benchmark::State& state) { DrawPage1(state, BenchDocuments_DemoText()); }
void BM_DrawPage1_DemoWithBranches(benchmark::State& state) { DrawPage1(state, DemoBranches()); }

BENCHMARK(BM_BuildAndLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_DemoWithBranches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_DemoWithBranches)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
