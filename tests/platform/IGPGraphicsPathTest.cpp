/*
 * Checks the path class through the point and type lists it stores. Shapes append points to the
 * current figure or start a new one, and the type bytes tell the two apart: 0 starts a figure, 1
 * is a line point, 3 a Bezier point, and 0x80 is added on the last point of a closed figure. The
 * tests compare these lists after adding, reversing, joining and converting, and use bounds or hit
 * tests where the outline itself matters. Conversion to a painter path serves as the independent
 * reference for bounds.
 */
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPMatrix.h"
#include "platform/IGPPen.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Types = std::vector<std::uint8_t>;

TEST(IGPGraphicsPathTest, RectangleIsOneClosedFigureOfFourPoints)
{
    IGPGraphicsPath p;
    p.AddRectangle(TGPRectF(1, 2, 3, 4));
    ASSERT_EQ(p.GetPointCount(), 4);
    // The closing edge has no point of its own; the flag on the fourth point stands for it.
    EXPECT_EQ(p.GetPathTypes(), (Types{0, 1, 1, 0x81}));
    // Corners run clockwise from the top left, so index 2 is the opposite corner: 1 + 3 = 4 and 2
    // + 4 = 6.
    EXPECT_EQ(p.GetPathPoints()[2], TGPPointF(4, 6));
    EXPECT_EQ(p.GetBounds(), TGPRectF(1, 2, 3, 4));
    EXPECT_EQ(p.GetFillMode(), FillModeAlternate);
}

// Angles start at the right and grow clockwise because y points down. In the table the circle has
// centre (10, 10) and radius 10, so 0 degrees is (20, 10) and 90 degrees is (10, 20).
TEST(IGPGraphicsPathTest, ArcsFollowTrueAnglesClockwise)
{
    struct Case
    {
        TGPRectF rect;
        float start, sweep;
        float x0, y0, x1, y1;
    };
    const float r2 = std::sqrt(2.0f) / 2.0f;
    const Case cases[] = {
        {{0, 0, 20, 20}, 0, 90, 20, 10, 10, 20},        // right to bottom
        {{0, 0, 20, 20}, 180, 180, 0, 10, 20, 10},      // over the top
        {{0, 0, 20, 20}, 90, -90, 10, 20, 20, 10},      // negative sweep runs back
        {{0, 0, 20, 20}, 45, 0, 10 + 10 * r2, 10 + 10 * r2, 10 + 10 * r2, 10 + 10 * r2},
    };
    for (const Case& c : cases)
    {
        IGPGraphicsPath p;
        p.AddArc(c.rect, c.start, c.sweep);
        // Even a sweep of 0 has to give a whole Bezier segment, a start and three more points,
        // here all at the 45 degree point.
        ASSERT_GE(p.GetPointCount(), 4);
        const TGPPointF a = p.GetPathPoints().front(), b = p.GetLastPoint();
        EXPECT_NEAR(a.X, c.x0, 1e-4f);
        EXPECT_NEAR(a.Y, c.y0, 1e-4f);
        EXPECT_NEAR(b.X, c.x1, 1e-4f);
        EXPECT_NEAR(b.Y, c.y1, 1e-4f);
    }
    // On a flat ellipse 45 degrees is the point on the diagonal through the centre.
    IGPGraphicsPath e;
    e.AddArc(TGPRectF(-20, -10, 40, 20), 45, 10);
    const TGPPointF s = e.GetPathPoints().front();
    // With radii 20 and 10, the true angle gives X = Y, about 8.94. Using 45 as the ellipse
    // parameter would give (14.1, 7.1) instead.
    EXPECT_NEAR(s.X, s.Y, 1e-4f);
    EXPECT_NEAR(s.X * s.X / 400 + s.Y * s.Y / 100, 1.0f, 1e-4f);
}

TEST(IGPGraphicsPathTest, ArcMidpointsLieOnTheCircle)
{
    IGPGraphicsPath p;
    p.AddEllipse(TGPRectF(-10, -10, 20, 20));
    // Four Bezier quarters share their joints: 1 + 4 * 3 = 13 points. The last type, 0x83, is a
    // Bezier point with the close flag.
    EXPECT_EQ(p.GetPointCount(), 13);
    EXPECT_EQ(p.GetPathTypes().back(), 0x83);
    const QPainterPath q = p.ToQPainterPath();
    for (int i = 0; i <= 16; ++i)
    {
        // Samples lie between the joints as well, so this bounds the error of the Bezier
        // approximation to 0.01 on a radius of 10.
        const QPointF pt = q.pointAtPercent(i / 16.0);
        EXPECT_NEAR(std::hypot(pt.x(), pt.y()), 10.0, 0.01);
    }
}

