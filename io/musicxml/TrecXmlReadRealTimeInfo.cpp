#include "TrecXmlReadRealTimeInfo.h"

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
    const double Length = double(Meter.FenZi) / (double(Meter.FenMu) / 4.0) * double(Divisions);
    return int(std::nearbyint(Length));
}

bool TrecXmlReadRealTimeInfo::IsPickup(std::int64_t ATotalDuration) const
{
    return MeasureIndex == 0 && ATotalDuration < GetMeasureFullDivisions();
}
