/*
 * Holds an off-screen bitmap with a graphics context drawing into it, and two backup bitmaps that
 * exchange pixels with it. Resize has to succeed first: until then there is no context, and the
 * copies and UpdateToScreen do nothing. A frame is drawn through the context, saved into a backup
 * if wanted, brought back later and shown with UpdateToScreen. The client size stored by Resize,
 * in device pixels, sets the extent of the restoring copies and the screen output.
 */
#include "foundation/TQXGDIPlusPaintBuffer.h"

#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QPainter>

#include <cmath>
#include <cstring>

namespace
{
constexpr QImage::Format cBitmapFormat = QImage::Format_ARGB32_Premultiplied;
constexpr float cScreenDpi = 96.0f;

// Copies SrcRect of Src to DstPt in Dst, both of one 32-bit format, clipped to both bitmaps.
// Writes the pixel memory in place (no detach), so the painter of the memory bitmap keeps
// drawing into the same pixels.
void CopyPixels(const QImage& Src, QRect SrcRect, const QImage& Dst, QPoint DstPt)
{
    if (Src.isNull() || Dst.isNull())
        return;
    const QRect clipped = SrcRect.intersected(Src.rect());
    // Whatever clipping cuts off the left or top of the source moves the destination by the same
    // amount: a source x of -10 puts the first copied column at DstPt.x + 10.
    DstPt += clipped.topLeft() - SrcRect.topLeft();
    QRect dstRect(DstPt, clipped.size());
    const QRect dstClipped = dstRect.intersected(Dst.rect());
    if (dstClipped.isEmpty())
        return;
    // The reverse case: a destination starting at x = -5 skips the first 5 source columns.
    const QPoint srcTopLeft = clipped.topLeft() + (dstClipped.topLeft() - dstRect.topLeft());
    const size_t bytes = size_t(dstClipped.width()) * 4;
    for (int row = 0; row < dstClipped.height(); ++row)
    {
        const uchar* from = Src.constScanLine(srcTopLeft.y() + row) + size_t(srcTopLeft.x()) * 4;
        uchar* to = const_cast<uchar*>(Dst.constScanLine(dstClipped.y() + row)) + size_t(dstClipped.x()) * 4;
        std::memmove(to, from, bytes);
    }
}
} // namespace

TQXGDIPlusPaintBuffer::TQXGDIPlusPaintBuffer() = default;

TQXGDIPlusPaintBuffer::~TQXGDIPlusPaintBuffer()
{
    // The painter ends before its bitmap goes.
    FMemBitmapGraphics.reset();
}

std::unique_ptr<QImage> TQXGDIPlusPaintBuffer::AllocateBitmap(const QSize& ASize)
{
    // The byte count is worked out in 64 bits, since sides within the limit can still exceed it:
    // 20000 x 30000 x 4 is 2.4 billion. Pixels of the new bitmap are not initialised.
    if (ASize.width() <= 0 || ASize.height() <= 0 || ASize.width() > cMaxBitmapSide || ASize.height() > cMaxBitmapSide ||
        qint64(ASize.width()) * ASize.height() * 4 > cMaxBitmapBytes)
        return nullptr;
    auto image = std::make_unique<QImage>(ASize, cBitmapFormat);
    if (image->isNull())
        return nullptr;
    return image;
}

bool TQXGDIPlusPaintBuffer::Resize(int AClientWidth, int AClientHeight, qreal ADevicePixelRatio, qreal ALogicalDpi)
{
    const qreal ratio = ADevicePixelRatio > 0.0 ? ADevicePixelRatio : 1.0;
    // Rounding up keeps a partly covered pixel: 101 units at ratio 1.25 are 126.25, so 127.
    const QSize pixels(int(std::ceil(qMax(0, AClientWidth) * ratio)), int(std::ceil(qMax(0, AClientHeight) * ratio)));
    // Even an empty client gets one pixel, so the graphics context always exists.
    std::unique_ptr<QImage> bitmap = AllocateBitmap(pixels.expandedTo(QSize(1, 1)));
    if (!bitmap)
        return false;
    bitmap->fill(Qt::white);
    if (FMemBitmap)
        CopyPixels(*FMemBitmap, FMemBitmap->rect(), *bitmap, QPoint(0, 0));

    const float dpi = (ALogicalDpi > 0.0 ? float(ALogicalDpi) : cScreenDpi) * float(ratio);
    auto graphics = std::make_unique<IGPGraphics>(bitmap.get(), dpi, dpi);
    // The screen is redrawn after every edit, mostly with its fills where they were.
    graphics->SetFillCache(true);
    // Only the state listed here moves to the new context. The old one is destroyed below, so
    // pointers from MemBitmapGraphics() or MemBitmapCanvas() must be fetched again after a
    // successful Resize.
    if (FMemBitmapGraphics)
    {
        graphics->SetPageUnit(FMemBitmapGraphics->GetPageUnit());
        graphics->SetPageScale(FMemBitmapGraphics->GetPageScale());
        graphics->SetTransform(*FMemBitmapGraphics->GetTransform());
        graphics->SetSmoothingMode(FMemBitmapGraphics->GetSmoothingMode());
        graphics->SetTextRenderingHint(FMemBitmapGraphics->GetTextRenderingHint());
    }
    // The context is replaced first, so the old one goes while its bitmap still exists. Moving the
    // pointer does not move the QImage, so the new context stays attached to it.
    FMemBitmapGraphics = std::move(graphics);
    FMemBitmap = std::move(bitmap);
    FClientSize = pixels;
    FDevicePixelRatio = ratio;
    // The play-indicator backup follows the memory bitmap's size.
    if (FBackupMemBitmapForPlayIndicator)
        CreateBackupMemBitmapForPlayIndicator();
    return true;
}

