#include "TrecXmlSimpleBuffer_Part.h"

#include <algorithm>

bool TrecXmlSimpleBuffer_Part::ExistsPickup() const
{
    return !Measures.isEmpty() && Measures.front().IsPickup();
}

bool TrecXmlSimpleBuffer_Part::ExistsStaves() const
{
    return !Measures.isEmpty() && std::all_of(Measures.cbegin(), Measures.cend(), [](const TrecXmlSimpleBuffer_Measure& m) {
               return m.Header.RealTimeInfo.Staves >= 2;
           });
}

int TrecXmlSimpleBuffer_Part::Measure_GetRealTimeDivisions(int AIndex) const
{
    return AIndex >= 0 && AIndex < Measures.size() ? Measures[AIndex].Header.RealTimeInfo.Divisions : 0;
}
