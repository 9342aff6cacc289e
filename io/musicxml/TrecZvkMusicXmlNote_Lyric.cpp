/*
 * Writes one syllable as a lyric line numbered by its verse, taking slashes out after escaping; an
 * invalid lyric gives no line.
 */
#include "TrecZvkMusicXmlNote_Lyric.h"

#include "ZvkMusicXmlText.h"

QString TrecZvkMusicXmlNote_Lyric::ToXml() const
{
    if (!IsValid())
        return QString();
    return QStringLiteral("        <lyric number=\"") + QString::number(Verse) +
           QStringLiteral("\"> <syllabic>single</syllabic> <text>") +
           XmlWrite_EscapeText(Text).remove(QLatin1Char('/')) + QStringLiteral("</text> </lyric>");
}
