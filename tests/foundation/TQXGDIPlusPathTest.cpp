/*
 * Checks the path helpers in two ways. The plain tests build paths and compare points, type bytes,
 * bounds and hit tests with values worked out by hand. The fixture tests paint on a small white
 * image with a millimetre page and read single pixels back. Most cases sit in tables whose loops
 * add the case name or value to the failure text. Probe points lie just inside or outside an
 * expected edge, so a change to a thickness, radius or pen width in a table means moving its
 * probes too.
 */
#include "foundation/TQXGDIPlusPath.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <QPicture>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Types = std::vector<std::uint8_t>;

// Compares field by field within a tolerance, because the bounds come from float arithmetic. A
// failure is reported at the lines in here, which is why looping callers add a SCOPED_TRACE.
void ExpectRect(const TGPRectF& a, const TGPRectF& b, float tol = 1e-4f)
{
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Width, b.Width, tol);
    EXPECT_NEAR(a.Height, b.Height, tol);
}

// The answer depends on the fill mode the path has at that moment. The pointer is used without a
// check, so callers assert a path first where it may be null.
bool Inside(const PGPGraphicsPath& p, float x, float y)
{
    return p->IsVisible(TGPPointF(x, y));
}

// ---- Shapes ----

TEST(TQXGDIPlusPathTest, BasicShapesAndTheirBounds)
{
    struct Case
    {
        const char* name;
        PGPGraphicsPath path;
        TGPRectF bounds;
    };
    // A thickness is centred on the given outline, so half of it lies outside: the ring of radius
    // 5 and thickness 2 reaches 6. CreateCircle takes a diameter instead, so 4 around (10, 10)
    // gives 8 to 12.
    const Case cases[] = {
        {"rect", TQXGDIPlusPath::CreateRect(TGPRectF(1, 2, 3, 4)), TGPRectF(1, 2, 3, 4)},
        {"ellipse", TQXGDIPlusPath::CreateEllispe(TGPRectF(1, 2, 30, 4)), TGPRectF(1, 2, 30, 4)},
        {"circle", TQXGDIPlusPath::CreateCircle(TGPPointF(10, 10), 4), TGPRectF(8, 8, 4, 4)},
        {"vert line", TQXGDIPlusPath::CreateLineWithThickness(TGPPointF(5, 1), 10, 2, true), TGPRectF(4, 1, 2, 10)},
        {"horz line", TQXGDIPlusPath::CreateLineWithThickness(TGPPointF(5, 1), 10, 2, false), TGPRectF(5, 0, 10, 2)},
        {"rect frame", TQXGDIPlusPath::CreateRectWithThickness(TGPRectF(0, 0, 10, 6), 1), TGPRectF(-0.5f, -0.5f, 11, 7)},
        {"ring", TQXGDIPlusPath::CreateCircleWithThickness(TGPPointF(0, 0), 5, 2), TGPRectF(-6, -6, 12, 12)},
        {"rounded bar", TQXGDIPlusPath::CreateRoundedLine_Vert(3, 2, 12, 2), TGPRectF(2, 1, 2, 12)},
        {"rounded frame", TQXGDIPlusPath::CreateRoundedRectWithThickness(TGPRectF(0, 0, 20, 10), 2.0f, 1.0f),
         TGPRectF(-0.5f, -0.5f, 21, 11)},
    };
    for (const Case& c : cases)
    {
        // This must stop the test, because the next lines use the pointer.
        ASSERT_TRUE(c.path) << c.name;
        EXPECT_EQ(c.path->GetFillMode(), FillModeAlternate) << c.name;
        SCOPED_TRACE(c.name);
        ExpectRect(c.path->GetBounds(), c.bounds);
    }
}

TEST(TQXGDIPlusPathTest, BandsLeaveTheHoleEmptyUnderBothFillModes)
{
    struct Case
    {
        const char* name;
        PGPGraphicsPath path;
        TGPPointF band, hole, outside;
    };
    // Each probe lies 0.1 from an edge of its band. The circle's band runs from 4 to 6, so 5.9 is
    // in it, 3.9 is in the hole and 6.1 is outside.
    const Case cases[] = {
        {"rect", TQXGDIPlusPath::CreateRectWithThickness(TGPRectF(0, 0, 10, 6), 1), {-0.4f, 3}, {5, 3}, {-0.6f, 3}},
        {"ellipse", TQXGDIPlusPath::CreateEllispeWithThickness(TGPRectF(0, 0, 10, 6), 1), {10.4f, 3}, {5, 3}, {10.6f, 3}},
        {"circle", TQXGDIPlusPath::CreateCircleWithThickness(TGPPointF(0, 0), 5, 2), {0, 5.9f}, {0, 3.9f}, {0, 6.1f}},
        {"rounded", TQXGDIPlusPath::CreateRoundedRectWithThickness(TGPRectF(0, 0, 20, 10), 3, 2), {10, -0.9f}, {10, 1.1f}, {10, -1.1f}},
    };
    for (const Case& c : cases)
        for (TGPFillMode mode : {FillModeAlternate, FillModeWinding})
        {
            // The path can be changed although the case is const, because the case holds a pointer
            // to it. Under winding the hole stays empty only if the inner outline runs against the
            // outer one, so that the two counts cancel to 0. Under alternate the direction would
            // not matter.
            c.path->SetFillMode(mode);
            EXPECT_EQ(c.path->GetFigureCount(), 2) << c.name;
            EXPECT_TRUE(Inside(c.path, c.band.X, c.band.Y)) << c.name << " " << mode;
            EXPECT_FALSE(Inside(c.path, c.hole.X, c.hole.Y)) << c.name << " " << mode;
            EXPECT_FALSE(Inside(c.path, c.outside.X, c.outside.Y)) << c.name << " " << mode;
        }
}

