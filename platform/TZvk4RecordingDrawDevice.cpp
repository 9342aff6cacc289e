/*
 * Turns drawing calls into a list of items to look at later. The drawing methods go through Add,
 * which stamps each item with the layer last set by BeginLayer and takes its bounds through the
 * matrix of that moment, so later changes to either leave earlier items alone.
 */
#include "platform/TZvk4RecordingDrawDevice.h"

#include <QImage>

#include <algorithm>

std::vector<TZvk4DrawLayer> TZvk4RecordingDrawDevice::DrawnLayers() const
{
    std::vector<TZvk4DrawLayer> Result;
    // Only neighbours are merged: items on layers A, A, B, A give A, B, A.
    for (const TItem& I : FItems)
        if (Result.empty() || Result.back() != I.Layer)
            Result.push_back(I.Layer);
    return Result;
}

TGPRectF TZvk4RecordingDrawDevice::ToPage(const TGPRectF& R) const
{
    const TGPPointF A = FMatrix.TransformPoint(TGPPointF(R.X, R.Y));
    const TGPPointF B = FMatrix.TransformPoint(TGPPointF(R.GetRight(), R.GetBottom()));
    // A negative scale swaps the corners: x from 1 to 3 at scale -1 gives -1 and -3, so the left
    // is -3 and the width 2.
    const float L = std::min(A.X, B.X);
    const float T = std::min(A.Y, B.Y);
    return TGPRectF(L, T, std::max(A.X, B.X) - L, std::max(A.Y, B.Y) - T);
}

void TZvk4RecordingDrawDevice::Add(TKind AKind, TGPColor AColor, const TGPRectF& ABounds, const TrecZvk4DrawPen& APen)
{
    FItems.push_back({AKind, FLayer, AColor, DeviceColor(AColor), ToPage(ABounds), APen});
}

void TZvk4RecordingDrawDevice::FillPath(const PGPGraphicsPath& APath, TGPColor AColor, bool bWinding)
{
    (void)bWinding;
    if (APath && APath->GetPointCount() > 0)
        Add(rkFill, AColor, APath->GetBounds(), TrecZvk4DrawPen());
}

void TZvk4RecordingDrawDevice::StrokePath(const PGPGraphicsPath& APath, TGPColor AColor, const TrecZvk4DrawPen& APen)
{
    // The pen is kept as given, not scaled by the matrix.
    if (APath && APath->GetPointCount() > 0)
        Add(rkStroke, AColor, APath->GetBounds(), APen);
}

void TZvk4RecordingDrawDevice::FillRectangle(const TGPRectF& ARect, TGPColor AColor, bool bShaded)
{
    (void)bShaded;
    Add(rkFillRect, AColor, ARect, TrecZvk4DrawPen());
}

void TZvk4RecordingDrawDevice::StrokeRectangle(const TGPRectF& ARect, TGPColor AColor, const TrecZvk4DrawPen& APen)
{
    Add(rkStrokeRect, AColor, ARect, APen);
}

bool TZvk4RecordingDrawDevice::FillBarsSnapped(const QList<TGPRectF>& ARects, const QList<TGPColor>& AColors)
{
    if (!FbSnapsBars || AColors.isEmpty())
        return false;
    // A single colour serves all bars; otherwise colours go by index, and value gives a default
    // colour when the list is too short.
    for (int i = 0; i < ARects.size(); ++i)
        Add(rkBars, AColors.size() == 1 ? AColors.first() : AColors.value(i), ARects.at(i), TrecZvk4DrawPen());
    return true;
}

void TZvk4RecordingDrawDevice::DrawImage(const QImage& AImage, const TGPRectF& ARect)
{
    if (!AImage.isNull())
        Add(rkImage, 0, ARect, TrecZvk4DrawPen());
}

void TZvk4RecordingDrawDevice::Restore()
{
    if (FStates.empty())
        return;
    FMatrix = FStates.back();
    FStates.pop_back();
}

void TZvk4RecordingDrawDevice::BeginLayer(TZvk4DrawLayer ALayer)
{
    FLayer = ALayer;
    // Noted even if nothing is drawn on the layer, unlike in DrawnLayers.
    FLayers.push_back(ALayer);
}
