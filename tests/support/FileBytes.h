#pragma once

// Whole-file reads and writes for the file tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <string>

inline std::string S(const QString& s)
{
    return s.toStdString();
}

// "<unreadable>" when the file cannot be opened, so a comparison with real bytes fails.
inline QByteArray ReadBytes(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool WriteBytes(const QString& AFileName, const QByteArray& ABytes)
{
    QFile f(AFileName);
    return f.open(QIODevice::WriteOnly) && f.write(ABytes) == ABytes.size();
}

// The file written, its folders made first.
inline bool WriteBytesMakingFolders(const QString& AFileName, const QByteArray& ABytes)
{
    return QDir().mkpath(QFileInfo(AFileName).path()) && WriteBytes(AFileName, ABytes);
}
