/*
 * Checks how a rotation is normalised from an angle, and how scale, mirror, italic and rotation
 * are written as text and combined into a matrix. The rotation is a type plus an angle, and the
 * angle matters when the type is rtAny. The transform holds such a rotation, so its text ends with
 * the rotation's own text.
 */
#include "foundation/TrecZvk4SymbolTransform2.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

TEST(RotateTest, FromAngle)
{
    // Quarter turns are recognised after removing full turns, within a small tolerance, and store
    // angle 0: -90 is 270 and 450 is 90. Other angles are kept as given, so 390 is not reduced to
    // 30.
    const struct
    {
        float Angle;
        TZvk4RotateType Type;
        float Stored;
    } cases[] = {
        {-90, rt270, 0},  {450, rt90, 0},    {30, rtAny, 30},    {390, rtAny, 390},  {0, rtNone, 0},
        {720, rtNone, 0}, {180.005f, rt180, 0}, {359.996f, rtNone, 0}, {-1000, rtAny, -1000},
        // A small rotation is kept, not taken for none.
        {2, rtAny, 2},    {-3, rtAny, -3},   {91, rtAny, 91},
    };
    for (const auto& c : cases)
    {
        TrecZvk4Rotate r;
        // The odd starting angle exposes a stale value where 0 should be stored.
        r.Initialize(rtAny, 123);
        r.FromAngle(c.Angle);
        EXPECT_EQ(r.aType, c.Type) << c.Angle;
        EXPECT_FLOAT_EQ(r.Angle, c.Stored) << c.Angle;
    }
}

TEST(RotateTest, AdjustAndText)
{
    // The steps add up on one object: 1, then 90, 270 and 360, which comes back to no rotation.
    TrecZvk4Rotate r;
    r.SetToDefault();
    EXPECT_TRUE(r.IsDefault());
    r.AdjustAngle(1);
    EXPECT_EQ(r.aType, rtAny);
    EXPECT_FLOAT_EQ(r.ToAngle(), 1);
    r.AdjustAngle(89);
    EXPECT_EQ(r.aType, rt90);
    r.AdjustAngle(180);
    EXPECT_EQ(r.aType, rt270);
    EXPECT_EQ(r.ToABCText(), "Rotate270");
    r.AdjustAngle(90);
    EXPECT_EQ(r.aType, rtNone);
    EXPECT_EQ(r.ToABCText(), "Rotate0");

    r.Initialize(rtAny, 37.4f);
    EXPECT_EQ(r.ToABCText(), "Rotate37");
    // A half rounds to the even number, so 36.5 gives 36.
    r.Initialize(rtAny, 36.5f);
    EXPECT_EQ(r.ToABCText(), "Rotate36");
    r.Initialize(rtAny, -12.6f);
    EXPECT_EQ(r.ToABCText(), "Rotate-13");
    // An unknown type counts as no rotation, whatever angle is stored.
    r.Initialize(TZvk4RotateType(9), 50);
    EXPECT_EQ(r.ToAngle(), 0.0f);
}

TEST(SymbolTransformTest, Texts)
{
    auto make = [](float sx, float sy, bool mirror, bool italic, TZvk4RotateType rt, float angle) {
        TrecZvk4SymbolTransform2 t;
        t.Initialize(sx, sy, mirror, italic, rt, angle);
        return t;
    };
    // The text is as short as possible: empty for no change, two numbers for scale alone, and five
    // fields once mirror, italic or rotation is set. A scale of 1.005 is within tolerance of 1.
    const struct
    {
        TrecZvk4SymbolTransform2 T;
        const char* Text;
    } cases[] = {
        {make(1, 1, false, false, rtNone, 0), ""},
        {make(1.005f, 1, false, false, rtNone, 0), ""},
        {make(1, 1.2f, false, false, rtNone, 0), "1.00, 1.20"},
        {make(1, 1.2f, false, true, rt90, 0), "1.00, 1.20, False, True, Rotate90"},
        {make(1, 1, true, false, rtNone, 0), "1.00, 1.00, True, False, Rotate0"},
        {make(0.5f, 2, false, false, rtAny, 45), "0.50, 2.00, False, False, Rotate45"},
        {make(1, 1, false, false, rtAny, 0), ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.T.ToABCText(false), QString::fromLatin1(c.Text));
        EXPECT_EQ(c.T.ToABCText(true), QStringLiteral("{%1}").arg(QString::fromLatin1(c.Text)));
    }

    TrecZvk4SymbolTransform2 t;
    // Unlike FromAngle, this keeps rtAny for 90 degrees, but the text is the same as for rt90.
    t.FromRotateAngle(90);
    EXPECT_EQ(t.Rotate.aType, rtAny);
    EXPECT_EQ(t.ToABCText(false), "1.00, 1.00, False, False, Rotate90");
    t.Initialize_Scale(1.5f);
    EXPECT_EQ(t.ToABCText(false), "1.50, 1.50");
    t.SetToDefault();
    EXPECT_TRUE(t.IsDefault());
}

// A point is sheared, then scaled, then rotated (clockwise on the page).
TEST(SymbolTransformTest, MatrixOrder)
{
    TrecZvk4SymbolTransform2 t;
    // The slant turns (1, 1) into (0.8, 1), scaling gives (1.6, 3), and the quarter turn maps (x,
    // y) to (-y, x), giving (-3, 1.6). Scaling before the slant would give another x.
    t.Initialize(2, 3, false, true, rt90, 0);
    TGPPointF p = t.GetMatrix()->TransformPoint(TGPPointF(1, 1));
    EXPECT_NEAR(p.X, -3.0f, 1e-5);
    EXPECT_NEAR(p.Y, 1.6f, 1e-5);

    // The mirror flips the sign of x and leaves y alone.
    t.Initialize(2, 1, true, false, rtNone, 0);
    p = t.GetMatrix()->TransformPoint(TGPPointF(1, 1));
    EXPECT_NEAR(p.X, -2.0f, 1e-5);
    EXPECT_NEAR(p.Y, 1.0f, 1e-5);
    EXPECT_FALSE(t.IsDefault());

    TrecZvk4SymbolTransform s;
    EXPECT_TRUE(s.IsSame());
    EXPECT_TRUE(s.GetMatrix()->IsIdentity());
    s.bItalic = true;
    EXPECT_FALSE(s.IsSame());
}

} // namespace
