/*
 * Keeps the settings of a pen and turns them into a QPen on demand. The setters only store values;
 * ToQPen reads them afresh at each call, so a later change does not reach a QPen already handed
 * out.
 */
#include "platform/IGPPen.h"

QColor GPColorToQColor(TGPColor color)
{
    return QColor(GPColorRed(color), GPColorGreen(color), GPColorBlue(color), GPColorAlpha(color));
}

IGPPen::IGPPen(TGPColor color, float width) : FColor(color), FWidth(width) {}

PGPPen IGPPen::Create(TGPColor color, float width)
{
    return std::make_shared<IGPPen>(color, width);
}

PGPPen IGPPen::Clone() const
{
    return std::make_shared<IGPPen>(*this);
}

void IGPPen::SetLineCap(TGPLineCap startCap, TGPLineCap endCap)
{
    FStartCap = startCap;
    FEndCap = endCap;
}

bool IGPPen::SetDashPattern(const std::vector<float>& pattern)
{
    if (pattern.empty() || pattern.size() % 2 != 0)
        return false;
    // Written as a negation so that NaN is refused along with zero and negative lengths. All
    // values are checked before any is stored, so a refused pattern leaves the old one and its
    // style in place.
    for (float v : pattern)
        if (!(v > 0.0f))
            return false;
    FDashPattern = pattern;
    FDashStyle = DashStyleCustom;
    return true;
}

static Qt::PenCapStyle ToQtCap(TGPLineCap cap)
{
    switch (cap)
    {
    case LineCapSquare: return Qt::SquareCap;
    case LineCapRound: return Qt::RoundCap;
    default: return Qt::FlatCap;
    }
}

QPen IGPPen::ToQPen() const
{
    QPen pen(GPColorToQColor(FColor));
    pen.setWidthF(FWidth);
    // A QPen has one cap style for both ends, so the start cap decides.
    pen.setCapStyle(ToQtCap(FStartCap));
    switch (FLineJoin)
    {
    case LineJoinBevel: pen.setJoinStyle(Qt::BevelJoin); break;
    case LineJoinRound: pen.setJoinStyle(Qt::RoundJoin); break;
    case LineJoinMiterClipped: pen.setJoinStyle(Qt::SvgMiterJoin); pen.setMiterLimit(FMiterLimit); break;
    default: pen.setJoinStyle(Qt::MiterJoin); pen.setMiterLimit(FMiterLimit); break;
    }
    // Qt also counts dashes in pen widths: {3, 1} at width 2 gives dashes of 6 and gaps of 2.
    switch (FDashStyle)
    {
    case DashStyleDash: pen.setDashPattern({3.0, 1.0}); break;
    case DashStyleDot: pen.setDashPattern({1.0, 1.0}); break;
    case DashStyleDashDot: pen.setDashPattern({3.0, 1.0, 1.0, 1.0}); break;
    case DashStyleDashDotDot: pen.setDashPattern({3.0, 1.0, 1.0, 1.0, 1.0, 1.0}); break;
    case DashStyleCustom:
        // SetDashStyle can choose the custom style with no pattern stored; the line then stays
        // solid.
        if (!FDashPattern.empty())
        {
            QList<qreal> p;
            for (float v : FDashPattern)
                p.append(v);
            pen.setDashPattern(p);
        }
        break;
    default: break;
    }
    return pen;
}
