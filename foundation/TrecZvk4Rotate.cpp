/*
 * Stores a rotation as a fixed quarter turn or a free angle and converts between that and degrees.
 * A change by a delta goes through ToAngle and FromAngle, so the kind is chosen afresh each time.
 */
#include "foundation/TrecZvk4Rotate.h"

#include "foundation/QXFloatUtils.h"

#include <cmath>

void TrecZvk4Rotate::Initialize(TZvk4RotateType AType, float AAngle)
{
    aType = AType;
    Angle = AAngle;
}

void TrecZvk4Rotate::SetToDefault()
{
    Initialize(rtNone, 0.0f);
}

bool TrecZvk4Rotate::IsDefault() const
{
    return aType == rtNone;
}

float TrecZvk4Rotate::ToAngle() const
{
    switch (aType)
    {
    case rtNone: return 0.0f;
    case rt90: return 90.0f;
    case rt180: return 180.0f;
    case rt270: return 270.0f;
    case rtAny: return Angle;
    default: return 0.0f;
    }
}

void TrecZvk4Rotate::FromAngle(float AAngle)
{
    // Reduced to 0..360 with the tolerance on the angle itself, so that small rotations
    // (a few degrees) are kept rather than taken for 0.
    float a = std::fmod(AAngle + 720.0f, 360.0f);
    // Needed below -720: -800 gives -80 after the fmod, then 280.
    if (a < 0.0f)
        a += 360.0f;
    constexpr float cEps = 0.01f;
    // Both ends are tested because 359.995 is as close to no rotation as 0.005.
    if (FloatEqual(a, 0.0f, cEps) || FloatEqual(a, 360.0f, cEps))
        Initialize(rtNone, 0.0f);
    else if (FloatEqual(a, 90.0f, cEps))
        Initialize(rt90, 0.0f);
    else if (FloatEqual(a, 180.0f, cEps))
        Initialize(rt180, 0.0f);
    else if (FloatEqual(a, 270.0f, cEps))
        Initialize(rt270, 0.0f);
    else
        Initialize(rtAny, AAngle);
}

void TrecZvk4Rotate::AdjustAngle(float Delta)
{
    // From rt90, a delta of 45 gives rtAny with 135; 45 more gives rt180.
    FromAngle(ToAngle() + Delta);
}

QString TrecZvk4Rotate::ToABCText() const
{
    // In the default rounding mode nearbyint takes halves to the even number: 36.5 gives Rotate36.
    return QStringLiteral("Rotate") + QString::number(qint64(std::nearbyint(ToAngle())));
}
