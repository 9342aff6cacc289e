#pragma once

#include "platform/IGPMatrix.h"

// The transform of a symbol in the form a matrix is built from.
struct TrecZvk4SymbolTransform
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    float RotateAngle = 0.0f; // degrees
    bool bItalic = false;

    // A point is sheared (italic), then scaled, then rotated.
    PGPMatrix GetMatrix() const;
    // The identity, each value within 0.01.
    bool IsSame() const;
};
