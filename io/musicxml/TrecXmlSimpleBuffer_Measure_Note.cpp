#include "TrecXmlSimpleBuffer_Measure_Note.h"

QString TrecXmlSimpleBuffer_Measure_Note::FindLyric(int AVerseNumber) const
{
    for (const TrecXmlSimpleBuffer_Measure_Note_Lyric& l : Lyrics)
        if (l.Verse == AVerseNumber)
            return l.Text;
    return QString();
}

void TrecXmlSimpleBuffer_Measure_Note::AddLyric(int AVerse, const QString& AText)
{
    Lyrics.append({AVerse, AText});
}
