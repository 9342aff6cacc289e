/*
 * Checks the conversion between world and device coordinates on an IGPGraphics, and the matrices
 * that scale or rotate about a centre. The fixture puts a graphics context on a small white image
 * at 96 DPI; its tests set transforms on that context, then convert points, sizes and rectangles.
 * The rule they expect is device = (world + offset) * scale * unit ratio * page scale, and the way
 * back has to undo it. The matrix test at the end needs no context and checks the matrices
 * directly.
 */
#include "foundation/TQXGDIPlusCommon.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{
class TQXGDIPlusTransformTest : public ::testing::Test
{
protected:
    TQXGDIPlusTransformTest() : FImage(64, 64, QImage::Format_ARGB32_Premultiplied)
    {
        // 3780 dots per metre * 0.0254 is 96.012, which has to reach the context as 96. The
        // expected unit ratios below are computed for 96 DPI, so another resolution here would
        // break them.
        FImage.setDotsPerMeterX(3780);  // 96 DPI
        FImage.setDotsPerMeterY(3780);
        FImage.fill(Qt::white);
        FGraphics = IGPGraphics::FromImage(&FImage);
    }
    // The context is built on the address of FImage, so the image is declared first: members are
    // destroyed in reverse order, and the context goes before its image.
    QImage FImage;
    PGPGraphics FGraphics;
};

TEST_F(TQXGDIPlusTransformTest, PixelPageScaleAndOffset)
{
    IGPGraphics* g = FGraphics.get();
    ASSERT_FLOAT_EQ(g->GetDpiX(), 96.0f);
    TQXGDIPlusTransform::SetPageTransform(g, UnitPixel, 1.0f);
    // The offset counts in world units and is added before the scale: (0 + 10) * 2 = 20. Scaling
    // first would give 10.
    TQXGDIPlusTransform::SetWorldTransform(g, 2.0f, 2.0f, 10.0f, 0.0f);
    const TGPPointF d = TQXGDIPlusTransform::WorldToDevice_Point(g, TGPPointF(0, 0));
    EXPECT_FLOAT_EQ(d.X, 20.0f);
    EXPECT_FLOAT_EQ(d.Y, 0.0f);
    const TGPPointF w = TQXGDIPlusTransform::DeviceToWorld_Point(g, d);
    EXPECT_FLOAT_EQ(w.X, 0.0f);
    EXPECT_FLOAT_EQ(w.Y, 0.0f);
}

