#pragma once

// SVG pictures rendered by librsvg's rsvg-convert (run without a shell) and laid on white, and
// the comparison of two renderings of one page.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// ASvg at ADpi (its millimetre size decides the pixels) on white; false with the reason.
inline bool RsvgRenderOnWhite(const QByteArray& ASvg, float ADpi, QImage& AImage, QString& AError)
{
    AImage = QImage();
    QTemporaryDir Dir;
    if (!Dir.isValid())
    {
        AError = QStringLiteral("no temporary folder");
        return false;
    }
    const QString In = Dir.filePath(QStringLiteral("page.svg"));
    const QString Out = Dir.filePath(QStringLiteral("page.png"));
    {
        QFile f(In);
        if (!f.open(QIODevice::WriteOnly) || f.write(ASvg) != ASvg.size())
        {
            AError = QStringLiteral("cannot write ") + In;
            return false;
        }
    }
    const QString Dpi = QString::number(double(ADpi), 'f', 2);
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"),
            {QStringLiteral("--dpi-x"), Dpi, QStringLiteral("--dpi-y"), Dpi, QStringLiteral("-f"),
             QStringLiteral("png"), QStringLiteral("-o"), Out, In});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    {
        AError = QStringLiteral("rsvg-convert failed: ") + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    const QImage Page(Out);
    if (Page.isNull())
    {
        AError = QStringLiteral("rsvg-convert wrote no image");
        return false;
    }
    AImage = QImage(Page.size(), QImage::Format_RGB32);
    AImage.fill(Qt::white);
    QPainter P(&AImage);
    P.drawImage(0, 0, Page);
    return true;
}

// Pixels whose grey levels differ by more than a quarter of the range, after both images are
// smoothed down by 4 so that the edge rounding of two renderers does not count.
inline long long PageImages_DifferentPixels(const QImage& A, const QImage& B)
{
    const QSize Small = A.size() / 4;
    const QImage a =
        A.scaled(Small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    const QImage b =
        B.scaled(Small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    long long Different = 0;
    for (int y = 0; y < h; ++y)
    {
        const uchar* la = a.constScanLine(y);
        const uchar* lb = b.constScanLine(y);
        for (int x = 0; x < w; ++x)
            if (std::abs(int(la[x]) - int(lb[x])) > 64)
                ++Different;
    }
    return Different;
}

// Dark pixels, after smoothing down by AScaleDown.
inline long long PageImages_InkPixels(const QImage& A, int AScaleDown = 1)
{
    const QImage a = A.scaled(A.size() / AScaleDown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_Grayscale8);
    long long Ink = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.constScanLine(y)[x] < 128)
                ++Ink;
    return Ink;
}
