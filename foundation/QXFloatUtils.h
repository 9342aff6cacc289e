#pragma once

#include <cmath>
#include <cstdint>
#include <span>

// Single-precision comparisons with a caller's tolerance Eps, and grid snapping.
// Differences and quotients are stored as float before they are tested.
// A zero grid or unit never divides: snapping returns Value unchanged,
// FloatIsMultipleOf is false and FloatMod is 0.

namespace QXFloatDetail {
// Nearest integer, ties to even; kept in float so huge values and NaN stay defined.
inline float RoundEven(float x) { return std::nearbyint(x); }
// Fraction of one grid step within which a snap moves one more step.
inline constexpr float SnapMargin = 0.1f;
}

inline bool FloatIsZero(float Value, float Eps) { return std::fabs(Value) < Eps; }
inline bool FloatIsNotZero(float Value, float Eps) { return !FloatIsZero(Value, Eps); }
inline bool FloatIsPositive(float Value, float Eps) { return Value > Eps; }
inline bool FloatIsPositiveOrZero(float Value, float Eps) { return FloatIsPositive(Value, Eps) || FloatIsZero(Value, Eps); }
inline bool FloatIsNegative(float Value, float Eps) { return Value < -Eps; }
inline bool FloatIsNegativeOrZero(float Value, float Eps) { return FloatIsNegative(Value, Eps) || FloatIsZero(Value, Eps); }

inline bool FloatEqual(float A, float B, float Eps) { const float d = A - B; return FloatIsZero(d, Eps); }
inline bool FloatNotEqual(float A, float B, float Eps) { const float d = A - B; return FloatIsNotZero(d, Eps); }
inline bool FloatGreater(float A, float B, float Eps) { const float d = A - B; return FloatIsPositive(d, Eps); }
inline bool FloatGreaterOrEqual(float A, float B, float Eps) { const float d = A - B; return FloatIsPositiveOrZero(d, Eps); }
inline bool FloatLess(float A, float B, float Eps) { const float d = A - B; return FloatIsNegative(d, Eps); }
inline bool FloatLessOrEqual(float A, float B, float Eps) { const float d = A - B; return FloatIsNegativeOrZero(d, Eps); }

inline bool FloatIsInteger(float Value, float Eps) { return FloatEqual(Value, QXFloatDetail::RoundEven(Value), Eps); }

// The tolerance applies to the quotient Value / Unit.
inline bool FloatIsMultipleOf(float Value, float Unit, float Eps)
{
    if (Unit == 0.0f)
        return false;
    const float q = Value / Unit;
    return FloatIsInteger(q, Eps);
}

// Signed remainder: keeps the sign of Value / Unit.
inline float FloatMod(float Value, float Unit, float Eps)
{
    if (Unit == 0.0f || FloatIsMultipleOf(Value, Unit, Eps))
        return 0.0f;
    const float q = Value / Unit;
    const float frac = q - std::trunc(q);
    return frac * Unit;
}

// The smallest multiple of Grid at least a tenth of a step above Value.
inline float FloatSnapUpToGrid(float Value, float Grid, float /*Eps*/)
{
    if (Grid == 0.0f)
        return Value;
    const float q = Value / Grid;
    const float n = std::ceil(q);
    float result = n * Grid;
    if (std::fabs(n - q) < QXFloatDetail::SnapMargin)
        result += Grid;
    return result;
}

// The largest multiple of Grid at least a tenth of a step below Value.
inline float FloatSnapDownToGrid(float Value, float Grid, float /*Eps*/)
{
    if (Grid == 0.0f)
        return Value;
    const float q = Value / Grid;
    const float n = std::floor(q);
    float result = n * Grid;
    if (std::fabs(n - q) < QXFloatDetail::SnapMargin)
        result -= Grid;
    return result;
}

inline float FloatRoundToGrid(float Value, float Grid, float /*Eps*/)
{
    if (Grid == 0.0f)
        return Value;
    const float q = Value / Grid;
    return QXFloatDetail::RoundEven(q) * Grid;
}

// A positive step snaps up, any other snaps down by its magnitude.
inline float FloatSnapToGrid(float Value, float Step, float Eps)
{
    if (Step > 0.0f)
        return FloatSnapUpToGrid(Value, Step, Eps);
    return FloatSnapDownToGrid(Value, -Step, Eps);
}

// Position of the first element equal to Value, or -1.
int IntegerArray_IndexOf(std::span<const std::int32_t> AArray, std::int32_t Value);
