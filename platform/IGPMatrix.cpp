/*
 * Wraps a QTransform as a 2D matrix with a float interface, its whole state being FT. The
 * translating, scaling, rotating, shearing and multiplying methods hand an operand to Apply, where
 * the order picks the side it is multiplied on. Reset, Invert and SetElements replace FT instead.
 */
#include "platform/IGPMatrix.h"

IGPMatrix::IGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : FT(m11, m12, m21, m22, dx, dy)
{
}

IGPMatrix::IGPMatrix(const QTransform& t) : FT(t) {}

PGPMatrix IGPMatrix::Create()
{
    return std::make_shared<IGPMatrix>();
}

PGPMatrix IGPMatrix::Create(float m11, float m12, float m21, float m22, float dx, float dy)
{
    return std::make_shared<IGPMatrix>(m11, m12, m21, m22, dx, dy);
}

PGPMatrix IGPMatrix::Clone() const
{
    return std::make_shared<IGPMatrix>(FT);
}

void IGPMatrix::Reset()
{
    FT.reset();
}

// The product is complete before it is assigned, so op may be FT itself, as when Multiply is given
// its own object. With FT moving x by 10 and op scaling by 2, x = 1 ends at 12 when op is
// prepended and at 22 otherwise.
void IGPMatrix::Apply(const QTransform& op, TGPMatrixOrder order)
{
    // Row vectors: in A * B, A acts first.
    FT = order == MatrixOrderPrepend ? op * FT : FT * op;
}

void IGPMatrix::Translate(float dx, float dy, TGPMatrixOrder order)
{
    Apply(QTransform::fromTranslate(dx, dy), order);
}

void IGPMatrix::Scale(float sx, float sy, TGPMatrixOrder order)
{
    Apply(QTransform::fromScale(sx, sy), order);
}

void IGPMatrix::Rotate(float angle, TGPMatrixOrder order)
{
    QTransform r;
    r.rotate(angle);
    Apply(r, order);
}

void IGPMatrix::RotateAt(float angle, const TGPPointF& center, TGPMatrixOrder order)
{
    // p' = center + R (p - center)
    QTransform r;
    // QTransform puts each call in front of the earlier ones, so the last one written acts first.
    // Centre (10, 0) and 90 degrees take (11, 0) to (1, 0), then (0, 1), then (10, 1).
    r.translate(center.X, center.Y);
    r.rotate(angle);
    r.translate(-center.X, -center.Y);
    Apply(r, order);
}

void IGPMatrix::Shear(float shx, float shy, TGPMatrixOrder order)
{
    // x' = x + shx y, y' = shy x + y
    Apply(QTransform(1.0, shy, shx, 1.0, 0.0, 0.0), order);
}

void IGPMatrix::Multiply(const IGPMatrix& m, TGPMatrixOrder order)
{
    Apply(m.FT, order);
}

bool IGPMatrix::Invert()
{
    bool ok = false;
    // On failure inverted() returns an identity matrix, so the result stays apart from FT until ok
    // is known.
    const QTransform inv = FT.inverted(&ok);
    if (!ok)
        return false;
    FT = inv;
    return true;
}

bool IGPMatrix::IsIdentity() const
{
    return FT.isIdentity();
}

bool IGPMatrix::IsInvertible() const
{
    return FT.isInvertible();
}

void IGPMatrix::GetElements(float elements[6]) const
{
    elements[0] = M11();
    elements[1] = M12();
    elements[2] = M21();
    elements[3] = M22();
    elements[4] = OffsetX();
    elements[5] = OffsetY();
}

void IGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    // The fixed third column 0, 0, 1 keeps the matrix affine, even if FT was projective before.
    FT.setMatrix(m11, m12, 0.0, m21, m22, 0.0, dx, dy, 1.0);
}

TGPPointF IGPMatrix::TransformPoint(const TGPPointF& pt) const
{
    const QPointF p = FT.map(QPointF(pt.X, pt.Y));
    return TGPPointF(float(p.x()), float(p.y()));
}

void IGPMatrix::TransformPoints(std::vector<TGPPointF>& pts) const
{
    // The transform's kind is decided once for all points; each kind maps as QTransform::map does.
    const double m11 = FT.m11(), m12 = FT.m12(), m21 = FT.m21(), m22 = FT.m22(), dx = FT.dx(), dy = FT.dy();
    switch (FT.type())
    {
    case QTransform::TxNone:
        return;
    case QTransform::TxTranslate:
        for (TGPPointF& p : pts)
            p = TGPPointF(float(double(p.X) + dx), float(double(p.Y) + dy));
        return;
    case QTransform::TxScale:
        for (TGPPointF& p : pts)
            p = TGPPointF(float(m11 * double(p.X) + dx), float(m22 * double(p.Y) + dy));
        return;
    case QTransform::TxRotate:
    case QTransform::TxShear:
        for (TGPPointF& p : pts)
        {
            const double x = p.X, y = p.Y;
            p = TGPPointF(float(m11 * x + m21 * y + dx), float(m12 * x + m22 * y + dy));
        }
        return;
    // A projective matrix, which SetQTransform can bring in, needs the division by w that map does
    // in TransformPoint.
    default:
        for (TGPPointF& p : pts)
            p = TransformPoint(p);
    }
}

TGPPointF IGPMatrix::TransformVector(const TGPPointF& v) const
{
    return TGPPointF(float(v.X * FT.m11() + v.Y * FT.m21()), float(v.X * FT.m12() + v.Y * FT.m22()));
}
