/*
 * Builds and queries vector paths held as two parallel vectors, points and type bytes, in which a
 * start point opens a figure and a flag on its last point closes it. The Add methods append there,
 * and FStartNewFigure decides whether the next segment joins the open figure or begins another.
 * Bounds of curves, hit tests and widening go through a QPainterPath, converted by ToQPainterPath
 * and back by FromQPainterPath. GetBounds caches its result without a matrix, so code that changes
 * points or types must clear FbBoundsKnown.
 */
#include "platform/IGPGraphicsPath.h"

#include "platform/GPTextLayout.h"
#include "platform/IGPMatrix.h"
#include "platform/IGPPen.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr std::uint8_t kTypeMask = PathPointTypePathTypeMask;
constexpr std::uint8_t kClose = PathPointTypeCloseSubpath;

double DegToRad(double deg)
{
    return deg * std::numbers::pi / 180.0;
}
}

IGPGraphicsPath::IGPGraphicsPath(TGPFillMode fillMode) : FFillMode(fillMode) {}

PGPGraphicsPath IGPGraphicsPath::Create(TGPFillMode fillMode)
{
    return std::make_shared<IGPGraphicsPath>(fillMode);
}

PGPGraphicsPath IGPGraphicsPath::Clone() const
{
    return std::make_shared<IGPGraphicsPath>(*this);
}

// Also sets the fill mode back to alternate, whatever the constructor was given, so a winding path
// must set it again.
void IGPGraphicsPath::Reset()
{
    FbBoundsKnown = false;
    FPoints.clear();
    FTypes.clear();
    FFillMode = FillModeAlternate;
    FStartNewFigure = true;
}

void IGPGraphicsPath::StartFigure()
{
    FbBoundsKnown = false;
    FStartNewFigure = true;
}

void IGPGraphicsPath::CloseFigure()
{
    FbBoundsKnown = false;
    if (!FTypes.empty())
        FTypes.back() |= kClose;
    FStartNewFigure = true;
}

void IGPGraphicsPath::CloseAllFigures()
{
    FbBoundsKnown = false;
    // A figure ends where the next point is a start or the list ends; the length test comes first
    // so that i + 1 is never read past the end.
    for (size_t i = 0; i < FTypes.size(); ++i)
        if (i + 1 == FTypes.size() || (FTypes[i + 1] & kTypeMask) == PathPointTypeStart)
            FTypes[i] |= kClose;
    FStartNewFigure = true;
}

// FPoints and FTypes must stay the same length, as readers use one index for both.
void IGPGraphicsPath::AppendPoint(const TGPPointF& pt, std::uint8_t type)
{
    FbBoundsKnown = false;
    FPoints.push_back(pt);
    FTypes.push_back(type);
}

bool IGPGraphicsPath::CurrentFigureOpen() const
{
    return !FStartNewFigure && !FTypes.empty() && (FTypes.back() & kClose) == 0;
}

// After a line from (0,0) to (10,0), a segment starting at (10,0) adds nothing here, one starting
// at (12,0) adds a line to it, and one after CloseFigure begins a new figure.
void IGPGraphicsPath::AddFigureStartOrLine(const TGPPointF& pt)
{
    if (CurrentFigureOpen())
    {
        // A segment that starts where the figure ends adds no connecting line.
        if (!(FPoints.back() == pt))
            AppendPoint(pt, PathPointTypeLine);
    }
    else
        AppendPoint(pt, PathPointTypeStart);
    FStartNewFigure = false;
}

void IGPGraphicsPath::AddLine(const TGPPointF& pt1, const TGPPointF& pt2)
{
    AddLines({pt1, pt2});
}

void IGPGraphicsPath::AddLines(const std::vector<TGPPointF>& pts)
{
    if (pts.empty())
        return;
    AddFigureStartOrLine(pts.front());
    for (size_t i = 1; i < pts.size(); ++i)
        AppendPoint(pts[i], PathPointTypeLine);
}

void IGPGraphicsPath::AddBezier(const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3, const TGPPointF& pt4)
{
    AddFigureStartOrLine(pt1);
    AppendPoint(pt2, PathPointTypeBezier);
    AppendPoint(pt3, PathPointTypeBezier);
    AppendPoint(pt4, PathPointTypeBezier);
}

