#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4ApplicationOptions_General.h"
#include "foundation/ZvkOperationHints.h"

#include <QString>

#include <cstdint>
#include <functional>

struct TrecZvk4FileLocationInfo;

// The steps every export command of the main window shares, without windows: the windows
// they need come from the host.

// The kinds of a batch export.
enum TMultiExportsType : std::uint8_t
{
    metImage,
    metPdf,
    metWord,
};

// The state of a batch export while it runs: each export runs only for its own kind and writes
// into the destination folder without dialogs or notices.
struct TrecZvkExportBatch
{
    bool bRunning = false;
    TMultiExportsType Type = metPdf;
    QString DestFolder;
    // The format and resolution of a batch of images.
    TrecZvk4FormInfo_SelectFormatAndRes ExportSetup_Image;
};

// What a save dialog of an export shows.
struct TrecZvkExportSaveDialog
{
    QString Title;
    // "text|pattern" as the file dialogs of the program take it.
    QString Filter;
    QString DefaultExt;
    QString InitialFolder;
    QString ProposedName;
    // The filter shown first, from 1.
    int FilterIndex = 1;
};

// The windows and program services the export steps call; the main window provides them.
class IZvkExportHost
{
public:
    virtual ~IZvkExportHost() = default;
    // Shows an operation hint; false when the user cancelled it.
    virtual bool OperationHint(TZvk4OperationHintType AType, const QString& ADetail) = 0;
    // The main window's checks before an export or print; false to stop.
    virtual bool CheckBeforeExportOrPrint() = 0;
    // The chosen file (the dialog asks before overwriting and wants an existing folder);
    // empty when cancelled.
    virtual QString AskSaveFileName(const TrecZvkExportSaveDialog& ADialog) = 0;
    // As AskSaveFileName; AFilterIndex gets the filter chosen at closing (from 1). A host
    // without filter choice leaves the dialog's first filter.
    virtual QString AskSaveFileNameAndFilter(const TrecZvkExportSaveDialog& ADialog, int& AFilterIndex)
    {
        AFilterIndex = ADialog.FilterIndex;
        return AskSaveFileName(ADialog);
    }
    virtual void ShowMessage(const QString& AText) = 0;
    // Saves the backup copy of the document now, without its unchanged-text test.
    virtual void AutoSaveNow() = 0;
    virtual void ShowWaitPanel(const QString& AText) = 0;
    virtual void HideWaitPanel() = 0;
    // Redraws the whole score view.
    virtual void RedrawAll() = 0;
    // Opens the file manager with the file selected.
    virtual void ShowFileInFolder(const QString& AFileName) = 0;
};

// What the export steps read from the main window.
struct TrecZvkExportContext
{
    // The document's file; empty for an untitled document.
    QString CurrentFileName;
    QString TitleText;
    int PageCount = 1;
    bool bNoFolderWhenExport = false;
    TrecZvkExportBatch Batch;
};

// "即将开始导出.…", shown before exports of more than 5 pages.
QString Export_BigDocWarningText();
bool Export_NeedsBigDocWarning(int APageCount);
// Shows the big-document notice when needed.
void WarningWhenExportBigDoc(IZvkExportHost& AHost, int APageCount);

// A file that exists and cannot be opened for reading and writing is in use (a folder of that
// name too).
bool Export_IsFileInUse(const QString& AFileName);
// The export's title followed by the notice naming the file in use.
QString Export_FileInUseMessage(const QString& ATitle, const QString& AFileName);
// True when the target can be written; otherwise the notice is shown.
bool Export_CheckFileNotInUse(IZvkExportHost& AHost, const QString& ATitle, const QString& AFileName);

// The file name an export proposes: the document's name (or its title made a file name) with
// the extension, without folders.
QString Export_ProposedFileName(const TrecZvkExportContext& AContext, const QString& AExtName);
// The target of a batch export: the destination folder plus the proposed name.
QString Export_BatchFileName(const TrecZvkExportContext& AContext, const QString& AExtName);

// Stores the folder of the chosen file as the folder of that kind (one of the fields of
// TrecZvk4FileLocationInfo).
void Export_StoreFolder(QString& AStoredFolder, const QString& AChosenFileName);
// The save dialog's choice, empty when cancelled; a chosen file stores its folder in AStoredFolder
// and brings the big-document notice.
QString Export_AskTargetFileName(IZvkExportHost& AHost, const TrecZvkExportSaveDialog& ADialog, QString& AStoredFolder,
                                 int APageCount);
// Runs AWrite under the wait panel; when it fails, AFailMessage is shown and false returned.
bool Export_WriteWithWaitPanel(IZvkExportHost& AHost, const std::function<bool()>& AWrite,
                               const QString& AFailMessage);

// The "after" notice and the file manager, unless switched off or in a batch.
void Export_ShowAfter(IZvkExportHost& AHost, const TrecZvkExportContext& AContext, TZvk4OperationHintType AType,
                      const QString& AFileName);

// How the print dialog chose the pages.
enum TZvkPrintRangeKind : std::uint8_t
{
    prkAll,
    prkSelection,
    prkPages,
};

// The zero-based pages to print: all pages; the caret's page alone; or the given one-based
// page numbers (from and to in either order, clipped to the pages). Invalid when nothing is left.
TQXRange Print_GetPageRange(TZvkPrintRangeKind AKind, int APageCount, int ACaretPageIndex, int AFromPage, int AToPage);

// The question of the help menu's command that shows the exported examples folder.
QString Export_RequestExportFolderText(const QString& AFolder);