TEST(TQXGDIPlusPathTest, ZeroThicknessGivesThePlainShape)
{
    const TGPRectF r(1, 2, 10, 6);
    // The points must be equal, not merely the bounds: a thickness of 0 may not leave two outlines
    // lying on each other.
    EXPECT_EQ(TQXGDIPlusPath::CreateRectWithThickness(r, 0)->GetPathPoints(), TQXGDIPlusPath::CreateRect(r)->GetPathPoints());
    EXPECT_EQ(TQXGDIPlusPath::CreateEllispeWithThickness(r, 0)->GetPathPoints(),
              TQXGDIPlusPath::CreateEllispe(r)->GetPathPoints());
    EXPECT_EQ(TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 2.0f, 0.0f)->GetPathPoints(),
              TQXGDIPlusPath::CreateRoundedRect(r, 2.0f)->GetPathPoints());
}

TEST(TQXGDIPlusPathTest, RoundedRectCorners)
{
    const TGPRectF r(0, 0, 20, 10);
    // Radius 0 is the rectangle itself.
    const PGPGraphicsPath plain = TQXGDIPlusPath::CreateRoundedRect(r, 0);
    EXPECT_EQ(plain->GetPathPoints(), TQXGDIPlusPath::CreateRect(r)->GetPathPoints());
    EXPECT_EQ(plain->GetPathTypes(), TQXGDIPlusPath::CreateRect(r)->GetPathTypes());

    const PGPGraphicsPath p = TQXGDIPlusPath::CreateRoundedRect(r, 3);
    EXPECT_EQ(p->GetFigureCount(), 1);
    // The close flag sits on the last point of a figure, so the last type byte tells whether the
    // outline is closed.
    EXPECT_EQ(p->GetPathTypes().back() & PathPointTypeCloseSubpath, PathPointTypeCloseSubpath);
    EXPECT_EQ(p->GetPathPoints().front(), TGPPointF(0, 3));  // the top-left arc starts at 180 degrees
    ExpectRect(p->GetBounds(), r);
    // The corner arc is centred at (3, 3) with radius 3. This point is 3.8 away from the centre
    // and so outside, while (1.5, 1.5) is 2.1 away and inside.
    EXPECT_FALSE(Inside(p, 0.3f, 0.3f));  // corner cut away
    EXPECT_TRUE(Inside(p, 1.5f, 1.5f));
    EXPECT_TRUE(Inside(p, 10, 0.1f));     // straight edges are the connecting lines

    // A radius beyond half the shorter side is not clamped: the corner arcs overlap.
    const PGPGraphicsPath big = TQXGDIPlusPath::CreateRoundedRect(r, 8);
    EXPECT_EQ(big->GetPathPoints().front(), TGPPointF(0, 8));
    EXPECT_NE(big->GetPathPoints(), TQXGDIPlusPath::CreateRoundedRect(r, 5)->GetPathPoints());

    // An inner radius not above 0 gives the inner outline square corners.
    const PGPGraphicsPath band = TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 0.4f, 1.0f);
    // Figure 1 is the inner outline. Its radius would be 0.4 - 0.5 = -0.1, so it becomes a plain
    // rectangle with 4 points, inset by half the thickness on each side.
    const PGPGraphicsPath inner = TQXGDIPlusPath::GetSubPath(band, 1);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetPointCount(), 4);
    ExpectRect(inner->GetBounds(), TGPRectF(0.5f, 0.5f, 19, 9));
}

TEST(TQXGDIPlusPathTest, FrameTypeRadii)
{
    struct Case
    {
        TGPRectF rect;
        int type;
        float radius;
    };
    // Type 3 gives half the shorter side, whichever side that is: 8 high gives 4 and 6 wide gives
    // 3. Types 1 and 2 grow more slowly than the rectangle: going from height 10 to 20 takes type
    // 1 from 1.2 to 1.5 only.
    const Case cases[] = {
        {{0, 0, 40, 10}, 1, 1.2f}, {{0, 0, 40, 20}, 1, 1.5f}, {{0, 0, 40, 20}, 2, 3.0f},
        {{0, 0, 40, 8}, 2, 2.0f},  {{0, 0, 40, 8}, 3, 4.0f},  {{0, 0, 6, 30}, 3, 3.0f},
    };
    for (const Case& c : cases)
    {
        // The computed radius, not the one in the table, is passed on below, so the exact
        // comparisons of points cannot fail on rounding.
        const float radius = TQXGDIPlusPath::GetFrameTypeRadius(c.rect, c.type);
        EXPECT_FLOAT_EQ(radius, c.radius) << c.type;
        // The filled outline of the type is the rounded rectangle of that radius.
        const PGPGraphicsPath outline = TQXGDIPlusPath::CreateRoundedRectWithoutThickness(c.rect, c.type);
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->GetPathPoints(), TQXGDIPlusPath::CreateRoundedRect(c.rect, radius)->GetPathPoints());
        // With a thickness and no radius of the caller's, the frame uses the same radius.
        const PGPGraphicsPath frame = TQXGDIPlusPath::CreateRoundedRectWithThickness(c.rect, 0.5f, c.type, 0.0f);
        EXPECT_EQ(frame->GetPathPoints(),
                  TQXGDIPlusPath::CreateRoundedRectWithThickness(c.rect, radius, 0.5f)->GetPathPoints());
    }
}

