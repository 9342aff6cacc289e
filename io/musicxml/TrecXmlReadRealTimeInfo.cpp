/*
 * Resets the reading state for each part and derives a full measure's length from the meter and
 * divisions.
 */
#include "TrecXmlReadRealTimeInfo.h"

#include <climits>
#include <cmath>

void TrecXmlReadRealTimeInfo::InitializeForNewPart(int AIndex)
{
    PartIndex = AIndex;
    MeasureIndex = 0;
    InitializeMeasureInfo();
}

void TrecXmlReadRealTimeInfo::InitializeMeasureInfo()
{
    Staves = 1;
    Divisions = DefaultDivisions;
    Key.SetToDefault();
    Meter.SetToDefault();
    Tempo.SetToDefault();
}

int TrecXmlReadRealTimeInfo::GetMeasureFullDivisions() const
{
    if (!Meter.IsValid())
        return 0;
    // 6/8 with 24 divisions gives 6 / (8 / 4) * 24 = 72.
    const double Length = std::nearbyint(double(Meter.FenZi) / (double(Meter.FenMu) / 4.0) * double(Divisions));
    // Converting a double beyond the range of int is undefined, so huge lengths are capped first.
    return Length < double(INT_MAX) ? int(Length) : INT_MAX;
}

bool TrecXmlReadRealTimeInfo::IsPickup(std::int64_t ATotalDuration) const
{
    return MeasureIndex == 0 && ATotalDuration < GetMeasureFullDivisions();
}