void IGPGraphicsPath::AddBeziers(const std::vector<TGPPointF>& pts)
{
    // Neighbouring segments share a point, hence the step of 3. Eight points give segments at 0
    // and 3, with seven points used; the eighth is ignored.
    for (size_t i = 0; i + 3 < pts.size(); i += 3)
        AddBezier(pts[i], pts[i + 1], pts[i + 2], pts[i + 3]);
}

void IGPGraphicsPath::AddCurve(const std::vector<TGPPointF>& pts, float tension)
{
    const size_t n = pts.size();
    if (n < 2)
        return;
    const float t = tension / 3.0f;
    for (size_t i = 0; i + 1 < n; ++i)
    {
        // At the ends the missing neighbour is replaced by the end point itself. For (0,0), (6,0),
        // (12,6) and tension 0.5, t is 1/6 and the first segment gets the controls (1,0) and
        // (4,-1). Tension 0 puts the controls on the points, which gives straight lines.
        const TGPPointF& p0 = pts[i > 0 ? i - 1 : i];
        const TGPPointF& p1 = pts[i];
        const TGPPointF& p2 = pts[i + 1];
        const TGPPointF& p3 = pts[i + 2 < n ? i + 2 : i + 1];
        AddBezier(p1, TGPPointF(p1.X + t * (p2.X - p0.X), p1.Y + t * (p2.Y - p0.Y)),
                  TGPPointF(p2.X - t * (p3.X - p1.X), p2.Y - t * (p3.Y - p1.Y)), p2);
    }
}

void IGPGraphicsPath::AddClosedCurve(const std::vector<TGPPointF>& pts, float tension)
{
    const size_t n = pts.size();
    if (n < 3)
        return;
    const float t = tension / 3.0f;
    FStartNewFigure = true;
    for (size_t i = 0; i < n; ++i)
    {
        // Neighbours wrap around; adding n before subtracting 1 keeps the unsigned index from
        // going below zero at i = 0. The last segment ends on pts[0].
        const TGPPointF& p0 = pts[(i + n - 1) % n];
        const TGPPointF& p1 = pts[i];
        const TGPPointF& p2 = pts[(i + 1) % n];
        const TGPPointF& p3 = pts[(i + 2) % n];
        AddBezier(p1, TGPPointF(p1.X + t * (p2.X - p0.X), p1.Y + t * (p2.Y - p0.Y)),
                  TGPPointF(p2.X - t * (p3.X - p1.X), p2.Y - t * (p3.Y - p1.Y)), p2);
    }
    CloseFigure();
}

void IGPGraphicsPath::AddArc(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    const double a = rect.Width / 2.0, b = rect.Height / 2.0;
    const double cx = rect.X + a, cy = rect.Y + b;
    const double sweep = std::clamp<double>(sweepAngle, -360.0, 360.0);
    // True angle on the ellipse -> angle of its parametric form, unwrapped to follow the sweep.
    auto param = [&](double deg) {
        const double r = DegToRad(deg);
        // Scaling by the half axes turns the true angle into the parametric one: with a = 2, b = 1
        // and 45 degrees, t is about 63.4 degrees, and (2 cos t, sin t) is about (0.894, 0.894),
        // which lies on the 45 degree ray.
        double t = std::atan2(a * std::sin(r), b * std::cos(r));
        // atan2 returns at most half a turn either way, so whole turns are added back: for 270
        // degrees on a circle it gives -90, turns is 1 and the result is 270. Otherwise t1 - t0
        // could lose a turn or change sign.
        const double turns = std::floor((r - t) / (2.0 * std::numbers::pi) + 0.5);
        return t + turns * 2.0 * std::numbers::pi;
    };
    const double t0 = param(startAngle);
    double t1 = param(double(startAngle) + sweep);
    if (std::fabs(sweep) >= 360.0)
        t1 = t0 + (sweep > 0 ? 2.0 : -2.0) * std::numbers::pi;
    auto pointAt = [&](double t) { return TGPPointF(float(cx + a * std::cos(t)), float(cy + b * std::sin(t))); };
    const double total = t1 - t0;
    // One segment per started quarter turn: 100 degrees on a circle gives 2 of 50 each. The 1e-9
    // keeps a rounding excess at exactly 90 from adding another, and the minimum of 1 avoids
    // dividing by zero for an empty sweep.
    const int segs = std::max(1, int(std::ceil(std::fabs(total) / (std::numbers::pi / 2.0) - 1e-9)));
    const double step = total / segs;
    // Distance of the controls along the tangent, as a factor of the half axes; about 0.5523 for a
    // quarter turn. It takes the sign of step, so arcs in both directions use the same formulas.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    AddFigureStartOrLine(pointAt(t0));
    double t = t0;
    for (int i = 0; i < segs; ++i)
    {
        const double tn = t + step;
        const TGPPointF p1(float(cx + a * (std::cos(t) - k * std::sin(t))), float(cy + b * (std::sin(t) + k * std::cos(t))));
        const TGPPointF p2(float(cx + a * (std::cos(tn) + k * std::sin(tn))), float(cy + b * (std::sin(tn) - k * std::cos(tn))));
        AppendPoint(p1, PathPointTypeBezier);
        AppendPoint(p2, PathPointTypeBezier);
        AppendPoint(pointAt(tn), PathPointTypeBezier);
        t = tn;
    }
}

