#pragma once

#include "foundation/TQXGDIPlusPaintBuffer.h"

#include <QWidget>

// A control that draws everything into a memory bitmap of its client area (in device
// pixels) and copies it to the screen. The bitmap follows the control's size and device
// pixel ratio; a bitmap that cannot be allocated is reported by bufferAllocationFailed.
class TQXGDIPlusPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TQXGDIPlusPaintBox(QWidget* AOwner);
    ~TQXGDIPlusPaintBox() override;

    TQXGDIPlusPaintBuffer& Buffer() { return FBuffer; }
    const TQXGDIPlusPaintBuffer& Buffer() const { return FBuffer; }
    IGPGraphics* MemBitmapGraphics() const { return FBuffer.MemBitmapGraphics(); }
    QPainter* MemBitmapCanvas() const { return FBuffer.MemBitmapCanvas(); }
    const QImage* MemBitmap() const { return FBuffer.MemBitmap(); }

    // Shows the memory bitmap's client area.
    void UpdateToScreen();

    bool CreateBackupMemBitmap(const QSize& ASize) { return FBuffer.CreateBackupMemBitmap(ASize); }
    void CopyMemBitmapToBackupMemBitmap(int SrcX, int SrcY, int SrcWidth, int SrcHeight, int DestX, int DestY)
    {
        FBuffer.CopyMemBitmapToBackupMemBitmap(SrcX, SrcY, SrcWidth, SrcHeight, DestX, DestY);
    }
    void CopyRectToMemBitmapFromBackupMemBitmap(const QPoint& Offset) { FBuffer.CopyRectToMemBitmapFromBackupMemBitmap(Offset); }
    bool CreateBackupMemBitmapForPlayIndicator() { return FBuffer.CreateBackupMemBitmapForPlayIndicator(); }
    void CopyMemBitmapToBackupMemBitmapForPlayIndicator() { FBuffer.CopyMemBitmapToBackupMemBitmapForPlayIndicator(); }
    void CopyBackupMemBitmapForPlayIndicatorToMemBitmap() { FBuffer.CopyBackupMemBitmapForPlayIndicatorToMemBitmap(); }
    TGPRectF GetWorldRect() const { return FBuffer.GetWorldRect(); }
    TGPSizeF GetWorldSize() const { return FBuffer.GetWorldSize(); }

    // False after the last resize could not allocate its bitmap (the old one is still in use).
    bool BufferIsCurrent() const { return FBufferIsCurrent; }

signals:
    // The memory bitmap for this client size (device pixels) could not be allocated.
    void bufferAllocationFailed(const QSize& APixelSize);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void SyncBufferToWidget();

    TQXGDIPlusPaintBuffer FBuffer;
    bool FBufferIsCurrent = false;
};
