// Ocarina fingering pictures: open holes as rings, covered ones as discs, the marks of the
// three-tube ocarina, the enlarged picture of the editing dialog and its hit test.

#include "FigureTestSupport.h"

#include "symbols/TQXCustomTaoDiSymbol.h"

using namespace figure_test;

namespace
{

using CustomTaoDiSymbolTest = FigureTest;

constexpr float s12 = 0.012f;
constexpr float s3 = 12.0f / 710.0f;

// A design point of the 12-hole (three-tube) table in the picture.
TGPPointF At12(float X, float Y)
{
    return TGPPointF(X * s12, (658.0f - Y) * s12);
}
TGPPointF At3(float X, float Y)
{
    return TGPPointF(X * s3, (691.0f - Y) * s3);
}

TrecCustomTaoDiData Data(TZvk4TaoDiStyle AStyle, QList<std::uint8_t> AHoles)
{
    TrecCustomTaoDiData d;
    d.Style = AStyle;
    d.Holes = AHoles;
    return d;
}

bool Inked(const PGPGraphicsPath& APath, const TGPPointF& P)
{
    return APath->IsVisible(P);
}

} // namespace

TEST_F(CustomTaoDiSymbolTest, OpenHolesAreRingsAndCoveredHolesDiscs)
{
    TGPRectF bounds;
    const PGPGraphicsPath open = TQXCustomTaoDiSymbol::CreatePath(Data(tds12Holes, {}), bounds, false);
    ASSERT_TRUE(open);
    ExpectRectNear(bounds, TGPRectF(0.0f, 0.0f, 12.0f, 7.896f), 0.001f, "12 holes");
    EXPECT_EQ(open->GetFillMode(), FillModeWinding);
    // Every hole's centre is clear, its ring is drawn.
    const TGPPointF centres[] = {At12(174, 134), At12(102, 404), At12(254, 368), At12(580, 132), At12(785, 557),
                                 At12(520, 494)};
    for (const TGPPointF& c : centres)
        EXPECT_FALSE(Inked(open, c)) << c.X << "," << c.Y;
    const TGPPointF hole0 = At12(174, 134);
    EXPECT_TRUE(Inked(open, TGPPointF(hole0.X + 0.8f, hole0.Y))); // on the ring, radius 0.846
    // Hole 0 covered: a disc of diameter 141 x 0.012 = 1.692 mm.
    const PGPGraphicsPath covered = TQXCustomTaoDiSymbol::CreatePath(Data(tds12Holes, {0}), bounds, false);
    EXPECT_TRUE(Inked(covered, hole0));
    EXPECT_TRUE(Inked(covered, TGPPointF(hole0.X, hole0.Y - 0.8f)));
    EXPECT_FALSE(Inked(covered, TGPPointF(hole0.X, hole0.Y - 0.9f)));
    EXPECT_FALSE(Inked(covered, At12(580, 132))); // the other large hole stays open
    // Measuring gives only the bounds.
    EXPECT_EQ(TQXCustomTaoDiSymbol::CreatePath(Data(tds12Holes, {0}), bounds, true), nullptr);
    EXPECT_NEAR(bounds.Height, 7.896f, 0.001f);
}

TEST_F(CustomTaoDiSymbolTest, ThreeTubeMarksAreTrianglesMovedPerMark)
{
    TGPRectF bounds;
    const PGPGraphicsPath plain = TQXCustomTaoDiSymbol::CreatePath(Data(tds3Tubes, {}), bounds, false);
    ExpectRectNear(bounds, TGPRectF(0.0f, 0.0f, 12.0f, 11.678873f), 0.0001f, "three tubes");
    const PGPGraphicsPath marked = TQXCustomTaoDiSymbol::CreatePath(Data(tds3Tubes, {26}), bounds, false);
    ASSERT_TRUE(plain && marked);
    // One more figure: the triangle of mark 1, (56, -18) design units from mark 0.
    EXPECT_EQ(marked->GetFigureCount(), plain->GetFigureCount() + 1);
    const float cx = (250.0f + 207.0f + 265.0f) / 3.0f, cy = (36.0f + 0.0f - 18.0f) / 3.0f;
    EXPECT_TRUE(Inked(marked, At3(cx + 56.0f, cy - 18.0f)));
    EXPECT_FALSE(Inked(marked, At3(cx, cy)));
    EXPECT_FALSE(Inked(plain, At3(cx + 56.0f, cy - 18.0f)));
    // All holes stay open; C1 (hole 6) covered fills its centre.
    EXPECT_FALSE(Inked(marked, At3(544, 148)));
    EXPECT_TRUE(Inked(TQXCustomTaoDiSymbol::CreatePath(Data(tds3Tubes, {6}), bounds, false), At3(544, 148)));
}

