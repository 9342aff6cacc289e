// The export and print commands of the main window: the operation hints, the checks before an
// export, and the window services the shared export steps call.

#include "app/TFormZvk4Main.h"

#include "dialogs/ZvkExportDialogs.h"
#include "dialogs/ZvkPrinting.h"
#include "document/TQXABCSynRichEdit.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "io/ZvkPdfExport.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

namespace
{
// The window's side of the export steps.
class TMainExportHost : public IZvkExportHost
{
public:
    explicit TMainExportHost(TFormZvk4Main& AForm) : FForm(AForm) {}

    bool OperationHint(TZvk4OperationHintType AType, const QString& ADetail) override
    {
        return FForm.ExecuteOperationHint(AType, ADetail);
    }
    bool CheckBeforeExportOrPrint() override { return FForm.CheckBeforeExportOrPrint(); }
    QString AskSaveFileName(const TrecZvkExportSaveDialog& ADialog) override
    {
        if (TFormZvk4Main::FileDialogHook)
        {
            const QString init = ADialog.InitialFolder.isEmpty()
                                     ? ADialog.ProposedName
                                     : QDir(ADialog.InitialFolder).filePath(ADialog.ProposedName);
            return TFormZvk4Main::FileDialogHook(ADialog.Title, init);
        }
        return ZvkExport_AskSaveFileName(&FForm, ADialog);
    }
    void ShowMessage(const QString& AText) override { TFormZvk4Main::ShowMessage(AText); }
    void AutoSaveNow() override { FForm.AutoSave_Save(false); }
    void ShowWaitPanel(const QString& AText) override
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FForm.statusBar()->showMessage(AText);
        ++FWaitDepth;
    }
    void HideWaitPanel() override
    {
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

void TFormZvk4Main::CreateExportMenus()
{
    FExportHost = std::make_unique<TMainExportHost>(*this);
    if (!FMenuExport || !FMenuFile)
        return;
    QAction* pdf = FMenuExport->addAction(QStringLiteral("PDF文件…"));
    pdf->setObjectName(QStringLiteral("mnuExportToPdf"));
    pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
    connect(pdf, &QAction::triggered, this,
            [this]() { Operation_ExportToPdf(QApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)); });

    // Printing follows the export submenu in the file menu.
    QAction* print = new QAction(QStringLiteral("打印…"), FMenuFile);
    print->setObjectName(QStringLiteral("mnuPrint"));
    connect(print, &QAction::triggered, this, [this]() { Operation_Print(); });
    const QList<QAction*> actions = FMenuFile->actions();
    const int exportAt = int(actions.indexOf(FMenuExport->menuAction()));
    QAction* before = exportAt >= 0 && exportAt + 2 < actions.size() ? actions.at(exportAt + 2) : nullptr;
    FMenuFile->insertAction(before, print);
    FMenuFile->insertSeparator(before);
}

// --- hints and checks ------------------------------------------------------------------------------

bool TFormZvk4Main::ExecuteOperationHint(TZvk4OperationHintType AType, const QString& ADetail)
{
    if (OperationHintHook)
        return OperationHintHook(AType, ADetail);
    OperationHint_Fill(AType, ADetail);
    const TrecZvk4OperationHintData data = GetOperationHintData(AType);
    TZvk4OperationHintShowModeArray& modes = ApplicationOptions_Current().OperationHintShowModeArray;
    const size_t index = size_t(AType);
    if (index >= modes.size())
        return data.DefaultModalResult;
    if (modes[index] == ohosmNever)
        return data.DefaultModalResult;
    if (modes[index] == ohosmOnce)
        modes[index] = ohosmNever;

    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), data.strHint, QMessageBox::NoButton, this);
    QMessageBox::StandardButton yes = QMessageBox::Ok;
    switch (data.Buttons)
    {
    case ohobOK:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case ohobYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        yes = QMessageBox::Yes;
        break;
    case ohobOkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(data.DefaultModalResult ? yes
                                                 : (data.Buttons == ohobYesNo ? QMessageBox::No : QMessageBox::Cancel));
    return box.exec() == yes;
}

bool TFormZvk4Main::CheckBeforeExportOrPrint()
{
    if (!CheckDocNotEmpty())
        return false;
    if (FABCSynRichEdit && FABCSynRichEdit->MyModified && !ExecuteOperationHint(ofhtCheckIfModifiedWhenExport))
        return false;
    return true;
}

// --- commands --------------------------------------------------------------------------------------

TrecZvkExportContext TFormZvk4Main::ExportContext() const
{
    TrecZvkExportContext context;
    context.CurrentFileName = FFileNameOpened;
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    context.TitleText = model ? model->GetTitleText(true, true) : QString();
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

bool TFormZvk4Main::Operation_ExportToPdf_ForNetShare(const QString& DestFileName)
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    return Export_ToPdf_ForNetShare(*model, *FExportHost, DestFileName);
}

bool TFormZvk4Main::Operation_Print()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !FExportHost)
        return false;
    return ZvkPrint_Run(this, *model, *FExportHost, FFileNameOpened);
}
