/*
 * Writes a comment line naming part and measure, then the measure's opening tag; for an implicit
 * measure MeasureNumber is ignored and both lines say 0.
 */
#include "TrecZvkMusicXmlMeasureBegin.h"

#include "ZvkMusicXmlText.h"

QString TrecZvkMusicXmlMeasureBegin::ToXml() const
{
    const int Number = bImplicit ? 0 : MeasureNumber;
    return XmlWrite_JoinLines(
        {QStringLiteral("<!--============== Part: P") + QString::number(PartNumber) + QStringLiteral(", Measure: ") +
             QString::number(Number) + QStringLiteral(" ==============-->"),
         bImplicit ? QStringLiteral("    <measure number=\"0\" implicit=\"yes\">")
                   : QStringLiteral("    <measure number=\"") + QString::number(Number) + QStringLiteral("\">")});
}
