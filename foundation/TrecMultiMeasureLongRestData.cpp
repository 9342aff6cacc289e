/*
 * Sets the defaults of a multi-measure rest and derives a coefficient that falls with length: 4
 * measures at factor 1 give 0.5.
 */
#include "foundation/TrecMultiMeasureLongRestData.h"

TrecMultiMeasureLongRestData::TrecMultiMeasureLongRestData()
{
    Meter.SetToDefault();
}

void TrecMultiMeasureLongRestData::SetToDefault()
{
    *this = TrecMultiMeasureLongRestData();
}

float TrecMultiMeasureLongRestData::GetAWCoef() const
{
    const int count = MeasureCount < 1 ? 1 : MeasureCount;
    return 2.0f / float(count) * FactorForAWCoef;
}
