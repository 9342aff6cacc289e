#pragma once

#include "platform/GPTypes.h"

#include <QTransform>

#include <memory>
#include <vector>

class IGPMatrix;
using PGPMatrix = std::shared_ptr<IGPMatrix>;

// 3x2 affine matrix (m11, m12, m21, m22, dx, dy) acting on row vectors:
// x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy. Operations default to prepend order,
// so the newest operation acts on points first.
class IGPMatrix
{
public:
    IGPMatrix() = default;
    IGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    explicit IGPMatrix(const QTransform& t);

    static PGPMatrix Create();
    static PGPMatrix Create(float m11, float m12, float m21, float m22, float dx, float dy);
    PGPMatrix Clone() const;

    void Reset();
    void Translate(float dx, float dy, TGPMatrixOrder order = MatrixOrderPrepend);
    void Scale(float sx, float sy, TGPMatrixOrder order = MatrixOrderPrepend);
    // Positive angles (degrees) turn clockwise on a y-down page.
    void Rotate(float angle, TGPMatrixOrder order = MatrixOrderPrepend);
    void RotateAt(float angle, const TGPPointF& center, TGPMatrixOrder order = MatrixOrderPrepend);
    void Shear(float shx, float shy, TGPMatrixOrder order = MatrixOrderPrepend);
    void Multiply(const IGPMatrix& m, TGPMatrixOrder order = MatrixOrderPrepend);
    // False (matrix unchanged) when singular.
    bool Invert();

    bool IsIdentity() const;
    bool IsInvertible() const;

    float M11() const { return float(FT.m11()); }
    float M12() const { return float(FT.m12()); }
    float M21() const { return float(FT.m21()); }
    float M22() const { return float(FT.m22()); }
    float OffsetX() const { return float(FT.dx()); }
    float OffsetY() const { return float(FT.dy()); }
    // m11, m12, m21, m22, dx, dy
    void GetElements(float elements[6]) const;
    void SetElements(float m11, float m12, float m21, float m22, float dx, float dy);

    TGPPointF TransformPoint(const TGPPointF& pt) const;
    void TransformPoints(std::vector<TGPPointF>& pts) const;
    // Applies only the linear part (no offset), as for vectors and sizes.
    TGPPointF TransformVector(const TGPPointF& v) const;

    const QTransform& ToQTransform() const { return FT; }
    void SetQTransform(const QTransform& t) { FT = t; }

private:
    void Apply(const QTransform& op, TGPMatrixOrder order);

    QTransform FT;
};
