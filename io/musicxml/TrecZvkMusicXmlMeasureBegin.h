#pragma once

#include <QString>

// The comment and opening line of a measure; an implicit (pickup) measure is number 0.
struct TrecZvkMusicXmlMeasureBegin
{
    int PartNumber = 1;
    int MeasureNumber = 1;
    bool bImplicit = false;

    QString ToXml() const;
};
