// The export and print commands of the main window: the operation hints, the checks before an
// export, and the window services the shared export steps call.

#include "app/TFormZvk4Main.h"

#include "dialogs/TFormSetupMakeBufferOptionsBeforeExportMidi.h"
#include "dialogs/ZvkExportDialogs.h"
#include "dialogs/TFormNetShare.h"
#include "dialogs/ZvkPrinting.h"
#include "document/TQXABCSynRichEdit.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "io/ZvkMidiExport.h"
#include "io/ZvkMusicXmlExport.h"
#include "io/ZvkPdfExport.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

namespace
{
// The save dialog of an export on its filter of ADialog.FilterIndex; AFilterIndex gets the filter
// chosen at closing (from 1). As ZvkExport_AskSaveFileName otherwise.
QString AskSaveFileNameWithFilter(QWidget* AOwner, const TrecZvkExportSaveDialog& ADialog, int& AFilterIndex)
{
    // The filters are split into a list so that an index can be turned into a filter and back.
    // Empty parts are dropped, and the dialog gets the same list joined again, so positions here
    // match what the user sees.
    const QStringList filters = ZvkExport_QtFilter(ADialog.Filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    QFileDialog dialog(AOwner, ADialog.Title, ADialog.InitialFolder, filters.join(QStringLiteral(";;")));
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // FilterIndex counts from 1: with three filters, 2 selects filters.at(1), while 0 or 4 is out
    // of range and leaves the dialog on its own default.
    if (ADialog.FilterIndex >= 1 && ADialog.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(ADialog.FilterIndex - 1));
    if (!ADialog.ProposedName.isEmpty())
        dialog.selectFile(ADialog.ProposedName);
    // A cancelled dialog returns an empty name before AFilterIndex is touched, so the caller keeps
    // the index it put there.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The lookup gives -1 when the dialog reports a filter that is not in the list; AFilterIndex
    // then stays as it was. Position 0 is reported as 1.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        AFilterIndex = int(chosen) + 1;
    return ZvkExport_CompleteChosenFileName(dialog.selectedFiles().constFirst(), ADialog.DefaultExt);
}

// The window's side of the export steps.
class TMainExportHost : public IZvkExportHost
{
public:
    // Only a reference is kept, so the window must outlive this host.
    explicit TMainExportHost(TFormZvk4Main& AForm) : FForm(AForm) {}

    bool OperationHint(TZvk4OperationHintType AType, const QString& ADetail) override
    {
        return FForm.ExecuteOperationHint(AType, ADetail);
    }
    bool CheckBeforeExportOrPrint() override { return FForm.CheckBeforeExportOrPrint(); }
    QString AskSaveFileName(const TrecZvkExportSaveDialog& ADialog) override
    {
        // A set hook takes the place of the dialog. It gets the title and one starting path:
        // folder "D:/Scores" and name "a.pdf" arrive as "D:/Scores/a.pdf", and without a folder
        // the bare name is passed.
        if (TFormZvk4Main::FileDialogHook)
        {
            const QString init = ADialog.InitialFolder.isEmpty()
                                     ? ADialog.ProposedName
                                     : QDir(ADialog.InitialFolder).filePath(ADialog.ProposedName);
            return TFormZvk4Main::FileDialogHook(ADialog.Title, init);
        }
        return ZvkExport_AskSaveFileName(&FForm, ADialog);
    }
    QString AskSaveFileNameAndFilter(const TrecZvkExportSaveDialog& ADialog, int& AFilterIndex) override
    {
        // Set first, so that the hook, which knows nothing of filters, and a cancelled dialog both
        // leave the caller with the filter that was proposed.
        AFilterIndex = ADialog.FilterIndex;
        if (TFormZvk4Main::FileDialogHook)
            return AskSaveFileName(ADialog);
        return AskSaveFileNameWithFilter(&FForm, ADialog, AFilterIndex);
    }
    void ShowMessage(const QString& AText) override { TFormZvk4Main::ShowMessage(AText); }
    void AutoSaveNow() override { FForm.AutoSave_Save(false); }
    void ShowWaitPanel(const QString& AText) override
    {
        // Qt keeps override cursors on a stack. Each call pushes one, and FWaitDepth counts them
        // so that HideWaitPanel takes off no more than were pushed here.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FForm.statusBar()->showMessage(AText);
        ++FWaitDepth;
    }
    void HideWaitPanel() override
    {
        // A call without a matching ShowWaitPanel is ignored; otherwise it would pop an override
        // cursor that other code had set.
        if (FWaitDepth <= 0)
            return;
        --FWaitDepth;
        FForm.statusBar()->clearMessage();
        QApplication::restoreOverrideCursor();
    }
    void RedrawAll() override { FForm.Redraw(false); }
    void ShowFileInFolder(const QString& AFileName) override
    {
        TQXMyUtilsWindows::OpenExeplorerAndSelectFile(AFileName);
    }

private:
    TFormZvk4Main& FForm;
    int FWaitDepth = 0;
};
} // namespace

// --- menus -----------------------------------------------------------------------------------------

void TFormZvk4Main::CreateExportHost()
{
    // The PDF, MusicXML, MIDI and print commands below return false while FExportHost is empty, so
    // this must run before they can work.
    FExportHost = std::make_unique<TMainExportHost>(*this);
}

// Shares the score, its PDF or its screen recording by placing the file on the clipboard. In each
// case the file must be on disk before it is copied; a missing file gives a message and false, a
// cancelled dialog just false.
bool TFormZvk4Main::Operation_NetShare()
{
    int kind = 0;
    // The default goes in before the dialog or the hook runs, because both take kind as their
    // starting value and write the choice back to it.
    NetShare_InfoSetToDefault(kind);
    if (!(NetShareHook ? NetShareHook(kind) : ExecuteNetShare(kind, this)))
        return false;
    const QString path = FFileNameOpened;
    const QFileInfo doc(path);
    const QString docFolder = doc.absolutePath() + QLatin1Char('/');
    const QString tail = QStringLiteral("\r\n\r\n接下来，可以在电脑版微信或者QQ当中右键粘贴，\r\n就可以发给对方。\r\n");
    // A configured folder counts only if it is set and exists as a folder; otherwise the file goes
    // beside the score. File names are appended directly to the result, which is why docFolder
    // ends in a slash.
    auto folderOr = [&docFolder](const QString& AFolder) {
        return !AFolder.isEmpty() && QFileInfo(AFolder).isDir() ? TQXMyUtilsWindows::CheckPath(AFolder) : docFolder;
    };
    switch (kind)
    {
    case 0:
        // The file on disk is what gets shared, so a document that has no file name yet, or whose
        // file has gone, stops here.
        if (path.isEmpty() || !doc.isFile())
        {
            ShowMessage(QStringLiteral("分享乐谱文件操作失败：没有找到对应的文件.\r\n%1\r\n可以重启电脑再试。").arg(path));
            return false;
        }
        TQXMyUtilsWindows::CopyFileToClipboard(path);
        ShowMessage(QStringLiteral("已经将当前的乐谱文件复制到了剪贴板：\r\n%1").arg(path) + tail +
                    QStringLiteral("对方可以打开，查看、修改、播放、打印。\r\n\r\n注意：要求对方也安装有SoVerse简谱软件。"));
        return true;
    case 1:
    {
        const QString pdf = folderOr(References_Current().FileLocationInfo.Path_Pdf) +
                            TQXMyUtilsWindows::ChangeFileExt(doc.fileName(), QStringLiteral(".pdf"));
        Operation_ExportToPdf_ForNetShare(pdf);
        if (!QFileInfo(pdf).isFile())
        {
            ShowMessage(QStringLiteral("分享pdf操作失败：没有找到对应的文件.\r\n%1\r\n可以重启电脑再试。").arg(pdf));
            return false;
        }
        TQXMyUtilsWindows::CopyFileToClipboard(pdf);
        ShowMessage(QStringLiteral("已经将当前乐谱导出了如下pdf文件并且复制到了剪贴板：\r\n%1").arg(pdf) + tail +
                    QStringLiteral("对方可以查看和打印，但不能修改和播放。\r\n\r\n对方无需安装SoVerse简谱软件，但要求有pdf软件(通常都有)。"));
        return true;
    }
    case 2:
    {
        // The recording is looked up, not made here. For "song.zvkabc" the expected name is
        // "Zvk录屏-song.mp4", so this prefix must stay the same as the one used when recording.
        const QString video = folderOr(References_Current().FileLocationInfo.Path_Mp3Mp4) + QStringLiteral("Zvk录屏-") +
                              TQXMyUtilsWindows::ChangeFileExt(doc.fileName(), QStringLiteral(".mp4"));
        if (!QFileInfo(video).isFile())
        {
            ShowMessage(QStringLiteral("分享录屏操作失败：没有找到当前乐谱对应的录屏文件.\r\n%1").arg(video));
            return false;
        }
        TQXMyUtilsWindows::CopyFileToClipboard(video);
        ShowMessage(QStringLiteral("已经找到了当前乐谱对应的录屏文件并且复制到了剪贴板：\r\n%1").arg(video) + tail +
                    QStringLiteral("对方可以播放此视频，但不能修改和打印。\r\n\r\n对方无需安装SoVerse简谱软件，但要求有视频播放软件(通常都有)。"));
        return true;
    }
    default:
        return false;
    }
}

// --- hints and checks ------------------------------------------------------------------------------

bool TFormZvk4Main::ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail)
{
    // The leading :: picks the free function; without it the name would resolve to this member.
    return ::ExecuteOperationHint(AType, ADetail, this);
}

