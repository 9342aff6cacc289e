// Imports a MusicXML file as the import command does with the dialog's defaults (every part,
// staves recognised automatically, gaps filled with rests) and saves the new document as the
// program saves documents:
//   soverse_import_musicxml IN OUT.zvkabc
// IN is ".musicxml", ".xml" or a compressed ".mxl". Exit 0 when OUT was written; otherwise the
// program's message (or the reason) goes to stderr and nothing is written.

#include "document/ZvkABCDocumentText.h"
#include "io/musicxml/ZvkMusicXmlImport.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void Fail(const QString& AText)
{
    std::fputs((AText + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_import_musicxml IN.musicxml|IN.xml|IN.mxl OUT.zvkabc\n");
        return 2;
    }
    const QString Input = QString::fromLocal8Bit(argv[1]);
    const QString Output = QString::fromLocal8Bit(argv[2]);
    TrecImportXmlFileOptions Options;
    Options.Initialize();
    QStringList Lines;
    QString Reason;
    switch (MusicXml_ImportFileToText(Input, Options, Lines, nullptr, &Reason))
    {
    case mxiOK:
        break;
    case mxiMissing:
        Fail(QStringLiteral("no such file: ") + Input);
        return 1;
    case mxiUnreadable:
        Fail(MusicXml_ReadFailedMessage());
        Fail(Reason);
        return 1;
    case mxiSecondReadFailed:
        Fail(QStringLiteral("the second reading failed: ") + Reason);
        return 1;
    }
    if (!ABC_SaveDocumentFile(Output, Lines.join(QLatin1Char('\r'))))
    {
        Fail(QStringLiteral("cannot write ") + Output);
        return 1;
    }
    return 0;
}
