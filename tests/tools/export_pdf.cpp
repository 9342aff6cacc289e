// Opens a ZVK-ABC file, builds and lays it out as the program does and writes every page to
// PDF as the export command does:
//   soverse_export_pdf FILE OUT.pdf
// One process for the whole job, to time it; the time of each step goes to stderr.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/tools/tool_program_setting.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_export_pdf FILE OUT.pdf\n");
        return 2;
    }
    QElapsedTimer Timer;
    Timer.start();
    QFile In(QString::fromLocal8Bit(argv[1]));
    if (!In.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString Text = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll()));
    In.close();
    const qint64 tOpen = Timer.restart();

    int Result = 0;
    {
        const TToolProgramSetting Setting;
        TZvk4ABCBuffer Doc(Text);
        const qint64 tScan = Timer.restart();
        TZvk4SimpleBuffer Model(&Doc);
        const qint64 tBuild = Timer.restart();
        if (Model.BuildFailed())
        {
            std::fprintf(stderr, "the score could not be built: %s\n", Model.BuildError().toLocal8Bit().constData());
            Result = 1;
        }
        else if (!Model.Draw_AllSymbol_ToPDF(QString::fromLocal8Bit(argv[2]), false))
        {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            Result = 1;
        }
        const qint64 tExport = Timer.restart();
        std::fprintf(stderr, "open %lld ms, scan %lld ms, build and layout %lld ms, export %lld ms; %d pages, %d symbols\n",
                     tOpen, tScan, tBuild, tExport, Model.GetPagesCount(),
                     Model.Basic_GetCount() + Model.Attach_GetCount());
    }
    return Result;
}
