/*
 * Builds solid, hatch and linear gradient brushes and converts them to Qt brushes. Both rectangle
 * forms of the gradient only work out a start and an end point and hand them to the two-point
 * form. Interpolation colours are set on a finished brush and, once accepted, replace its two end
 * colours in the Qt gradient. ToQBrush builds its result from the stored fields on each call, so a
 * later change does not reach Qt brushes already handed out.
 */
#include "platform/IGPBrush.h"

#include "platform/GPHatchTextures.h"
#include "platform/IGPPen.h"

#include <QLinearGradient>

#include <cmath>
#include <numbers>

PGPBrush IGPBrush::CreateSolid(TGPColor color)
{
    // The constructor is private, so the object is made with new here; std::make_shared could not
    // reach it.
    PGPBrush b(new IGPBrush());
    b->FType = BrushTypeSolidColor;
    b->FColor1 = color;
    b->FColor2 = color;
    return b;
}

PGPBrush IGPBrush::CreateHatch(TGPHatchStyle style, TGPColor foreColor, TGPColor backColor)
{
    PGPBrush b(new IGPBrush());
    b->FType = BrushTypeHatchFill;
    b->FHatchStyle = style;
    b->FColor1 = foreColor;
    b->FColor2 = backColor;
    return b;
}

PGPBrush IGPBrush::CreateLinearGradient(const TGPPointF& pt1, const TGPPointF& pt2, TGPColor color1, TGPColor color2)
{
    PGPBrush b(new IGPBrush());
    b->FType = BrushTypeLinearGradient;
    b->FStart = pt1;
    b->FEnd = pt2;
    b->FColor1 = color1;
    b->FColor2 = color2;
    return b;
}

PGPBrush IGPBrush::CreateLinearGradient(const TGPRectF& rect, TGPColor color1, TGPColor color2, TGPLinearGradientMode mode)
{
    const float w = rect.Width, h = rect.Height;
    // These points serve the horizontal mode and any mode value not tested below.
    TGPPointF start(rect.X, rect.Y), end(rect.GetRight(), rect.Y);
    if (mode == LinearGradientModeVertical)
        end = TGPPointF(rect.X, rect.GetBottom());
    else if (mode == LinearGradientModeForwardDiagonal || mode == LinearGradientModeBackwardDiagonal)
    {
        // Lines of equal colour run parallel to the other diagonal, so the far corner gets colour 2.
        const float d = w * w + h * h;
        // For a rectangle at (0, 0), 4 wide and 2 high, d is 20 and t is 0.8, so the forward end
        // is (1.6, 3.2). Corner (4, 2) projects exactly onto that end, corners (4, 0) and (0, 2)
        // onto the middle. A zero-sized rectangle gives t = 0 and two equal points instead of a
        // division by zero.
        const float t = d > 0.0f ? 2.0f * w * h / d : 0.0f;
        if (mode == LinearGradientModeForwardDiagonal)
            end = TGPPointF(rect.X + t * h, rect.Y + t * w);
        else
        {
            start = TGPPointF(rect.GetRight(), rect.Y);
            end = TGPPointF(rect.GetRight() - t * h, rect.Y + t * w);
        }
    }
    return CreateLinearGradient(start, end, color1, color2);
}

PGPBrush IGPBrush::CreateLinearGradient(const TGPRectF& rect, TGPColor color1, TGPColor color2, float angle)
{
    const double a = angle * std::numbers::pi / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    const TGPPointF corners[4] = {{rect.X, rect.Y}, {rect.GetRight(), rect.Y}, {rect.X, rect.GetBottom()}, {rect.GetRight(), rect.GetBottom()}};
    int iMin = 0;
    double pMin = 0.0, pMax = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        const double p = corners[i].X * dx + corners[i].Y * dy;
        // The first corner seeds both limits, as all projections may lie on one side of zero. On a
        // tie the earlier corner stays the start.
        if (i == 0 || p < pMin)
        {
            pMin = p;
            iMin = i;
        }
        if (i == 0 || p > pMax)
            pMax = p;
    }
    const TGPPointF start = corners[iMin];
    const double len = pMax - pMin;
    // The end need not be a corner: a 4 by 2 rectangle at (0, 0) and 45 degrees projects to
    // 0..4.24, which gives the end (3, 3).
    const TGPPointF end(float(start.X + dx * len), float(start.Y + dy * len));
    return CreateLinearGradient(start, end, color1, color2);
}

bool IGPBrush::SetInterpolationColors(const std::vector<TGPColor>& colors, const std::vector<float>& positions)
{
    // The size tests come first, so front and back are never called on an empty vector.
    if (colors.size() < 2 || colors.size() != positions.size() || positions.front() != 0.0f || positions.back() != 1.0f)
        return false;
    for (size_t i = 1; i < positions.size(); ++i)
        if (positions[i] < positions[i - 1])
            return false;
    FInterpColors = colors;
    FInterpPositions = positions;
    return true;
}

static Qt::BrushStyle HatchToQt(TGPHatchStyle style)
{
    switch (style)
    {
    case HatchStyleHorizontal: return Qt::HorPattern;
    case HatchStyleVertical: return Qt::VerPattern;
    case HatchStyleForwardDiagonal: return Qt::FDiagPattern;
    case HatchStyleBackwardDiagonal: return Qt::BDiagPattern;
    case HatchStyleCross: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

QBrush IGPBrush::ToQBrush() const
{
    switch (FType)
    {
    case BrushTypeHatchFill:
        // A texture comes in its own pixels: the graphics maps it to device pixels.
        if (GPHatch_IsTextured(FHatchStyle))
            return QBrush(GPHatch_CreateTexture(FHatchStyle, FColor1));
        return QBrush(GPColorToQColor(FColor1), HatchToQt(FHatchStyle));
    case BrushTypeLinearGradient:
    {
        QLinearGradient g(QPointF(FStart.X, FStart.Y), QPointF(FEnd.X, FEnd.Y));
        // Accepted interpolation positions run from 0 to 1, so they cover both ends without
        // colours 1 and 2.
        if (FInterpColors.empty())
        {
            g.setColorAt(0.0, GPColorToQColor(FColor1));
            g.setColorAt(1.0, GPColorToQColor(FColor2));
        }
        else
            for (size_t i = 0; i < FInterpColors.size(); ++i)
                g.setColorAt(FInterpPositions[i], GPColorToQColor(FInterpColors[i]));
        // Beyond the two points the end colours continue unchanged.
        g.setSpread(QGradient::PadSpread);
        return QBrush(g);
    }
    default:
        return QBrush(GPColorToQColor(FColor1));
    }
}
