#pragma once

#include "ZvkMusicXmlTypes.h"

#include <QString>

// A note's place in its beam.
struct TrecZvkMusicXmlNote_Beam
{
    TXmlLineSymbolType Beam = xstNone;

    static QString BeamText(TXmlLineSymbolType APos);
    static QString BeamLine(const QString& ABeamText);
    QString ToXml() const;
};