TEST_F(TQXGDIPlusTransformTest, WorldDeviceRoundTripOnPages)
{
    struct Case
    {
        TGPUnit unit;
        float pageScale, sx, sy, ox, oy;
    };
    // The rows mix units, page scales, unequal X and Y scales and negative offsets. In the second
    // row the point (10, 20) becomes ((10 + 5) * 2, (20 - 3) * 0.5) = (30, 8.5) before the page
    // factor kx is applied.
    const Case cases[] = {
        {UnitMillimeter, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {UnitMillimeter, 1.5f, 2.0f, 0.5f, 5.0f, -3.0f},
        {UnitPixel, 1.0f, 3.7795f, 3.7795f, -12.0f, 40.0f},
        {UnitPoint, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    const TGPPointF pts[] = {{0, 0}, {10, 20}, {-7.5f, 3.25f}, {210, 297}};
    for (const Case& c : cases)
    {
        IGPGraphics* g = FGraphics.get();
        TQXGDIPlusTransform::SetPageTransform(g, c.unit, c.pageScale);
        TQXGDIPlusTransform::SetWorldTransform(g, c.sx, c.sy, c.ox, c.oy);
        // Unit ratio and page scale fold into one factor. It serves Y as well, because the image
        // has the same resolution in both directions.
        const float kx = TQXGDIPlusCommon::GetUnitConverRatio(c.unit, UnitPixel, 96.0f) * c.pageScale;
        for (const TGPPointF& p : pts)
        {
            const TGPPointF d = TQXGDIPlusTransform::WorldToDevice_Point(g, p);
            EXPECT_NEAR(d.X, (p.X + c.ox) * c.sx * kx, 1e-3f);
            EXPECT_NEAR(d.Y, (p.Y + c.oy) * c.sy * kx, 1e-3f);
            const TGPPointF back = TQXGDIPlusTransform::DeviceToWorld_Point(g, d.X, d.Y);
            EXPECT_NEAR(back.X, p.X, 1e-3f);
            EXPECT_NEAR(back.Y, p.Y, 1e-3f);
        }
        const TGPRectF wr(10, 20, 30, 40);
        const TGPRectF dr = TQXGDIPlusTransform::WorldToDevice_Rect_GP(g, wr);
        // A width or height takes the scale and the page factor but not the offset, which moves
        // only the corner.
        EXPECT_NEAR(dr.Width, 30 * c.sx * kx, 1e-3f);
        EXPECT_NEAR(dr.Height, 40 * c.sy * kx, 1e-3f);
        const TGPRectF wr2 = TQXGDIPlusTransform::DeviceToWorld_Rect(g, dr);
        EXPECT_NEAR(wr2.X, wr.X, 1e-3f);
        EXPECT_NEAR(wr2.Y, wr.Y, 1e-3f);
        EXPECT_NEAR(wr2.Width, wr.Width, 1e-3f);
        EXPECT_NEAR(wr2.Height, wr.Height, 1e-3f);
        const TGPSizeF ds = TQXGDIPlusTransform::WorldToDevice_Size(g, TGPSizeF(30, 40));
        EXPECT_NEAR(ds.Width, dr.Width, 1e-3f);
        EXPECT_NEAR(TQXGDIPlusTransform::WorldToDevice_Height(g, 40), dr.Height, 1e-3f);
        const TGPSizeF ws = TQXGDIPlusTransform::DeviceToWorld_Size(g, ds);
        EXPECT_NEAR(ws.Width, 30, 1e-3f);
        EXPECT_NEAR(ws.Height, 40, 1e-3f);
        EXPECT_NEAR(TQXGDIPlusTransform::DeviceToWorld_Width(g, ds.Width), 30, 1e-3f);

        float sx, sy, ox, oy;
        // The values come back as they were set, free of page unit and page scale: the second row
        // still reads scale 2 and offset 5, although its page scale is 1.5.
        TQXGDIPlusTransform::GetWorldTransformInfo(g, sx, sy, ox, oy);
        EXPECT_FLOAT_EQ(sx, c.sx);
        EXPECT_FLOAT_EQ(sy, c.sy);
        EXPECT_NEAR(ox, c.ox, 1e-4f);
        EXPECT_NEAR(oy, c.oy, 1e-4f);
    }
}

TEST_F(TQXGDIPlusTransformTest, VclRectRoundsCornerAndSize)
{
    IGPGraphics* g = FGraphics.get();
    TQXGDIPlusTransform::SetPageTransform(g, UnitPixel, 1.0f);
    // With unit scales and no offset only the rounding is left to see. Ties go to the even number:
    // top 1.5 becomes 2 and height 2.5 becomes 2, so the bottom is 2 + 2 = 4. Rounding halves up
    // would give a left of 3 and a bottom of 5.
    TQXGDIPlusTransform::SetWorldTransform(g, 1.0f, 1.0f, 0.0f, 0.0f);
    // Left 2.5 -> 2, width 3.5 -> 4: Right is Left + rounded width, not the rounded right edge.
    EXPECT_EQ(TQXGDIPlusTransform::WorldToDevice_Rect_VCL(g, TGPRectF(2.5f, 1.5f, 3.5f, 2.5f)), TRect(2, 2, 6, 4));
}

TEST_F(TQXGDIPlusTransformTest, ZeroScaleAndMissingContextGiveZeros)
{
    float sx, sy, ox, oy;
    // With a scale of 0 no world offset can be worked back from the translation of 5, so 0 is
    // expected instead of an infinite or undefined quotient.
    const IGPMatrix m(0.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f);
    TQXGDIPlusTransform::GetInfoFromMatrix(&m, sx, sy, ox, oy);
    EXPECT_EQ(ox, 0.0f);
    EXPECT_EQ(oy, 0.0f);
    EXPECT_EQ(TQXGDIPlusTransform::WorldToDevice_Point(nullptr, TGPPointF(3, 4)), TGPPointF());
    EXPECT_EQ(TQXGDIPlusTransform::DeviceToWorld_Size(nullptr, TGPSizeF(3, 4)), TGPSizeF());
    IGPGraphics* g = FGraphics.get();
    // This matrix has no inverse, so the way back to world coordinates must fall back to the
    // origin.
    g->SetTransform(m);
    const TGPPointF w = TQXGDIPlusTransform::DeviceToWorld_Point(g, 10.0f, 10.0f);
    EXPECT_EQ(w, TGPPointF(0.0f, 0.0f));
}

TEST(TQXGDIPlusTransformMatrixTest, ScaleAndRotateAboutACentre)
{
    const TGPPointF c(10, 5);
    // Distances from the centre are scaled: X is 10 + (11 - 10) * 2 = 12 and Y is 5 + (6 - 5) * 3
    // = 8. The centre itself must not move at all.
    const PGPMatrix s = TQXGDIPlusTransform::GetMatrix_ScaleAt(c, 2.0f, 3.0f);
    const TGPPointF p = s->TransformPoint(TGPPointF(11, 6));
    EXPECT_FLOAT_EQ(p.X, 12.0f);
    EXPECT_FLOAT_EQ(p.Y, 8.0f);
    EXPECT_EQ(s->TransformPoint(c), c);

    // Positive angles turn clockwise on a y-down page: right of the centre goes below it.
    const PGPMatrix r = TQXGDIPlusTransform::GetMatrix_RotateAt(c, 90.0f);
    const TGPPointF q = r->TransformPoint(TGPPointF(11, 5));
    EXPECT_NEAR(q.X, 10.0f, 1e-5f);
    EXPECT_NEAR(q.Y, 6.0f, 1e-5f);

    // The corner moves as the point above did, while the size is only multiplied: 4 * 2 = 8 and 2
    // * 3 = 6.
    const TGPRectF rs = TQXGDIPlusTransform::Rect_ScaleAt(TGPRectF(11, 6, 4, 2), c, 2.0f, 3.0f);
    EXPECT_EQ(rs, TGPRectF(12, 8, 8, 6));
}
}
