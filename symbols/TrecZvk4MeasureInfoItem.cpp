/*
 * Checks whether a measure's summed duration, in quarters, fits its meter, and proposes a meter
 * that would fit. The comparisons share one tolerance, so sums with small rounding errors still
 * match. The results are returned and not stored in the record.
 */
#include "symbols/TrecZvk4MeasureInfoItem.h"

#include "foundation/QXFloatUtils.h"

#include <cmath>

namespace
{

constexpr float cDVEps = 0.01f;
// Beyond this many quarters no meter is made from a measure (keeps the numerator an integer).
constexpr float cMaxMeterDV = 100000.0f;

} // namespace

void TrecZvk4MeasureInfoItem::SetToDefault()
{
    BasicIndexRange = TQXRange::Invalid();
    Meterrr.SetToInvalid();
    Meter_System.SetToInvalid();
    Meter_Final.SetToInvalid();
    Meters_System.clear();
    DVSum = 0.0f;
    ErrorType = detFine;
    SongInfo.SetToDefault();
}

bool TrecZvk4MeasureInfoItem::bDVSumIsFull() const
{
    if (!Meter_Final.IsValid())
        return false;
    // A free-beat meter or an empty measure has nothing to fill, so it passes.
    if (Meter_Final.IsFreeBeat() || DVSum == 0.0f)
        return true;
    return FloatEqual(DVSum, Meter_Final.GetFullDV(), cDVEps);
}

bool TrecZvk4MeasureInfoItem::bWithDVError(bool bFirstOrLastMeasure) const
{
    (void)bFirstOrLastMeasure;
    return !bDVSumIsFull();
}

TZvk4DVErrorType TrecZvk4MeasureInfoItem::GetErrorType(bool bFirstOrLastMeasure) const
{
    (void)bFirstOrLastMeasure;
    if (Meter_Final.IsFreeBeat() || DVSum == 0.0f)
        return detFine;
    if (FloatEqual(DVSum, Meter_Final.GetFullDV(), cDVEps))
        return detFine;
    // A sum that fits another meter of the same column is a doubtful case, not an error.
    for (const TrecZvk4Meter& m : Meters_System)
        if (FloatEqual(DVSum, m.GetFullDV(), cDVEps))
            return detMaybe;
    return FloatIsInteger(DVSum, cDVEps) ? detError : detBigError;
}

TrecZvk4Meter TrecZvk4MeasureInfoItem::GetNewMeterFromRealDV() const
{
    TrecZvk4Meter meter;
    meter.SetToInvalid();
    // The size test comes before the cast to an integer, which a huge value would overflow.
    if (DVSum == 0.0f || !std::isfinite(DVSum) || std::fabs(DVSum) > cMaxMeterDV)
        return meter;
    const float n = std::nearbyint(DVSum);
    if (std::fabs(DVSum - n) < cDVEps)
    {
        meter.Initialize(std::int32_t(n), 4);
        return meter;
    }
    // Tried after quarters, so 3 gives 3/4 and 3.5 gives 7/8; 3.25 doubles to 6.5 and stays
    // invalid.
    const float m = std::nearbyint(2.0f * DVSum);
    if (std::fabs(2.0f * DVSum - m) < cDVEps)
        meter.Initialize(std::int32_t(m), 8);
    return meter;
}