TEST(IGPGraphicsPathTest, ReverseKeepsSegmentKindsAndClosing)
{
    IGPGraphicsPath p;
    p.AddLine(TGPPointF(0, 0), TGPPointF(10, 0));
    p.AddBezier(TGPPointF(10, 0), TGPPointF(12, 2), TGPPointF(12, 8), TGPPointF(10, 10));
    p.AddRectangle(TGPRectF(20, 0, 5, 5));
    // The Bezier starts where the line ended, and that shared point is stored once: the first
    // figure has five points, not six.
    ASSERT_EQ(p.GetPathTypes(), (Types{0, 1, 3, 3, 3, 0, 1, 1, 0x81}));
    p.Reverse();
    // Both the order of the figures and the points within each are reversed. The close flag cannot
    // travel with its point; it moves to the rectangle's new last point, and the open figure now
    // begins with its Bezier.
    EXPECT_EQ(p.GetPathTypes(), (Types{0, 1, 1, 0x81, 0, 3, 3, 3, 1}));
    EXPECT_EQ(p.GetPathPoints().front(), TGPPointF(20, 5));
    EXPECT_EQ(p.GetPathPoints()[4], TGPPointF(10, 10));
    EXPECT_EQ(p.GetLastPoint(), TGPPointF(0, 0));
    p.Reverse();
    EXPECT_EQ(p.GetPathTypes(), (Types{0, 1, 3, 3, 3, 0, 1, 1, 0x81}));
    EXPECT_EQ(p.GetPathPoints().front(), TGPPointF(0, 0));
}

TEST(IGPGraphicsPathTest, AddPathConnectsOnlyToAnOpenFigure)
{
    IGPGraphicsPath src;
    src.AddLine(TGPPointF(5, 5), TGPPointF(6, 6));

    IGPGraphicsPath open;
    open.AddLine(TGPPointF(0, 0), TGPPointF(1, 1));
    open.AddPath(src, true);
    // Joining turns the source's start point from type 0 into a line point, which draws the
    // connection from (1, 1) to (5, 5).
    EXPECT_EQ(open.GetPathTypes(), (Types{0, 1, 1, 1}));
    EXPECT_EQ(open.GetFigureCount(), 1);

    IGPGraphicsPath closed;
    closed.AddRectangle(TGPRectF(0, 0, 1, 1));
    closed.AddPath(src, true);
    // A closed figure cannot be continued, so the request to connect is ignored and the line
    // starts a second figure.
    EXPECT_EQ(closed.GetFigureCount(), 2);

    IGPGraphicsPath apart;
    apart.AddLine(TGPPointF(0, 0), TGPPointF(1, 1));
    apart.AddPath(src, false);
    EXPECT_EQ(apart.GetFigureCount(), 2);
}

TEST(IGPGraphicsPathTest, FiguresCanBeTakenOut)
{
    IGPGraphicsPath p(FillModeWinding);
    p.AddRectangle(TGPRectF(0, 0, 1, 1));
    p.AddLine(TGPPointF(5, 5), TGPPointF(6, 6));
    ASSERT_EQ(p.GetFigureCount(), 2);
    bool closed = false;
    const PGPGraphicsPath f1 = p.GetFigure(1, &closed);
    ASSERT_TRUE(f1);
    EXPECT_FALSE(closed);
    EXPECT_EQ(f1->GetPointCount(), 2);
    // A figure taken out inherits the fill mode of the whole path instead of the default.
    EXPECT_EQ(f1->GetFillMode(), FillModeWinding);
    ASSERT_TRUE(p.GetFigure(0, &closed));
    EXPECT_TRUE(closed);
    // An index outside 0 to 1 gives a null result.
    EXPECT_FALSE(p.GetFigure(2));
    EXPECT_FALSE(p.GetFigure(-1));
}

TEST(IGPGraphicsPathTest, FillModesDecideHoles)
{
    // Two nested squares running the same way: a hole under alternate, none under winding.
    IGPGraphicsPath p;
    p.AddRectangle(TGPRectF(0, 0, 10, 10));
    p.AddRectangle(TGPRectF(3, 3, 4, 4));
    // The point lies inside both squares. Two crossings are even, so alternate calls it outside;
    // the winding number is 2, which is not zero, so winding calls it inside.
    EXPECT_FALSE(p.IsVisible(TGPPointF(5, 5)));
    EXPECT_TRUE(p.IsVisible(TGPPointF(1, 1)));
    p.SetFillMode(FillModeWinding);
    EXPECT_TRUE(p.IsVisible(TGPPointF(5, 5)));
}

