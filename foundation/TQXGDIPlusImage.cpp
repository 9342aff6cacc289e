/*
 * Makes scaled ARGB copies of images, finds the pixel size of image files and changes alpha in
 * place. The functions keep no state and do not call one another; each reports failure through its
 * return value, as a null image, a zero size or false.
 */
#include "foundation/TQXGDIPlusImage.h"

#include "foundation/TQXGDIPlusCommon.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

QImage TQXGDIPlusImage::ConvertToBmp32(const QImage& AImage, const TGPPointF& Scale)
{
    if (AImage.isNull() || !(Scale.X > 0.0f) || !(Scale.Y > 0.0f))
        return QImage();
    QSize size = AImage.size();
    if (!(Scale.X == 1.0f && Scale.Y == 1.0f))
        size = QSize(int(std::nearbyint(double(AImage.width()) * Scale.X)),
                     int(std::nearbyint(double(AImage.height()) * Scale.Y)));
    // A small factor can round a side to 0: 10 pixels at 0.04 give 0.4, hence 0.
    if (size.isEmpty())
        return QImage();
    QImage result(size, QImage::Format_ARGB32);
    if (result.isNull())
        return QImage();
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Source mode writes the image's own alpha instead of blending it with the background.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(QPoint(0, 0), size), AImage, AImage.rect());
    p.end();
    return result;
}

QSize TQXGDIPlusImage::GetImageSize_Pixel(const QString& AImageFile)
{
    QImageReader reader(AImageFile);
    const QSize size = reader.size();
    if (size.isValid())
        return size;
    // Formats that tell their size only after reading.
    const QImage image = reader.read();
    return image.isNull() ? QSize(0, 0) : image.size();
}

bool TQXGDIPlusImage::SetGpBitmapTransparency(QImage* AGPBitmap, float ATransparency, bool bUseTransparentColor,
                                              TColor TransparentColor)
{
    if (!AGPBitmap || AGPBitmap->isNull())
        return false;
    const bool premultiplied = AGPBitmap->format() == QImage::Format_ARGB32_Premultiplied;
    if (AGPBitmap->format() != QImage::Format_ARGB32 && !premultiplied)
        return false;
    // At 0.5 this is 128 (127.5 rounded to even), and a pixel alpha of 200 becomes 128 * 200 / 255
    // = 100.
    const int a = int(std::nearbyint(ATransparency * 255.0f));
    const TGPColor key = TQXGDIPlusCommon::VCLColorToGPColor(TransparentColor);
    for (int y = 0; y < AGPBitmap->height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(AGPBitmap->scanLine(y));
        for (int x = 0; x < AGPBitmap->width(); ++x)
        {
            // Premultiplied colours are already scaled by alpha, so that is undone before the key
            // comparison and redone with the new alpha.
            const QRgb pixel = premultiplied ? qUnpremultiply(line[x]) : line[x];
            int alpha = 0;
            if (!(bUseTransparentColor && TGPColor(pixel) == key))
                alpha = a * qAlpha(pixel) / 255;
            alpha = qBound(0, alpha, 255);
            // Skipping unchanged pixels spares premultiplied ones a lossy round trip.
            if (alpha == qAlpha(pixel))
                continue;
            const QRgb changed = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha);
            line[x] = premultiplied ? qPremultiply(changed) : changed;
        }
    }
    return true;
}
