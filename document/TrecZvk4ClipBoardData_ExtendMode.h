#pragma once

#include <QByteArray>
#include <QString>

// The copied text of one attachment's item.
struct TrecZvk4ClipBoardData_ExtendMode
{
    QString ABCText;

    void Initialize(const QString& AABCText) { ABCText = AABCText; }
    void Clear() { ABCText.clear(); }
    bool IsEmpty() const { return ABCText.isEmpty(); }

    // The text as one string.
    QByteArray ToMemeoryStream() const;
    // Clears, then reads a whole block of ASize bytes; a block that is not exactly one string
    // leaves the record empty (false).
    bool FromMemeoryStream(const char* APointer, qint64 ASize);
};