TEST(TQXGDIPlusPathTest, FrameTypesPickTheirShapes)
{
    const TGPRectF r(0, 0, 40, 10);
    // 5 is the circle of the rectangle's height, centred horizontally.
    ExpectRect(TQXGDIPlusPath::CreateRoundedRectWithoutThickness(r, 5)->GetBounds(), TGPRectF(15, 0, 10, 10));
    // The thickness widens the circle by 0.5 on each side, from 15..25 to 14.5..25.5.
    ExpectRect(TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 1.0f, 5, 0.0f)->GetBounds(),
               TGPRectF(14.5f, -0.5f, 11, 11));
    EXPECT_EQ(TQXGDIPlusPath::CreateRoundedRectWithoutThickness(r, 4)->GetPathPoints(),
              TQXGDIPlusPath::CreateEllispe(r)->GetPathPoints());
    EXPECT_EQ(TQXGDIPlusPath::CreateRoundedRectWithoutThickness(r, 0)->GetPathPoints(),
              TQXGDIPlusPath::CreateRect(r)->GetPathPoints());
    // The caller's radius wins for 1..3 and is used unchanged by 6.
    EXPECT_EQ(TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 1.0f, 2, 4.5f)->GetPathPoints(),
              TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 4.5f, 1.0f)->GetPathPoints());
    EXPECT_EQ(TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 1.0f, 6, 4.5f)->GetPathPoints(),
              TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 4.5f, 1.0f)->GetPathPoints());
    // Types outside 0 to 6 give a null path instead of falling back to a rectangle.
    for (int bad : {-1, 7})
        EXPECT_FALSE(TQXGDIPlusPath::CreateRoundedRectWithThickness(r, 1.0f, bad, 1.0f)) << bad;
    // Type 6 is refused here as well: it takes its radius from the caller, and this method has no
    // parameter for one.
    for (int bad : {-1, 6, 7})
        EXPECT_FALSE(TQXGDIPlusPath::CreateRoundedRectWithoutThickness(r, bad)) << bad;
}

TEST(TQXGDIPlusPathTest, Arrows)
{
    const PGPGraphicsPath down = TQXGDIPlusPath::CreateArrow_Down_FromMiddleBottom(TGPPointF(10, 20), 8);
    // The list starts at the top left of the shaft and runs clockwise. The tip is at index 4,
    // which the checks on the turned arrow rely on. For size 8 the shaft is 4 wide, and the head
    // is 8 wide and 4 high.
    const std::vector<TGPPointF> expected = {{8, 12}, {12, 12}, {12, 16}, {14, 16}, {10, 20}, {6, 16}, {8, 16}};
    EXPECT_EQ(down->GetPathPoints(), expected);
    // 0 starts the figure, 1 is a line, and 0x81 is a line whose point also closes the figure.
    EXPECT_EQ(down->GetPathTypes(), (Types{0, 1, 1, 1, 1, 1, 0x81}));

    // Rotated -45 degrees about the tip: it points to the lower right, its body up and left.
    const PGPGraphicsPath diag = TQXGDIPlusPath::CreateArrow_45Degree_FromRightBottom(TGPPointF(10, 20), 8);
    const TGPRectF b = diag->GetBounds();
    // After the turn the two head corners land at about (10, 14.3) and (4.3, 20), so the tip
    // itself is the lower right corner of the bounds.
    EXPECT_NEAR(b.GetRight(), 10.0f + 0.0f, 0.5f);
    EXPECT_NEAR(b.GetBottom(), 20.0f, 0.5f);
    // The tip is the centre of the rotation, so its x must come out exactly unchanged.
    EXPECT_EQ(diag->GetPathPoints()[4].X, 10.0f);
    const TGPPointF tail = diag->GetPathPoints()[0];  // (8, 12) turned about the tip
    // The point (8, 12) lands at about (2.9, 15.8), just clear of both limits.
    EXPECT_LT(tail.X, 10.0f - 4.0f);
    EXPECT_LT(tail.Y, 20.0f - 4.0f);
    EXPECT_TRUE(Inside(diag, 10 - 2.5f, 20 - 2.5f));  // on the diagonal above the tip
}

TEST(TQXGDIPlusPathTest, SealFrames)
{
    const TGPRectF text(0, 0, 10, 10);
    const PGPGraphicsPath rect = TQXGDIPlusPath::CreateYinZhangFrame(text, false);
    ASSERT_TRUE(rect);
    // Two borders, each a band made of an outer and an inner outline.
    EXPECT_EQ(rect->GetFigureCount(), 4);
    // Thick outer border: inflated by 1.5 with width 1.2.
    ExpectRect(rect->GetBounds(), TGPRectF(-2.1f, -2.1f, 14.2f, 14.2f));
    EXPECT_TRUE(Inside(rect, -2.0f, 5));
    EXPECT_TRUE(Inside(rect, 0.2f, 5));   // thin inner border, width 0.5
    EXPECT_FALSE(Inside(rect, 5, 5));
    // The gap between the borders: the thick one covers -2.1 to -0.9 and the thin one -0.25 to
    // 0.25.
    EXPECT_FALSE(Inside(rect, -0.6f, 5));

    const PGPGraphicsPath oval = TQXGDIPlusPath::CreateYinZhangFrame(text, true);
    ASSERT_TRUE(oval);
    EXPECT_EQ(oval->GetFigureCount(), 4);
    // The oval's size follows from its height alone: 14 gives a width of 4.2 and a border of 0.35.
    // The outer bounds are therefore 4.55 x 14.35, narrower than the text rectangle but taller.
    const float h = 14.0f, w = 0.3f * h, t = 0.025f * h;
    ExpectRect(oval->GetBounds(), TGPRectF(5 - w / 2 - t / 2, 5 - h / 2 - t / 2, w + t, h + t), 1e-3f);
    EXPECT_FALSE(Inside(oval, 5, 5));
}

// ---- Combination and queries ----

