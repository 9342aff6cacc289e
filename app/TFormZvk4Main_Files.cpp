// The document-file commands of the main window: the loader, open, save, new documents,
// demo songs, recent files, the save question, and autosave with recovery.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormNewFile.h"
#include "dialogs/TZvk4FormQuerySave.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "abcscanner/ZvkABCCachedDics.h"
#include "foundation/TQXMyUtilsVCL.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4AutoSave.h"
#include "io/TZvk4RecentFilesList.h"
#include "io/ZvkDocumentFiles.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "foundation/TrecChorusModeParams.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace
{
const QString cZvkFilter = QStringLiteral("SoVerse文档 (*.zvkabc)");

// A folder of a chosen file as the last-used folders keep it: with its trailing slash, at
// most 250 characters.
QString FolderOf(const QString& AFileName)
{
    // The path is made absolute, so a later change of the working directory does not affect it.
    // "C:/Songs/a.zvkabc" becomes "C:/Songs/". The slash matters because Operation_SaveAs appends
    // a bare file name directly to the stored folder.
    QString folder = QFileInfo(AFileName).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder.left(TrecZvk4FileLocationInfo::PathMaxBytes);
}
} // namespace

// --- menus ---------------------------------------------------------------------------------------

void TFormZvk4Main::DemoSongs_CreateMenus()
{
    if (!FMenuDemoSongs)
        return;
    FMenuDemoSongs->clear();
    int item = 0;
    for (const QString& entry : DemoSongs_List())
    {
        if (entry == QLatin1String("---"))
        {
            FMenuDemoSongs->addSeparator();
            continue;
        }
        // Separators are not counted. For the entries A, "---", B the songs get the numbers 0 and
        // 1, and this number is what DemoSongs_GetFileName receives. The lambda takes its own copy
        // because the counter moves on.
        const int index = item++;
        connect(FMenuDemoSongs->addAction(entry), &QAction::triggered, this,
                [this, index]() { OnDemoSongsItemClick(index); });
    }
}

void TFormZvk4Main::RecentFiles_CreateMenus()
{
    if (!FMenuRecentFiles)
        return;
    // The list is created anew from the data folder each time the menu is rebuilt, so no reference
    // into the former list may be kept across this call.
    FRecentFiles = std::make_unique<TZvk4RecentFilesList>(GetDataRootFolder());
    FMenuRecentFiles->clear();
    const QStringList& files = FRecentFiles->Files();
    if (files.isEmpty())
    {
        // The placeholder is not checkable, so RecentFiles_CheckMenuItem does not count it as a
        // file.
        QAction* action = FMenuRecentFiles->addAction(QStringLiteral("空"));
        action->setData(-1);
        action->setEnabled(false);
    }
    for (int i = 0; i < files.size(); ++i)
    {
        const QString caption =
            TQXMyUtilsVCL::MenuCaption(QStringLiteral("%1#: %2").arg(i + 1).arg(
                TZvk4RecentFilesList::GetMenuItemCaptionFromFileName(files.at(i), true, true)));
        // A file that is gone stays listed but cannot be chosen. Leaving it out would put the menu
        // positions out of step with the indexes of the list.
        const bool exists = QFileInfo(files.at(i)).isFile();
        QAction* action = FMenuRecentFiles->addAction(caption);
        action->setData(i);
        // Besides showing the mark of the open document, this is how RecentFiles_CheckMenuItem
        // recognises a file entry.
        action->setCheckable(true);
        action->setEnabled(exists);
        connect(action, &QAction::triggered, this, [this, i]() { OnRecentFilesItemClick(i); });
    }
    FRecentFilesCheckedIndex = -1;
    RecentFiles_CheckMenuItem(FRecentFiles->GetIndexByFileName(FFileNameOpened));
}

void TFormZvk4Main::RecentFiles_CheckMenuItem(int AMenuItemIndex)
{
    // The index is remembered even while there is no menu.
    FRecentFilesCheckedIndex = AMenuItemIndex;
    if (!FMenuRecentFiles)
        return;
    int i = 0;
    for (QAction* action : FMenuRecentFiles->actions())
        if (action->isCheckable())
            action->setChecked(i++ == AMenuItemIndex);
}

