#include "TrecZvkMusicXmlNote_Full_Detail_JianPu.h"

#include "ZvkMusicXmlText.h"

QString TrecZvkMusicXmlNote_Full_Detail_JianPu::ToXml_WholeMeasureRest(int AMeterFenZi, int AMeterFenMu)
{
    const int Whole = 4 * ZVK_XML_DIVISIONS;
    const int Divisions = AMeterFenZi > 0 && AMeterFenMu > 0 ? AMeterFenZi * Whole / AMeterFenMu : Whole;
    return XmlWrite_JoinLines({QStringLiteral("      <note>"), QStringLiteral("        <rest measure=\"yes\"/>"),
                               QStringLiteral("        <duration>") + QString::number(Divisions) +
                                   QStringLiteral("</duration>"),
                               QStringLiteral("        <voice>1</voice>"), QStringLiteral("      </note>")});
}
