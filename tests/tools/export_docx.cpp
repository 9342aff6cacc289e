// Opens a ZVK-ABC file, builds and lays it out as the program does and writes the Word export
// with its default options:
//   soverse_export_docx FILE OUT.docx
// Exit 0 when every page was placed and the file written; otherwise the program's messages go to
// stderr with a non-zero exit, and a document that could not be saved leaves nothing behind.

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/export/ZvkPageMetafile.h"
#include "io/export/ZvkWordExport.h"
#include "tests/tools/tool_export.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace
{

// Messages are kept beside the tool host's stderr: the out-of-page warning lets the export go on.
class TDocxToolHost : public TToolExportHost
{
public:
    using TToolExportHost::TToolExportHost;
    void ShowMessage(const QString& AText) override
    {
        TToolExportHost::ShowMessage(AText);
        Messages << AText;
    }
    QStringList Messages;
};

int Export(TZvk4SimpleBuffer& AModel, const QString& AInput, const QString& AOutput)
{
    TDocxToolHost Host(AOutput, ofhtExportToWord_Before);
    const TrecZvkExportContext Context = Tool_ExportContext(AModel, AInput);
    TrecZvk4FileLocationInfo Folders;
    const bool bPlaced =
        Export_ToWordDoc(AModel, Host, Context, Folders, TrecZvkMetafileScreen::FromScreen(96.0f));
    for (const QString& m : Host.Messages)
        if (!m.startsWith(QStringLiteral("警告：")))
            return 1;
    if (!bPlaced)
    {
        if (!Host.bShown)
            Tool_Fail(QStringLiteral("nothing to write"));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication App(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: soverse_export_docx FILE OUT.docx\n");
        return 2;
    }
    const QString Input = QString::fromLocal8Bit(argv[1]);
    const QString Output = QString::fromLocal8Bit(argv[2]);
    ApplicationOptions_Current().SetToDefault();
    return Tool_ExportDocument(argv[1], [&](TZvk4SimpleBuffer& AModel) { return Export(AModel, Input, Output); });
}
