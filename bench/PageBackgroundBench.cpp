// The tiled page background with a 1x1 picture: the score panel's page bitmap of an A4 page
// on a 96 DPI screen at the zoom given (percent), and a page image tiled over an A4 paper.

#include "bench/BenchMain.h"
#include "foundation/TrecZvk4ApplicationOptions_Page.h"
#include "foundation/TrecZvk4DocOptionsParam_Paper.h"
#include "layout/ZvkPageDecorations.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Writes a translucent one-pixel PNG into a temporary directory and times two ways of spreading it
// over a page. Picture() keeps one instance for the whole run, because the directory and the file
// in it are removed when the object is destroyed. An empty File means that the picture could not
// be written, and both benchmarks test for it before their loops, which also keeps the writing out
// of the timing.
struct TOnePixelPicture
{
    QTemporaryDir Dir;
    QString File;

    TOnePixelPicture()
    {
        QImage Pixel(1, 1, QImage::Format_ARGB32);
        Pixel.fill(qRgba(40, 90, 160, 200));
        Pixel.setDotsPerMeterX(3780); // 96 DPI
        Pixel.setDotsPerMeterY(3780);
        File = Dir.filePath(QStringLiteral("pixel.png"));
        if (!Dir.isValid() || !Pixel.save(File))
            File.clear();
    }
};

const TOnePixelPicture& Picture()
{
    static const TOnePixelPicture P;
    return P;
}

void BM_TiledPageBackground_1x1_A4(benchmark::State& state)
{
    if (Picture().File.isEmpty())
    {
        state.SkipWithError("cannot write the picture");
        return;
    }
    TrecZvk4ApplicationOptions_Page Page;
    // The defaults go in first, so that they cannot overwrite the settings made below.
    Page.SetToDefault();
    Page.BkImage.bEnable = true;
    Page.BkImage.SetImageFile(Picture().File);
    Page.BkImage.DrawPos.AType = bbdtTitle;
    const float Zoom = float(state.range(0)) / 100.0f;
    // Millimetres to pixels, rounded to the nearest: at 100 percent 793.7 by 1122.5 becomes 794 by
    // 1123, and at 500 percent the page is 3969 by 5613.
    const int W = int(std::nearbyint(210.0f * 96.0f / 25.4f * Zoom));
    const int H = int(std::nearbyint(297.0f * 96.0f / 25.4f * Zoom));
    QImage Bmp;
    for (auto _ : state)
    {
        if (!CreatePageBkGndImage(W, H, Page, Bmp))
        {
            state.SkipWithError("no background drawn");
            return;
        }
        benchmark::DoNotOptimize(Bmp.constBits());
    }
    state.counters["pixels"] = double(W) * double(H);
}

void BM_TiledPageImage_1x1_A4(benchmark::State& state)
{
    if (Picture().File.isEmpty())
    {
        state.SkipWithError("cannot write the picture");
        return;
    }
    TrecZvk4ApplicationOptions_Page_AnyImage Item;
    Item.SetToDefault();
    Item.bEnable = true;
    Item.SetImageFile(Picture().File);
    Item.DrawPos_WithinPage.AType = bbdtTitle;
    TrecZvk4DocOptionsParam_Paper Paper;
    Paper.SetToDefault();
    // Kept outside the loop because the pixel count is read from its bitmap afterwards; no size is
    // worked out here.
    TrecBmpInfoForAnyImage Slot;
    for (auto _ : state)
    {
        if (!ForAnyImage_UpdateSlot(Slot, Item, Paper))
        {
            state.SkipWithError("no page image");
            return;
        }
        benchmark::DoNotOptimize(Slot.CachedBmp.constBits());
    }
    state.counters["pixels"] = double(Slot.CachedBmp.width()) * double(Slot.CachedBmp.height());
}

// The argument is the zoom in percent; 500 gives about 25 times the pixels of 100.
BENCHMARK(BM_TiledPageBackground_1x1_A4)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiledPageImage_1x1_A4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
