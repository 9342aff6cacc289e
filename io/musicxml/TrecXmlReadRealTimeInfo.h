#pragma once

#include "io/musicxml/TrecXmlKey.h"
#include "io/musicxml/TrecXmlMeter.h"
#include "io/musicxml/TrecXmlTempo.h"

#include <cstdint>

// The values in force while a file is read: which part and measure, and the staves,
// divisions per quarter, key, meter and tempo stated last.
struct TrecXmlReadRealTimeInfo
{
    static constexpr int DefaultDivisions = 24;

    int PartIndex = 0;
    int MeasureIndex = 0;
    int Staves = 1;
    int Divisions = DefaultDivisions;
    TrecXmlKey Key;
    TrecXmlMeter Meter;
    TrecXmlTempo Tempo;

    TrecXmlReadRealTimeInfo() { InitializeAll(); }

    void InitializeAll() { InitializeForNewPart(0); }
    void InitializeForNewPart(int AIndex);
    // One staff, 24 divisions, C major, 4/4, 120 quarters a minute.
    void InitializeMeasureInfo();
    void InitializeForNewMeasure(int AIndex) { MeasureIndex = AIndex; }
    int GetFifths() const { return Key.fifths; }
    // The length of a full measure in divisions, rounded to the nearest integer.
    int GetMeasureFullDivisions() const;
    // A first measure shorter than a full one.
    bool IsPickup(std::int64_t ATotalDuration) const;
};
