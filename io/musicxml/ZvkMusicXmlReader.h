#pragma once

#include "io/musicxml/TrecImportXmlFileOptions.h"
#include "io/musicxml/TrecXmlReadRealTimeInfo.h"
#include "io/musicxml/TrecXmlSimpleBuffer.h"

#include <QString>
#include <QStringList>

// Reading a MusicXML file (".musicxml", ".xml" or a compressed ".mxl") into a
// TrecXmlSimpleBuffer. Nothing is thrown and nothing external (DTD, entity) is ever read;
// on failure the result is false and AReason, when given, says why.

// Loads and reads every part the default options enable: the loaded text as lines (from
// "<score-partwise" on), the part names with "[stave]" where a part has staves throughout,
// and a short summary of the score.
bool LoadMusicXmlFileInfo(const QString& AFileName, QStringList& AXmlTextList, QStringList& APartNameArray,
                          QString& ADebugInfo, QString* AReason = nullptr);

// Loads and reads the parts AOptions enables. On failure ABuffer is left empty.
bool LoadMusicXmlFileToBuffer(const QString& AFileName, const TrecImportXmlFileOptions& AOptions,
                              TrecXmlSimpleBuffer& ABuffer, QString* AReason = nullptr);

// Whether the last file loaded has the signature of the older producer whose pitches and
// durations need correcting (a ".xml" file only).
bool XmlRead_IsOldStyleXmlFile();

// The reading state the last read left.
const TrecXmlReadRealTimeInfo& XmlRead_RealTimeInfo();
