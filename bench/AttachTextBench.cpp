// Attached texts on every measure: the demo song with a chord name above each measure, and a
// framed bar number and a tempo text at the start of each line, against the song as it is.
// Building and laying out the texted song should cost at most 1.5 times the plain one; page 1
// of both is drawn as the score panel draws it (symbols keep their elements).

#include "bench/BenchDocuments.h"
#include "bench/BenchMain.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// The demo's ".Attachments" section with the texts added after its own items.
QString DemoWithAttachedTexts()
{
    const QString& Demo = BenchDocuments_DemoText();
    if (Demo.isEmpty())
        return QString();
    TZvk4ABCBuffer Doc(Demo);
    TZvk4SimpleBuffer Model(&Doc);
    static const QStringList Chords{QStringLiteral("C"), QStringLiteral("G7"), QStringLiteral("Am"),
                                    QStringLiteral("F")};
    const QString Tail = QStringLiteral(", {}, [U], $FF000000, True, False, DrawOrderNormal");
    QStringList Items;
    for (int m = 0; m < Model.Measure_GetCount(); ++m)
        Items << QStringLiteral("Text@%1,1(0.00,-3.20) = AttachText1, {cnn:%2}").arg(m + 1).arg(Chords[m % 4]) + Tail;
    for (int l = 0; l < Model.Line_GetCount(); ++l)
    {
        const TQXRange Measures = Model.Line_GetMeasureRange(l);
        if (Measures.IsInvalidOrEmpty())
            continue;
        const int m = Measures.StartIndex;
        Items << QStringLiteral("Text@%1,1(-1.50,-2.80) = AttachText1, {bny:%2,1,0.00}").arg(m + 1).arg(m + 1) + Tail;
        Items << QStringLiteral("Text@%1,1(2.50,-4.60) = AttachText1, {J=120}").arg(m + 1) + Tail;
    }
    QString Text = ABC_NormalizeLineBreaks(Demo);
    const int Section = int(Text.indexOf(QStringLiteral("\r.Attachments\r")));
    if (Section < 0)
        return QString();
    const int Insert = int(Text.indexOf(QStringLiteral("\r\r"), Section + 1));
    Text.insert(Insert < 0 ? Text.size() : Insert, QLatin1Char('\r') + Items.join(QLatin1Char('\r')));
    return Text;
}

const QString& TextedDemo()
{
    static const QString Text = DemoWithAttachedTexts();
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
    int Texts = 0;
    for (int a = 0; a < Model.Attach_GetCount(); ++a)
        Texts += Model.Attach_IsAttachText(a) ? 1 : 0;
    state.counters["attach_texts"] = Texts;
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
void BM_BuildAndLayout_DemoWithAttachedTexts(benchmark::State& state) { BuildAndLayout(state, TextedDemo()); }
void BM_DrawPage1_Demo(benchmark::State& state) { DrawPage1(state, BenchDocuments_DemoText()); }
void BM_DrawPage1_DemoWithAttachedTexts(benchmark::State& state) { DrawPage1(state, TextedDemo()); }

BENCHMARK(BM_BuildAndLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_DemoWithAttachedTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage1_DemoWithAttachedTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
