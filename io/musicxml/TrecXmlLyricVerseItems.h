#pragma once

#include "io/musicxml/TrecXmlLyricVerseItem.h"

#include <QList>
#include <QString>

// The syllables of one imported verse.
struct TrecXmlLyricVerseItems
{
    int VerseNumber = 1;
    QList<TrecXmlLyricVerseItem> Items;

    // The verse's header line "W<verse>@1,<first position>:" and its text; both empty
    // without syllables.
    void ToABCText(QString& ABCText_Header, QString& ABCText_Lyrics) const;
};
