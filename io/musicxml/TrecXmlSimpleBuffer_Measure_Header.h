#pragma once

#include "io/musicxml/TrecXmlKey.h"
#include "io/musicxml/TrecXmlMeter.h"
#include "io/musicxml/TrecXmlReadRealTimeInfo.h"
#include "io/musicxml/TrecXmlTempo.h"

#include <QString>

// Left barline codes of a read measure.
enum : int
{
    xblLeftRegular = 0,
    xblLeftLightLight = 1,
    xblLeftHeavyLight = 2,
    xblLeftForwardRepeat = 3,
    xblLeftDashed = 4,
};

// Right barline codes of a read measure.
enum : int
{
    xblRightRegular = 0,
    xblRightLightLight = 1,
    xblRightLightHeavy = 2,
    xblRightBackwardRepeat = 3,
    xblRightDashed = 6,
    xblRightForwardRepeat = 9, // a forward repeat on a right barline without bar-style
};

// A read measure's header. Staves, Divisions, Key, Meter and Tempo are what the measure itself
// states (0 or invalid otherwise); RealTimeInfo holds the values in force after its attributes.
struct TrecXmlSimpleBuffer_Measure_Header
{
    QString MeasureNumber;
    int Staves = 0;
    int Divisions = 0;
    TrecXmlKey Key;
    TrecXmlMeter Meter;
    TrecXmlTempo Tempo;
    int BarlineStyle_Left = xblLeftRegular;
    int BarlineStyle_Right = xblRightRegular;
    // Volta numbers ("1." or "1.2.") of an ending starting at the barline.
    QString FangZiText_Left;
    QString FangZiText_Right;
    TrecXmlReadRealTimeInfo RealTimeInfo;

    void Initialize() { *this = TrecXmlSimpleBuffer_Measure_Header(); }
    // The measure's own meter (with blanks), then its key and tempo as a quoted key-and-tempo
    // text; the left barline token ("|:", "::" or empty) and the right one with its volta.
    void ToABCText(QString& sMeterKeyTempo, QString& sLeftBarline, QString& sRightBarline) const;
    // For the title block: "{key,meter}" of what the measure states, and its tempo in braces.
    void ToABCText_ForTitle(QString& sMeterAndKey, QString& sTempo) const;

};
