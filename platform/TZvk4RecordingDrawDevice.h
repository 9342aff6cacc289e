#pragma once

#include "platform/IGPMatrix.h"
#include "platform/IZvk4DrawDevice.h"

#include <vector>

// A device that draws nothing and records every drawing call, for checking layers, order and
// colours without pixels. Bounds are in page units, through the transform.
class TZvk4RecordingDrawDevice : public IZvk4DrawDevice
{
public:
    enum TKind
    {
        rkFill,
        rkStroke,
        rkFillRect,
        rkStrokeRect,
        rkBars,
        rkImage
    };
    struct TItem
    {
        TKind Kind;
        TZvk4DrawLayer Layer;
        TGPColor Color;
        TrecZvk4DeviceColor DeviceColor;
        TGPRectF Bounds;
        TrecZvk4DrawPen Pen;
    };

    explicit TZvk4RecordingDrawDevice(const TrecZvk4DrawDeviceTraits& ATraits = TrecZvk4DrawDeviceTraits::ForGraphics(),
                                      bool bCMYKForPureBlack = false, bool bSnapsBars = false)
        : FTraits(ATraits), FbCMYKForPureBlack(bCMYKForPureBlack), FbSnapsBars(bSnapsBars)
    {
    }

    const std::vector<TItem>& Items() const { return FItems; }
    // The layers announced, in order.
    const std::vector<TZvk4DrawLayer>& Layers() const { return FLayers; }
    // The layers that drew something, in order, each run of one layer counted once.
    std::vector<TZvk4DrawLayer> DrawnLayers() const;
    int SaveDepth() const { return int(FStates.size()); }

    const TrecZvk4DrawDeviceTraits& Traits() const override { return FTraits; }
    TrecZvk4DeviceColor DeviceColor(TGPColor AColor) const override
    {
        return TrecZvk4DeviceColor::Map(AColor, FbCMYKForPureBlack);
    }

    void FillPath(const PGPGraphicsPath& APath, TGPColor AColor, bool bWinding = true) override;
    void StrokePath(const PGPGraphicsPath& APath, TGPColor AColor, const TrecZvk4DrawPen& APen) override;
    void FillRectangle(const TGPRectF& ARect, TGPColor AColor, bool bShaded) override;
    void StrokeRectangle(const TGPRectF& ARect, TGPColor AColor, const TrecZvk4DrawPen& APen) override;
    // One bar item per rectangle when made to snap, else nothing and false.
    bool FillBarsSnapped(const QList<TGPRectF>& ARects, const QList<TGPColor>& AColors) override;
    void DrawImage(const QImage& AImage, const TGPRectF& ARect) override;

    void Save() override { FStates.push_back(FMatrix); }
    void Restore() override;
    void Translate(float dx, float dy) override { FMatrix.Translate(dx, dy, MatrixOrderPrepend); }
    void Scale(float sx, float sy) override { FMatrix.Scale(sx, sy, MatrixOrderPrepend); }
    void Clip(const PGPGraphicsPath&) override {}

    void BeginLayer(TZvk4DrawLayer ALayer) override;

private:
    void Add(TKind AKind, TGPColor AColor, const TGPRectF& ABounds, const TrecZvk4DrawPen& APen);
    TGPRectF ToPage(const TGPRectF& R) const;

    TrecZvk4DrawDeviceTraits FTraits;
    bool FbCMYKForPureBlack;
    bool FbSnapsBars;
    TZvk4DrawLayer FLayer = dlNone;
    IGPMatrix FMatrix;
    std::vector<IGPMatrix> FStates;
    std::vector<TItem> FItems;
    std::vector<TZvk4DrawLayer> FLayers;
};
