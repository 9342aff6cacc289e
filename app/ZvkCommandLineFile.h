#pragma once

#include <QByteArray>
#include <QString>

// The file named on the command line. Its name keeps the bytes it was given: a byte that is no
// part of valid UTF-8 becomes the lone code unit U+DC80 + (byte - 0x80) and turns back into
// that byte, so a name written in another encoding still reaches its file.

QString CommandLine_DecodeName(const QByteArray& ABytes);
QByteArray CommandLine_EncodeName(const QString& AName);
// The name is plain UTF-16 that the program's own file routines can open.
bool CommandLine_NameIsText(const QString& AName);
// The name as shown to the user, each kept byte shown as U+FFFD.
QString CommandLine_DisplayName(const QString& AName);
// The name made absolute against the current folder, without touching its kept bytes.
QString CommandLine_AbsoluteName(const QString& AName);

enum TZvkCommandLineFileKind
{
    clfRegular,    // a regular file that can be read
    clfMissing,
    clfFolder,
    clfNotRegular, // a FIFO, socket or device: never opened, so nothing waits on it
    clfUnreadable,
};

// Looks at the file without opening anything but a regular file.
TZvkCommandLineFileKind CommandLine_FileKind(const QString& AName);
// Why the file was not opened; empty for clfRegular.
QString CommandLine_NotOpenedMessage(const QString& AName, TZvkCommandLineFileKind AKind);
// A readable file of a kind the program does not open.
QString CommandLine_NotADocumentMessage(const QString& AName);
// A document whose name is not text was opened as a new, untitled document.
QString CommandLine_OpenedUntitledMessage(const QString& AName);