TEST(TQXGDIPlusPathTest, PathAddRules)
{
    const PGPGraphicsPath src = TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 1, 1));

    PGPGraphicsPath missing;
    // A null target is created by the call. It has to be a copy, since sharing the source would
    // let the winding mode set on the target change the source as well.
    TQXGDIPlusPath::PathAdd(missing, src, false, false);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing.get(), src.get());
    EXPECT_EQ(missing->GetPathPoints(), src->GetPathPoints());
    EXPECT_EQ(missing->GetFillMode(), FillModeWinding);
    EXPECT_EQ(src->GetFillMode(), FillModeAlternate);

    PGPGraphicsPath dst = TQXGDIPlusPath::CreateRect(TGPRectF(5, 5, 1, 1));
    // With a source that has points, the last argument false would switch the target to winding.
    // An empty or null source must return before that.
    TQXGDIPlusPath::PathAdd(dst, IGPGraphicsPath::Create(), false, false);
    EXPECT_EQ(dst->GetPointCount(), 4);
    EXPECT_EQ(dst->GetFillMode(), FillModeAlternate);  // untouched by an empty source
    TQXGDIPlusPath::PathAdd(dst, nullptr, false, false);
    EXPECT_EQ(dst->GetFillMode(), FillModeAlternate);

    // The last argument true asks for alternate mode. With the third one false, the added
    // rectangle stays a figure of its own.
    TQXGDIPlusPath::PathAdd(dst, src, false, true);
    EXPECT_EQ(dst->GetFigureCount(), 2);
    EXPECT_EQ(dst->GetFillMode(), FillModeAlternate);

    // Connecting continues an open last figure.
    PGPGraphicsPath open = IGPGraphicsPath::Create();
    open->AddLine(TGPPointF(0, 0), TGPPointF(1, 0));
    const PGPGraphicsPath line = IGPGraphicsPath::Create();
    line->AddLine(TGPPointF(2, 0), TGPPointF(3, 0));
    // The third argument true joins the new line to the open one, so four points form one figure
    // instead of two.
    TQXGDIPlusPath::PathAdd(open, line, true, false);
    EXPECT_EQ(open->GetFigureCount(), 1);
}

TEST(TQXGDIPlusPathTest, ReverseAddCloseAndMerge)
{
    PGPGraphicsPath dst = IGPGraphicsPath::Create();
    dst->AddLine(TGPPointF(0, 0), TGPPointF(10, 0));
    const PGPGraphicsPath back = IGPGraphicsPath::Create();
    back->AddLine(TGPPointF(0, 5), TGPPointF(10, 5));
    // A band from two parallel lines: the second runs back and the figure closes.
    TQXGDIPlusPath::Path_ReverseAndAddAndClose(dst, back, true);
    EXPECT_EQ(back->GetPathPoints().front(), TGPPointF(10, 5));  // reversed in place
    EXPECT_EQ(dst->GetFigureCount(), 1);
    EXPECT_EQ(dst->GetPathTypes(), (Types{0, 1, 1, 0x81}));
    EXPECT_TRUE(Inside(dst, 5, 2.5f));

    const PGPGraphicsPath a = TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 10, 10));
    const PGPGraphicsPath b = TQXGDIPlusPath::CreateRect(TGPRectF(3, 3, 4, 4));
    // The last argument true reverses B before it is added. The two squares then run against each
    // other and their winding counts cancel where they overlap.
    const PGPGraphicsPath merged = TQXGDIPlusPath::PathMerge(a, b, true);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetFillMode(), FillModeWinding);
    EXPECT_FALSE(Inside(merged, 5, 5));  // reversed B cuts a hole even under winding
    EXPECT_EQ(a->GetPointCount(), 4);    // A is copied, not changed
    // A null or an empty A gives a null result, although B has points.
    EXPECT_FALSE(TQXGDIPlusPath::PathMerge(nullptr, b, false));
    EXPECT_FALSE(TQXGDIPlusPath::PathMerge(IGPGraphicsPath::Create(), b, false));

    PGPGraphicsPath rev;
    TQXGDIPlusPath::PathAdd_Reverse(rev, TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 1, 1)));
    ASSERT_TRUE(rev);
    // CreateRect runs (0, 0), (1, 0), (1, 1), (0, 1), so the reversed copy starts with the last of
    // these.
    EXPECT_EQ(rev->GetPathPoints().front(), TGPPointF(0, 1));
    EXPECT_EQ(rev->GetFillMode(), FillModeWinding);
}

TEST(TQXGDIPlusPathTest, EmptyPathsAndQueries)
{
    EXPECT_TRUE(TQXGDIPlusPath::PathIsEmpty(nullptr));
    EXPECT_TRUE(TQXGDIPlusPath::PathIsEmpty(IGPGraphicsPath::Create()));
    // Cloning an empty path gives null, not another empty path, so a caller has to check the
    // result.
    EXPECT_FALSE(TQXGDIPlusPath::PathClone(IGPGraphicsPath::Create()));
    // No result to check: these two calls pass if they return on a null path.
    TQXGDIPlusPath::PathTranslate(nullptr, 1, 1);
    TQXGDIPlusPath::PathRevese(nullptr);

    PGPGraphicsPath two = TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 1, 1));
    TQXGDIPlusPath::PathAdd(two, TQXGDIPlusPath::CreateEllispe(TGPRectF(5, 5, 2, 2)), false, false);
    ASSERT_EQ(two->GetFigureCount(), 2);
    const PGPGraphicsPath sub = TQXGDIPlusPath::GetSubPath(two, 1);
    ASSERT_TRUE(sub);
    ExpectRect(sub->GetBounds(), TGPRectF(5, 5, 2, 2));
    // The index counts from 0, so 2 is one past the last of the two figures.
    EXPECT_FALSE(TQXGDIPlusPath::GetSubPath(two, 2));
    EXPECT_FALSE(TQXGDIPlusPath::GetSubPath(nullptr, 0));

    struct Hit
    {
        float x, y;
        bool in;
    };
    const PGPGraphicsPath r = TQXGDIPlusPath::CreateRect(TGPRectF(1, 2, 4, 3));
    // The left and top edges belong to the rectangle and the right and bottom ones do not. With x
    // from 1 to 5, 1 is in and 5 is out, so touching rectangles never both claim a point.
    for (const Hit& h : {Hit{1, 2, true}, Hit{4.99f, 4.99f, true}, Hit{5, 3, false}, Hit{3, 5, false}, Hit{0.99f, 3, false}})
        EXPECT_EQ(TQXGDIPlusPath::MyIsVisible(r, TGPPointF(h.x, h.y)), h.in) << h.x << "," << h.y;
    EXPECT_FALSE(TQXGDIPlusPath::MyIsVisible(nullptr, TGPPointF(0, 0)));

    IGPMatrix rot;
    rot.Rotate(90.0f);
    // A turn by 90 degrees maps (x, y) to (-y, x): x 1..5 becomes y 1..5, and y 2..5 becomes x
    // -5..-2.
    ExpectRect(TQXGDIPlusPath::GetNewBoundsAfterTransform(TGPRectF(1, 2, 4, 3), &rot), TGPRectF(-5, 1, 3, 4));
    // A rectangle with no width comes back as the empty rectangle, not as a turned line.
    EXPECT_EQ(TQXGDIPlusPath::GetNewBoundsAfterTransform(TGPRectF(1, 2, 0, 3), &rot), TGPRectF());
}

