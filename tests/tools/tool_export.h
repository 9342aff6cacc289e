#pragma once

// What the export tools share: the reason on stderr, the export command's host without windows,
// and a document read, built and laid out as the window does before the export runs on it.

#include "document/TZvk4ABCBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "io/ZvkExportCommon.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/tools/tool_program_setting.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>

inline void Tool_Fail(const QString& AText)
{
    std::fputs((AText + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

// The save dialog answers the output file, the hint ABefore is confirmed and nothing is offered
// after the export; messages go to stderr.
class TToolExportHost : public IZvkExportHost
{
public:
    TToolExportHost(const QString& AOutput, TZvk4OperationHintType ABefore) : FOutput(AOutput), FBefore(ABefore) {}
    bool OperationHint(TZvk4OperationHintType AType, const QString&) override { return AType == FBefore; }
    bool CheckBeforeExportOrPrint() override { return true; }
    QString AskSaveFileName(const TrecZvkExportSaveDialog&) override { return FOutput; }
    void ShowMessage(const QString& AText) override
    {
        Tool_Fail(AText);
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
    TZvk4OperationHintType FBefore;
};

// The context of a single export of the input file, next to no folder of its own.
inline TrecZvkExportContext Tool_ExportContext(TZvk4SimpleBuffer& AModel, const QString& AInput)
{
    TrecZvkExportContext Context;
    Context.CurrentFileName = AInput;
    Context.TitleText = AModel.GetTitleText(true, true);
    Context.bNoFolderWhenExport = true;
    return Context;
}

// Reads and builds the file AInput and runs AExport on its model: AExport's exit code, or 1 when
// the file cannot be read or built.
inline int Tool_ExportDocument(const char* AInput, const std::function<int(TZvk4SimpleBuffer&)>& AExport)
{
    QFile In(QString::fromLocal8Bit(AInput));
    if (!In.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "cannot read %s\n", AInput);
        return 1;
    }
    const QString Text = ABC_NormalizeLineBreaks(ABC_DecodeFileBytes(In.readAll()));
    In.close();

    const TToolProgramSetting Setting;
    TZvk4ABCBuffer Doc(Text);
    TZvk4SimpleBuffer Model(&Doc);
    if (Model.BuildFailed())
    {
        Tool_Fail(QStringLiteral("the score could not be built: ") + Model.BuildError());
        return 1;
    }
    return AExport(Model);
}