void TFormZvk4Main::RecentFiles_Add(const QString& AFileName)
{
    // A missing file changes neither the list nor the menus and their check marks.
    if (!FRecentFiles || !FRecentFiles->Add(AFileName))
        return;
    RecentFiles_CreateMenus();
}

// A file picked from the recent-file or demo list: it must still exist, and the open document
// is offered for saving first.
bool TFormZvk4Main::OpenListedFile(const QString& AFileName)
{
    // The file is tested before the save question, so the user is not asked to save for a document
    // that cannot be opened.
    if (!QFileInfo(AFileName).isFile())
    {
        ShowMessage(QStringLiteral("文件不存在：%1").arg(AFileName));
        return false;
    }
    if (!QuerySave())
        return false;
    if (!LoadFile(AFileName, QString(), true, true, false))
    {
        // Qt marks a checkable entry as soon as it is clicked, so after a failed load the mark has
        // to be taken off again.
        RecentFiles_CheckMenuItem(-1);
        return false;
    }
    return true;
}

bool TFormZvk4Main::OnRecentFilesItemClick(int AMenuItemIndex)
{
    if (!FRecentFiles)
        return false;
    // An empty name is the answer for an index without a file, and the click then does nothing.
    const QString name = FRecentFiles->GetFileNameByIndex(AMenuItemIndex);
    if (name.isEmpty())
        return false;
    return OpenListedFile(name);
}

// --- demo songs --------------------------------------------------------------------------------

bool TFormZvk4Main::IsDemoSong() const
{
    return !FFileNameOpened.isEmpty() && DemoSongs_IsDemoFile(FFileNameOpened);
}

bool TFormZvk4Main::OnDemoSongsItemClick(int AItemIndex)
{
    const QString name = DemoSongs_GetFileName(AItemIndex);
    if (name.isEmpty())
        return false;
    return OpenListedFile(name);
}

bool TFormZvk4Main::LoadDemoFile(const QString& ADemoFileName)
{
    const QString name = GetDemoFileName(ADemoFileName);
    if (name.isEmpty() || !QFileInfo(name).isFile())
    {
        // When the name could not be resolved, the message falls back to the one that was asked
        // for, so it does not show an empty line.
        ShowMessage(QStringLiteral("没有找到文件:\r\n%1").arg(name.isEmpty() ? ADemoFileName : name));
        return false;
    }
    if (!QuerySave())
        return false;
    return LoadFile(name, QString(), true, true, false);
}

// --- the loader --------------------------------------------------------------------------------