TEST(IGPGraphicsPathTest, WidenMakesABandOfThePenWidth)
{
    struct Case
    {
        float width;
        TGPLineJoin join;
    };
    for (const Case& c : {Case{0.2f, LineJoinMiter}, Case{3.0f, LineJoinBevel}, Case{1.0f, LineJoinRound}})
    {
        IGPGraphicsPath p;
        p.AddLine(TGPPointF(0, 0), TGPPointF(10, 0));
        IGPPen pen(aclBlack, c.width);
        pen.SetLineJoin(c.join);
        // Widen replaces the line by the outline of its stroke. A single segment has no corner, so
        // the join style must not alter the band.
        p.Widen(pen);
        const TGPRectF b = p.GetBounds();
        EXPECT_NEAR(b.X, 0.0f, 1e-4f) << c.width;  // flat caps
        EXPECT_NEAR(b.GetRight(), 10.0f, 1e-4f) << c.width;
        EXPECT_NEAR(b.Y, -c.width / 2, 1e-4f) << c.width;
        EXPECT_NEAR(b.Height, c.width, 1e-4f) << c.width;
        // Widen also switches the fill mode, as the path began with the alternate default.
        EXPECT_EQ(p.GetFillMode(), FillModeWinding);
        // The edge lies at half the width. For a pen of 3 that is 1.5, with the probes at 1.2 and
        // 1.8 on either side of it.
        EXPECT_TRUE(p.IsVisible(TGPPointF(5, c.width * 0.4f)));
        EXPECT_FALSE(p.IsVisible(TGPPointF(5, c.width * 0.6f)));
    }
}

TEST(IGPGraphicsPathTest, QtPathRoundTripKeepsClosedFigures)
{
    IGPGraphicsPath p;
    p.AddRectangle(TGPRectF(0, 0, 2, 2));
    p.AddEllipse(TGPRectF(5, 5, 2, 2));
    p.AddLine(TGPPointF(9, 9), TGPPointF(10, 9));
    // A painter path marks closing only by returning to the start. The way back has to restore the
    // close flag and drop the rectangle's repeated corner, while leaving the last line open.
    const PGPGraphicsPath back = IGPGraphicsPath::FromQPainterPath(p.ToQPainterPath(), FillModeAlternate);
    EXPECT_EQ(back->GetPathTypes(), p.GetPathTypes());
    EXPECT_EQ(back->GetPathPoints(), p.GetPathPoints());
}
}

