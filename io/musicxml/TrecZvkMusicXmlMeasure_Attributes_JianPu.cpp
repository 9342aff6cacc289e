/*
 * Writes the attributes block of a measure, where each of divisions, key and meter appears only if
 * the caller asks, and key and meter only if they are also usable. The constructor reaches beyond
 * the record by changing the shared current key, so a record has to be made before the notes in
 * its key are written. ToXml itself converts the record's own key name.
 */
#include "TrecZvkMusicXmlMeasure_Attributes_JianPu.h"

#include "TrecJianPuKey.h"
#include "ZvkMusicXmlText.h"
#include "ZvkMusicXmlTypes.h"

TrecZvkMusicXmlMeasure_Attributes_JianPu::TrecZvkMusicXmlMeasure_Attributes_JianPu(const QString& AJianPuKeyName,
                                                                                   int AFenZi, int AFenMu)
    : JianPuKeyName(AJianPuKeyName), FenZi(AFenZi), FenMu(AFenMu)
{
    // An empty name leaves the earlier key in force.
    if (!JianPuKeyName.isEmpty())
        TrecJianPuKey::SetCurrKey(JianPuKeyName);
}

QString TrecZvkMusicXmlMeasure_Attributes_JianPu::ToXml(bool bWithDivisions, bool bWithKey, bool bWithMeter) const
{
    QStringList Lines = {QStringLiteral("      <attributes>")};
    if (bWithDivisions)
        Lines << QStringLiteral("        <divisions>") + QString::number(ZVK_XML_DIVISIONS) +
                     QStringLiteral("</divisions>");
    if (bWithKey && IsKeyValid())
        Lines << QStringLiteral("        <key> <fifths>") + QString::number(TrecJianPuKey{JianPuKeyName}.ToXmlKey()) +
                     QStringLiteral("</fifths> <mode>major</mode> </key>");
    // Stricter than IsMeterValid: 100 beats pass there, but here the time line is dropped.
    if (bWithMeter && FenZi >= 1 && FenZi <= 99 && FenMu >= 1 && FenMu <= 99)
        Lines << QStringLiteral("        <time> <beats>") + QString::number(FenZi) +
                     QStringLiteral("</beats> <beat-type>") + QString::number(FenMu) +
                     QStringLiteral("</beat-type> </time>");
    Lines << QStringLiteral("      </attributes>");
    return XmlWrite_JoinLines(Lines);
}