bool TFormZvk4Main::LoadFile(const QString& FileName, const QString& FileName_Template, bool bSaveAs,
                             bool bNeedAutoSave, bool bKeepTitle)
{
    if (!FABCSynRichEdit)
        return false;
    QString report;
    bool bHeaderRead = true;
    // The two sources are told apart by FileName: a name opens that file, an empty one creates a
    // new document further down from the template name, which may be empty too.
    if (!FileName.isEmpty())
    {
        // A missing or unreadable file leaves the current document as it is.
        TrecZvkDocFileOpenResult result;
        if (!DocFile_Open(*FABCSynRichEdit, FileName, result))
        {
            // A document too large is refused with its reason; the open one stays.
            if (!result.Report.isEmpty())
                ShowMessage(result.Report);
            // Nothing of the open document's state has been reset up to here, so returning early
            // is enough to keep it. Resets must not be moved above this point.
            return false;
        }
        report = result.Report;
        // Load code 1 marks a file that failed its header check; its text is in the editor, but it
        // is not treated as a named document.
        bHeaderRead = result.LoadCode != 1;
    }

    TrecZvk4References& refs = References_Current();
    refs.InfoForConvertBranchToMain.Initialize();
    ABC_CachedDics_ClearAll(true);
    // The build sets only the fonts a document names: the last document's must not stay.
    FontUsage_SetAllToDefault();
    // A new document is created only after the cached dictionaries and the font choices of the
    // last one are gone.
    if (FileName.isEmpty())
        DocFile_New(*FABCSynRichEdit, FileName_Template, bSaveAs, bKeepTitle);
    // The version can be asked only now, when the editor holds the new text.
    refs.bNewLocationForTitleBlockElement = FABCSynRichEdit->IsNewZvkFileVersion();
    // A file that failed its header check was not read as a document: its text is shown
    // untitled, so saving asks for a name instead of replacing the original.
    FFileNameOpened = bHeaderRead ? FileName : QString();
    if (!FileName.isEmpty())
    {
        if (bHeaderRead)
            RecentFiles_Add(FileName);
        // The folder is remembered even after a failed header check, although such a file does not
        // enter the recent list.
        StoreZvkabcFolder(FileName);
    }
    // These flags are raised for every loaded document, so a warning already given for the
    // previous one does not silence it for this one.
    refs.bNeedWarningForIncludeComplexPlaySymbolForCurrentDoc = true;
    refs.bNeedWarningForIncludeExtendVoiceForCurrentDoc = true;
    refs.bNeedWarningForNoInitTempoForCurrentDoc = true;
    refs.bNeedWarningForTooManyTempoChangeForCurrentDoc = true;
    refs.bSinglePageConverted = false;
    refs.Mp3Tempo_SetToDefault();
    // A new document starts without a solo part and with chorus mode off.
    ApplicationOptions_Current().MakeBufferOptions.InitializeSoloPart();
    ChorusModeParams_Current().InitializeForLoadFile();
    if (FScorePanel)
        FScorePanel->FastRedraw_ChangeViewLocation(TGPPointF(0.0f, 0.0f));
    Redraw(false);
    if (!FileName.isEmpty())
    {
        // Verse prefixes in the barline-and-note form, before the first undo snapshot. The file
        // still reads as unmodified: the lyrics sit on the same notes.
        const bool bModified = FABCSynRichEdit->MyModified;
        if (Operation_LyricVersePrefix_NormalizeHorzLocation(true, false))
            FABCSynRichEdit->MyUpdateModifiedStatus(bModified);
        // Marker returns saved during a conversion load as ordinary returns.
        if (Operation_MainBranchConvert_ChangeAllRetures_With1Dot02(false))
            FABCSynRichEdit->MyUpdateModifiedStatus(bModified);
    }
    // An untitled document has no entry in the recent list, so the mark of the previous document
    // must go.
    if (FFileNameOpened.isEmpty())
        RecentFiles_CheckMenuItem(-1);

    // The focus moves to the score only if its tab is in front; it is not pulled out of another
    // page.
    if (FScorePanel && FPageControl && FPageControl->currentWidget() == FTabSheetScore)
        FScorePanel->setFocus();
    Operation_SetEditMode(emStandard);
    // Of the reports from a completed load only those that begin with the failure text are shown.
    if (!report.isEmpty() && report.startsWith(QStringLiteral("打开文件失败")))
        ShowMessage(report);
    SetupCaretPos(TrecZvk4CaretPos_Index::Create(0, false), true, false);
    // The undo buffer starts after the conversions above, so undoing cannot lead back to the text
    // before them or into the previous document.
    CreateUndoBuffer();
    UndoRedo_AddItem();
    UpdateFormCaption();

    if (FABCSynRichEdit->ABCBuffer)
    {
        // Part extraction by copying loads documents without asking about their fonts.
        const QString fonts = DocFile_MissingFontsReport(*FABCSynRichEdit->ABCBuffer);
        if (!fonts.isEmpty() && !refs.ExtractPartsMethod3Data.bEnable)
            ShowMessage(fonts);
        const QString refused = DocFile_RefusedOptionsReport(*FABCSynRichEdit->ABCBuffer);
        if (!refused.isEmpty())
            ShowMessage(refused);
    }
    SetLyricLockMode(0);
    // Only a document read from a file gets an automatic copy, and only if the caller asks for it.
    // OpenAutoSaveFile declines, since its file already comes from such a copy.
    if (bNeedAutoSave && !FileName.isEmpty())
        AutoSave_Save(false);
    // The tool windows are told last, when text, caption, undo buffer and lock mode all belong to
    // the new document.
    ToolWindows_DocumentChanged();
    return true;
}

