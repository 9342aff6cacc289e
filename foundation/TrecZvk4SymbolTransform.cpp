/*
 * Builds a matrix from scale, slant and rotation values and tests those values against the
 * identity.
 */
#include "foundation/TrecZvk4SymbolTransform.h"

#include "foundation/QXFloatUtils.h"

PGPMatrix TrecZvk4SymbolTransform::GetMatrix() const
{
    PGPMatrix m = IGPMatrix::Create();
    // Each step is prepended, so the one added last acts first on a point.
    m->Rotate(RotateAngle, MatrixOrderPrepend);
    m->Scale(Sx, Sy, MatrixOrderPrepend);
    if (bItalic)
        m->Shear(-0.2f, 0.0f, MatrixOrderPrepend);
    return m;
}

bool TrecZvk4SymbolTransform::IsSame() const
{
    return FloatEqual(Sx, 1.0f, 0.01f) && FloatEqual(Sy, 1.0f, 0.01f) && FloatEqual(RotateAngle, 0.0f, 0.01f) &&
           !bItalic;
}
