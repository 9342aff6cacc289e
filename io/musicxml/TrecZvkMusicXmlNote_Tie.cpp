/*
 * Writes a tie as a tie line and a tied notation line. The note writer splits the pair to place
 * the lines apart in a tuplet and skips any other count, so each tie must keep exactly two lines.
 */
#include "TrecZvkMusicXmlNote_Tie.h"

#include "ZvkMusicXmlText.h"

QString TrecZvkMusicXmlNote_Tie::ToXml() const
{
    switch (Tie)
    {
    case xstBegin:
        return XmlWrite_JoinLines({QStringLiteral("        <tie type=\"start\"/>"),
                                   QStringLiteral("        <notations> <tied type=\"start\" /> </notations>")});
    // A note in mid-chain ends the earlier tie before starting the next.
    case xstContinue:
        return XmlWrite_JoinLines(
            {QStringLiteral("        <tie type=\"stop\"/> <tie type=\"start\"/>"),
             QStringLiteral("        <notations> <tied type=\"stop\" /> <tied type=\"start\" /> </notations>")});
    case xstEnd:
        return XmlWrite_JoinLines({QStringLiteral("        <tie type=\"stop\"/>"),
                                   QStringLiteral("        <notations> <tied type=\"stop\" /> </notations>")});
    case xstNone:
        break;
    }
    return QString();
}
