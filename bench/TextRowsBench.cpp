// Measuring a 5,000-character memo line with a line spacing other than 1: cut into rows of a
// page's width, and kept on one row by a very wide layout.

#include "bench/BenchMain.h"
#include "foundation/TQXGDIPlusFont.h"
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QString MemoLine()
{
    const QString words = QStringLiteral("Allegro ma non troppo, 稍快地 1=C 4/4 ");
    QString line;
    while (line.size() < 5000)
        line += words;
    line.truncate(5000);
    return line;
}

void BM_MemoLineRows(benchmark::State& state)
{
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const PGPGraphics g = IGPGraphics::FromImage(&image);
    TQXGDIPlusTransform::SetPageTransform(g.get(), UnitMillimeter, 1.0f);
    const PGPFont font =
        TQXGDIPlusFont::CreateFont(QStringLiteral("DejaVu Sans"), 5.0f, FontStyleRegular, UnitMillimeter);
    const QString line = MemoLine();
    const float layoutWidth = float(state.range(0));
    for (auto _ : state)
    {
        TGPRectF bounds;
        TQXGDIPlusPath::CreateTextPath_MultiLines_WithLineSpacing(g.get(), font, line, TGPPointF(0, 0), layoutWidth,
                                                                  StringAlignmentNear, 1.5f, bounds, true);
        benchmark::DoNotOptimize(bounds);
    }
}
// Layout widths in millimetres.
BENCHMARK(BM_MemoLineRows)->Arg(180)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
