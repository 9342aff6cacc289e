/*
 * Writes one end of a slur as a notations line, numbered from 1, so Depth 2 becomes number 3.
 */
#include "TrecZvkMusicXmlNote_Slur.h"

QString TrecZvkMusicXmlNote_Slur::ToXml() const
{
    if (Type == xstNone)
        return QString();
    // xstContinue also counts as a stop.
    const QString sType = Type == xstBegin ? QStringLiteral("start") : QStringLiteral("stop");
    // A negative depth is treated as the outermost slur.
    const int Number = Depth < 0 ? 1 : Depth + 1;
    return QStringLiteral("        <notations> <slur type=\"") + sType + QStringLiteral("\" number=\"") +
           QString::number(Number) + QStringLiteral("\" /> </notations>");
}
