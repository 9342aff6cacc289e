/*
 * Turns the stored form of a symbol's transform into the form used for matrices and into text. The
 * matrix and the identity test both go through ToOther, so they agree on how mirror and rotation
 * are read.
 */
#include "foundation/TrecZvk4SymbolTransform2.h"

namespace {

QString BoolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void TrecZvk4SymbolTransform2::Initialize(float ASx, float ASy, bool AbMirror, bool AbItalic,
                                          TZvk4RotateType ARotateType, float AAngle)
{
    Sx = ASx;
    Sy = ASy;
    bMirror = AbMirror;
    bItalic = AbItalic;
    Rotate.Initialize(ARotateType, AAngle);
}

void TrecZvk4SymbolTransform2::SetToDefault()
{
    Initialize(1.0f, 1.0f, false, false, rtNone, 0.0f);
}

void TrecZvk4SymbolTransform2::Initialize_Scale(float AScale)
{
    Initialize(AScale, AScale, false, false, rtNone, 0.0f);
}

void TrecZvk4SymbolTransform2::FromRotateAngle(float ARotateAngle)
{
    Initialize(1.0f, 1.0f, false, false, rtAny, ARotateAngle);
}

TrecZvk4SymbolTransform TrecZvk4SymbolTransform2::ToOther() const
{
    TrecZvk4SymbolTransform t;
    // A mirrored scale of 1 becomes -1, so IsDefault is false for it.
    t.Sx = bMirror ? -Sx : Sx;
    t.Sy = Sy;
    t.RotateAngle = Rotate.ToAngle();
    t.bItalic = bItalic;
    return t;
}

PGPMatrix TrecZvk4SymbolTransform2::GetMatrix() const
{
    return ToOther().GetMatrix();
}

bool TrecZvk4SymbolTransform2::IsDefault() const
{
    // Judged by values: rtAny with angle 0 is default here although Rotate.IsDefault is false.
    return ToOther().IsSame();
}

QString TrecZvk4SymbolTransform2::ToABCText(bool bWithDaKuoHao) const
{
    QString s;
    if (!IsDefault())
    {
        s = QString::number(Sx, 'f', 2) + QStringLiteral(", ") + QString::number(Sy, 'f', 2);
        // The last three values are written together or not at all, so each keeps its place:
        // mirroring at scale 1.5 gives 1.50, 1.50, True, False, Rotate0.
        if (bMirror || bItalic || !Rotate.IsDefault())
            s += QStringLiteral(", ") + BoolText(bMirror) + QStringLiteral(", ") + BoolText(bItalic) +
                 QStringLiteral(", ") + Rotate.ToABCText();
    }
    // The identity with braces gives {}.
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}
