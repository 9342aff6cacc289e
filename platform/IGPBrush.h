#pragma once

#include "platform/GPTypes.h"

#include <QBrush>

#include <memory>
#include <vector>

class IGPBrush;
using PGPBrush = std::shared_ptr<IGPBrush>;

enum TGPBrushType : int
{
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeLinearGradient = 4
};

// A brush: solid colour, hatch (fore lines over a back colour, in device pixels) or a
// linear gradient between two points, optionally through interpolation colours.
class IGPBrush
{
public:
    static PGPBrush CreateSolid(TGPColor color);
    static PGPBrush CreateHatch(TGPHatchStyle style, TGPColor foreColor, TGPColor backColor);
    // Colour 1 at Pt1, colour 2 at Pt2.
    static PGPBrush CreateLinearGradient(const TGPPointF& pt1, const TGPPointF& pt2, TGPColor color1, TGPColor color2);
    // Gradient across Rect in a mode: horizontal left to right, vertical top to bottom,
    // forward diagonal from the upper left, backward diagonal from the upper right corner.
    static PGPBrush CreateLinearGradient(const TGPRectF& rect, TGPColor color1, TGPColor color2, TGPLinearGradientMode mode);
    // Gradient across Rect along the direction Angle (degrees, clockwise on a y-down page);
    // the start and end lines pass through the corners of Rect.
    static PGPBrush CreateLinearGradient(const TGPRectF& rect, TGPColor color1, TGPColor color2, float angle);

    TGPBrushType GetType() const { return FType; }
    TGPColor GetColor() const { return FColor1; }
    TGPColor GetForeColor() const { return FColor1; }
    TGPColor GetBackColor() const { return FColor2; }
    TGPHatchStyle GetHatchStyle() const { return FHatchStyle; }
    TGPPointF GetStartPoint() const { return FStart; }
    TGPPointF GetEndPoint() const { return FEnd; }
    std::vector<TGPColor> GetLinearColors() const { return {FColor1, FColor2}; }
    // Gradient colours at positions 0..1 (ascending, first 0, last 1); false and unchanged otherwise.
    bool SetInterpolationColors(const std::vector<TGPColor>& colors, const std::vector<float>& positions);
    const std::vector<TGPColor>& GetInterpolationColors() const { return FInterpColors; }
    const std::vector<float>& GetInterpolationPositions() const { return FInterpPositions; }

    // The Qt brush; a hatch gives its fore pattern only (the back colour is filled first).
    QBrush ToQBrush() const;

private:
    IGPBrush() = default;

    TGPBrushType FType = BrushTypeSolidColor;
    TGPColor FColor1 = aclBlack;
    TGPColor FColor2 = aclBlack;
    TGPHatchStyle FHatchStyle = HatchStyleHorizontal;
    TGPPointF FStart;
    TGPPointF FEnd;
    std::vector<TGPColor> FInterpColors;
    std::vector<float> FInterpPositions;
};
