/*
 * Strings together the texts of a part's verses in list order; a verse without syllables leaves no
 * lines.
 */
#include "io/musicxml/TrecXmlLyricVerses.h"

QString TrecXmlLyricVerses::ToABCText() const
{
    QString r;
    for (const TrecXmlLyricVerseItems& v : Items)
    {
        QString Header, Lyrics;
        v.ToABCText(Header, Lyrics);
        if (Header.isEmpty())
            continue;
        r += Header + QStringLiteral("\r\n") + Lyrics + QStringLiteral("\r\n");
    }
    return r;
}