TEST_F(CustomTaoDiSymbolTest, SixHolesHaveNoPicture)
{
    TGPRectF bounds(1, 2, 3, 4);
    EXPECT_EQ(TQXCustomTaoDiSymbol::CreatePath(Data(tds6Holes, {0, 1}), bounds, false), nullptr);
    EXPECT_EQ(bounds, TGPRectF());
    TGPPointF offset(1, 1);
    float scale = 1.0f;
    EXPECT_EQ(TQXCustomTaoDiSymbol::CreatePathForHMI_AtCenter(TGPSizeF(200, 100), Data(tds6Holes, {}), bounds, offset,
                                                              scale, false),
              nullptr);
    EXPECT_EQ(bounds, TGPRectF());
    EXPECT_EQ(TQXCustomTaoDiSymbol::HitTest(tds6Holes, TGPPointF(5, 5), TGPPointF(0, 0), 1.0f), -1);
}

TEST_F(CustomTaoDiSymbolTest, EnlargedPictureIsCentredInItsContainer)
{
    TGPRectF bounds;
    TGPPointF offset;
    float scale = 0.0f;
    const PGPGraphicsPath path = TQXCustomTaoDiSymbol::CreatePathForHMI_AtCenter(
        TGPSizeF(200.0f, 100.0f), Data(tds12Holes, {}), bounds, offset, scale, false);
    ASSERT_TRUE(path);
    // The height limits: min(170 / 12, 85 / 7.896).
    EXPECT_NEAR(scale, 85.0f / 7.896f, 0.0001f);
    EXPECT_NEAR(scale, 10.765f, 0.001f);
    EXPECT_NEAR(offset.X, (200.0f - 12.0f * scale) / 2.0f, 0.001f);
    EXPECT_NEAR(offset.Y, 7.5f, 0.001f);
    ExpectRectNear(bounds, TGPRectF(offset.X, offset.Y, 12.0f * scale, 85.0f), 0.001f, "enlarged");
    ExpectRectNear(path->GetBounds(), bounds, 0.2f, "enlarged ink");
    // A narrow container: the width limits.
    TQXCustomTaoDiSymbol::CreatePathForHMI_AtCenter(TGPSizeF(60.0f, 100.0f), Data(tds3Tubes, {}), bounds, offset,
                                                    scale, true);
    EXPECT_NEAR(scale, 51.0f / 12.0f, 0.0001f);
}

TEST_F(CustomTaoDiSymbolTest, HitTestUsesTheHolesBoundingSquares)
{
    const TGPPointF hole5 = At12(254, 368);
    const float r5 = 67.0f * s12 / 2.0f;
    const TGPPointF hole0 = At12(174, 134);
    const float r0 = 141.0f * s12 / 2.0f;
    const TGPRectF square0(hole0.X - r0, hole0.Y - r0, 2.0f * r0, 2.0f * r0);
    struct TCase
    {
        TZvk4TaoDiStyle Style;
        TGPPointF P;
        int Hole;
    };
    const TCase cases[] = {
        {tds12Holes, hole5, 5},
        // Inside hole 5's bounding square but outside its circle.
        {tds12Holes, TGPPointF(hole5.X + 0.95f * r5, hole5.Y + 0.95f * r5), 5},
        {tds12Holes, TGPPointF(square0.X, square0.Y), 0},                  // left and top edges are in
        {tds12Holes, TGPPointF(square0.GetRight(), hole0.Y), -1},          // the right edge is out
        {tds12Holes, TGPPointF(hole0.X, square0.GetBottom()), -1},         // so is the bottom edge
        {tds12Holes, At12(785, 557), 10},
        {tds12Holes, TGPPointF(6.0f, 0.2f), -1},
        {tds3Tubes, At3(664, 580), 24},
        {tds3Tubes, At3(256, 63), 25}, // the hit areas of the three marks
        {tds3Tubes, At3(256 + 56, 63 - 18), 26},
        {tds3Tubes, At3(256 + 112, 63 - 36), 27},
        {tds3Tubes, At3(700, 0), -1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TQXCustomTaoDiSymbol::HitTest(c.Style, c.P, TGPPointF(0.0f, 0.0f), 1.0f), c.Hole)
            << c.P.X << "," << c.P.Y;
    // Points of the enlarged picture are taken back by its offset and scale.
    const TGPPointF offset(10.0f, 20.0f);
    const float scale = 10.0f;
    for (const TCase& c : cases)
    {
        const TGPPointF p(offset.X + c.P.X * scale, offset.Y + c.P.Y * scale);
        if (c.Hole >= 0 && c.P.X != square0.X)
        {
            EXPECT_EQ(TQXCustomTaoDiSymbol::HitTest(c.Style, p, offset, scale), c.Hole) << c.P.X << "," << c.P.Y;
        }
    }
    EXPECT_EQ(TQXCustomTaoDiSymbol::HitTest(tds12Holes, hole5, TGPPointF(0.0f, 0.0f), 0.0f), -1);
}
