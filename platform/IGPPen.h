#pragma once

#include "platform/GPTypes.h"

#include <QPen>

#include <memory>
#include <vector>

class IGPPen;
using PGPPen = std::shared_ptr<IGPPen>;

// A pen: colour, width in world units, line join, caps, alignment and dash pattern.
// Defaults: miter join (limit 10), flat caps, centred, solid.
class IGPPen
{
public:
    explicit IGPPen(TGPColor color = aclBlack, float width = 1.0f);
    static PGPPen Create(TGPColor color, float width = 1.0f);
    PGPPen Clone() const;

    TGPColor GetColor() const { return FColor; }
    void SetColor(TGPColor color) { FColor = color; }
    float GetWidth() const { return FWidth; }
    void SetWidth(float width) { FWidth = width; }
    TGPLineJoin GetLineJoin() const { return FLineJoin; }
    void SetLineJoin(TGPLineJoin join) { FLineJoin = join; }
    float GetMiterLimit() const { return FMiterLimit; }
    void SetMiterLimit(float limit) { FMiterLimit = limit; }
    TGPLineCap GetStartCap() const { return FStartCap; }
    TGPLineCap GetEndCap() const { return FEndCap; }
    void SetLineCap(TGPLineCap startCap, TGPLineCap endCap);
    TGPPenAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TGPPenAlignment alignment) { FAlignment = alignment; }
    TGPDashStyle GetDashStyle() const { return FDashStyle; }
    void SetDashStyle(TGPDashStyle style) { FDashStyle = style; }
    // Alternating dash and gap lengths in units of the pen width; sets the style to custom.
    // An empty or odd-length pattern is refused (false, pen unchanged).
    bool SetDashPattern(const std::vector<float>& pattern);
    const std::vector<float>& GetDashPattern() const { return FDashPattern; }

    // The Qt pen of this pen at its own width (alignment is left to the graphics context).
    QPen ToQPen() const;

private:
    TGPColor FColor;
    float FWidth;
    TGPLineJoin FLineJoin = LineJoinMiter;
    float FMiterLimit = 10.0f;
    TGPLineCap FStartCap = LineCapFlat;
    TGPLineCap FEndCap = LineCapFlat;
    TGPPenAlignment FAlignment = PenAlignmentCenter;
    TGPDashStyle FDashStyle = DashStyleSolid;
    std::vector<float> FDashPattern;
};

// Qt colour of an ARGB value.
QColor GPColorToQColor(TGPColor color);