// A figure of its own: AppendPoint skips the joining step, and the fourth point carries the close
// flag instead of the first point being repeated.
void IGPGraphicsPath::AddRectangle(const TGPRectF& rect)
{
    AppendPoint(TGPPointF(rect.X, rect.Y), PathPointTypeStart);
    AppendPoint(TGPPointF(rect.GetRight(), rect.Y), PathPointTypeLine);
    AppendPoint(TGPPointF(rect.GetRight(), rect.GetBottom()), PathPointTypeLine);
    AppendPoint(TGPPointF(rect.X, rect.GetBottom()), PathPointTypeLine | kClose);
    FStartNewFigure = true;
}

void IGPGraphicsPath::AddEllipse(const TGPRectF& rect)
{
    FStartNewFigure = true;
    AddArc(rect, 0.0f, 360.0f);
    CloseFigure();
}

void IGPGraphicsPath::AddPolygon(const std::vector<TGPPointF>& pts)
{
    if (pts.size() < 2)
        return;
    FStartNewFigure = true;
    AddLines(pts);
    CloseFigure();
}

void IGPGraphicsPath::AddPath(const IGPGraphicsPath& path, bool bConnect)
{
    FbBoundsKnown = false;
    if (path.FPoints.empty())
        return;
    const bool connect = bConnect && CurrentFigureOpen();
    const size_t first = FPoints.size();
    // Copy first: the source may be this path.
    const std::vector<TGPPointF> pts = path.FPoints;
    const std::vector<std::uint8_t> types = path.FTypes;
    FPoints.insert(FPoints.end(), pts.begin(), pts.end());
    FTypes.insert(FTypes.end(), types.begin(), types.end());
    // The joined figure's start becomes a line point, which draws the connection; its close flag
    // is kept for a figure of a single point.
    if (connect)
        FTypes[first] = std::uint8_t(PathPointTypeLine | (FTypes[first] & kClose));
    FStartNewFigure = (FTypes.back() & kClose) != 0;
}

bool IGPGraphicsPath::AddString(const QString& text, const QString& familyName, int style, float emSize,
                                const TGPPointF& origin, const TGPTextFormat& format)
{
    FbBoundsKnown = false;
    return AddString(text, familyName, style, emSize, TGPRectF(origin.X, origin.Y, 0.0f, 0.0f), format);
}

bool IGPGraphicsPath::AddString(const QString& text, const QString& familyName, int style, float emSize,
                                const TGPRectF& layoutRect, const TGPTextFormat& format)
{
    FbBoundsKnown = false;
    return AddString(text, TGPTextLayout(familyName, style, emSize), layoutRect, format);
}

bool IGPGraphicsPath::AddString(const QString& text, const TGPTextLayout& layout, const TGPRectF& layoutRect,
                                const TGPTextFormat& format)
{
    FbBoundsKnown = false;
    // Returns before StartFigure, so after a failure the open figure can still be continued.
    if (!layout.IsValid())
        return false;
    const QPainterPath outline = layout.Outline(text, layoutRect, format);
    const PGPGraphicsPath p = FromQPainterPath(outline, FFillMode);
    StartFigure();
    AddPath(*p, false);
    return true;
}

TGPPointF IGPGraphicsPath::GetLastPoint() const
{
    return FPoints.empty() ? TGPPointF() : FPoints.back();
}

