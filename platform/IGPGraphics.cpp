/*
 * Draws paths, shapes and images on a Qt paint device through one QPainter, while the page unit,
 * scale, world matrix, hints and clip live in the object's own fields. Setters change only those
 * fields; ApplyToPainter copies them to the painter just before drawing. Path and ellipse fills
 * try the fill cache first and fall back to FillAppliedQPath, while strokes meet in StrokeQPath.
 * Without an active painter, drawing calls draw nothing.
 */
#include "platform/IGPGraphics.h"

#include "platform/GPHatchTextures.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPPen.h"
#include "platform/TGPFillCache.h"

#include <QImage>
#include <QPaintDevice>

#include <cmath>

IGPGraphics::IGPGraphics(QPaintDevice* device)
    : IGPGraphics(device, device ? float(device->logicalDpiX()) : 96.0f, device ? float(device->logicalDpiY()) : 96.0f)
{
}

// The device is borrowed and must outlive this object, because the painter stays open on it until
// the destructor. A null device leaves the painter inactive.
IGPGraphics::IGPGraphics(QPaintDevice* device, float dpiX, float dpiY) : FDpiX(dpiX), FDpiY(dpiY)
{
    if (device)
        FPainter.begin(device);
    ApplyToPainter();
}

IGPGraphics::~IGPGraphics()
{
    if (FPainter.isActive())
        FPainter.end();
}

void IGPGraphics::SetFillCache(bool bEnabled)
{
    if (!bEnabled)
        FFillCache.reset();
    else if (!FFillCache)
        FFillCache = std::make_unique<TGPFillCache>();
}

PGPGraphics IGPGraphics::FromImage(QImage* image)
{
    if (!image || image->isNull())
        return nullptr;
    return std::make_shared<IGPGraphics>(image);
}

void IGPGraphics::SetPageUnit(TGPUnit unit)
{
    FPageUnit = unit;
}

// Zero, negative and NaN scales fail the test and leave the old scale in place, so the page step
// cannot collapse or mirror the drawing.
void IGPGraphics::SetPageScale(float scale)
{
    if (scale > 0.0f)
        FPageScale = scale;
}

// Units without a case, such as the default UnitDisplay, count as one device pixel. Example: 10
// millimetres at 96 DPI are 10 * 96 / 25.4, about 37.8 pixels.
static float UnitToPixels(TGPUnit unit, float dpi)
{
    switch (unit)
    {
    case UnitPoint: return dpi / 72.0f;
    case UnitInch: return dpi;
    case UnitDocument: return dpi / 300.0f;
    case UnitMillimeter: return dpi / 25.4f;
    default: return 1.0f;
    }
}

float IGPGraphics::PageToDeviceX() const
{
    return UnitToPixels(FPageUnit, FDpiX) * FPageScale;
}

float IGPGraphics::PageToDeviceY() const
{
    return UnitToPixels(FPageUnit, FDpiY) * FPageScale;
}

QTransform IGPGraphics::WorldToDeviceTransform() const
{
    // Qt applies the left factor first, so world offsets are in page units: a world shift of 2
    // with UnitInch at 96 DPI and scale 1 moves by 192 pixels.
    return FWorld * QTransform::fromScale(PageToDeviceX(), PageToDeviceY());
}

PGPMatrix IGPGraphics::GetTransform() const
{
    return std::make_shared<IGPMatrix>(FWorld);
}

void IGPGraphics::SetTransform(const IGPMatrix& matrix)
{
    FWorld = matrix.ToQTransform();
}

void IGPGraphics::ResetTransform()
{
    FWorld.reset();
}

void IGPGraphics::TranslateTransform(float dx, float dy, TGPMatrixOrder order)
{
    IGPMatrix m(FWorld);
    m.Translate(dx, dy, order);
    FWorld = m.ToQTransform();
}

void IGPGraphics::ScaleTransform(float sx, float sy, TGPMatrixOrder order)
{
    IGPMatrix m(FWorld);
    m.Scale(sx, sy, order);
    FWorld = m.ToQTransform();
}

void IGPGraphics::RotateTransform(float angle, TGPMatrixOrder order)
{
    IGPMatrix m(FWorld);
    m.Rotate(angle, order);
    FWorld = m.ToQTransform();
}

void IGPGraphics::MultiplyTransform(const IGPMatrix& matrix, TGPMatrixOrder order)
{
    IGPMatrix m(FWorld);
    m.Multiply(matrix, order);
    FWorld = m.ToQTransform();
}

void IGPGraphics::SetSmoothingMode(TGPSmoothingMode mode)
{
    if (mode != SmoothingModeInvalid)
        FSmoothingMode = mode;
}

void IGPGraphics::SetTextRenderingHint(TGPTextRenderingHint hint)
{
    FTextRenderingHint = hint;
}

