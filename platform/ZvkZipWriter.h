#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Zip archives packed in memory over libzip, so that the file itself can be written in one piece.

struct TrecZvkZipEntry
{
    // The entry's path inside the archive, UTF-8.
    QByteArray Name;
    QByteArray Data;
    // Deflated, or stored as it is (data compressed already, such as PNG).
    bool bDeflate = true;
};

// The archive of the entries in their order. False when libzip fails; AError says why.
bool ZvkZip_Pack(const std::vector<TrecZvkZipEntry>& AEntries, QByteArray& AOut, QString* AError = nullptr);