// ---- Transforms ----

TEST(TQXGDIPlusPathTest, TransformsMovePoints)
{
    struct Case
    {
        const char* name;
        void (*apply)(const PGPGraphicsPath&);
        TGPPointF from, to;
    };
    // Positive angles turn clockwise on the page because y points down. The slant moves a point
    // right by its height above y = 0, so at 45 degrees (0, -2) moves by 2. The mirror axis is the
    // vertical line x = 5, which takes 7 to 3.
    const Case cases[] = {
        {"translate", [](const PGPGraphicsPath& p) { TQXGDIPlusPath::PathTranslate(p, 2, -3); }, {1, 1}, {3, -2}},
        {"scale", [](const PGPGraphicsPath& p) { TQXGDIPlusPath::PathScale(p, 2, 3); }, {1, 1}, {2, 3}},
        {"scale at", [](const PGPGraphicsPath& p) { TQXGDIPlusPath::PathScaleAt(p, 2, 2, TGPPointF(1, 1)); }, {2, 3}, {3, 5}},
        {"rotate", [](const PGPGraphicsPath& p) { TQXGDIPlusPath::PathRotate(p, 90); }, {1, 0}, {0, 1}},
        {"rotate at", [](const PGPGraphicsPath& p) { TQXGDIPlusPath::PathRotateAt(p, -90, TGPPointF(1, 1)); }, {2, 1}, {1, 0}},
        {"mirror", [](const PGPGraphicsPath& p) { TQXGDIPlusPath::PathMirrorY(p, 5); }, {7, 2}, {3, 2}},
        {"italic", [](const PGPGraphicsPath& p) { TQXGDIPlusPath::PathItalic(p, 45); }, {0, -2}, {2, -2}},
    };
    for (const Case& c : cases)
    {
        const PGPGraphicsPath p = IGPGraphicsPath::Create();
        // A line from a point to itself is just a way to put that point in a path; the checks read
        // the first copy.
        p->AddLine(c.from, c.from);
        c.apply(p);
        EXPECT_NEAR(p->GetPathPoints()[0].X, c.to.X, 1e-5f) << c.name;
        EXPECT_NEAR(p->GetPathPoints()[0].Y, c.to.Y, 1e-5f) << c.name;
    }
}

TEST(TQXGDIPlusPathTest, TransformsWithBoundsKeepBoundsInStep)
{
    const PGPGraphicsPath p = TQXGDIPlusPath::CreateRect(TGPRectF(2, 2, 4, 2));
    TGPRectF b = p->GetBounds();
    // The caller's rectangle must go through the same change as the path: (2, 2, 4, 2) scaled by 2
    // and 3 about (1, 1) gives (3, 4, 8, 6).
    TQXGDIPlusPath::PathScaleAt_WithBounds(p, 2, 3, TGPPointF(1, 1), b);
    ExpectRect(b, p->GetBounds());
    TQXGDIPlusPath::PathTranslate_WithBounds(p, TGPPointF(-1, 4), b);
    ExpectRect(b, p->GetBounds());
    // An empty path leaves the bounds alone.
    TGPRectF kept(1, 2, 3, 4);
    TQXGDIPlusPath::PathTranslate_WithBounds(IGPGraphicsPath::Create(), TGPPointF(5, 5), kept);
    EXPECT_EQ(kept, TGPRectF(1, 2, 3, 4));
}

// ---- Widening ----

TEST(TQXGDIPlusPathTest, WidenGivesABandOfThePenWidth)
{
    for (float w : {0.2f, 0.5f, 1.0f, 2.5f})
    {
        const PGPGraphicsPath p = IGPGraphicsPath::Create();
        p->AddLine(TGPPointF(0, 0), TGPPointF(10, 0));
        TQXGDIPlusPath::PathWiden_Solid(p, w);
        SCOPED_TRACE(w);
        // The ends are cut flat: the band gets wider but not longer, and x still runs from 0 to
        // 10.
        ExpectRect(p->GetBounds(), TGPRectF(0, -w / 2, 10, w), 1e-3f);

        // A circle of radius 5 widened: a ring from 5 - w/2 to 5 + w/2.
        const PGPGraphicsPath c = TQXGDIPlusPath::CreateCircle(TGPPointF(0, 0), 10);
        TQXGDIPlusPath::PathWiden_Solid(c, w);
        // The tolerance is wider than for the straight line because the edges of the ring are
        // approximated curves.
        ExpectRect(c->GetBounds(), TGPRectF(-5 - w / 2, -5 - w / 2, 10 + w, 10 + w), 0.01f);
        // The ring reaches w/2 to each side of radius 5, so 0.4 w is inside and 0.6 w is past the
        // edge. For w = 2.5 the ring covers 3.75 to 6.25, and the probes are at 6 and 3.5.
        EXPECT_TRUE(Inside(c, 5 + 0.4f * w, 0));
        EXPECT_TRUE(Inside(c, 0, -5 + 0.4f * w));
        EXPECT_FALSE(Inside(c, 5 - 0.6f * w, 0));
        EXPECT_FALSE(Inside(c, 0, 0));
    }
}

