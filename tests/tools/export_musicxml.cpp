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
#include "tests/tools/tool_program_setting.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

void Fail(const QString& AText)
{
    std::fputs((AText + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

bool KnownSuffix(const QString& AFileName)
{
    const QString s = QFileInfo(AFileName).suffix();
    for (const char* k : {"musicxml", "xml", "mxl"})
        if (s.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The export command's host without windows: the save dialog answers OUT, the hint before the
// export is confirmed and nothing is offered after it; messages go to stderr.
class TToolExportHost : public IZvkExportHost
{
public:
    explicit TToolExportHost(const QString& AOutput) : FOutput(AOutput) {}
    bool OperationHint(TZvk4OperationHintType AType, const QString&) override { return AType == ofhtExportToMusicXml_Before; }
    bool CheckBeforeExportOrPrint() override { return true; }
    QString AskSaveFileName(const TrecZvkExportSaveDialog&) override { return FOutput; }
    void ShowMessage(const QString& AText) override
    {
        Fail(AText);
        bShown = true;
    }
    void AutoSaveNow() override {}
    void ShowWaitPanel(const QString&) override {}
    void HideWaitPanel() override {}
    void RedrawAll() override {}
    void ShowFileInFolder(const QString&) override {}
    bool bShown = false;

private:
    QString FOutput;
};

// The export command run on the model. 0 when the file was written.
int Export(TZvk4SimpleBuffer& AModel, const QString& AInput, const QString& AOutput)
{
    TToolExportHost Host(AOutput);
    TrecZvkExportContext Context;
    Context.CurrentFileName = AInput;
    Context.TitleText = AModel.GetTitleText(true, true);
    Context.bNoFolderWhenExport = true;
    TrecZvk4FileLocationInfo Folders;
    if (Export_ToMusicXml(AModel, Host, Context, Folders))
        return 0;
    if (!Host.bShown)
        Fail(QStringLiteral("the song at the document's start is empty"));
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
    QFile In(Input);
    if (!In.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString Text = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll()));
    In.close();

    int Result = 0;
    {
        const TToolProgramSetting Setting;
        TZvk4ABCBuffer Doc(Text);
        TZvk4SimpleBuffer Model(&Doc);
        if (Model.BuildFailed())
        {
            Fail(QStringLiteral("the score could not be built: ") + Model.BuildError());
            Result = 1;
        }
        else
            Result = Export(Model, Input, QString::fromLocal8Bit(argv[2]));
    }
    return Result;
}
