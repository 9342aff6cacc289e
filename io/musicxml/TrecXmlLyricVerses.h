#pragma once

#include "io/musicxml/TrecXmlLyricVerseItems.h"

#include <QList>
#include <QString>

// The imported verses of a part.
struct TrecXmlLyricVerses
{
    QList<TrecXmlLyricVerseItems> Items;

    // Per verse its header line and its text line, each ended by CR LF.
    QString ToABCText() const;
};