void TFormZvk4Main::StoreZvkabcFolder(const QString& AFileName)
{
    References_Current().FileLocationInfo.Path_Zvkabc = FolderOf(AFileName);
}

void TFormZvk4Main::StoreMidiFolder(const QString& AFileName)
{
    References_Current().FileLocationInfo.Path_Midi = FolderOf(AFileName);
}

QString TFormZvk4Main::AutoGetFileName(const QString& ExtName) const
{
    // The title of the score is offered for the name next to the open file's name; without a model
    // it is empty.
    const TZvk4SimpleBuffer* model = GetSimpleBuffer();
    const QString title = model ? model->GetTitleText(true, true) : QString();
    return DocFile_AutoGetFileName(FFileNameOpened, title, ExtName);
}

// --- the save question ---------------------------------------------------------------------------

TFormZvk4Main::TrecResultForCheckIfOpenFileIsModified TFormZvk4Main::CheckIfOpenFileIsModified()
{
    TrecResultForCheckIfOpenFileIsModified result;
    // With no editor or no changes the default result is returned and the user is not asked.
    if (!FABCSynRichEdit || !FABCSynRichEdit->MyModified)
        return result;
    // A hook, when set, answers in place of the dialog.
    const int answer = QuerySaveHook ? QuerySaveHook() : ExecuteQuerySave(this);
    if (answer == 6)
    {
        // Two outcomes have to be told apart. If Operation_SaveFile returns false, no save took
        // place, for example because the name dialog was closed, and this counts as cancel. If it
        // returns true, the flag says whether the file was written.
        bool saved = false;
        if (!Operation_SaveFile(saved))
            result.Value = rcifmCancel;
        else
            result.Value = saved ? rcifmSave_Success : rcifmSave_Failure;
    }
    else if (answer == 7)
    {
        result.Value = rcifmNotSave;
        // The discarded text keeps a copy.
        AutoSave_Save(false);
    }
    else
        result.Value = rcifmCancel;
    return result;
}

bool TFormZvk4Main::QuerySave()
{
    return CheckIfOpenFileIsModified().CanContinue();
}

// --- open and new ---------------------------------------------------------------------------------

QString TFormZvk4Main::ShowOpenZvkFileDialog()
{
    const QString title = QStringLiteral("打开文档");
    const QString folder = References_Current().FileLocationInfo.Path_Zvkabc;
    const QString name = FileDialogHook ? FileDialogHook(title, folder)
                                        : TQXMyUtilsVCL::OpenFileDialogByFilter(folder, cZvkFilter, title, this);
    // A cancelled dialog returns an empty name and must not change the remembered folder.
    if (!name.isEmpty())
        StoreZvkabcFolder(name);
    return name;
}

QString TFormZvk4Main::ShowSaveAsZvkFileDialog(const QString& InitFileName)
{
    const QString title = QStringLiteral("文档另存为");
    const QFileInfo init(InitFileName);
    // QFileInfo gives "." as the path of a bare file name. Such a name, or one whose folder does
    // not exist, falls back to the last used folder; otherwise the dialog starts in the folder of
    // the given name.
    const QString folder = init.path() != QLatin1String(".") && QFileInfo(init.path()).isDir()
                               ? init.absolutePath()
                               : References_Current().FileLocationInfo.Path_Zvkabc;
    // The hook gets the whole proposed path in one string, while the dialog takes folder and file
    // name separately.
    const QString proposed = QFileInfo(folder + QLatin1Char('/') + init.fileName()).absoluteFilePath();
    QString name;
    if (FileDialogHook)
        name = FileDialogHook(title, proposed);
    else
    {
        name = TQXMyUtilsVCL::SaveFileDialogByFilter(folder, init.fileName(), cZvkFilter, title, this,
                                                     QStringLiteral("zvkabc"));
    }
    if (!name.isEmpty())
        StoreZvkabcFolder(name);
    return name;
}

