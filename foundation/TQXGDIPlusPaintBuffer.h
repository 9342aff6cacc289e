#pragma once

#include "platform/GPTypes.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <memory>

class IGPGraphics;
class QPainter;

// The drawing buffers of a paint box: a 32-bit memory bitmap of the client area in device
// pixels with a graphics context on it, a backup of a pre-rendered whole view for scrolling,
// and a backup of the clean frame under the playing indicator. Copies are clipped to the
// bitmaps and do nothing when a bitmap they need is missing.
class TQXGDIPlusPaintBuffer
{
public:
    // Bitmaps above this side or this byte count are refused rather than attempted.
    static constexpr int cMaxBitmapSide = 32767;
    static constexpr qint64 cMaxBitmapBytes = 0x7FFFFFFF;

    TQXGDIPlusPaintBuffer();
    ~TQXGDIPlusPaintBuffer();
    TQXGDIPlusPaintBuffer(const TQXGDIPlusPaintBuffer&) = delete;
    TQXGDIPlusPaintBuffer& operator=(const TQXGDIPlusPaintBuffer&) = delete;

    // Sizes the memory bitmap for a client area of logical size at a device pixel ratio; the
    // graphics context keeps its page unit, scale, world transform and smoothing, and draws at
    // ALogicalDpi (96 when not above 0) times the ratio. False, with the old bitmap kept, when
    // the new one cannot be made.
    bool Resize(int AClientWidth, int AClientHeight, qreal ADevicePixelRatio, qreal ALogicalDpi = 0.0);

    // Client area in device pixels.
    int GetClientWidth() const { return FClientSize.width(); }
    int GetClientHeight() const { return FClientSize.height(); }
    qreal GetDevicePixelRatio() const { return FDevicePixelRatio; }

    IGPGraphics* MemBitmapGraphics() const { return FMemBitmapGraphics.get(); }
    // The painter of the memory bitmap (owned by its graphics context).
    QPainter* MemBitmapCanvas() const;
    // The bitmaps; take deep copies (QImage::copy) to keep a state, as they change in place.
    const QImage* MemBitmap() const { return FMemBitmap.get(); }
    const QImage* BackupMemBitmap() const { return FBackupMemBitmap.get(); }
    const QImage* BackupMemBitmapForPlayIndicator() const { return FBackupMemBitmapForPlayIndicator.get(); }

    // Draws the client part of the memory bitmap at the painter's origin, in logical units.
    void UpdateToScreen(QPainter* AScreen) const;

    // Replaces the scrolling backup by one of ASize pixels; false (and no backup) when that
    // size cannot be allocated.
    bool CreateBackupMemBitmap(const QSize& ASize);
    void CopyMemBitmapToBackupMemBitmap(int SrcX, int SrcY, int SrcWidth, int SrcHeight, int DestX, int DestY);
    // Fills the client area from the backup's client-sized rectangle at Offset.
    void CopyRectToMemBitmapFromBackupMemBitmap(const QPoint& Offset);

    // Replaces the play-indicator backup by one of the memory bitmap's size; false when it
    // cannot be allocated.
    bool CreateBackupMemBitmapForPlayIndicator();
    void CopyMemBitmapToBackupMemBitmapForPlayIndicator();
    void CopyBackupMemBitmapForPlayIndicatorToMemBitmap();

    // The client area in world units of the graphics context.
    TGPRectF GetWorldRect() const;
    TGPSizeF GetWorldSize() const;

private:
    static std::unique_ptr<QImage> AllocateBitmap(const QSize& ASize);

    std::unique_ptr<QImage> FMemBitmap;
    std::unique_ptr<IGPGraphics> FMemBitmapGraphics;
    std::unique_ptr<QImage> FBackupMemBitmapForPlayIndicator;
    std::unique_ptr<QImage> FBackupMemBitmap;
    QSize FClientSize;
    qreal FDevicePixelRatio = 1.0;
};