TEST(TQXGDIPlusPathTest, DashedWidenCutsDashesInPenWidths)
{
    const PGPGraphicsPath p = IGPGraphicsPath::Create();
    p->AddLine(TGPPointF(0, 0), TGPPointF(10, 0));
    TQXGDIPlusPath::PathWiden_Dashed(p, 0.5f, nullptr, 3, 3);  // dash 1.5, gap 1.5
    struct Probe
    {
        float x;
        bool dash;
    };
    // Dashes cover 0..1.5, 3..4.5, 6..7.5 and 9..10, the last one cut short by the end of the
    // line. Each probe but the last is the middle of a dash or gap.
    for (const Probe& pr : {Probe{0.75f, true}, Probe{2.25f, false}, Probe{3.75f, true}, Probe{5.25f, false}, Probe{9.5f, true}})
        EXPECT_EQ(Inside(p, pr.x, 0.0f), pr.dash) << pr.x;
    EXPECT_FALSE(Inside(p, 0.75f, 0.3f));
    TQXGDIPlusPath::PathWiden(p, nullptr);  // no pen: unchanged
}

// ---- Drawing on an image at 96 DPI, millimetre page ----

class TQXGDIPlusPathDrawTest : public ::testing::Test
{
protected:
    TQXGDIPlusPathDrawTest() : FImage(200, 200, QImage::Format_ARGB32_Premultiplied)
    {
        // 96 DPI makes 1 mm 3.78 pixels, so the 200 pixel image covers about 52.9 mm and probes
        // must stay below that. The resolution is set before the graphics is made from the image.
        FImage.setDotsPerMeterX(3780);
        FImage.setDotsPerMeterY(3780);
        FImage.fill(Qt::white);
        FG = IGPGraphics::FromImage(&FImage);
        TQXGDIPlusTransform::SetPageTransform(FG.get(), UnitMillimeter, 1.0f);
    }
    // Pixel at a world point (millimetres).
    QRgb At(float x, float y)
    {
        // The cast takes the pixel that contains the point: (5, 10) maps to about (18.9, 37.8) and
        // reads pixel (18, 37). One pixel is 0.26 mm, so probes need about that distance from an
        // edge.
        const TGPPointF d = TQXGDIPlusTransform::WorldToDevice_Point(FG.get(), TGPPointF(x, y));
        return FImage.pixel(int(d.X), int(d.Y));
    }
    // FG paints on this image, so the image is declared first and destroyed last.
    QImage FImage;
    PGPGraphics FG;
};

TEST_F(TQXGDIPlusPathDrawTest, FillUsesWindingAndKeepsIt)
{
    // Two squares running the same way overlap: winding fills the overlap.
    PGPGraphicsPath p = TQXGDIPlusPath::CreateRect(TGPRectF(5, 5, 20, 20));
    p->AddRectangle(TGPRectF(10, 10, 5, 5));
    TQXGDIPlusPath::PathFill(FG.get(), p, 0xFF0000FFu, true);
    EXPECT_EQ(p->GetFillMode(), FillModeWinding);
    // This point lies in both squares. The winding count is 2 there, so it is filled, while
    // alternate mode would leave it white.
    EXPECT_EQ(At(12.5f, 12.5f), qRgb(0, 0, 255));
    EXPECT_EQ(At(30, 30), qRgb(255, 255, 255));
    TQXGDIPlusPath::PathFill(nullptr, p, 0xFF0000FFu, true);
    // The cast picks the overload that takes a brush. The last argument false would otherwise ask
    // for alternate mode, so an unchanged winding mode shows that the call returned early.
    TQXGDIPlusPath::PathFill(FG.get(), p, static_cast<const IGPBrush*>(nullptr), false);
    EXPECT_EQ(p->GetFillMode(), FillModeWinding);  // nothing done without a brush
}

TEST_F(TQXGDIPlusPathDrawTest, StrokeAndFillVariants)
{
    // bStroke only: a pen half as wide, so 2 mm asks for a 1 mm line centred on the edge.
    const PGPGraphicsPath a = TQXGDIPlusPath::CreateRect(TGPRectF(5, 5, 10, 10));
    TQXGDIPlusPath::PathStrokeAndFill(FG.get(), a, 0xFF00FF00u, 0xFFFF0000u, 2.0f, false, true);
    EXPECT_EQ(At(5, 10), qRgb(255, 0, 0));
    // The halved pen covers 4.5 to 5.5. The full 2 mm pen would start at 4 and paint this pixel
    // red.
    EXPECT_EQ(At(4.3f, 10), qRgb(255, 255, 255));
    EXPECT_EQ(At(10, 10), qRgb(255, 255, 255));

    // Both: the full pen under the fill, so half the pen shows outside.
    const PGPGraphicsPath b = TQXGDIPlusPath::CreateRect(TGPRectF(25, 5, 10, 10));
    TQXGDIPlusPath::PathStrokeAndFill(FG.get(), b, 0xFF00FF00u, 0xFFFF0000u, 2.0f, true, true);
    // The pen covers 24 to 26 and the fill then covers it from 25 on, so 24.3 stays red, 25.5
    // turns green and 23.7 is not reached.
    EXPECT_EQ(At(24.3f, 10), qRgb(255, 0, 0));
    EXPECT_EQ(At(25.5f, 10), qRgb(0, 255, 0));
    EXPECT_EQ(At(23.7f, 10), qRgb(255, 255, 255));

    // Neither: nothing.
    const PGPGraphicsPath c = TQXGDIPlusPath::CreateRect(TGPRectF(5, 25, 10, 10));
    TQXGDIPlusPath::PathStrokeAndFill(FG.get(), c, 0xFF00FF00u, 0xFFFF0000u, 2.0f, false, false);
    EXPECT_EQ(At(5, 30), qRgb(255, 255, 255));
    EXPECT_EQ(At(10, 30), qRgb(255, 255, 255));
}

