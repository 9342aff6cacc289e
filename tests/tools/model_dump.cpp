// Prints the model of a ZVK-ABC file: soverse_model_dump FILE [OUT]

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/ZvkModelDump.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: soverse_model_dump FILE [OUT]\n");
        return 2;
    }
    QFile In(QString::fromLocal8Bit(argv[1]));
    if (!In.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    TZvk4ABCBuffer Doc(ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll())));
    TZvk4SimpleBuffer Model(&Doc);
    const QByteArray Out = ZvkModelDump(Model).toUtf8();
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
