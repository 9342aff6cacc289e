/*
 * Computes the advance width coefficient for a duration value, either from a formula or by
 * interpolating in a table. The constructor fills the table from the parameters; later parameter
 * changes reach it only through AutoUpdateAWCoefTable. Scaling changes only the source in use, so
 * the two can drift apart.
 */
#include "foundation/TrecZvk4DocOptionsParam_HorzSpacing_AWCoef.h"

#include "foundation/QXFloatUtils.h"

#include <cmath>

const std::array<TZvk4Duration, TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::cTableCount>&
TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::TableDurations()
{
    static const std::array<TZvk4Duration, cTableCount> cDurations{sd16th,   sd8th, sd8thDot, sd4th,
                                                                   sd4thDot, sd2th, sd2thDot, sd1th};
    return cDurations;
}

TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::TrecZvk4DocOptionsParam_HorzSpacing_AWCoef()
{
    // The member initialisers have already run here, so the table starts from the default
    // parameters.
    AutoUpdateAWCoefTable();
}

void TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::SetToDefault()
{
    *this = TrecZvk4DocOptionsParam_HorzSpacing_AWCoef{};
}

void TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::AutoUpdateAWCoefTable()
{
    // Overwrites any entries that were edited by hand.
    for (int k = 0; k < cTableCount; ++k)
        AWCoefTable[k] = GetAWCoef_FromParams(Duration_ToDV(TableDurations()[k]));
}

float TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef(float ADV) const
{
    return bUseAWCoefTable ? GetAWCoef_FromTable(ADV) : GetAWCoef_FromParams(ADV);
}

float TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromParams(float ADV) const
{
    const float r = Duration_ToDV(RefDuration);
    float c;
    if (r > ADV)
    {
        const float ratio = ADV / r;
        // A straight line from 1 at zero to RefAWCoef at the reference: half the reference
        // duration with 1.3 gives 1.15.
        c = (RefAWCoef - 1.0f) * ratio + 1.0f;
    }
    else
    {
        // r <= ADV here, so r = 0 only for ADV >= 0 with an unknown duration: keep the reference.
        const float ratio = r > 0.0f ? ADV / r : 1.0f;
        // Four times the reference with power 0.6 and coefficient 1.3 gives about 2.30 x 1.3 =
        // 2.99.
        c = std::pow(ratio, PowerFactor) * RefAWCoef;
    }
    // The duration value itself is the lower bound of the result.
    return ADV > c ? ADV : c;
}

float TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::GetAWCoef_FromTable(float ADV) const
{
    const auto& d = TableDurations();
    const float dv0 = Duration_ToDV(d[0]);
    const float dvLast = Duration_ToDV(d[cTableCount - 1]);
    // Below the first entry the line starts at 1 for a zero duration, as in the formula.
    if (ADV < dv0)
        return (AWCoefTable[0] - 1.0f) / dv0 * ADV + 1.0f;
    if (ADV > dvLast)
        return AWCoefTable[cTableCount - 1] +
               (AWCoefTable[cTableCount - 1] - AWCoefTable[cTableCount - 2]) * (ADV - dvLast);
    for (int k = 1; k < cTableCount; ++k)
    {
        const float dvk = Duration_ToDV(d[k]);
        if (ADV <= dvk)
        {
            const float dvPrev = Duration_ToDV(d[k - 1]);
            // Linear between neighbours: halfway between entries 1.5 and 2.1 gives 1.8.
            const float t = (ADV - dvPrev) / (dvk - dvPrev);
            return AWCoefTable[k - 1] + (AWCoefTable[k] - AWCoefTable[k - 1]) * t;
        }
    }
    return AWCoefTable[cTableCount - 1];
}

bool TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::CheckAWCoefTable() const
{
    for (int k = 0; k < cTableCount; ++k)
    {
        // Written as a negation so that a NaN entry is refused too.
        if (!(AWCoefTable[k] >= 1.0f))
            return false;
        if (k > 0 && AWCoefTable[k] < AWCoefTable[k - 1])
            return false;
    }
    return true;
}

bool TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::IsFullLinear() const
{
    return FloatEqual(PowerFactor, 1.0f, 0.01f);
}

void TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::AdjustForParam(float ZoomFactor)
{
    // Only the part above 1 is scaled: 1.3 with factor 2 becomes 1.6.
    RefAWCoef = (RefAWCoef - 1.0f) * ZoomFactor + 1.0f;
    // Factor 4 takes the root of the power, so 0.6 becomes about 0.77; a power of 1 stays 1.
    PowerFactor = std::pow(PowerFactor, std::pow(ZoomFactor, -0.5f));
}

void TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::AdjustForTable(float ZoomFactor)
{
    for (float& v : AWCoefTable)
        v = ZoomFactor * (v - 1.0f) + 1.0f;
}

void TrecZvk4DocOptionsParam_HorzSpacing_AWCoef::AdjustScale(bool bNarrow, float ZoomFactor)
{
    // Narrowing uses the reciprocal, so widening by the same factor undoes it apart from rounding;
    // ZoomFactor must not be zero.
    const float f = bNarrow ? 1.0f / ZoomFactor : ZoomFactor;
    if (bUseAWCoefTable)
        AdjustForTable(f);
    else
        AdjustForParam(f);
}