void IGPGraphicsPath::Reverse()
{
    FbBoundsKnown = false;
    const size_t n = FPoints.size();
    if (n == 0)
        return;
    std::vector<TGPPointF> pts(n);
    std::vector<std::uint8_t> types(n);
    size_t out = 0;
    // Walk the figures from the last one; inside each, points run backwards and a segment
    // keeps the kind of the original segment it retraces.
    size_t end = n;
    while (end > 0)
    {
        size_t start = end - 1;
        while (start > 0 && (FTypes[start] & kTypeMask) != PathPointTypeStart)
            --start;
        const bool closed = (FTypes[end - 1] & kClose) != 0;
        for (size_t j = end; j-- > start;)
        {
            pts[out] = FPoints[j];
            // The kind belongs to a segment's end point, so going backwards it is taken from the
            // point after. Start A, line B, Bezier C, D, E becomes start E, Bezier D, C, B, line
            // A.
            types[out] = j == end - 1 ? std::uint8_t(PathPointTypeStart) : std::uint8_t(FTypes[j + 1] & kTypeMask);
            ++out;
        }
        if (closed)
            types[out - 1] |= kClose;
        end = start;
    }
    FPoints.swap(pts);
    FTypes.swap(types);
}

void IGPGraphicsPath::Transform(const IGPMatrix& matrix)
{
    FbBoundsKnown = false;
    matrix.TransformPoints(FPoints);
}

TGPRectF IGPGraphicsPath::GetBounds(const IGPMatrix* matrix) const
{
    if (FPoints.empty())
        return TGPRectF();
    if (!matrix && FbBoundsKnown)
        return FBounds;
    // Straight figures (glyph outlines come flattened): the points' extent is the exact bounds,
    // as Qt would give it, without building a painter path.
    if (!matrix)
    {
        const size_t n = FPoints.size();
        bool bStraight = true;
        for (size_t i = 0; i < n && bStraight; ++i)
        {
            const std::uint8_t kind = FTypes[i] & kTypeMask;
            // Qt merges a start point into the next one, so such paths go the long way.
            bStraight = kind != PathPointTypeBezier &&
                        !(kind == PathPointTypeStart && (i + 1 == n || (FTypes[i + 1] & kTypeMask) == PathPointTypeStart));
        }
        if (bStraight)
        {
            double x0 = FPoints[0].X, y0 = FPoints[0].Y, x1 = x0, y1 = y0;
            for (const TGPPointF& p : FPoints)
            {
                x0 = std::min<double>(x0, p.X);
                x1 = std::max<double>(x1, p.X);
                y0 = std::min<double>(y0, p.Y);
                y1 = std::max<double>(y1, p.Y);
            }
            FBounds = TGPRectF(float(x0), float(y0), float(x1 - x0), float(y1 - y0));
            FbBoundsKnown = true;
            return FBounds;
        }
    }
    QPainterPath qp = ToQPainterPath();
    if (matrix)
        qp = matrix->ToQTransform().map(qp);
    QRectF r = qp.boundingRect();
    const TGPRectF Result(float(r.x()), float(r.y()), float(r.width()), float(r.height()));
    if (!matrix)
    {
        FBounds = Result;
        FbBoundsKnown = true;
    }
    return Result;
}

void IGPGraphicsPath::Widen(const IGPPen& pen, const IGPMatrix* matrix, float flatness)
{
    FbBoundsKnown = false;
    if (FPoints.empty())
        return;
    QPainterPath qp = ToQPainterPath();
    // The matrix applies to the path before stroking, so it does not scale the pen width.
    if (matrix)
        qp = matrix->ToQTransform().map(qp);
    const QPen qpen = pen.ToQPen();
    QPainterPathStroker stroker(qpen);
    stroker.setCurveThreshold(flatness);
    QPainterPath out = stroker.createStroke(qp);
    *this = *FromQPainterPath(out, FillModeWinding);
}

bool IGPGraphicsPath::IsVisible(const TGPPointF& pt) const
{
    return !FPoints.empty() && ToQPainterPath().contains(QPointF(pt.X, pt.Y));
}

int IGPGraphicsPath::GetFigureCount() const
{
    int count = 0;
    for (std::uint8_t t : FTypes)
        if ((t & kTypeMask) == PathPointTypeStart)
            ++count;
    return count;
}

