// Prints the model of a ZVK-ABC file: soverse_model_dump [--layout] FILE [OUT]
// With --layout the layout listing follows the model listing.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "layout/ZvkLayoutDump.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/ZvkModelDump.h"
#include "tests/support/LaidOutScore.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    bool bLayout = false;
    if (argc > 1 && std::strcmp(argv[1], "--layout") == 0)
    {
        bLayout = true;
        --argc;
        ++argv;
    }
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: soverse_model_dump [--layout] FILE [OUT]\n");
        return 2;
    }
    if (!QFile::exists(QString::fromLocal8Bit(argv[1])))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // Built as the program builds it: the program's fonts, texts measured at screen resolution.
    const TLaidOutScore Score(QString::fromLocal8Bit(argv[1]), 96.0f);
    const TZvk4SimpleBuffer* M = Score.Model();
    if (!M)
    {
        std::fprintf(stderr, "the model could not be built\n");
        return 1;
    }
    const TZvk4SimpleBuffer& Model = *M;
    const QByteArray Out = (ZvkModelDump(Model) + (bLayout ? ZvkLayoutDump(Model) : QString())).toUtf8();
    if (argc > 2)
    {
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Out) != Out.size())
        {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::fwrite(Out.constData(), 1, std::size_t(Out.size()), stdout);
    return 0;
}
