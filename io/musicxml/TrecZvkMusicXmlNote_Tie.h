#pragma once

#include "ZvkMusicXmlTypes.h"

#include <QString>

// A note's tie: the tie element and its tied notation.
struct TrecZvkMusicXmlNote_Tie
{
    TXmlLineSymbolType Tie = xstNone;

    QString ToXml() const;
};
