#pragma once

#include <QStringList>

// The program: splash, main window, message loop. Returns the exit code.
int SoVerse_Main(int argc, char** argv);

// The command-line names made absolute against the current folder: start-up moves into the
// program folder before the document is opened.
QStringList SoVerse_AbsoluteArguments(const QStringList& AArguments);
