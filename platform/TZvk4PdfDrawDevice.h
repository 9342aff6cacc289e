#pragma once

#include "platform/IGPMatrix.h"
#include "platform/IZvk4DrawDevice.h"
#include "platform/IZvk4PdfPage.h"

#include <vector>

// The drawing device over a PDF page: millimetres in, points out. Pens scale with the
// transform; bitmaps are flattened onto the image background colour. Without a page it
// draws nothing.
class TZvk4PdfDrawDevice : public IZvk4DrawDevice
{
public:
    explicit TZvk4PdfDrawDevice(IZvk4PdfPage* APage, TGPColor AImageBackColor = 0xFFFFFFFFu,
                                const TrecZvk4DrawDeviceTraits& ATraits = TrecZvk4DrawDeviceTraits::ForPdf());

    IZvk4PdfPage* Page() const { return FPage; }

    const TrecZvk4DrawDeviceTraits& Traits() const override { return FTraits; }
    TrecZvk4DeviceColor DeviceColor(TGPColor AColor) const override;

    void FillPath(const PGPGraphicsPath& APath, TGPColor AColor, bool bWinding = true) override;
    void StrokePath(const PGPGraphicsPath& APath, TGPColor AColor, const TrecZvk4DrawPen& APen) override;
    // Solid: a PDF page has no shade.
    void FillRectangle(const TGPRectF& ARect, TGPColor AColor, bool bShaded) override;
    void StrokeRectangle(const TGPRectF& ARect, TGPColor AColor, const TrecZvk4DrawPen& APen) override;
    bool FillBarsSnapped(const QList<TGPRectF>&, const QList<TGPColor>&) override { return false; }
    void DrawImage(const QImage& AImage, const TGPRectF& ARect) override;

    void Save() override;
    void Restore() override;
    void Translate(float dx, float dy) override;
    void Scale(float sx, float sy) override;
    void Clip(const PGPGraphicsPath& APath) override;

private:
    struct TState
    {
        IGPMatrix Matrix;
        bool bClipped;
    };

    PGPGraphicsPath ToPoints(const PGPGraphicsPath& APath) const;
    float PenToPoints(float AWidth) const;

    IZvk4PdfPage* FPage;
    TGPColor FImageBackColor;
    TrecZvk4DrawDeviceTraits FTraits;
    IGPMatrix FMatrix;
    bool FbClipped = false;
    std::vector<TState> FStates;
};
