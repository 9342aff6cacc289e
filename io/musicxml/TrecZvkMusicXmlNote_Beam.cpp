/*
 * Writes a note's first-level beam in two steps, place to word and word to line; grace notes call
 * the steps directly with their place in the grace group.
 */
#include "TrecZvkMusicXmlNote_Beam.h"

QString TrecZvkMusicXmlNote_Beam::BeamText(TXmlLineSymbolType APos)
{
    switch (APos)
    {
    case xstBegin:
        return QStringLiteral("begin");
    case xstContinue:
        return QStringLiteral("continue");
    case xstEnd:
        return QStringLiteral("end");
    case xstNone:
        break;
    }
    return QString();
}

QString TrecZvkMusicXmlNote_Beam::BeamLine(const QString& ABeamText)
{
    // The empty word of xstNone gives no line at all.
    if (ABeamText.isEmpty())
        return QString();
    return QStringLiteral("        <beam number=\"1\">") + ABeamText + QStringLiteral("</beam>");
}

QString TrecZvkMusicXmlNote_Beam::ToXml() const
{
    return BeamLine(BeamText(Beam));
}
