/*
 * Prints a range of score pages, either directly or through the print dialog. The command first
 * asks the host, sets the paper size from the document options, turns the user's choice into a
 * page range and hands it to the printing routine.
 */
#include "dialogs/ZvkPrinting.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "io/ZvkExportCommon.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

bool ZvkPrint_ToPrinter(QPrinter& APrinter, TZvk4SimpleBuffer& AModel, const TQXRange& APageRange,
                        const QString& AFileName)
{
    // Tested before the printer is touched, so a bad range starts no job.
    if (APageRange.IsInvalidOrEmpty() || !AModel.Page_CheckIndex(APageRange))
        return false;
    APrinter.setDocName(QStringLiteral("SoVerse - ") + AFileName);
    // Puts the origin at the corner of the paper instead of the printable area.
    APrinter.setFullPage(true);
    if (!AModel.Draw_AllSymbols_ToPrinter(&APrinter, APageRange, AFileName))
    {
        // Cancels the job so that a failed drawing does not print a part of the pages.
        APrinter.abort();
        return false;
    }
    return true;
}

bool ZvkPrint_Run(QWidget* AOwner, TZvk4SimpleBuffer& AModel, IZvkExportHost& AHost, const QString& AFileName)
{
    if (!AHost.OperationHint(ofhtPrint_Before, QString()) || !AHost.CheckBeforeExportOrPrint())
        return false;
    const int PageCount = AModel.GetPagesCount();
    QPrinter Printer(QPrinter::HighResolution);
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    // Set before the dialog is made, so it opens with the document's paper.
    TQXMyUtilsWindows::SetPrinterPaperSize(&Printer, Paper.Width, Paper.Height);
    QPrintDialog Dialog(&Printer, AOwner);
    Dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    Dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    Dialog.setMinMax(1, PageCount);
    Dialog.setFromTo(1, PageCount);
    if (Dialog.exec() != QDialog::Accepted)
        return false;

    // Whatever is neither a selection nor a page range prints as all pages.
    TZvkPrintRangeKind Kind = prkAll;
    if (Dialog.printRange() == QAbstractPrintDialog::Selection)
        Kind = prkSelection;
    else if (Dialog.printRange() == QAbstractPrintDialog::PageRange)
        Kind = prkPages;
    const TQXRange Range = Print_GetPageRange(Kind, PageCount, AModel.GetPageIndexFromBasicIndex(AModel.GetCaretEditPos()),
                                              Printer.fromPage(), Printer.toPage());

    // Remembered so that a window whose updates were already off stays that way.
    const bool bWasEnabled = AOwner && AOwner->updatesEnabled();
    if (AOwner)
        AOwner->setUpdatesEnabled(false);
    ZvkPrint_ToPrinter(Printer, AModel, Range, AFileName);
    if (AOwner)
        AOwner->setUpdatesEnabled(bWasEnabled);
    return true;
}