bool TFormZvk4Main::Operation_OpenFileFromClipboard()
{
    const QString name = TQXMyUtilsWindows::GetFileNameFromClipboard();
    if (name.isEmpty() || !IsZvkabcFile(name))
    {
        ShowMessage(QStringLiteral("Windows剪贴板当中没有zvkabc文件！"));
        return false;
    }
    return Operation_OpenFile(name);
}

bool TFormZvk4Main::Operation_OpenFileLocation()
{
    if (FFileNameOpened.isEmpty() || !QFileInfo(FFileNameOpened).isFile())
        return false;
    // With Shift held the file itself is put on the clipboard and no folder window opens.
    if (TQXMyUtilsWindows::ShiftStateIsShift())
    {
        TQXMyUtilsWindows::CopyFileToClipboard(FFileNameOpened);
        ShowMessage(QStringLiteral("已经将如下文件复制到了系统剪贴板：\r\n%1").arg(FFileNameOpened));
        return true;
    }
    return TQXMyUtilsWindows::OpenExeplorerAndSelectFile(FFileNameOpened);
}

bool TFormZvk4Main::Operation_SetFileAssociate()
{
    const QString ext = QStringLiteral(".zvkabc");
    const QString type = QStringLiteral("zvkabcfile");
    const QString description = QStringLiteral("SoVerse简谱文档");
    const QString program = QCoreApplication::applicationFilePath();
    // The old association is removed first, so that no part of it stays beside the new one.
    TQXMyUtilsWindows::DeleteFileAssociate(ext, type);
    const bool user = TQXMyUtilsWindows::SetFileAssociate(ext, type, description, QString(), program, 2);
    // Every method writes the current user's association here.
    const bool classes = TQXMyUtilsWindows::SetFileAssociate(ext, type, description, QString(), program, 0);
    // Both calls have already run by now, so a failure of the first does not keep the second from
    // being tried; success needs both.
    return user && classes;
}

bool TFormZvk4Main::Operation_OpenFile(const QString& NewFile)
{
    // The save question comes before the file dialog. If it is cancelled, the open document stays
    // and no file has to be picked.
    if (!FABCSynRichEdit || !QuerySave())
        return false;
    QString name = NewFile;
    if (name.isEmpty())
        name = ShowOpenZvkFileDialog();
    if (name.isEmpty())
        return false;
    return LoadFile(name, QString(), true, true, false);
}

bool TFormZvk4Main::Operation_NewFile()
{
    if (!FABCSynRichEdit || !QuerySave())
        return false;
    TrecZvk4FormInfo_NewFile info;
    info.SetToDefault();
    if (!::ExecuteNewFile(info, true, this))
        return false;
    // A source gone since the dialog's check changes nothing.
    if (info.Choice == 1)
        return QFileInfo(info.Template_FileName).isFile() &&
               LoadFile(QString(), info.Template_FileName, true, true, false);
    // Another document's settings without its content.
    if (info.Choice == 2)
        return QFileInfo(info.Another_FileName).isFile() &&
               LoadFile(QString(), info.Another_FileName, false, true, false);

    // What follows is the blank document. The title and paper chosen in the dialog are edits to
    // its text, so it has to be loaded first.
    if (!LoadFile(QString(), QString(), true, true, false))
        return false;
    // This buffer is a separate parse of the editor's text. It only works out the replacement; the
    // document changes when the items are applied.
    const TZvk4ABCBuffer buffer(FABCSynRichEdit->GetLinesText());
    TrecZvk4ABCTextReplaceItem title;
    buffer.SectionTitle_EditTitleBlock(info.Blank_TitleSetup, title);
    TZvk4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, title);
    if (!ABC_TextReplaceItems_IsEmpty(items))
        ApplyReplaceItems(items, nullptr, nullptr, false, false);
    // Paper settings that cannot be written are left out, and the blank document keeps its own.
    if (info.Blank_PaperSetup.CanBeWritten())
        _Operation_SetupPaper(info.Blank_PaperSetup.Value, false, false);
    // Writing title and paper counts as a change to the text. The state is set afterwards to
    // whether the user altered the title, so an untouched new document closes without a question.
    FABCSynRichEdit->MyUpdateModifiedStatus(info.bTitleChanged);
    // The new document as first shown is the one snapshot of its undo ring.
    CreateUndoBuffer();
    UndoRedo_AddItem();
    UpdateFormCaption();
    return true;
}

