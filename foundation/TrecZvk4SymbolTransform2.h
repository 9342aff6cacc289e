#pragma once

#include "foundation/TrecZvk4Rotate.h"
#include "foundation/TrecZvk4SymbolTransform.h"

#include <QString>

// Scale, mirror, slant and rotation as stored with a symbol.
struct TrecZvk4SymbolTransform2
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    bool bMirror = false;
    bool bItalic = false;
    TrecZvk4Rotate Rotate;

    void Initialize(float ASx, float ASy, bool AbMirror, bool AbItalic, TZvk4RotateType ARotateType, float AAngle);
    void SetToDefault();
    // The same scale both ways, no mirror, slant or rotation.
    void Initialize_Scale(float AScale);
    // Scale 1, rtAny with the angle (even 0 or 90).
    void FromRotateAngle(float ARotateAngle);
    // Sx is negated when mirrored.
    TrecZvk4SymbolTransform ToOther() const;
    PGPMatrix GetMatrix() const;
    bool IsDefault() const;
    // Empty for the identity; "Sx, Sy" or "Sx, Sy, mirror, italic, RotateN"; braced on request.
    QString ToABCText(bool bWithDaKuoHao) const;

    friend bool operator==(const TrecZvk4SymbolTransform2&, const TrecZvk4SymbolTransform2&) = default;
};
