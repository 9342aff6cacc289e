#pragma once

#include "ZvkMusicXmlTypes.h"

#include <QString>

// A note's articulation as a notations line.
struct TrecZvkMusicXmlNote_Articulation
{
    TXmlArticulationType Articulation = xatNone;

    QString ToXml() const;
};
