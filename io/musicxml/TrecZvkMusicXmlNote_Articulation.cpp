/*
 * Maps an articulation to one complete notations line, with mordent and trill under ornaments,
 * accent, staccato and tenuto under articulations, and the fermata directly under notations.
 */
#include "TrecZvkMusicXmlNote_Articulation.h"

QString TrecZvkMusicXmlNote_Articulation::ToXml() const
{
    switch (Articulation)
    {
    case xatBoYin:
        return QStringLiteral("        <notations> <ornaments> <inverted-mordent/> </ornaments> </notations>");
    case xatZhongYin:
        return QStringLiteral("        <notations> <articulations> <accent/> </articulations> </notations>");
    case xatDunYin:
        return QStringLiteral("        <notations> <articulations> <staccato/> </articulations> </notations>");
    case xatBaoChiYin:
        return QStringLiteral("        <notations> <articulations> <tenuto/> </articulations> </notations>");
    case xatYanChang:
        return QStringLiteral("        <notations> <fermata/> </notations>");
    case xatChanYin:
        return QStringLiteral("        <notations> <ornaments> <trill-mark/> </ornaments> </notations>");
    // No articulation leads to the empty text below, which the note writer leaves out; an
    // enumerator without a case would end there too.
    case xatNone:
        break;
    }
    return QString();
}
