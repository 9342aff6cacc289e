/*
 * Builds the pitch element on one line, with its children in the order MusicXML requires: step,
 * alter, octave.
 */
#include "TrecXmlPitch.h"

QString TrecXmlPitch::ToXml() const
{
    QString s = QStringLiteral("        <pitch> <step>") + Step + QStringLiteral("</step> ");
    if (Alter != 0)
        s += QStringLiteral("<alter>") + QString::number(Alter) + QStringLiteral("</alter> ");
    return s + QStringLiteral("<octave>") + QString::number(Octave) + QStringLiteral("</octave> </pitch>");
}
