#pragma once

#include "platform/GPTypes.h"
#include "platform/IGPMatrix.h"

#include <QPainter>
#include <QPainterPath>

#include <map>
#include <memory>
#include <vector>

class IGPGraphics;
class IGPGraphicsPath;
class TGPFillCache;
class IGPPen;
class IGPBrush;
class QImage;
class QPaintDevice;
using PGPGraphics = std::shared_ptr<IGPGraphics>;
using TGPGraphicsState = unsigned int;

// A graphics context over a Qt paint device. Points go world -> page by the world matrix,
// then page -> device pixels by the page unit (at the DPI) times the page scale.
// Pens thinner than one device pixel draw one pixel wide; inset pens draw inside closed figures.
class IGPGraphics
{
public:
    // Resolution from the device's logical DPI.
    explicit IGPGraphics(QPaintDevice* device);
    IGPGraphics(QPaintDevice* device, float dpiX, float dpiY);
    ~IGPGraphics();
    IGPGraphics(const IGPGraphics&) = delete;
    IGPGraphics& operator=(const IGPGraphics&) = delete;

    static PGPGraphics FromImage(QImage* image);

    bool IsActive() const { return FPainter.isActive(); }

    // With the cache, solid fills that come again at the same place on an image blend the
    // pixels they left before (the same pixels): for a screen buffer redrawn after every edit.
    void SetFillCache(bool bEnabled);
    const TGPFillCache* GetFillCache() const { return FFillCache.get(); }

    TGPUnit GetPageUnit() const { return FPageUnit; }
    void SetPageUnit(TGPUnit unit);
    float GetPageScale() const { return FPageScale; }
    void SetPageScale(float scale);
    float GetDpiX() const { return FDpiX; }
    float GetDpiY() const { return FDpiY; }

    // A copy of the world matrix.
    PGPMatrix GetTransform() const;
    void SetTransform(const IGPMatrix& matrix);
    void ResetTransform();
    void TranslateTransform(float dx, float dy, TGPMatrixOrder order = MatrixOrderPrepend);
    void ScaleTransform(float sx, float sy, TGPMatrixOrder order = MatrixOrderPrepend);
    void RotateTransform(float angle, TGPMatrixOrder order = MatrixOrderPrepend);
    void MultiplyTransform(const IGPMatrix& matrix, TGPMatrixOrder order = MatrixOrderPrepend);

    TGPSmoothingMode GetSmoothingMode() const { return FSmoothingMode; }
    void SetSmoothingMode(TGPSmoothingMode mode);
    TGPTextRenderingHint GetTextRenderingHint() const { return FTextRenderingHint; }
    void SetTextRenderingHint(TGPTextRenderingHint hint);

    // Saves page unit, scale, world matrix, smoothing, text hint and clip; Restore returns to
    // that state and drops the states saved after it.
    TGPGraphicsState Save();
    void Restore(TGPGraphicsState state);

    // Device pixels per page unit in x and y (page scale included).
    float PageToDeviceX() const;
    float PageToDeviceY() const;
    // World -> device pixels.
    QTransform WorldToDeviceTransform() const;

    void Clear(TGPColor color);
    void FillPath(const IGPBrush& brush, const IGPGraphicsPath& path);
    // The path moved by offset; with the fill cache on, kept once per quarter-pixel phase and
    // placed by whole pixels (within an eighth of a pixel): for one mark drawn in many places.
    void FillPathStamp(const IGPBrush& brush, const IGPGraphicsPath& path, const TGPPointF& offset);
    void DrawPath(const IGPPen& pen, const IGPGraphicsPath& path);
    void FillRectangle(const IGPBrush& brush, const TGPRectF& rect);
    void DrawRectangle(const IGPPen& pen, const TGPRectF& rect);
    void FillEllipse(const IGPBrush& brush, const TGPRectF& rect);
    void DrawEllipse(const IGPPen& pen, const TGPRectF& rect);
    void DrawLine(const IGPPen& pen, const TGPPointF& pt1, const TGPPointF& pt2);
    void DrawLines(const IGPPen& pen, const std::vector<TGPPointF>& pts);
    // Draws Source (all of it, or SrcRect in its pixels) into DstRect in world units.
    void DrawImage(const QImage& source, const TGPRectF& dstRect);
    void DrawImage(const QImage& source, const TGPRectF& dstRect, const TGPRectF& srcRect);
    void SetClip(const IGPGraphicsPath& path);
    void ResetClip();

    // The painter with the current transform and hints set, for drawing the layer does not wrap.
    QPainter* Painter();

private:
    struct TState
    {
        TGPUnit PageUnit;
        float PageScale;
        QTransform World;
        TGPSmoothingMode Smoothing;
        TGPTextRenderingHint TextHint;
        bool HasClip;
        QPainterPath Clip;
    };

    void ApplyToPainter();
    QPen DevicePen(const IGPPen& pen) const;
    void FillQPath(const IGPBrush& brush, const QPainterPath& qpath);
    // FillQPath with the painter's state already applied.
    void FillAppliedQPath(const IGPBrush& brush, const QPainterPath& qpath);
    void StrokeQPath(const IGPPen& pen, const QPainterPath& qpath, bool bClosedShape);

    QPainter FPainter;
    float FDpiX = 96.0f;
    float FDpiY = 96.0f;
    TGPUnit FPageUnit = UnitDisplay;
    float FPageScale = 1.0f;
    QTransform FWorld;
    TGPSmoothingMode FSmoothingMode = SmoothingModeDefault;
    TGPTextRenderingHint FTextRenderingHint = TextRenderingHintSystemDefault;
    bool FHasClip = false;
    QPainterPath FClip;  // in device pixels
    std::map<TGPGraphicsState, TState> FStates;
    TGPGraphicsState FNextState = 1;
    std::unique_ptr<TGPFillCache> FFillCache;
};
