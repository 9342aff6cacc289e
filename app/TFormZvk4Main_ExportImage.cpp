// The image export command of the main window.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormSelectFormatAndResForExportImage.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "foundation/TrecZvk4References.h"
#include "io/ZvkExportCommon.h"
#include "io/export/ZvkImageExport.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QPointer>

namespace
{
// The window's export host with the score panel's caret hidden while the wait panel shows; it
// shows again as it was when the panel goes (at the latest when the export ends).
class TCaretHidingExportHost : public IZvkExportHost
{
public:
    // The wrapped host is held by reference and must outlive this object. The panel may be null,
    // in which case calls are simply passed on.
    TCaretHidingExportHost(IZvkExportHost& AHost, TQXScorePanel* APanel) : FHost(AHost), FPanel(APanel) {}
    // Covers an export that ends with the wait panel still counted as open; after a balanced show
    // and hide it does nothing.
    ~TCaretHidingExportHost() override { RestoreCaret(); }
    // A copy would restore the caret a second time from its own destructor, so copying is ruled
    // out.
    TCaretHidingExportHost(const TCaretHidingExportHost&) = delete;
    TCaretHidingExportHost& operator=(const TCaretHidingExportHost&) = delete;

    bool OperationHint(TZvk4OperationHintType AType, const QString& ADetail) override
    {
        return FHost.OperationHint(AType, ADetail);
    }
    bool CheckBeforeExportOrPrint() override { return FHost.CheckBeforeExportOrPrint(); }
    QString AskSaveFileName(const TrecZvkExportSaveDialog& ADialog) override { return FHost.AskSaveFileName(ADialog); }
    QString AskSaveFileNameAndFilter(const TrecZvkExportSaveDialog& ADialog, int& AFilterIndex) override
    {
        return FHost.AskSaveFileNameAndFilter(ADialog, AFilterIndex);
    }
    void ShowMessage(const QString& AText) override { FHost.ShowMessage(AText); }
    void AutoSaveNow() override { FHost.AutoSaveNow(); }
    void ShowWaitPanel(const QString& AText) override
    {
        // Only the outermost call hides the caret. At a nested call it is already hidden, and
        // reading its state again would store false and lose the real one.
        if (FWaitDepth++ == 0 && FPanel)
        {
            FCaretWasShown = FPanel->ShowCaret();
            FHidden = true;
            FPanel->SetShowCaret(false);
        }
        FHost.ShowWaitPanel(AText);
    }
    void HideWaitPanel() override
    {
        FHost.HideWaitPanel();
        // The count falls only when it is above 0, and the caret returns when the last level
        // closes: after two shows, the first hide leaves 1 and the second restores.
        if (FWaitDepth > 0 && --FWaitDepth == 0)
            RestoreCaret();
    }
    void RedrawAll() override { FHost.RedrawAll(); }
    void ShowFileInFolder(const QString& AFileName) override { FHost.ShowFileInFolder(AFileName); }

private:
    void RestoreCaret()
    {
        // FHidden lets each hiding be undone once, so the destructor cannot overwrite a caret
        // state set after the panel closed.
        if (!FHidden)
            return;
        FHidden = false;
        if (FPanel)
            FPanel->SetShowCaret(FCaretWasShown);
    }

    IZvkExportHost& FHost;
    // QPointer turns null when the panel is destroyed, so the tests of FPanel also cover a panel
    // that goes away during an export.
    QPointer<TQXScorePanel> FPanel;
    int FWaitDepth = 0;
    bool FHidden = false;
    bool FCaretWasShown = false;
};
} // namespace

std::function<bool(TrecZvk4FormInfo_SelectFormatAndRes&, int&)> TFormZvk4Main::SelectFormatAndResHook;

bool TFormZvk4Main::Operation_ExportAllPagesToImageFile2()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    // Taken as a copy, so later changes to the application options do not reach the values this
    // export starts from.
    const TrecZvk4FormInfo_SelectFormatAndRes defaults =
        ApplicationOptions_Current().General.DefaultParamsForExportImage;
    const TZvkExportImageFormatDialog dialog = [this](TrecZvk4FormInfo_SelectFormatAndRes& AInfo, int& APageIndex) {
        return SelectFormatAndResHook ? SelectFormatAndResHook(AInfo, APageIndex)
                                      : ExecuteSelectFormatAndResForExportImage(AInfo, APageIndex, this);
    };
    // Lives on the stack for this one export: the caret is restored on return, whatever the
    // result.
    TCaretHidingExportHost host(*FExportHost, FScorePanel);
    return Export_ToImage(*model, host, ExportContext(), References_Current().FileLocationInfo, defaults, dialog);
}

// Needs no export host: the size limit and the target name come from the caller, and a missing
// model gives false.
bool TFormZvk4Main::Operation_ExportToImageForConvertPictureToMp4(int MaxSize_Pixel, const QString& DestFileName)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    return model && Export_ToImageForConvertPictureToMp4(*model, MaxSize_Pixel, DestFileName);
}

bool TFormZvk4Main::CheckFileAvailableForExportImage(const QString& AFileName)
{
    // Without a host the file is only tested; with one, the check also gets the host and the
    // operation's name.
    if (!FExportHost)
        return !Export_IsFileInUse(AFileName);
    return Export_CheckFileNotInUse(*FExportHost, QStringLiteral("导出图像文件"), AFileName);
}
