/*
 * Checks the affine matrix with points worked out by hand: the order in which operations combine,
 * rotation and shear directions, inversion, and the mapping of point lists. Operations change the
 * matrix in place and by default act before what it already holds.
 */
#include "platform/IGPMatrix.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace
{
// Allows for float rounding, mainly from the sines and cosines of rotations.
void ExpectPoint(const TGPPointF& p, float x, float y)
{
    EXPECT_NEAR(p.X, x, 1e-4f);
    EXPECT_NEAR(p.Y, y, 1e-4f);
}

TEST(IGPMatrixTest, PrependActsFirstAppendActsLast)
{
    IGPMatrix pre;
    pre.Scale(2.0f, 2.0f);
    pre.Translate(10.0f, 0.0f);  // prepended: translate, then scale
    // (1, 1) moves to (11, 1) and is then doubled to (22, 2). The stored offset is doubled as
    // well, giving 20.
    ExpectPoint(pre.TransformPoint(TGPPointF(1, 1)), 22.0f, 2.0f);
    EXPECT_FLOAT_EQ(pre.OffsetX(), 20.0f);

    IGPMatrix app;
    app.Scale(2.0f, 2.0f);
    app.Translate(10.0f, 0.0f, MatrixOrderAppend);  // scale, then translate
    // Here (1, 1) is doubled first and then moved by the full 10.
    ExpectPoint(app.TransformPoint(TGPPointF(1, 1)), 12.0f, 2.0f);
}

TEST(IGPMatrixTest, RotationsAndShear)
{
    IGPMatrix r;
    r.Rotate(90.0f);
    ExpectPoint(r.TransformPoint(TGPPointF(1, 0)), 0.0f, 1.0f);  // clockwise on a y-down page
    float e[6];
    r.GetElements(e);
    EXPECT_NEAR(e[0], 0.0f, 1e-6f);
    EXPECT_NEAR(e[1], 1.0f, 1e-6f);
    // The elements come row by row, cosine and sine first, then minus sine and cosine.
    EXPECT_NEAR(e[2], -1.0f, 1e-6f);

    IGPMatrix ra;
    ra.RotateAt(180.0f, TGPPointF(5, 5));
    // The point lies 1 to the right of the centre (5, 5), so half a turn puts it 1 to the left.
    ExpectPoint(ra.TransformPoint(TGPPointF(6, 5)), 4.0f, 5.0f);

    IGPMatrix sh;
    sh.Shear(0.5f, 0.0f);
    // Shearing adds 0.5 * y to x: 0 + 0.5 * 2 = 1.
    ExpectPoint(sh.TransformPoint(TGPPointF(0, 2)), 1.0f, 2.0f);
}

TEST(IGPMatrixTest, InvertRefusesSingular)
{
    IGPMatrix m(2.0f, 0.0f, 0.0f, 4.0f, 6.0f, 8.0f);
    ASSERT_TRUE(m.Invert());
    // The matrix sends the origin to (6, 8), so its inverse has to send (6, 8) back.
    ExpectPoint(m.TransformPoint(TGPPointF(6, 8)), 0.0f, 0.0f);
    IGPMatrix s(1.0f, 2.0f, 2.0f, 4.0f, 1.0f, 1.0f);
    // The determinant is 1 * 4 - 2 * 2 = 0. A refused inversion leaves the elements as they were.
    EXPECT_FALSE(s.Invert());
    EXPECT_FLOAT_EQ(s.M21(), 2.0f);
}
}

// Many points at once land exactly where one at a time do, for every kind of transform.
TEST(IGPMatrixTest, PointListsMapLikeSinglePoints)
{
    // From identity through translation, mirrored scale, rotation and shear to a perspective
    // transform, where QTransform divides by 1 + 0.001x + 0.002y.
    const std::vector<IGPMatrix> Matrices = {
        IGPMatrix(),
        IGPMatrix(1.0f, 0.0f, 0.0f, 1.0f, 3.3f, -7.1f),
        IGPMatrix(0.37f, 0.0f, 0.0f, -1.9f, 0.25f, 12.5f),
        IGPMatrix(0.8f, 0.6f, -0.6f, 0.8f, 1.0f, 2.0f),
        IGPMatrix(1.0f, 0.2f, 0.45f, 1.0f, -4.0f, 0.0f),
        IGPMatrix(QTransform(1.0, 0.0, 0.001, 0.0, 1.0, 0.002, 5.0, 6.0, 1.0)),
    };
    const std::vector<TGPPointF> Points = {{0.0f, 0.0f}, {1.1f, -2.7f}, {123.456f, 78.9f}, {-0.003f, 1e4f}};
    for (std::size_t m = 0; m < Matrices.size(); ++m)
    {
        SCOPED_TRACE(m);
        std::vector<TGPPointF> All = Points;
        Matrices[m].TransformPoints(All);
        for (std::size_t i = 0; i < Points.size(); ++i)
            EXPECT_EQ(All[i], Matrices[m].TransformPoint(Points[i])) << i;
    }
}
