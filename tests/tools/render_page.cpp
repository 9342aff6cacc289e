// Lays out a ZVK-ABC file and writes one page to PNG:
//   soverse_render_page FILE PAGE DPI OUT.png
// PAGE counts from 1. Drawn offscreen as printed, with the page decorations of the default
// program options.

#include "tests/tools/render_page.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: soverse_render_page FILE PAGE DPI OUT.png\n");
        return 2;
    }
    bool bPageOk = false;
    bool bDpiOk = false;
    const int Page = QString::fromLocal8Bit(argv[2]).toInt(&bPageOk);
    const float Dpi = QString::fromLocal8Bit(argv[3]).toFloat(&bDpiOk);
    if (!bPageOk || Page < 1 || !bDpiOk)
    {
        std::fprintf(stderr, "bad page or DPI\n");
        return 2;
    }
    QImage Image;
    QString Error;
    if (!RenderPageToImage(QString::fromLocal8Bit(argv[1]), Page - 1, Dpi, Image, Error))
    {
        std::fprintf(stderr, "%s\n", Error.toLocal8Bit().constData());
        return 1;
    }
    if (!Image.save(QString::fromLocal8Bit(argv[4]), "PNG"))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
