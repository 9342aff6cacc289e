#include "app/ZvkProgram.h"

#include "app/TFormZvk4Main.h"
#include "app/TZvk4Application.h"
#include "app/TZvk4CrashSave.h"
#include "app/ZvkCommandLineFile.h"
#include "dialogs/TFormZvkSplash.h"
#include "foundation/TQXFineTimer.h"
#include "foundation/ZvkProgramFolders.h"
#include "ui/ZvkStandardButtons.h"

#include <QApplication>
#include <QTextStream>

#ifndef SOVERSE_VERSION
#define SOVERSE_VERSION "0"
#endif

QStringList SoVerse_AbsoluteArguments(const QStringList& AArguments)
{
    QStringList Result;
    for (const QString& Arg : AArguments)
        Result << CommandLine_AbsoluteName(Arg);
    return Result;
}

int SoVerse_Main(int argc, char** argv)
{
    TQXFineTimer::Start(0);
    TZvk4Application app(argc, argv);
    // A fatal signal writes the copy the window keeps after every edit.
    TZvk4CrashSave::InstallSignalHandlers();
    QApplication::setApplicationName(QStringLiteral("SoVerse"));
    QApplication::setApplicationVersion(QStringLiteral(SOVERSE_VERSION));
    // Message boxes ask in Chinese, so their buttons answer in it too.
    StandardButtons_InstallChineseTexts();

    // The command line holds at most one argument, the document to open; no switches. The
    // application has taken its own options out of argv; a name keeps its bytes.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << CommandLine_DecodeName(QByteArray(argv[i]));
    if (args.size() > 1)
    {
        QTextStream(stderr) << "SoVerse takes at most one argument: the document to open.\n";
        return 2;
    }
    args = SoVerse_AbsoluteArguments(args);

    ShowSplash(true);

    SetProgramFolder(QString());
    TFormZvk4Main mainForm(args);
    if (!mainForm.FormCreateSucceeded())
    {
        CloseSplash(false);
        return 1;
    }

    CloseSplash();

    mainForm.show();
    return app.exec();
}