namespace
{

TEST(IGPGraphicsPathTest, CardinalCurvesPassThroughTheirPoints)
{
    const std::vector<TGPPointF> pts = {{0, 0}, {6, -4}, {12, 0}, {18, -3}};
    // The default tension of 0.5 divided by 3 gives the factor 1/6 used for the control points
    // below.
    const float t = 0.5f / 3.0f;
    // Open: one Bezier segment per pair, controls a sixth of the neighbours' chord away.
    IGPGraphicsPath open;
    open.AddCurve(pts);
    ASSERT_EQ(open.GetPointCount(), 1 + 3 * 3);
    EXPECT_EQ(open.GetPathTypes(), (Types{0, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    const auto& p = open.GetPathPoints();
    // Each segment adds two controls and an end point, so the given points sit at indexes 0, 3, 6
    // and 9.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p[std::size_t(3 * i)], pts[std::size_t(i)]) << i;
    EXPECT_EQ(p[1], TGPPointF(0 + t * (6 - 0), 0 + t * (-4 - 0)));   // the first point is its own neighbour
    // The control before (6, -4) runs along the chord between its neighbours (0, 0) and (12, 0),
    // which gives (4, -4).
    EXPECT_EQ(p[2], TGPPointF(6 - t * (12 - 0), -4 - t * (0 - 0)));
    EXPECT_EQ(p[8], TGPPointF(18 - t * (18 - 12), -3 - t * (-3 - 0))); // and so is the last
    // The open curve joins the current figure like a line.
    IGPGraphicsPath joined;
    joined.AddLine(TGPPointF(-5, 0), TGPPointF(0, 0));
    joined.AddCurve(pts);
    EXPECT_EQ(joined.GetFigureCount(), 1);

    // Closed: one more segment back to the start, neighbours wrap around, a figure of its own.
    IGPGraphicsPath closed;
    closed.AddLine(TGPPointF(-5, 0), TGPPointF(-1, 0));
    closed.AddClosedCurve(pts);
    EXPECT_EQ(closed.GetFigureCount(), 2);
    bool bClosed = false;
    const PGPGraphicsPath figure = closed.GetFigure(1, &bClosed);
    EXPECT_TRUE(bClosed);
    ASSERT_EQ(figure->GetPointCount(), 1 + 3 * 4);
    const auto& c = figure->GetPathPoints();
    // The neighbour before the first point is now the last, (18, -3), so the control becomes (-2,
    // -1/6).
    EXPECT_EQ(c[1], TGPPointF(0 + t * (6 - 18), 0 + t * (-4 + 3)));
    EXPECT_EQ(c.back(), pts.front());

    // Too few points add nothing; a tension of 0 gives straight segments.
    IGPGraphicsPath none;
    // An open curve needs at least two points and a closed one at least three.
    none.AddCurve({{1, 1}});
    none.AddClosedCurve({{1, 1}, {2, 2}});
    EXPECT_EQ(none.GetPointCount(), 0);
    IGPGraphicsPath straight;
    straight.AddCurve(pts, 0.0f);
    // The control falls onto the end point, so the segment has no bend.
    EXPECT_EQ(straight.GetPathPoints()[1], pts[0]);
}

TEST(IGPGraphicsPathTest, BeziersTakeWholeSegmentsOnly)
{
    IGPGraphicsPath p;
    p.AddBeziers({{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 1}});
    // A start point and three per segment are needed: the first four points make one segment, and
    // (4, 1) and (5, 1) are dropped.
    EXPECT_EQ(p.GetPointCount(), 4);
    EXPECT_EQ(p.GetLastPoint(), TGPPointF(3, 0));
}

} // namespace

// Bounds of straight figures are taken from the points; they must equal what the painter path
// gives, for every kind of path.
TEST(IGPGraphicsPathTest, BoundsEqualThePainterPathBounds)
{
    // The paths cover straight figures alone, curves alone and both mixed, since one curve
    // anywhere rules out taking the bounds from the points.
    std::vector<IGPGraphicsPath> Paths(5);
    Paths[0].AddPolygon({{1.25f, -2.5f}, {7.1f, 3.3f}, {-0.4f, 9.9f}});
    Paths[0].AddPolygon({{20.0f, 20.0f}, {21.0f, 20.5f}, {20.5f, 22.0f}});
    Paths[1].AddLine({0.1f, 0.2f}, {3.0f, -4.0f});
    Paths[1].AddLines({{5.0f, 5.0f}, {6.5f, 1.0f}, {2.0f, 8.25f}});
    // The controls reach y = -10 and 10 while the curve stays within about 2.9 of the axis, so
    // bounds taken from the points would be far too large.
    Paths[2].AddBezier({0, 0}, {10, -10}, {20, 10}, {30, 0});
    Paths[3].AddEllipse(TGPRectF(-3, -2, 6, 4));
    Paths[3].AddRectangle(TGPRectF(10, 10, 1, 1));
    // A closed polygon beside a curve.
    Paths[4].AddArc(TGPRectF(0, 0, 10, 10), 30.0f, 120.0f);
    Paths[4].AddPolygon({{-5.0f, 1.0f}, {-4.0f, 1.5f}, {-4.5f, 3.0f}});
    for (std::size_t i = 0; i < Paths.size(); ++i)
    {
        SCOPED_TRACE(i);
        const QRectF Want = Paths[i].ToQPainterPath().boundingRect();
        EXPECT_EQ(Paths[i].GetBounds(), TGPRectF(float(Want.x()), float(Want.y()), float(Want.width()),
                                                  float(Want.height())));
    }
}

// Bounds follow every change of a path, also of one whose bounds were asked before, and of a copy.
TEST(IGPGraphicsPathTest, BoundsFollowChanges)
{
    IGPGraphicsPath p;
    p.AddLine({0, 0}, {2, 1});
    EXPECT_EQ(p.GetBounds(), TGPRectF(0, 0, 2, 1));
    const PGPGraphicsPath Copy = p.Clone();
    p.AddBezier({2, 1}, {3, 5}, {4, 5}, {5, 1});
    // The curve peaks at y = 4, halfway along. Bounds kept from the earlier call would still give
    // a height of 1.
    EXPECT_GT(p.GetBounds().Height, 3.0f);
    // The clone owns its points and bounds, so the Bezier added to the source must not show here.
    EXPECT_EQ(Copy->GetBounds(), TGPRectF(0, 0, 2, 1));
    IGPMatrix m;
    m.Translate(10, 20);
    Copy->Transform(m);
    EXPECT_EQ(Copy->GetBounds(), TGPRectF(10, 20, 2, 1));
    Copy->AddPath(p, false);
    // The copy began at X = 10; adding the source, which starts at 0, has to move the left edge
    // back.
    EXPECT_EQ(Copy->GetBounds().X, 0.0f);
    Copy->Reset();
    EXPECT_EQ(Copy->GetBounds(), TGPRectF());
}
