#pragma once

#include <QString>
#include <QStringList>

// Writing finished MusicXML text. Both writers replace the file only when all of it was
// written; on failure an older file stays as it was, the result is false and AError says why.

// The lines joined by CR LF with a final CR LF, as UTF-8 without a byte-order mark.
bool SaveStringListToXmlFile(const QString& AFileName, const QStringList& AList, QString* AError = nullptr);

// A compressed MusicXML archive: "META-INF/container.xml" then "score.xml", both deflated.
bool SaveXmlTextToMxlFile(const QString& AXmlText, const QString& AZipFileName, QString* AError = nullptr);
