/*
 * Joins one verse's syllables into a text, with slashes for the notes between them; the items are
 * expected in rising note order.
 */
#include "io/musicxml/TrecXmlLyricVerseItems.h"

void TrecXmlLyricVerseItems::ToABCText(QString& ABCText_Header, QString& ABCText_Lyrics) const
{
    ABCText_Header.clear();
    ABCText_Lyrics.clear();
    if (Items.isEmpty())
        return;
    ABCText_Header = QStringLiteral("W%1@1,%2:").arg(VerseNumber).arg(Items.front().NoteIndex + 1);
    for (qsizetype i = 0; i < Items.size(); ++i)
    {
        const bool bLast = i + 1 == Items.size();
        const TrecXmlLyricVerseItem Next = bLast ? TrecXmlLyricVerseItem() : Items[i + 1];
        // Syllables on notes 2 and 5 leave notes 3 and 4 without one: 5 - 2 - 1 = 2 slashes.
        const int Slashes = bLast ? 0 : Next.NoteIndex - Items[i].NoteIndex - 1;
        ABCText_Lyrics += Items[i].ToABCText(Next, Slashes);
    }
}
