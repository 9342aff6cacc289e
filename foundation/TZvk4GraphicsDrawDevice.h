/*
 * Declares a drawing device that forwards to a graphics context given at construction. The traits
 * are fixed at that point too, and the stack of saved states belongs to the device, so Save and
 * Restore must be called on the same object.
 */
#pragma once

#include "platform/IZvk4DrawDevice.h"

#include <vector>

class IGPGraphics;

// The drawing device over a graphics context: screen, printer and bitmaps.
class TZvk4GraphicsDrawDevice : public IZvk4DrawDevice
{
public:
    explicit TZvk4GraphicsDrawDevice(IGPGraphics* g,
                                     const TrecZvk4DrawDeviceTraits& ATraits = TrecZvk4DrawDeviceTraits::ForGraphics())
        : Fg(g), FTraits(ATraits)
    {
    }

    IGPGraphics* Graphics() const { return Fg; }

    const TrecZvk4DrawDeviceTraits& Traits() const override { return FTraits; }
    TrecZvk4DeviceColor DeviceColor(TGPColor AColor) const override { return TrecZvk4DeviceColor::Map(AColor, false); }

    void FillPath(const PGPGraphicsPath& APath, TGPColor AColor, bool bWinding = true) override;
    void StrokePath(const PGPGraphicsPath& APath, TGPColor AColor, const TrecZvk4DrawPen& APen) override;
    void FillRectangle(const TGPRectF& ARect, TGPColor AColor, bool bShaded) override;
    void StrokeRectangle(const TGPRectF& ARect, TGPColor AColor, const TrecZvk4DrawPen& APen) override;
    bool FillBarsSnapped(const QList<TGPRectF>& ARects, const QList<TGPColor>& AColors) override;
    void DrawImage(const QImage& AImage, const TGPRectF& ARect) override;

    void Save() override;
    void Restore() override;
    void Translate(float dx, float dy) override;
    void Scale(float sx, float sy) override;
    void Clip(const PGPGraphicsPath& APath) override;

private:
    // Held as a plain pointer and not deleted here, so the context must outlive the device's
    // drawing calls.
    IGPGraphics* Fg;
    TrecZvk4DrawDeviceTraits FTraits;
    // Tokens from Save calls not yet restored, the newest at the back.
    std::vector<unsigned int> FStates;
};