TEST_F(TQXGDIPlusPathDrawTest, DashedStrokeDrawsFilledDashes)
{
    const PGPGraphicsPath line = IGPGraphicsPath::Create();
    line->AddLine(TGPPointF(2, 10), TGPPointF(42, 10));
    TQXGDIPlusPath::PathStroke_Dashed(FG.get(), line, 0xFF000000u, 1.0f, 4, 2);  // dash 4, gap 2
    // Unlike PathWiden_Dashed, the stroke must not turn the caller's path into dashes.
    EXPECT_EQ(line->GetPointCount(), 2);  // the path itself is unchanged
    // The line starts at x = 2, so the dashes cover 2..6 and 8..12 with the gap at 6..8.
    EXPECT_EQ(At(4, 10), qRgb(0, 0, 0));
    EXPECT_EQ(At(7, 10), qRgb(255, 255, 255));
    EXPECT_EQ(At(10, 10), qRgb(0, 0, 0));
}

TEST_F(TQXGDIPlusPathDrawTest, GradientsSpanThePathBounds)
{
    struct Case
    {
        int direction;
        TGPPointF first, last;
    };
    // Start and end points for the two-colour gradient, each just inside the path, which spans
    // 5..45 by 0..40. The forward diagonal starts at the upper left here.
    const Case cases[] = {
        {LinearGradientModeHorizontal, {5.3f, 20}, {44.7f, 20}},
        {LinearGradientModeVertical, {25, 0.3f}, {25, 39.7f}},
        {LinearGradientModeForwardDiagonal, {5.5f, 0.5f}, {44.5f, 39.5f}},
        {LinearGradientModeBackwardDiagonal, {44.5f, 0.5f}, {5.5f, 39.5f}},
    };
    for (const Case& c : cases)
    {
        FImage.fill(Qt::white);
        const PGPGraphicsPath p = TQXGDIPlusPath::CreateRect(TGPRectF(5, 0, 40, 40));
        TQXGDIPlusPath::PathFillGradient_2Colors(FG.get(), p, 0xFFFF0000u, 0xFF0000FFu, c.direction);
        EXPECT_GT(qRed(At(c.first.X, c.first.Y)), 230) << c.direction;
        EXPECT_GT(qBlue(At(c.last.X, c.last.Y)), 230) << c.direction;

        FImage.fill(Qt::white);
        TQXGDIPlusPath::PathFillGradient_3Colors(FG.get(), p, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, c.direction);
        EXPECT_GT(qGreen(At(25, 20)), 200) << c.direction;  // the middle colour in the middle
        // The diagonals are left out because the three-colour version starts its forward diagonal
        // at another corner than the two-colour one, so the table's end points do not hold for it.
        if (c.direction == LinearGradientModeHorizontal || c.direction == LinearGradientModeVertical)
        {
            EXPECT_GT(qRed(At(c.first.X, c.first.Y)), 230) << c.direction;
            EXPECT_GT(qBlue(At(c.last.X, c.last.Y)), 230) << c.direction;
        }
    }
    // Three-to-five colours: forward diagonal is 135 degrees, from the upper right corner.
    FImage.fill(Qt::white);
    const PGPGraphicsPath p = TQXGDIPlusPath::CreateRect(TGPRectF(5, 0, 40, 40));
    TQXGDIPlusPath::PathFillGradient_5Colors(FG.get(), p, 0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                             0xFF0000FFu, LinearGradientModeForwardDiagonal);
    // Red is at the upper right, while the two-colour version with the same direction value starts
    // at the upper left. Adding a colour to a forward diagonal gradient therefore turns it.
    EXPECT_GT(qRed(At(44.5f, 0.5f)), 230);
    EXPECT_GT(qBlue(At(5.5f, 39.5f)), 230);
}

TEST_F(TQXGDIPlusPathDrawTest, HatchPaintsForeOverBack)
{
    const PGPGraphicsPath p = TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 20, 20));
    TQXGDIPlusPath::PathFillHatch(FG.get(), p, HatchStyleHorizontal, 0xFF000000u, 0xFFFFFF00u);
    // Counts down one column, which crosses the horizontal hatch lines. The 20 mm square is 75
    // pixels high, so the 60 rows all lie inside it, and the sum of 60 shows that no pixel got a
    // blended colour.
    int fore = 0, back = 0;
    for (int y = 0; y < 60; ++y)
    {
        fore += FImage.pixel(30, y) == qRgb(0, 0, 0);
        back += FImage.pixel(30, y) == qRgb(255, 255, 0);
    }
    EXPECT_GT(fore, 3);
    EXPECT_GT(back, 30);
    EXPECT_EQ(fore + back, 60);
}

TEST_F(TQXGDIPlusPathDrawTest, StrokeSetsBevelJoin)
{
    IGPPen pen(0xFF000000u, 1.0f);
    TQXGDIPlusPath::PathStroke(FG.get(), TQXGDIPlusPath::CreateRect(TGPRectF(5, 5, 10, 10)), &pen);
    // The call changes the caller's own pen, so a pen used again afterwards keeps the bevel join.
    EXPECT_EQ(pen.GetLineJoin(), LineJoinBevel);
    EXPECT_EQ(At(5, 10), qRgb(0, 0, 0));
    // Inset round-join stroke stays inside the shape.
    FImage.fill(Qt::white);
    TQXGDIPlusPath::PathStroke_Solid_RoundJoin(FG.get(), TQXGDIPlusPath::CreateRect(TGPRectF(5, 5, 10, 10)),
                                               0xFF000000u, 2.0f, true);
    // The inset stroke covers 5 to 7. A 2 mm pen centred on the edge would cover 4 to 6 and
    // reverse both results.
    EXPECT_EQ(At(4.5f, 10), qRgb(255, 255, 255));
    EXPECT_EQ(At(6.5f, 10), qRgb(0, 0, 0));
}

