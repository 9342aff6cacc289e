#pragma once

#include "platform/GPTypes.h"

#include <QImage>
#include <QSize>
#include <QString>

// Image helpers: scaled 32-bit copies, pixel sizes of image files and alpha changes.
class TQXGDIPlusImage
{
public:
    TQXGDIPlusImage() = delete;

    // A new 32-bit ARGB image of AImage scaled by Scale (sizes rounded half to even); a null
    // image for a null source or a scale factor not above 0.
    static QImage ConvertToBmp32(const QImage& AImage, const TGPPointF& Scale);
    // Width and height in pixels; (0, 0) when the file is missing or not an image.
    static QSize GetImageSize_Pixel(const QString& AImageFile);
    // Scales every pixel's alpha by ATransparency (0..1); with bUseTransparentColor an opaque
    // pixel of TransparentColor becomes fully transparent. False, and nothing changed, for a
    // missing image or one that is not 32-bit ARGB.
    static bool SetGpBitmapTransparency(QImage* AGPBitmap, float ATransparency, bool bUseTransparentColor,
                                        TColor TransparentColor);
};