bool TFormZvk4Main::Operation_NewFileFromTemplate()
{
    if (!FABCSynRichEdit || !QuerySave())
        return false;
    const QString name = ShowOpenZvkFileDialog();
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return false;
    return LoadFile(QString(), name, true, true, false);
}

bool TFormZvk4Main::HMIControlOperation_NewFileFromTemplate_NoDialog(const QString& FileName_Template, bool bKeepTitle)
{
    // There is no save question here, so the caller must deal with unsaved changes before calling.
    return LoadFile(QString(), FileName_Template, false, false, bKeepTitle);
}

// --- save ------------------------------------------------------------------------------------------

bool TFormZvk4Main::Operation_SaveFile(bool& bSaveSuccessful)
{
    // The return value says whether a save was carried through, the flag whether the file was
    // written. A failed write returns true with the flag false, so callers must read both.
    bSaveSuccessful = false;
    if (!FABCSynRichEdit)
        return false;
    // The keys are read first, because a message box further down would give the user time to let
    // go of them.
    const Qt::KeyboardModifiers shift = QApplication::queryKeyboardModifiers();
    if (IsDemoSong())
    {
        ShowMessage(QStringLiteral("禁止保存示范曲谱！\r\n\r\n如有特殊需要，可以改名另存(文件菜单，另存为)。"));
        return false;
    }
    if (FFileNameOpened.isEmpty())
    {
        QString name;
        return Operation_SaveAs(QString(), name, bSaveSuccessful);
    }
    const QFileInfo info(FFileNameOpened);
    const bool shiftAlone = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier;
    // Shift alone suppresses this notice; together with Ctrl or Alt it does not. The notice does
    // not stop the save, which follows in either case.
    if (!shiftAlone && info.exists() && !info.isWritable())
        ShowMessage(QStringLiteral("发现此文件是只读的。将会去除只读属性，以便可以成功保存。\r\n\r\n"
                                   "通常，从微信里面传送的文件，会被微信改成只读。"));
    const TZvkDocFileSaveResult saved = DocFile_Save(*FABCSynRichEdit, FFileNameOpened);
    // The save routine has its own check for demo songs, so its refusal is handled here as well as
    // the one found above.
    if (saved == dfsDemoSong)
    {
        ShowMessage(QStringLiteral("禁止保存示范曲谱！\r\n\r\n如有特殊需要，可以改名另存(文件菜单，另存为)。"));
        return false;
    }
    bSaveSuccessful = saved == dfsSaved;
    // The automatic copy is made even if the write failed, so the text is then still kept
    // somewhere.
    AutoSave_Save(false);
    if (bSaveSuccessful)
        UndoRedo_AddItem();
    else
        ShowMessage(DocFile_SaveFailedMessage(FFileNameOpened));
    UpdateFormCaption();
    return true;
}

bool TFormZvk4Main::Operation_SaveFile_Silent()
{
    // A save that would need a question or a message is refused here, so untitled documents and
    // demo songs just give false. No undo step is recorded either.
    if (!FABCSynRichEdit || IsDemoSong() || FFileNameOpened.isEmpty())
        return false;
    const bool saved = DocFile_Save(*FABCSynRichEdit, FFileNameOpened) == dfsSaved;
    AutoSave_Save(false);
    UpdateFormCaption();
    return saved;
}

