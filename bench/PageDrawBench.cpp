// Drawing one A4 page of the large demo song at 96 DPI, as the score panel does on every
// scroll step (the symbols keep their drawing elements), and once more with every symbol
// rebuilding its elements first; the first also with four attachment items on every measure.
// The page as printed (no screen marks) against the page with the screen's auxiliary marks on.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"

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

    explicit TDemoPage(const QString& AText)
    {
        gZvk4MusicFont = &Font;
        FontUsage_SetAllToDefault();
        if (AText.isEmpty())
            return;
        Image = QImage(int(std::nearbyint(210.0f * cDpi / 25.4f)), int(std::nearbyint(297.0f * cDpi / 25.4f)),
                       QImage::Format_ARGB32_Premultiplied);
        Graphics = std::make_unique<IGPGraphics>(&Image, cDpi, cDpi);
        DocOptions_PrepareAndSetDestGraphics(Graphics.get());
        Doc = std::make_unique<TZvk4ABCBuffer>(ABC_NormalizeLineBreaks(AText));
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
    static TDemoPage Page(BenchDocuments_DemoText());
    return Page;
}

TDemoPage& DemoWithItems()
{
    static TDemoPage Page(BenchDocuments_DemoWithAttachmentItems());
    return Page;
}

// Arg 1: the demo with the attachment items.
void BM_DrawPage_A4_96dpi(benchmark::State& state)
{
    TDemoPage& P = state.range(0) ? DemoWithItems() : Demo();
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

// First arg 0: as printed, every mark off; 1: the screen's marks as they start (line and bar
// numbers, locked spacing, hidden symbols and returns shown) over the page. Second arg 1: with
// the screen's fill cache, as the panel repaints a page that has not moved.
void BM_DrawPage_A4_96dpi_AuxInfo(benchmark::State& state)
{
    TDemoPage& P = Demo();
    if (!P.Model || P.Model->BuildFailed())
    {
        state.SkipWithError("demo song missing");
        return;
    }
    const bool bMarks = state.range(0) != 0;
    P.Graphics->SetFillCache(state.range(1) != 0);
    TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    const TrecZvk4References_AuxInfo Saved = Aux;
    Aux.SetToDefault();
    if (bMarks)
        Aux.SetVisibleToDefault();
    else
        Aux.SetVisibleToNone();
    const TGPRectF PageRect(0.0f, 0.0f, 210.0f, 297.0f);
    P.Model->PageRectArray_View = {PageRect};
    P.Model->ScoreArea = PageRect;
    auto Draw = [&]
    {
        P.Draw();
        if (bMarks)
            P.Model->Draw_AuxInfo_3(P.Graphics.get(), 0);
    };
    Draw();
    for (auto _ : state)
    {
        Draw();
        benchmark::ClobberMemory();
    }
    Aux = Saved;
    P.Graphics->SetFillCache(false);
}

BENCHMARK(BM_DrawPage_A4_96dpi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage_A4_96dpi_AuxInfo)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPage_A4_96dpi_Rebuilt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
