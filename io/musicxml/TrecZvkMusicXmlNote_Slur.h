#pragma once

#include "ZvkMusicXmlTypes.h"

#include <QString>

// One slur end of a note, Depth 0 for the outermost slur.
struct TrecZvkMusicXmlNote_Slur
{
    TXmlLineSymbolType Type = xstNone;
    int Depth = 0;

    QString ToXml() const;
};
