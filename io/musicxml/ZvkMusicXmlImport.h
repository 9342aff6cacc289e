#pragma once

#include "io/musicxml/TrecImportXmlFileOptions.h"

#include <QString>
#include <QStringList>

// A MusicXML file as new document text, the import command's steps without its windows: the
// file read with every part for its part list, then again with the chosen options, and the
// score written as document text under the first line of new documents.

enum TZvkMusicXmlImportResult : int
{
    mxiOK = 0,
    mxiMissing = 1,          // no such file: the command ends silently
    mxiUnreadable = 2,       // the first reading failed: MusicXml_ReadFailedMessage()
    mxiSecondReadFailed = 3, // the reading with the chosen options failed: no message
};

// "读取MusicXML文件失败：\r\n文件无效."
QString MusicXml_ReadFailedMessage();

// The first reading (all parts): the part names, "[stave]" after a two-staff part, and the
// file's text from "<score-partwise" on when AXmlText is given.
TZvkMusicXmlImportResult MusicXml_ReadPartNames(const QString& AFileName, QStringList& APartNames,
                                                QString* AReason = nullptr, QString* AXmlText = nullptr);

// The second reading, with the chosen options, written as new document text.
TZvkMusicXmlImportResult MusicXml_ReadToText(const QString& AFileName, const TrecImportXmlFileOptions& AOptions,
                                             QStringList& ALines, QString* AReason = nullptr);

// Both readings and the conversion. ALines is the new document's text, empty on failure.
TZvkMusicXmlImportResult MusicXml_ImportFileToText(const QString& AFileName, const TrecImportXmlFileOptions& AOptions,
                                                   QStringList& ALines, QStringList* APartNames = nullptr,
                                                   QString* AReason = nullptr);
