#pragma once

#include "platform/GPTypes.h"

#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class IGPGraphicsPath;
class IGPMatrix;
class IGPPen;
class TGPTextLayout;
using PGPGraphicsPath = std::shared_ptr<IGPGraphicsPath>;

// A vector path: figures of points, each point a start, line or cubic Bezier point
// (three Bezier points per curve segment), the last point of a closed figure flagged
// with PathPointTypeCloseSubpath; and a fill mode. Lines, arcs and Beziers join the open
// current figure; rectangles, ellipses and polygons are figures of their own.
class IGPGraphicsPath
{
public:
    explicit IGPGraphicsPath(TGPFillMode fillMode = FillModeAlternate);
    static PGPGraphicsPath Create(TGPFillMode fillMode = FillModeAlternate);
    PGPGraphicsPath Clone() const;

    void Reset();
    TGPFillMode GetFillMode() const { return FFillMode; }
    void SetFillMode(TGPFillMode mode) { FFillMode = mode; }

    void StartFigure();
    void CloseFigure();
    void CloseAllFigures();

    void AddLine(const TGPPointF& pt1, const TGPPointF& pt2);
    void AddLines(const std::vector<TGPPointF>& pts);
    void AddBezier(const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3, const TGPPointF& pt4);
    // A start point, then three points (two controls and an end) per segment; points left over
    // after the last whole segment are ignored.
    void AddBeziers(const std::vector<TGPPointF>& pts);
    // A cardinal spline through the points (Bezier segments whose controls lie tension / 3 of the
    // neighbours' chord away); the open curve joins the current figure, the closed curve is a
    // closed figure of its own. Fewer than two points add nothing (three for the closed curve).
    void AddCurve(const std::vector<TGPPointF>& pts, float tension = 0.5f);
    void AddClosedCurve(const std::vector<TGPPointF>& pts, float tension = 0.5f);
    // Arc of the ellipse in Rect; angles in degrees from the positive x axis, clockwise on a
    // y-down page, measured to the true point of the ellipse. Sweeps beyond 360 are cut.
    void AddArc(const TGPRectF& rect, float startAngle, float sweepAngle);
    void AddRectangle(const TGPRectF& rect);
    // Four Bezier segments, clockwise from the rightmost point; closed.
    void AddEllipse(const TGPRectF& rect);
    void AddPolygon(const std::vector<TGPPointF>& pts);
    // Appends the figures of Path; with bConnect its first figure continues an open last figure.
    void AddPath(const IGPGraphicsPath& path, bool bConnect);
    // Appends the outlines of Text set in the family's font at EmSize world units (see
    // TGPTextLayout for the layout). A layout rectangle with zero width does not wrap.
    // False when the font cannot be set (nothing added).
    bool AddString(const QString& text, const QString& familyName, int style, float emSize, const TGPPointF& origin,
                   const TGPTextFormat& format);
    bool AddString(const QString& text, const QString& familyName, int style, float emSize, const TGPRectF& layoutRect,
                   const TGPTextFormat& format);
    bool AddString(const QString& text, const TGPTextLayout& layout, const TGPRectF& layoutRect,
                   const TGPTextFormat& format);

    int GetPointCount() const { return int(FPoints.size()); }
    const std::vector<TGPPointF>& GetPathPoints() const { return FPoints; }
    const std::vector<std::uint8_t>& GetPathTypes() const { return FTypes; }
    TGPPointF GetLastPoint() const;

    // Reverses the order of all points; each figure keeps its segment kinds and closing.
    void Reverse();
    void Transform(const IGPMatrix& matrix);
    // Tight bounds of the outline, after Matrix when given; the zero rectangle when empty.
    TGPRectF GetBounds(const IGPMatrix* matrix = nullptr) const;
    // Replaces the path by the outline of the area that Pen covers along it (after Matrix when
    // given), curves flattened to Flatness; the result fills with the winding rule.
    void Widen(const IGPPen& pen, const IGPMatrix* matrix = nullptr, float flatness = 0.25f);
    // True when the point lies inside the filled area under the path's fill mode.
    bool IsVisible(const TGPPointF& pt) const;

    // Sub-paths: a figure is the run of points from one start point to the next.
    int GetFigureCount() const;
    // New path holding figure Index (fill mode kept); nullptr when Index is out of range.
    PGPGraphicsPath GetFigure(int index, bool* isClosed = nullptr) const;

    QPainterPath ToQPainterPath() const;
    static PGPGraphicsPath FromQPainterPath(const QPainterPath& qpath, TGPFillMode fillMode);

private:
    void AppendPoint(const TGPPointF& pt, std::uint8_t type);
    // Type for the first point of a segment that continues the current figure.
    bool CurrentFigureOpen() const;
    void AddFigureStartOrLine(const TGPPointF& pt);

    std::vector<TGPPointF> FPoints;
    std::vector<std::uint8_t> FTypes;
    TGPFillMode FFillMode;
    bool FStartNewFigure = true;
    // GetBounds without a matrix, kept until the path changes (a copy keeps it too).
    mutable TGPRectF FBounds;
    mutable bool FbBoundsKnown = false;
};
