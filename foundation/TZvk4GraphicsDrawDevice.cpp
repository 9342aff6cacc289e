/*
 * Carries out device drawing calls on a graphics context. Paths and snapped bars go through the
 * path helpers, while plain rectangles, images, transforms and clipping call the context directly.
 * Save and Restore work as a pair over a stack of state tokens, so nested saves are undone newest
 * first.
 */
#include "foundation/TZvk4GraphicsDrawDevice.h"

#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXGDIPlusPath.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPPen.h"

void TZvk4GraphicsDrawDevice::FillPath(const PGPGraphicsPath& APath, TGPColor AColor, bool bWinding)
{
    TQXGDIPlusPath::PathFill(Fg, APath, AColor, bWinding);
}

void TZvk4GraphicsDrawDevice::StrokePath(const PGPGraphicsPath& APath, TGPColor AColor, const TrecZvk4DrawPen& APen)
{
    if (!Fg)
        return;
    if (APen.bDashed)
        TQXGDIPlusPath::PathStroke_Dashed(Fg, APath, AColor, APen.Width, APen.DashCoef, APen.GapCoef);
    else
        TQXGDIPlusPath::PathStroke_Solid(Fg, APath, AColor, APen.Width);
}

void TZvk4GraphicsDrawDevice::FillRectangle(const TGPRectF& ARect, TGPColor AColor, bool bShaded)
{
    if (!Fg)
        return;
    if (bShaded)
        TQXGDIPlusCommon::FillRectWithGradientFill(Fg, ARect, AColor, 0);
    else
        Fg->FillRectangle(*IGPBrush::CreateSolid(AColor), ARect);
}

void TZvk4GraphicsDrawDevice::StrokeRectangle(const TGPRectF& ARect, TGPColor AColor, const TrecZvk4DrawPen& APen)
{
    if (!Fg)
        return;
    IGPPen Pen(AColor, APen.Width);
    // The pattern is one dash length followed by one gap length.
    if (APen.bDashed)
        Pen.SetDashPattern({APen.DashCoef, APen.GapCoef});
    Fg->DrawRectangle(Pen, ARect);
}

bool TZvk4GraphicsDrawDevice::FillBarsSnapped(const QList<TGPRectF>& ARects, const QList<TGPColor>& AColors)
{
    return TQXGDIPlusPath::PathFill_BarsSnappedToPixels(Fg, ARects, AColors);
}

void TZvk4GraphicsDrawDevice::DrawImage(const QImage& AImage, const TGPRectF& ARect)
{
    if (Fg)
        Fg->DrawImage(AImage, ARect);
}

void TZvk4GraphicsDrawDevice::Save()
{
    if (Fg)
        FStates.push_back(Fg->Save());
}

void TZvk4GraphicsDrawDevice::Restore()
{
    // A Restore without a matching Save is ignored, as back() on an empty vector is undefined.
    if (!Fg || FStates.empty())
        return;
    Fg->Restore(FStates.back());
    FStates.pop_back();
}

void TZvk4GraphicsDrawDevice::Translate(float dx, float dy)
{
    if (Fg)
        Fg->TranslateTransform(dx, dy, MatrixOrderPrepend);
}

void TZvk4GraphicsDrawDevice::Scale(float sx, float sy)
{
    // Prepending applies the new step to coordinates before the earlier ones: after Translate(10,
    // 0), Scale(2, 2) sends (1, 1) to (12, 2).
    if (Fg)
        Fg->ScaleTransform(sx, sy, MatrixOrderPrepend);
}

void TZvk4GraphicsDrawDevice::Clip(const PGPGraphicsPath& APath)
{
    // Without a path the current clip stays.
    if (Fg && APath)
        Fg->SetClip(*APath);
}
