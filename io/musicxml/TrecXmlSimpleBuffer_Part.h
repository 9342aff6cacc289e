#pragma once

#include "io/musicxml/TrecXmlSimpleBuffer_Measure.h"

#include <QList>

// The measures of one read part.
struct TrecXmlSimpleBuffer_Part
{
    QList<TrecXmlSimpleBuffer_Measure> Measures;

    void AddMeasure(const TrecXmlSimpleBuffer_Measure& AMeasure) { Measures.append(AMeasure); }
    int GetMeasureCount() const { return int(Measures.size()); }
    bool IsEmpty() const { return Measures.isEmpty(); }
    // The first measure is a pickup.
    bool ExistsPickup() const;
    // Two or more staves in force in every measure (false without measures).
    bool ExistsStaves() const;
    // The divisions in force in the measure; 0 out of range.
    int Measure_GetRealTimeDivisions(int AIndex) const;
};
