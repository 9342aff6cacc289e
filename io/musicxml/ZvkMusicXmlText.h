#pragma once

#include <QString>
#include <QStringList>

// Text helpers of the MusicXML writer.

// Lines of one element joined as the writer returns them.
inline const QString ZVK_XML_EOL = QStringLiteral("\r\n");

// Document text made safe for element content and attribute values: "&" first, so the
// entities written by the later steps are not escaped again.
QString XmlWrite_EscapeText(const QString& AText);

// The lines joined by CR LF, without a final break; empty lines kept.
QString XmlWrite_JoinLines(const QStringList& ALines);