bool TFormZvk4Main::Operation_SaveAs(const QString& InitFileName, QString& FileNameToSaveAs, bool& bSaveSuccessful)
{
    FileNameToSaveAs.clear();
    bSaveSuccessful = false;
    if (!FABCSynRichEdit)
        return false;
    QString init = InitFileName.isEmpty() ? AutoGetFileName(QString()) : InitFileName;
    // This is true when the name has no folder part. "Song.zvkabc" is then put behind the last
    // used folder, which already ends with a slash.
    if (QFileInfo(init).fileName() == init)
        init = References_Current().FileLocationInfo.Path_Zvkabc + init;
    const QString name = ShowSaveAsZvkFileDialog(init);
    if (name.isEmpty())
        return false;
    // The open file's name is still the old one here. It changes only after a successful write, so
    // a failure leaves the document tied to its former file.
    const TZvkDocFileSaveResult saved = DocFile_Save(*FABCSynRichEdit, name);
    if (saved == dfsDemoSong)
    {
        ShowMessage(QStringLiteral("保存文档时，禁止覆盖示范曲谱！"));
        return false;
    }
    // The chosen name is handed back even if the write fails; the flag tells the caller which case
    // it is.
    FileNameToSaveAs = name;
    bSaveSuccessful = saved == dfsSaved;
    if (bSaveSuccessful)
    {
        FFileNameOpened = name;
        RecentFiles_Add(name);
        StoreZvkabcFolder(name);
    }
    else
        ShowMessage(DocFile_SaveFailedMessage(name));
    UpdateFormCaption();
    AutoSave_Save(false);
    return true;
}

bool TFormZvk4Main::HMIControlOperation_SaveAs_NoDialog(const QString& NewFileName, bool bAddToRecentFileList)
{
    if (!FABCSynRichEdit)
        return false;
    const QString name = NewFileName.isEmpty() ? AutoGetFileName(QString()) : NewFileName;
    // Any result other than a completed save returns before the name and caption change, and no
    // message is shown.
    if (DocFile_Save(*FABCSynRichEdit, name) != dfsSaved)
        return false;
    FFileNameOpened = name;
    if (bAddToRecentFileList)
        RecentFiles_Add(name);
    UpdateFormCaption();
    return true;
}

// --- autosave and recovery ---------------------------------------------------------------------------

void TFormZvk4Main::AutoSave_Save(bool bCheckMD5)
{
    // A written copy takes the name the crash copy was to take.
    if (FABCSynRichEdit && FAutoSave->Save(*FABCSynRichEdit, AutoGetFileName(QStringLiteral(".zvkabc")), bCheckMD5))
        CrashSave_Prepare();
}

void TFormZvk4Main::AutoSave_EmergencySave()
{
    // The opened file's name is passed on as it is, empty for an untitled document, while
    // AutoSave_Save works out a name from the title as well. After a written copy the name for the
    // crash copy is prepared anew here too.
    if (FABCSynRichEdit && FAutoSave->EmergencySave(*FABCSynRichEdit, FFileNameOpened))
        CrashSave_Prepare();
}

bool TFormZvk4Main::Operation_ViewAutoSaveFiles()
{
    TrecZvk5FormInfo_ViewAutoSaveFiles info;
    info.SetToDefault();
    const bool ok = ViewAutoSaveFilesHook ? ViewAutoSaveFilesHook(info) : ExecuteViewAutoSaveFiles(info, this);
    // A dialog confirmed without a chosen file is treated like a cancelled one.
    if (!ok || info.FileNameToOpen.isEmpty())
        return false;
    return OpenAutoSaveFile(info.FileNameToOpen, true);
}

bool TFormZvk4Main::OpenAutoSaveFile(const QString& AutoSaveFileName, bool bShowMessage)
{
    if (!QuerySave() || AutoSaveFileName.isEmpty())
        return false;
    // The copy takes a free name, so no document of the same name is replaced.
    QString copy;
    if (!CopyAutoSaveFileTo(AutoSaveFileName, GetUserDocFolder_Zvkabc(), copy))
        return false;
    // The copy is opened as a normal document, so later saves go to it and the automatic copy
    // stays unchanged.
    if (!LoadFile(copy, QString(), true, false, false))
    {
        // The copy was made only for this load, so it is deleted again if it cannot be opened.
        QFile::remove(copy);
        return false;
    }
    if (bShowMessage)
        ShowMessage(AutoSave_OpenedMessage(copy));
    return true;
}
