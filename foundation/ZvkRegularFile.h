#pragma once

#include <QByteArray>
#include <QString>

// Reads a file the program opens on its own (options, lists, settings) only when it is a
// regular file: a folder, a FIFO, a socket or a device of that name is refused at once
// instead of blocking or reading without end.

// The file's bytes, at most AMaxSize of them (all when AMaxSize is negative). False when the
// file is missing, not a regular file, or cannot be read.
bool ZvkRegularFile_Read(const QString& AFileName, QByteArray& AData, qint64 AMaxSize = -1);
// Replaces the content of the file, creating it when missing; false (and nothing written)
// when something other than a regular file has the name.
bool ZvkRegularFile_Write(const QString& AFileName, const QByteArray& AData);
