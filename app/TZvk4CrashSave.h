#pragma once

#include <QByteArray>
#include <QString>

// The document's bytes kept ready for a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT):
// the handler writes them to the name kept with them, with open/write/close only, and the
// process then ends with the signal's default action. One copy for the process; the window that
// kept it last owns it.
class TZvk4CrashSave
{
public:
    // Installs the handlers once for the process (the program does at start).
    static void InstallSignalHandlers();
    static bool SignalHandlersInstalled();

    // Replaces the kept copy: ABytes go to AFileName. An empty name keeps nothing.
    static void Keep(const void* AOwner, const QString& AFileName, const QByteArray& ABytes);
    // Drops the kept copy when AOwner kept it.
    static void Clear(const void* AOwner);

    // What a fatal signal would write now; empty when nothing is kept.
    static QString KeptFileName();
    static QByteArray KeptBytes();
};
