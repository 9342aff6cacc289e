// Lays out a ZVK-ABC file and writes one page to PNG:
//   soverse_render_page [--marks] FILE PAGE DPI OUT.png
// PAGE counts from 1. Drawn offscreen as printed, with the page decorations of the default
// program options; with --marks the screen's auxiliary marks are drawn over it.

#include "tests/tools/render_page.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    const bool bMarks = argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--marks");
    char** const Args = bMarks ? argv + 1 : argv;
    if (argc - (bMarks ? 1 : 0) != 5)
    {
        std::fprintf(stderr, "usage: soverse_render_page [--marks] FILE PAGE DPI OUT.png\n");
        return 2;
    }
    bool bPageOk = false;
    bool bDpiOk = false;
    const int Page = QString::fromLocal8Bit(Args[2]).toInt(&bPageOk);
    const float Dpi = QString::fromLocal8Bit(Args[3]).toFloat(&bDpiOk);
    if (!bPageOk || Page < 1 || !bDpiOk)
    {
        std::fprintf(stderr, "bad page or DPI\n");
        return 2;
    }
    QImage Image;
    QString Error;
    if (!RenderPageToImage(QString::fromLocal8Bit(Args[1]), Page - 1, Dpi, Image, Error, bMarks))
    {
        std::fprintf(stderr, "%s\n", Error.toLocal8Bit().constData());
        return 1;
    }
    if (!Image.save(QString::fromLocal8Bit(Args[4]), "PNG"))
    {
        std::fprintf(stderr, "cannot write %s\n", Args[4]);
        return 1;
    }
    return 0;
}