TGPGraphicsState IGPGraphics::Save()
{
    const TGPGraphicsState id = FNextState++;
    // Ids count up from 1, so map order is the order of saving, which Restore relies on. DPI and
    // the fill cache are not part of a state.
    FStates[id] = TState{FPageUnit, FPageScale, FWorld, FSmoothingMode, FTextRenderingHint, FHasClip, FClip};
    return id;
}

// An unknown or already dropped id changes nothing. With states 1, 2 and 3 saved, Restore(2)
// erases 2 and 3 and keeps 1, so an id can be restored only once.
void IGPGraphics::Restore(TGPGraphicsState state)
{
    const auto it = FStates.find(state);
    if (it == FStates.end())
        return;
    const TState& s = it->second;
    FPageUnit = s.PageUnit;
    FPageScale = s.PageScale;
    FWorld = s.World;
    FSmoothingMode = s.Smoothing;
    FTextRenderingHint = s.TextHint;
    FHasClip = s.HasClip;
    FClip = s.Clip;
    // Comes last because s refers into the map entry erased here.
    FStates.erase(it, FStates.end());
}

namespace
{
bool SameTransform(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21() &&
           a.m22() == b.m22() && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32() && a.m33() == b.m33();
}

// Each state change costs the painter work even when it changes nothing.
void SetHint(QPainter& APainter, QPainter::RenderHint AHint, bool bOn)
{
    if (APainter.testRenderHint(AHint) != bOn)
        APainter.setRenderHint(AHint, bOn);
}
} // namespace

void IGPGraphics::ApplyToPainter()
{
    if (!FPainter.isActive())
        return;
    // The clip is given in device pixels.
    if (FHasClip)
    {
        // setClipPath reads the path in the current painter coordinates, so the transform must be
        // identity here. Setting the world transform afterwards does not move the clip.
        FPainter.setTransform(QTransform());
        FPainter.setClipPath(FClip);
    }
    else
        FPainter.setClipping(false);
    const QTransform t = WorldToDeviceTransform();
    if (!SameTransform(FPainter.worldTransform(), t))
        FPainter.setTransform(t);
    SetHint(FPainter, QPainter::Antialiasing,
            FSmoothingMode == SmoothingModeAntiAlias || FSmoothingMode == SmoothingModeHighQuality);
    SetHint(FPainter, QPainter::TextAntialiasing,
            FTextRenderingHint != TextRenderingHintSingleBitPerPixel &&
                FTextRenderingHint != TextRenderingHintSingleBitPerPixelGridFit);
    SetHint(FPainter, QPainter::SmoothPixmapTransform, true);
}

// The pointer stays owned by this object. A transform, clip or antialiasing hint set directly on
// it lasts only until the next call that runs ApplyToPainter.
QPainter* IGPGraphics::Painter()
{
    ApplyToPainter();
    return &FPainter;
}

QPen IGPGraphics::DevicePen(const IGPPen& pen) const
{
    QPen qpen = pen.ToQPen();
    const QTransform t = WorldToDeviceTransform();
    // Square root of the area scale, a mean of both axes; fabs handles mirroring. With x scaled by
    // 4 and y by 1 it is 2, so a pen 0.4 wide gives 0.8 and becomes cosmetic.
    const double deviceScale = std::sqrt(std::fabs(t.determinant()));
    if (pen.GetWidth() * deviceScale < 1.0)
    {
        // Thinner than a device pixel: one pixel wide, dashes counted in pixels.
        qpen.setWidthF(0.0);
        qpen.setCosmetic(true);
    }
    return qpen;
}

void IGPGraphics::FillQPath(const IGPBrush& brush, const QPainterPath& qpath)
{
    if (!FPainter.isActive())
        return;
    ApplyToPainter();
    FillAppliedQPath(brush, qpath);
}

void IGPGraphics::FillAppliedQPath(const IGPBrush& brush, const QPainterPath& qpath)
{
    // A Qt pattern brush paints only the pattern itself, so the back colour goes down first and
    // the hatch on top.
    if (brush.GetType() == BrushTypeHatchFill)
        FPainter.fillPath(qpath, QBrush(GPColorToQColor(brush.GetBackColor())));
    QBrush Fill = brush.ToQBrush();
    // Qt's patterns keep to device pixels; a texture follows the painter's transform unless
    // undone, and starts at the device origin as the patterns do.
    if (brush.GetType() == BrushTypeHatchFill && GPHatch_IsTextured(brush.GetHatchStyle()))
        Fill.setTransform(FPainter.combinedTransform().inverted());
    FPainter.fillPath(qpath, Fill);
}

