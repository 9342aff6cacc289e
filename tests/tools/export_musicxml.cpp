// Opens a ZVK-ABC file, builds and lays it out as the program does and writes the song at the
// document's start as MusicXML with the export command's default options:
//   soverse_export_musicxml FILE OUT
// OUT ends with ".musicxml" or ".xml" (plain) or ".mxl" (compressed), in any letter case.
// Exit 0 when the file was written; otherwise the reason goes to stderr and nothing is written.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/ZvkExportCommon.h"
#include "io/ZvkMusicXmlExport.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/tools/tool_export.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool KnownSuffix(const QString& AFileName)
{
    const QString s = QFileInfo(AFileName).suffix();
    for (const char* k : {"musicxml", "xml", "mxl"})
        if (s.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The export command run on the model. 0 when the file was written.
int Export(TZvk4SimpleBuffer& AModel, const QString& AInput, const QString& AOutput)
{
    TToolExportHost Host(AOutput, ofhtExportToMusicXml_Before);
    const TrecZvkExportContext Context = Tool_ExportContext(AModel, AInput);
    TrecZvk4FileLocationInfo Folders;
    if (Export_ToMusicXml(AModel, Host, Context, Folders))
        return 0;
    if (!Host.bShown)
        Tool_Fail(QStringLiteral("the song at the document's start is empty"));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3 || !KnownSuffix(QString::fromLocal8Bit(argv[2])))
    {
        std::fprintf(stderr, "usage: soverse_export_musicxml FILE OUT.musicxml|OUT.xml|OUT.mxl\n");
        return 2;
    }
    const QString Input = QString::fromLocal8Bit(argv[1]);
    const QString Output = QString::fromLocal8Bit(argv[2]);
    return Tool_ExportDocument(argv[1], [&](TZvk4SimpleBuffer& AModel) { return Export(AModel, Input, Output); });
}