// ---- Underline bars snapped to pixels ----

TEST(TQXGDIPlusPathTest, BarsSnapToWholePixelsWithAClearRowBetweenStackedBars)
{
    struct Case
    {
        const char* What;
        QList<QRectF> Bars;
        QList<QRect> Expected;
    };
    // Position and height are rounded, with a height of at least one pixel, and a bar that would
    // touch the one above it moves down. In "too close" the second bar moves from row 11 to 12,
    // and the third then has to go to 14 to keep row 13 clear. Results keep the order of the
    // input. Bars are pushed apart only where they overlap in x.
    const Case Cases[] = {
        // Two underlines 0.75 px thick, 2.1 px apart: one row each and a clear row between.
        {"sixteenth at 96 dpi", {QRectF(10.3, 202.3, 20.2, 0.75), QRectF(10.3, 204.4, 20.2, 0.75)},
         {QRect(10, 202, 20, 1), QRect(10, 204, 20, 1)}},
        // 1.2 px apart: the lower one is moved down to leave a row.
        {"too close", {QRectF(0, 10.1, 8, 0.6), QRectF(0, 11.3, 8, 0.6), QRectF(0, 12.5, 8, 0.6)},
         {QRect(0, 10, 8, 1), QRect(0, 12, 8, 1), QRect(0, 14, 8, 1)}},
        // Given bottom first: the order of the list does not matter.
        {"bottom first", {QRectF(0, 11.3, 8, 0.6), QRectF(0, 10.1, 8, 0.6)}, {QRect(0, 12, 8, 1), QRect(0, 10, 8, 1)}},
        // Thicker bars keep their rounded height; thinner than a pixel draws one pixel.
        {"thick and hairline", {QRectF(0, 3.2, 5, 2.6), QRectF(7, 3.2, 0.3, 0.2)},
         {QRect(0, 3, 5, 3), QRect(7, 3, 1, 1)}},
        // Neighbours on one row that meet, and bars far apart in x, are left where they are.
        {"neighbours", {QRectF(0, 5, 10, 1), QRectF(10, 5, 10, 1), QRectF(30, 5.9, 10, 1)},
         {QRect(0, 5, 10, 1), QRect(10, 5, 10, 1), QRect(30, 6, 10, 1)}},
        // A shorter second-level bar under the middle of a first-level one.
        {"beam levels", {QRectF(0, 20, 40, 0.7), QRectF(12, 21.1, 10, 0.7)}, {QRect(0, 20, 40, 1), QRect(12, 22, 10, 1)}},
        {"none", {}, {}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(TQXGDIPlusPath::SnapBarsToPixels(C.Bars), C.Expected) << C.What;
}

TEST(TQXGDIPlusPathTest, RectanglesOfAPathMadeOfRectanglesOnly)
{
    PGPGraphicsPath p = TQXGDIPlusPath::CreateRect(TGPRectF(1, 2, 3, 0.5f));
    p->AddRectangle(TGPRectF(1, 3, 3, 0.5f));
    QList<TGPRectF> r;
    ASSERT_TRUE(TQXGDIPlusPath::PathGetRectangles(p, r));
    ASSERT_EQ(r.size(), 2);
    ExpectRect(r[1], TGPRectF(1, 3, 3, 0.5f));
    p->AddEllipse(TGPRectF(0, 0, 2, 2));
    // One figure that is not a rectangle makes the whole call fail, so a caller cannot use the
    // list for part of a path.
    EXPECT_FALSE(TQXGDIPlusPath::PathGetRectangles(p, r));
    EXPECT_FALSE(TQXGDIPlusPath::PathGetRectangles(nullptr, r));
}

TEST_F(TQXGDIPlusPathDrawTest, BarsAreFilledSnappedOnImagesOnly)
{
    // 1 mm = 3.78 px: a bar 0.2 mm high at y = 10.1 mm covers rows 38.2 .. 38.9.
    const QList<TGPRectF> Bars{TGPRectF(5, 10.1f, 10, 0.2f), TGPRectF(5, 10.5f, 10, 0.2f)};
    // The second bar covers 39.7 to 40.5 and goes to row 40, which leaves row 39 clear without a
    // further move.
    ASSERT_TRUE(TQXGDIPlusPath::PathFill_BarsSnappedToPixels(FG.get(), Bars, {0xFF000000u}));
    int Column[6];
    for (int y = 0; y < 6; ++y)
        Column[y] = qRed(FImage.pixel(40, 37 + y));
    // Values of exactly 0 and 255 show that the bars are drawn without grey edge rows.
    EXPECT_EQ(Column[0], 255);
    EXPECT_EQ(Column[1], 0);   // row 38
    EXPECT_EQ(Column[2], 255); // the clear row
    EXPECT_EQ(Column[3], 0);   // row 40
    EXPECT_EQ(Column[4], 255);

    // A picture (as a printer) gets nothing; the caller fills as before.
    QPicture Picture;
    IGPGraphics Pg(&Picture, 96.0f, 96.0f);
    // False means that nothing was painted and the caller has to fill the bars itself.
    EXPECT_FALSE(TQXGDIPlusPath::PathFill_BarsSnappedToPixels(&Pg, Bars, {0xFF000000u}));
    // Nor under a turned transform.
    FG->RotateTransform(30.0f);
    // The same graphics accepted these bars before the turn, so the rotation alone makes the call
    // refuse: turned bars no longer follow pixel rows.
    EXPECT_FALSE(TQXGDIPlusPath::PathFill_BarsSnappedToPixels(FG.get(), Bars, {0xFF000000u}));
}
}
