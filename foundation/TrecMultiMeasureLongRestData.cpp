#include "foundation/TrecMultiMeasureLongRestData.h"

void TrecMultiMeasureLongRestData::SetToDefault()
{
    *this = TrecMultiMeasureLongRestData();
    Meter.Initialize(4, 4);
}

float TrecMultiMeasureLongRestData::GetAWCoef() const
{
    if (MeasureCount <= 0)
        return FactorForAWCoef;
    return 2.0f / float(MeasureCount) * FactorForAWCoef;
}
