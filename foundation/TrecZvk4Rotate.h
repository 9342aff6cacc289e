#pragma once

#include <QString>

#include <cstdint>

enum TZvk4RotateType : std::uint8_t
{
    rtNone,
    rt90,
    rt180,
    rt270,
    rtAny,
};

// A rotation in degrees (clockwise on the page); Angle is used only with rtAny.
struct TrecZvk4Rotate
{
    TZvk4RotateType aType = rtNone;
    float Angle = 0.0f;

    void Initialize(TZvk4RotateType AType, float AAngle);
    void SetToDefault();
    bool IsDefault() const;
    float ToAngle() const;
    // Multiples of 90 degrees (within 0.01) give the fixed kinds; any other angle rtAny
    // with the angle as given.
    void FromAngle(float AAngle);
    void AdjustAngle(float Delta);
    // "Rotate" + the angle rounded: Rotate90, Rotate37.
    QString ToABCText() const;

    friend bool operator==(const TrecZvk4Rotate&, const TrecZvk4Rotate&) = default;
};
