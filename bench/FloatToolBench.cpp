// The floating palette is built at start-up. What the start pays: the window with its
// Standard page (note and notation glyphs, 36 percussion favourites). The Extend page (36
// favourite symbols, 188 external characters, 999 core glyphs) is built when first shown;
// timed on its own and, for the whole palette built at once, together with the window.

#include "bench/BenchDialogHost.h"
#include "bench/BenchMain.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4PageControlCoreSymbol.h"
#include "ui/ZvkAttachBranchPreview.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// Favourites drawn as notes of the score, the way the main window draws its slots.
class TBenchFavouritesHost : public TBenchDialogHost
{
public:
    QString FavoriteKey_GetKeyNameFromItemIndex(int AItemIndex) override { return QString::number(AItemIndex % 10); }
    void FavoriteKey_DrawSymbol_FromItemIndex(int, QImage& ABitmap, float AScale) override
    {
        DrawNote(QStringLiteral("5'"), ABitmap, AScale);
    }
    QString FavoriteDrumPitch_GetHint(int AItemIndex) override { return QStringLiteral("#%1: X").arg(AItemIndex + 1); }
    void FavoriteDrumPitch_DrawSymbol_FromItemIndex(int, QImage& ABitmap, float AScale) override
    {
        DrawNote(QStringLiteral("X"), ABitmap, AScale);
    }

private:
    static void DrawNote(const QString& AVoice, QImage& ABitmap, float AScale)
    {
        QImage note(ABitmap.size(), QImage::Format_ARGB32_Premultiplied);
        DrawAttachBranchFromABCTextToImage(note, AVoice, QString(), nssNormal, false, AScale);
        QPainter painter(&ABitmap);
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.drawImage(0, 0, note);
    }
};

// The palette as the start-up builds it.
void BM_FloatToolStartUp(benchmark::State& state)
{
    const TBenchFavouritesHost host;
    for (auto _ : state)
    {
        TZvk4FormFloatTool tool;
        benchmark::DoNotOptimize(tool.DrumPitchButtons());
    }
}
BENCHMARK(BM_FloatToolStartUp)->Unit(benchmark::kMillisecond);

// The Extend page when it is first shown.
void BM_FloatToolExtendPageFirstShown(benchmark::State& state)
{
    const TBenchFavouritesHost host;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto tool = std::make_unique<TZvk4FormFloatTool>();
        state.ResumeTiming();
        tool->EnsureExtendPageBuilt();
        benchmark::DoNotOptimize(tool->PageControlExtendCoreSymbols());
        state.PauseTiming();
        tool.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloatToolExtendPageFirstShown)->Unit(benchmark::kMillisecond);

// The whole palette built at once: every page's images.
void BM_FloatToolWhole(benchmark::State& state)
{
    const TBenchFavouritesHost host;
    for (auto _ : state)
    {
        TZvk4FormFloatTool tool;
        tool.EnsureExtendPageBuilt();
        benchmark::DoNotOptimize(tool.PageControlExtendCoreSymbols());
    }
}
BENCHMARK(BM_FloatToolWhole)->Unit(benchmark::kMillisecond);

} // namespace

// A widget application: the palette is a window.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const TBenchProgramSetting Setting;
    return BenchRunSpecified(argc, argv);
}
