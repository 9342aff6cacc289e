#pragma once

#include <QByteArray>
#include <QString>

// Writes AData as the whole file through a save file: the file is replaced only when all of it
// was written; on failure an older file stays as it was and AError says why.
bool ZvkWholeFile_Save(const QString& AFileName, const QByteArray& AData, QString* AError = nullptr);
