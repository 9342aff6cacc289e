/*
 * Draws the whole score into a PDF file, either for the export command or for sharing. The command
 * has two ways to its target: a batch run builds the name itself, while a single run goes through
 * hint, checks and save dialog. Both then share the in-use test, the backup copy and the drawing.
 * Each drawing is followed by a redraw of the score view, whether it succeeded or not.
 */
#include "io/ZvkPdfExport.h"

#include "foundation/TrecZvk4FileLocationInfo.h"
#include "io/TZvkExportWaitPanel.h"
#include "io/ZvkExportCommon.h"
#include "model/TZvk4SimpleBuffer.h"

namespace
{
const QString cTitle = QStringLiteral("导出pdf文件");
} // namespace

bool Export_ToPdf(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const TrecZvkExportContext& AContext,
                  TrecZvk4FileLocationInfo& AFileLocation, bool bUseCMYKForPureBlack)
{
    const bool bBatch = AContext.Batch.bRunning;
    // A batch of another kind stops here, before any file or window is touched.
    if (bBatch && AContext.Batch.Type != metPdf)
        return false;
    // The order matters: a cancelled hint skips the main window's checks.
    if (!bBatch && (!AHost.OperationHint(ofhtExportToPdf_Before, QString()) || !AHost.CheckBeforeExportOrPrint()))
        return false;

    QString FileName;
    if (bBatch)
        FileName = Export_BatchFileName(AContext, QStringLiteral(".pdf"));
    else
    {
        TrecZvkExportSaveDialog Dialog;
        Dialog.Title = cTitle;
        Dialog.Filter = QStringLiteral("pdf文件(*.pdf)|*.pdf");
        Dialog.DefaultExt = QStringLiteral(".pdf");
        Dialog.InitialFolder = AFileLocation.GetExportPath_Pdf(AContext.CurrentFileName);
        Dialog.ProposedName = Export_ProposedFileName(AContext, QStringLiteral(".pdf"));
        FileName = Export_AskTargetFileName(AHost, Dialog, AFileLocation.Path_Pdf, AContext.PageCount);
        if (FileName.isEmpty())
            return false;
    }

    if (!Export_CheckFileNotInUse(AHost, cTitle, FileName))
        return false;
    AHost.AutoSaveNow();
    bool bWritten = false;
    {
        // The block bounds the panel's life: drawing and redraw happen inside it, messages after
        // it. The result is therefore declared outside.
        TZvkExportWaitPanel Wait(AHost);
        bWritten = AModel.Draw_AllSymbol_ToPDF(FileName, bUseCMYKForPureBlack);
        AHost.RedrawAll();
    }
    // Judged by the write itself: a stale file of the same name is no success.
    if (!bWritten)
    {
        if (!bBatch)
            AHost.ShowMessage(QStringLiteral("导出pdf文件失败！\r\n请关闭已经打开的pdf文件再试。"));
        return false;
    }
    Export_ShowAfter(AHost, AContext, ofhtExportToPdf_After, FileName);
    return true;
}

bool Export_ToPdf_ForNetShare(TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const QString& DestFileName)
{
    if (!Export_CheckFileNotInUse(AHost, cTitle, DestFileName))
        return false;
    // The result is kept in a variable because the redraw has to come between drawing and
    // returning.
    const bool bWritten = AModel.Draw_AllSymbol_ToPDF(DestFileName, false);
    AHost.RedrawAll();
    return bWritten;
}