QPainter* TQXGDIPlusPaintBuffer::MemBitmapCanvas() const
{
    return FMemBitmapGraphics ? FMemBitmapGraphics->Painter() : nullptr;
}

void TQXGDIPlusPaintBuffer::UpdateToScreen(QPainter* AScreen) const
{
    if (!AScreen || !FMemBitmap || FClientSize.isEmpty())
        return;
    const QRectF source(0, 0, FClientSize.width(), FClientSize.height());
    // Device pixels go back to logical units: 300 pixels at ratio 1.5 cover 200 units.
    const QRectF target(0, 0, FClientSize.width() / FDevicePixelRatio, FClientSize.height() / FDevicePixelRatio);
    AScreen->drawImage(target, *FMemBitmap, source);
}

bool TQXGDIPlusPaintBuffer::CreateBackupMemBitmap(const QSize& ASize)
{
    // Freed before the new one is made, so two large bitmaps are not held at once.
    FBackupMemBitmap.reset();
    FBackupMemBitmap = AllocateBitmap(ASize);
    return FBackupMemBitmap != nullptr;
}

void TQXGDIPlusPaintBuffer::CopyMemBitmapToBackupMemBitmap(int SrcX, int SrcY, int SrcWidth, int SrcHeight, int DestX,
                                                           int DestY)
{
    if (!FMemBitmap || !FBackupMemBitmap)
        return;
    CopyPixels(*FMemBitmap, QRect(SrcX, SrcY, SrcWidth, SrcHeight), *FBackupMemBitmap, QPoint(DestX, DestY));
}

void TQXGDIPlusPaintBuffer::CopyRectToMemBitmapFromBackupMemBitmap(const QPoint& Offset)
{
    if (!FMemBitmap || !FBackupMemBitmap)
        return;
    // Where the backup does not reach, the client area keeps its pixels: at Offset.x 300, a backup
    // 1000 wide fills 700 columns of an 800 wide client.
    CopyPixels(*FBackupMemBitmap, QRect(Offset, FClientSize), *FMemBitmap, QPoint(0, 0));
}

// A new backup has no saved frame in it; after this call, or a Resize that repeats it, the clean
// frame must be copied in again before restoring.
bool TQXGDIPlusPaintBuffer::CreateBackupMemBitmapForPlayIndicator()
{
    FBackupMemBitmapForPlayIndicator.reset();
    if (!FMemBitmap)
        return false;
    FBackupMemBitmapForPlayIndicator = AllocateBitmap(FMemBitmap->size());
    return FBackupMemBitmapForPlayIndicator != nullptr;
}

void TQXGDIPlusPaintBuffer::CopyMemBitmapToBackupMemBitmapForPlayIndicator()
{
    if (!FMemBitmap || !FBackupMemBitmapForPlayIndicator)
        return;
    CopyPixels(*FMemBitmap, QRect(QPoint(0, 0), FClientSize), *FBackupMemBitmapForPlayIndicator, QPoint(0, 0));
}

void TQXGDIPlusPaintBuffer::CopyBackupMemBitmapForPlayIndicatorToMemBitmap()
{
    if (!FMemBitmap || !FBackupMemBitmapForPlayIndicator)
        return;
    CopyPixels(*FBackupMemBitmapForPlayIndicator, QRect(QPoint(0, 0), FClientSize), *FMemBitmap, QPoint(0, 0));
}

TGPRectF TQXGDIPlusPaintBuffer::GetWorldRect() const
{
    if (!FMemBitmapGraphics)
        return TGPRectF();
    return TQXGDIPlusTransform::DeviceToWorld_Rect(
        FMemBitmapGraphics.get(), TGPRectF(0.0f, 0.0f, float(FClientSize.width()), float(FClientSize.height())));
}

TGPSizeF TQXGDIPlusPaintBuffer::GetWorldSize() const
{
    if (!FMemBitmapGraphics)
        return TGPSizeF();
    return TQXGDIPlusTransform::DeviceToWorld_Size(FMemBitmapGraphics.get(),
                                                   TGPSizeF(float(FClientSize.width()), float(FClientSize.height())));
}