void IGPGraphics::StrokeQPath(const IGPPen& pen, const QPainterPath& qpath, bool bClosedShape)
{
    if (!FPainter.isActive())
        return;
    ApplyToPainter();
    QPen qpen = DevicePen(pen);
    // Doubling a width of 3 gives 6, centred on the outline: 3 inside, 3 outside, and the clip
    // hides the outer part. Pens made cosmetic by DevicePen have width 0, which doubling leaves at
    // 0, so they are stroked normally.
    if (pen.GetAlignment() == PenAlignmentInset && bClosedShape && !qpen.isCosmetic())
    {
        // Inset: the inner half of a pen twice as wide.
        FPainter.save();
        // Intersecting keeps a clip set by SetClip in force; restore drops the extra one.
        FPainter.setClipPath(qpath, Qt::IntersectClip);
        qpen.setWidthF(qpen.widthF() * 2.0);
        FPainter.strokePath(qpath, qpen);
        FPainter.restore();
        return;
    }
    FPainter.strokePath(qpath, qpen);
}

// Source mode overwrites pixels and their alpha instead of blending, so a transparent colour
// really clears. Clip and transform are dropped to reach the whole device, and restore brings them
// back.
void IGPGraphics::Clear(TGPColor color)
{
    if (!FPainter.isActive())
        return;
    FPainter.save();
    FPainter.resetTransform();
    FPainter.setClipping(false);
    FPainter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPaintDevice* dev = FPainter.device();
    FPainter.fillRect(QRect(0, 0, dev->width(), dev->height()), GPColorToQColor(color));
    FPainter.restore();
}

void IGPGraphics::FillPath(const IGPBrush& brush, const IGPGraphicsPath& path)
{
    if (path.GetPointCount() == 0 || !FPainter.isActive())
        return;
    // The painter must carry the current transform, clip and hints before the cache draws with it.
    // A false result sends the path on to the plain fill.
    ApplyToPainter();
    if (FFillCache && FFillCache->Fill(FPainter, path, brush))
        return;
    FillAppliedQPath(brush, path.ToQPainterPath());
}

void IGPGraphics::FillPathStamp(const IGPBrush& brush, const IGPGraphicsPath& path, const TGPPointF& offset)
{
    if (path.GetPointCount() == 0 || !FPainter.isActive())
        return;
    ApplyToPainter();
    if (FFillCache && FFillCache->FillStamp(FPainter, path, offset, brush))
        return;
    FillAppliedQPath(brush, path.ToQPainterPath().translated(offset.X, offset.Y));
}

void IGPGraphics::DrawPath(const IGPPen& pen, const IGPGraphicsPath& path)
{
    if (path.GetPointCount() == 0)
        return;
    // One closed figure is enough for the whole path to count as closed, which matters only for
    // inset pens.
    bool closed = false;
    for (std::uint8_t t : path.GetPathTypes())
        closed = closed || (t & PathPointTypeCloseSubpath) != 0;
    StrokeQPath(pen, path.ToQPainterPath(), closed);
}

void IGPGraphics::FillRectangle(const IGPBrush& brush, const TGPRectF& rect)
{
    QPainterPath qp;
    qp.addRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    FillQPath(brush, qp);
}

void IGPGraphics::DrawRectangle(const IGPPen& pen, const TGPRectF& rect)
{
    QPainterPath qp;
    qp.addRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height));
    StrokeQPath(pen, qp, true);
}

void IGPGraphics::FillEllipse(const IGPBrush& brush, const TGPRectF& rect)
{
    IGPGraphicsPath p;
    p.AddEllipse(rect);
    FillPath(brush, p);
}

void IGPGraphics::DrawEllipse(const IGPPen& pen, const TGPRectF& rect)
{
    IGPGraphicsPath p;
    p.AddEllipse(rect);
    StrokeQPath(pen, p.ToQPainterPath(), true);
}

void IGPGraphics::DrawLine(const IGPPen& pen, const TGPPointF& pt1, const TGPPointF& pt2)
{
    DrawLines(pen, {pt1, pt2});
}

void IGPGraphics::DrawLines(const IGPPen& pen, const std::vector<TGPPointF>& pts)
{
    if (pts.size() < 2)
        return;
    QPainterPath qp;
    qp.moveTo(pts[0].X, pts[0].Y);
    for (size_t i = 1; i < pts.size(); ++i)
        qp.lineTo(pts[i].X, pts[i].Y);
    StrokeQPath(pen, qp, false);
}

void IGPGraphics::DrawImage(const QImage& source, const TGPRectF& dstRect)
{
    DrawImage(source, dstRect, TGPRectF(0.0f, 0.0f, float(source.width()), float(source.height())));
}

void IGPGraphics::DrawImage(const QImage& source, const TGPRectF& dstRect, const TGPRectF& srcRect)
{
    if (!FPainter.isActive() || source.isNull())
        return;
    ApplyToPainter();
    FPainter.drawImage(QRectF(dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height), source,
                       QRectF(srcRect.X, srcRect.Y, srcRect.Width, srcRect.Height));
}

// Maps the path to device pixels now, so later changes of transform or page unit do not move the
// clip. A second call replaces the first clip.
void IGPGraphics::SetClip(const IGPGraphicsPath& path)
{
    FClip = WorldToDeviceTransform().map(path.ToQPainterPath());
    FHasClip = true;
}

void IGPGraphics::ResetClip()
{
    FHasClip = false;
    FClip = QPainterPath();
}
