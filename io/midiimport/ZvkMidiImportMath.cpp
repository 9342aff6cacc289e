/*
 * Rounds times to multiples of a step and splits a length into standard note lengths; the
 * functions share no state.
 */
#include "io/midiimport/ZvkMidiImportMath.h"

#include "foundation/Zvk4Geometry.h"

#include <cmath>

bool RoundToMultiple_WithinTolerance(float Pos, float Ref, float Err, float& Nearest)
{
    // Nearest is written even when the result is false. Pos 1.1, Ref 0.5 and Err 0.2 give 1.0 and
    // true.
    Nearest = Ref * std::round(Pos / Ref);
    return std::fabs(Pos - Nearest) < Err;
}

float FloorToMultiple(float a, float b)
{
    return a * std::floor(b / a);
}

float NextMultipleAbove(float a, float b)
{
    // A b already on a multiple still moves on: a 0.5 and b 1.0 give 1.5.
    return a + FloorToMultiple(a, b);
}

float CeilToMultiple(float a, float b)
{
    if (a == 0.0f)
        a = 1.0f;
    return a * std::ceil(b / a);
}

QVector<float> SplitDurationToStandardDurations(float Max, float X)
{
    // The lengths of sd64th .. sd1thPlus4 in quarters.
    static constexpr float cLengths[] = {1.0f / 16, 1.0f / 8, 3.0f / 16, 1.0f / 4, 3.0f / 8, 7.0f / 16, 1.0f / 2,
                                         3.0f / 4,  7.0f / 8, 15.0f / 16, 1.0f, 3.0f / 2, 7.0f / 4, 15.0f / 8,
                                         2.0f,      3.0f,     4.0f,       5.0f, 6.0f,     7.0f,     8.0f};
    QVector<float> r;
    while (X > 0.0f)
    {
        float Taken = 0.0f;
        // The table ascends, so the last length that fits is the longest: X 2.5 with Max 4 gives
        // 2, then 1/2.
        for (float Length : cLengths)
            if (Length <= Max && Length <= X)
                Taken = Length;
        if (Taken > 0.0f)
            r.append(Taken);
        // When nothing fits, 1/16 is still taken off, or the loop would not end.
        X -= Taken > 0.0f ? Taken : 1.0f / 16;
    }
    return r;
}

float RoundTo16th(float x)
{
    return float(RoundHalfUp(16.0 * double(x))) / 16.0f;
}
