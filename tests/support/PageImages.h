#pragma once

// Two renderings of one page compared as a reader sees them: the pixels that differ once edge
// rounding is smoothed away, and the ink on a page.

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdlib>

// AImage, whose transparent parts show the paper, laid on white.
inline QImage OnWhite(const QImage& AImage)
{
    QImage Paper(AImage.size(), QImage::Format_RGB32);
    Paper.fill(Qt::white);
    QPainter P(&Paper);
    P.drawImage(0, 0, AImage);
    P.end();
    return Paper;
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

// Pixels that are not opaque white, unsmoothed: any ink of a small preview.
inline int PageImages_NonWhitePixels(const QImage& AImage)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += AImage.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// The bounding box of the pixels within AWithin (the whole image when null) that differ from
// ABackground.
inline QRect PageImages_InkBox(const QImage& AImage, QRgb ABackground, const QRect& AWithin = QRect())
{
    const QRect area = AWithin.isNull() ? AImage.rect() : AWithin.intersected(AImage.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (AImage.pixel(x, y) != ABackground)
                box |= QRect(x, y, 1, 1);
    return box;
}
