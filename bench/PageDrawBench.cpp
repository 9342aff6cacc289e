// Drawing one A4 page of the large demo song at 96 DPI, as the score panel does on every
// scroll step (the symbols keep their drawing elements), and once more with every symbol
// rebuilding its elements first.

#include "bench/BenchMain.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr float cDpi = 96.0f;

struct TDemoPage
{
    TZvk4MusicFont Font;
    QImage Image;
    std::unique_ptr<IGPGraphics> Graphics;
    std::unique_ptr<TZvk4ABCBuffer> Doc;
    std::unique_ptr<TZvk4SimpleBuffer> Model;

    TDemoPage()
    {
        gZvk4MusicFont = &Font;
        FontUsage_SetAllToDefault();
        QFile f(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        Image = QImage(int(std::nearbyint(210.0f * cDpi / 25.4f)), int(std::nearbyint(297.0f * cDpi / 25.4f)),
                       QImage::Format_ARGB32_Premultiplied);
        Graphics = std::make_unique<IGPGraphics>(&Image, cDpi, cDpi);
        DocOptions_PrepareAndSetDestGraphics(Graphics.get());
        Doc = std::make_unique<TZvk4ABCBuffer>(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(f.readAll())));
        Model = std::make_unique<TZvk4SimpleBuffer>(Doc.get());
    }
    void Draw()
    {
        Image.fill(Qt::white);
        TrecZvk4DrawOptions Options;
        Options.SetToDefault();
        Model->Draw_AllSymbolsToPage_3(Graphics.get(), 0, Options, false, TGPRectF());
    }
};

TDemoPage& Demo()
{
    static TDemoPage Page;
    return Page;
}

void BM_DrawPage_A4_96dpi(benchmark::State& state)
{
    TDemoPage& P = Demo();
    if (!P.Model || P.Model->BuildFailed())
    {
        state.SkipWithError("demo song missing");
        return;
    }
    P.Draw();
    for (auto _ : state)
    {
        P.Draw();
        benchmark::ClobberMemory();
    }
    state.counters["symbols"] = P.Model->Basic_GetCount();
}

void BM_DrawPage_A4_96dpi_Rebuilt(benchmark::State& state)
{
    TDemoPage& P = Demo();
    if (!P.Model || P.Model->BuildFailed())
    {
        state.SkipWithError("demo song missing");
        return;
    }
    for (auto _ : state)
    {
        P.Model->Basic_UpdateSymbols(true);
        P.Draw();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_DrawPage_A4_96dpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage_A4_96dpi_Rebuilt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