PGPGraphicsPath IGPGraphicsPath::GetFigure(int index, bool* isClosed) const
{
    if (isClosed)
        *isClosed = false;
    // fig starts at -1, so without this test an index of -1 would match it below.
    if (index < 0)
        return nullptr;
    int fig = -1;
    size_t start = 0;
    for (size_t i = 0; i < FTypes.size(); ++i)
        if ((FTypes[i] & kTypeMask) == PathPointTypeStart && ++fig == index)
        {
            start = i;
            break;
        }
    if (fig != index)
        return nullptr;
    size_t end = start + 1;
    while (end < FTypes.size() && (FTypes[end] & kTypeMask) != PathPointTypeStart)
        ++end;
    PGPGraphicsPath p = Create(FFillMode);
    p->FPoints.assign(FPoints.begin() + std::ptrdiff_t(start), FPoints.begin() + std::ptrdiff_t(end));
    p->FTypes.assign(FTypes.begin() + std::ptrdiff_t(start), FTypes.begin() + std::ptrdiff_t(end));
    // An open figure can be continued in the copy; the flag follows the last point.
    p->FStartNewFigure = (p->FTypes.back() & kClose) != 0;
    if (isClosed)
        *isClosed = (p->FTypes.back() & kClose) != 0;
    return p;
}

QPainterPath IGPGraphicsPath::ToQPainterPath() const
{
    QPainterPath qp;
    qp.setFillRule(FFillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    const size_t n = FPoints.size();
    size_t i = 0;
    while (i < n)
    {
        const std::uint8_t kind = FTypes[i] & kTypeMask;
        const TGPPointF& p = FPoints[i];
        // Three Bezier points are taken at once; the increment by 2 leaves i on the end point, so
        // the close flag is read there. A Bezier point without two more after it is treated as a
        // line point, or as a start point while the path is empty.
        if (kind == PathPointTypeBezier && i + 2 < n && qp.elementCount() > 0)
        {
            const TGPPointF& p2 = FPoints[i + 1];
            const TGPPointF& p3 = FPoints[i + 2];
            qp.cubicTo(p.X, p.Y, p2.X, p2.Y, p3.X, p3.Y);
            i += 2;
        }
        else if (kind == PathPointTypeStart || qp.elementCount() == 0)
            qp.moveTo(p.X, p.Y);
        else
            qp.lineTo(p.X, p.Y);
        if (FTypes[i] & kClose)
            qp.closeSubpath();
        ++i;
    }
    return qp;
}

PGPGraphicsPath IGPGraphicsPath::FromQPainterPath(const QPainterPath& qpath, TGPFillMode fillMode)
{
    PGPGraphicsPath p = Create(fillMode);
    const int n = qpath.elementCount();
    size_t figStart = 0;
    auto finishFigure = [&]() {
        // Qt closes a figure by a line back to its start: make that the close flag.
        const size_t count = p->FPoints.size() - figStart;
        // The four line elements of a square end on its start: the fifth point is removed and the
        // fourth flagged, the same form as AddRectangle makes. If a curve ends there, its end
        // point stays, because a Bezier segment needs all three points.
        if (count >= 3 && p->FPoints.back() == p->FPoints[figStart])
        {
            if ((p->FTypes.back() & kTypeMask) == PathPointTypeLine)
            {
                p->FPoints.pop_back();
                p->FTypes.pop_back();
            }
            p->FTypes.back() |= kClose;
        }
    };
    for (int i = 0; i < n; ++i)
    {
        const QPainterPath::Element e = qpath.elementAt(i);
        const TGPPointF pt(float(e.x), float(e.y));
        switch (e.type)
        {
        case QPainterPath::MoveToElement:
            // finishFigure works on the figure that began at figStart, so it must run before
            // figStart moves on.
            if (!p->FPoints.empty())
                finishFigure();
            figStart = p->FPoints.size();
            p->AppendPoint(pt, PathPointTypeStart);
            break;
        case QPainterPath::LineToElement:
            p->AppendPoint(pt, PathPointTypeLine);
            break;
        // Qt stores a curve as one CurveTo and two CurveToData elements, which gives the three
        // Bezier points per segment.
        default:
            p->AppendPoint(pt, PathPointTypeBezier);
            break;
        }
    }
    if (!p->FPoints.empty())
        finishFigure();
    // Segments added later begin a new figure, even when the last one converted is open.
    p->FStartNewFigure = true;
    return p;
}