bool TFormZvk4Main::CheckBeforeExportOrPrint()
{
    // The chain stops at the first check that fails, so after a refusal the user is not asked the
    // remaining questions. Reordering the calls changes the order of those questions.
    return CheckDocNotEmpty() && CheckRulesBeforeExport() && CheckModifiedBeforeExport() && CheckJustifyBeforeExport();
}

// Broken rules do not block the export by themselves: the summary filled by the check is shown as
// the detail of the hint, and the answer to the hint decides. Without a model there is nothing to
// check and the result is true.
bool TFormZvk4Main::CheckRulesBeforeExport()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model)
        return true;
    QString summary;
    if (model->RulesCheck_Full(summary))
        return true;
    return ExecuteOperationHint(ofhtCheckHealthWhenExport, summary);
}

bool TFormZvk4Main::CheckModifiedBeforeExport()
{
    // The hint comes up only when an editor exists and its text is modified; in the other cases
    // the earlier terms already give true.
    return !FABCSynRichEdit || !FABCSynRichEdit->MyModified || ExecuteOperationHint(ofhtCheckIfModifiedWhenExport);
}

// --- commands --------------------------------------------------------------------------------------

TrecZvkExportContext TFormZvk4Main::ExportContext() const
{
    // Built anew for each export, so it reflects the file name, title and options of that moment.
    // Changing it afterwards does not alter the window.
    TrecZvkExportContext context;
    context.CurrentFileName = FFileNameOpened;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    context.TitleText = model ? model->GetTitleText(true, true) : QString();
    // The page count handed on is at least 1, even when the model reports 0 or there is no model.
    context.PageCount = model ? std::max(1, model->GetPagesCount()) : 1;
    context.bNoFolderWhenExport = ApplicationOptions_Current().General.bNoFolderWhenExport;
    context.Batch = FExportBatch;
    return context;
}

