/*
 * Gathers the steps that exports share: proposing a target name, asking for it, warning about long
 * documents, writing behind a wait panel and offering to show the result. All contact with the
 * user goes through the host interface, so the code here opens no windows itself. An empty file
 * name means the user cancelled, and an invalid range means there is nothing to print.
 */
#include "io/ZvkExportCommon.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "io/TZvkExportWaitPanel.h"
#include "io/ZvkDocumentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

QString Export_BigDocWarningText()
{
    return QStringLiteral("即将开始导出.\r\n\r\n如果文档页数较多，或者电脑比较慢，可能需要耐心等待.");
}

bool Export_NeedsBigDocWarning(int APageCount)
{
    // Five pages pass silently; the sixth brings the warning.
    return APageCount > 5;
}

void WarningWhenExportBigDoc(IZvkExportHost& AHost, int APageCount)
{
    if (Export_NeedsBigDocWarning(APageCount))
        AHost.ShowMessage(Export_BigDocWarningText());
}

bool Export_IsFileInUse(const QString& AFileName)
{
    return TQXMyUtilsWindows::IsFileInUse(AFileName, false, QString());
}

QString Export_FileInUseMessage(const QString& ATitle, const QString& AFileName)
{
    return TQXMyUtilsWindows::FileInUseMessage(ATitle, AFileName);
}

bool Export_CheckFileNotInUse(IZvkExportHost& AHost, const QString& ATitle, const QString& AFileName)
{
    if (!Export_IsFileInUse(AFileName))
        return true;
    AHost.ShowMessage(Export_FileInUseMessage(ATitle, AFileName));
    return false;
}

QString Export_ProposedFileName(const TrecZvkExportContext& AContext, const QString& AExtName)
{
    // Only the name part is kept, so the document's folder does not leak into the proposal:
    // "/a/Song.zvkabc" with ".pdf" gives "Song.pdf".
    return QFileInfo(DocFile_AutoGetFileName(AContext.CurrentFileName, AContext.TitleText, AExtName)).fileName();
}

QString Export_BatchFileName(const TrecZvkExportContext& AContext, const QString& AExtName)
{
    return QDir(AContext.Batch.DestFolder).filePath(Export_ProposedFileName(AContext, AExtName));
}

void Export_StoreFolder(QString& AStoredFolder, const QString& AChosenFileName)
{
    // A cancelled dialog must not overwrite the remembered folder.
    if (!AChosenFileName.isEmpty())
        AStoredFolder = QFileInfo(AChosenFileName).absolutePath();
}

QString Export_AskTargetFileName(IZvkExportHost& AHost, const TrecZvkExportSaveDialog& ADialog, QString& AStoredFolder,
                                 int APageCount)
{
    const QString FileName = AHost.AskSaveFileName(ADialog);
    if (FileName.isEmpty())
        return QString();
    // Stored before anything is written, so the choice is remembered even if the export fails
    // later.
    Export_StoreFolder(AStoredFolder, FileName);
    WarningWhenExportBigDoc(AHost, APageCount);
    return FileName;
}

bool Export_WriteWithWaitPanel(IZvkExportHost& AHost, const std::function<bool()>& AWrite,
                               const QString& AFailMessage)
{
    bool bWritten = false;
    {
        // The inner block ends the panel's life before the failure message is shown; its
        // destructor also hides it if AWrite throws.
        const TZvkExportWaitPanel Wait(AHost);
        bWritten = AWrite();
    }
    // Judged by the write itself: an older file of that name is no success.
    if (!bWritten)
        AHost.ShowMessage(AFailMessage);
    return bWritten;
}

void Export_ShowAfter(IZvkExportHost& AHost, const TrecZvkExportContext& AContext, TZvk4OperationHintType AType,
                      const QString& AFileName)
{
    // A batch run must not stop at a question for each file.
    if (AContext.Batch.bRunning || AContext.bNoFolderWhenExport)
        return;
    if (AHost.OperationHint(AType, AFileName))
        AHost.ShowFileInFolder(AFileName);
}

TQXRange Print_GetPageRange(TZvkPrintRangeKind AKind, int APageCount, int ACaretPageIndex, int AFromPage, int AToPage)
{
    if (APageCount <= 0)
        return TQXRange::Invalid();
    switch (AKind)
    {
    case prkAll:
        return TQXRange::Create(0, APageCount);
    case prkSelection:
        // The caret page is a zero-based index, so with 5 pages 0 to 4 are accepted.
        if (ACaretPageIndex < 0 || ACaretPageIndex >= APageCount)
            return TQXRange::Invalid();
        return TQXRange::Create(ACaretPageIndex, 1);
    case prkPages:
    {
        // Page numbers count from 1 and may come in either order. From 7 to 3 in a 5-page document
        // gives First 2 and Last 4, pages 3 to 5. From 8 to 9 gives First 7 and Last 4, which is
        // rejected below.
        const int First = std::max(std::min(AFromPage, AToPage), 1) - 1;
        const int Last = std::min(std::max(AFromPage, AToPage), APageCount) - 1;
        if (Last < First)
            return TQXRange::Invalid();
        // Create2 takes first and last index, whereas Create above takes a start and a count.
        return TQXRange::Create2(First, Last);
    }
    }
    // Reached when AKind holds a value outside the three cases.
    return TQXRange::Invalid();
}

QString Export_RequestExportFolderText(const QString& AFolder)
{
    return QStringLiteral("即将查看已经导出的示范乐谱文件夹. 是否打开？\r\n\r\n") + QStringLiteral("该文件夹是：%1").arg(AFolder) +
           QStringLiteral("\r\n\r\n") + QStringLiteral("注意：如果无反应，应当关闭360软件。如果360报告有可疑操作，请选择允许。");
}
