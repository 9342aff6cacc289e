#include "platform/IGPMatrix.h"

#include <gtest/gtest.h>

namespace
{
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
    ExpectPoint(pre.TransformPoint(TGPPointF(1, 1)), 22.0f, 2.0f);
    EXPECT_FLOAT_EQ(pre.OffsetX(), 20.0f);

    IGPMatrix app;
    app.Scale(2.0f, 2.0f);
    app.Translate(10.0f, 0.0f, MatrixOrderAppend);  // scale, then translate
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
    EXPECT_NEAR(e[2], -1.0f, 1e-6f);

    IGPMatrix ra;
    ra.RotateAt(180.0f, TGPPointF(5, 5));
    ExpectPoint(ra.TransformPoint(TGPPointF(6, 5)), 4.0f, 5.0f);

    IGPMatrix sh;
    sh.Shear(0.5f, 0.0f);
    ExpectPoint(sh.TransformPoint(TGPPointF(0, 2)), 1.0f, 2.0f);
}

TEST(IGPMatrixTest, InvertRefusesSingular)
{
    IGPMatrix m(2.0f, 0.0f, 0.0f, 4.0f, 6.0f, 8.0f);
    ASSERT_TRUE(m.Invert());
    ExpectPoint(m.TransformPoint(TGPPointF(6, 8)), 0.0f, 0.0f);
    IGPMatrix s(1.0f, 2.0f, 2.0f, 4.0f, 1.0f, 1.0f);
    EXPECT_FALSE(s.Invert());
    EXPECT_FLOAT_EQ(s.M21(), 2.0f);
}
}