bool TFormZvk4Main::Operation_ExportToPdf(bool bUseCMYKForPureBlack)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    return Export_ToPdf(*model, *FExportHost, ExportContext(), References_Current().FileLocationInfo,
                        bUseCMYKForPureBlack);
}

// The caller fixes the target name, so neither the export context nor the configured folders are
// passed on, unlike in Operation_ExportToPdf.
bool TFormZvk4Main::Operation_ExportToPdf_ForNetShare(const QString& DestFileName)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    return Export_ToPdf_ForNetShare(*model, *FExportHost, DestFileName);
}

bool TFormZvk4Main::Operation_ExportToMusicXml_WithDialog()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    return Export_ToMusicXml(*model, *FExportHost, ExportContext(), References_Current().FileLocationInfo);
}

TZvk4DialogHook<TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi> TFormZvk4Main::SetupExportMidiOptionsHook(
    "TFormSetupMakeBufferOptionsBeforeExportMidi");

bool TFormZvk4Main::Operation_ExportToMidi(int AInitChoice)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    // The shared export step decides when to open the dialog; this wrapper only adds the window as
    // its owner. It captures the window pointer, so it must not be kept beyond the window's life.
    const TZvkExportMidiDialog dialog = [this](TrecFormInfo_SetupMakeBufferOptionsBeforeExportMidi& AInfo) {
        return ExecuteSetupMakeBufferOptionsBeforeExportMidi(AInfo, this);
    };
    if (!Export_ToMidi(*model, *FExportHost, ExportContext(), References_Current().FileLocationInfo, dialog,
                       AInitChoice))
        return false;
    // Reached only after a successful export, so a cancelled or failed one does not write the
    // options file.
    ApplicationOptions_Current().SaveToFile();
    return true;
}

void TFormZvk4Main::mnuExportAISingerClick()
{
    Operation_ExportToMidi(emcForXStudio1);
}

// Printing uses the same host as the exports, so its hints, checks and messages can go through the
// same window services. It gets the file name alone instead of a full export context.
bool TFormZvk4Main::Operation_Print()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    return ZvkPrint_Run(this, *model, *FExportHost, FFileNameOpened);
}
