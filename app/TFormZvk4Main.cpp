// The main window's life: creation, first activation, the general timer, caption and close.

#include "app/TFormZvk4Main.h"

#include "foundation/TQXMyUtilsWindows.h"

#include "app/TAppDocArbiter.h"
#include "app/TZvkInstanceChannel.h"
#include "app/ZvkCommandLineFile.h"
#include "app/ZvkInstanceMarker.h"
#include "app/ZvkStatusTexts.h"
#include "dialogs/TFormQueryWhenOtherZVKRunning.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4ABCBuffer.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TQXFineTimer.h"
#include "foundation/TQXGDIPlusTest.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkCpuUsage.h"
#include "foundation/ZvkFolderWriteCheck.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4AutoSave.h"
#include "io/TZvk4RecentFilesList.h"
#include "io/ZvkDocumentFiles.h"
#include "layout/ZvkPageDecorations.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/engine/MyUtilsMelody.h"
#include "dialogs/TZvk4FormPlay.h"
#include "playback/engine/TZvk4Melody.h"
#include "foundation/TrecChorusModeParams.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4AttachmentsGroupItemArray_Often.h"
#include "symbols/TZvk4DVGroupItems.h"
#include "symbols/TZvk4MusicFont.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <fcntl.h>
#include <unistd.h>

// FormCreate can already show messages, so a replacement for the box has to be set before the
// window is constructed.
std::function<void(const QString&)> TFormZvk4Main::MessageHook;
std::function<bool(TrecFormInfo_QueryWhenOtherZVKRunning&)> TFormZvk4Main::QueryOtherInstanceHook;
std::function<int()> TFormZvk4Main::QuerySaveHook;
std::function<bool(TrecZvk5FormInfo_ViewAutoSaveFiles&)> TFormZvk4Main::ViewAutoSaveFilesHook;
std::function<QString(const QString&, const QString&)> TFormZvk4Main::FileDialogHook;
std::function<bool(int&)> TFormZvk4Main::NetShareHook;
TZvk4OperationHintHook TFormZvk4Main::OperationHintHook;

namespace
{
const int cStatusPanelWidths[8] = {50, 100, 50, 250, 220, 500, 380, 220};
} // namespace

// The window becomes the dialog host before FormCreate, so code run there finds it as the current
// one. FAutoSave exists from the start because tmrGeneralTimer uses it without a null test.
TFormZvk4Main::TFormZvk4Main(const QStringList& AArguments, const QString& AInstanceName, QWidget* AParent)
    : QMainWindow(AParent), FArguments(AArguments), FInstanceName(AInstanceName),
      FAutoSave(std::make_unique<TZvk4AutoSave>())
{
    setObjectName(QStringLiteral("FormZvk4Main"));
    IZvk4DialogHost::SetCurrent(this);
    FormCreate();
}

TFormZvk4Main::~TFormZvk4Main()
{
    // Cleared only while it still names this window, so another window that has become the host
    // keeps its place.
    if (IZvk4DialogHost::Current() == this)
        IZvk4DialogHost::SetCurrent(nullptr);
    // The views and the editor hold callbacks into this window: they go first, the text view
    // before the document it shows.
    TQXMyUtilsWindows::WaitStateHook = nullptr;
    Shell_Uninstall();
    ShowQuickStartWindow(false);
    delete FABCTextView;
    FABCTextView = nullptr;
    delete FScorePanel;
    FScorePanel = nullptr;
    FUndoRedoBuffer.reset();
    delete FABCSynRichEdit;
    FABCSynRichEdit = nullptr;
    // The global goes back to null before its object is freed, and only if this window created
    // that object; a font borrowed from another window stays in place. The pattern table and the
    // playback engine below follow the same rule.
    if (gZvk4MusicFont == FMusicFont.get())
        gZvk4MusicFont = nullptr;
    FMusicFont.reset();
    if (gZvk4DVGroupItems == FDVGroupItems.get())
        gZvk4DVGroupItems = nullptr;
    FDVGroupItems.reset();
    if (gZvk4Melody == FMelody.get())
        gZvk4Melody = nullptr;
    FMelody.reset();
    // The provider captures this window and has to be withdrawn with it. FormCreate sets the flag
    // only after installing it, so a start that stopped early withdraws nothing.
    if (FbOwnsFileNameProvider)
        PageNumber_SetFileNameProvider({});
}

void TFormZvk4Main::ShowMessage(const QString& AText)
{
    if (MessageHook)
    {
        MessageHook(AText);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("SoVerse"), AText);
}

// --- creation ------------------------------------------------------------------------------------

QString TFormZvk4Main::DataRootFullMessage(const QString& AFolder)
{
    return QStringLiteral("数据文件夹所在磁盘空间已满，自动保存和选项将无法写入。\r\n\r\n%1").arg(AFolder);
}

bool TFormZvk4Main::CheckInstallFolder(bool bShowMessage)
{
    // A system-wide install writes below the user's data folder, so only writing is checked.
    ForceDataRootFolders();
    Templates_InstallShipped();
    // The state is read after the folders were made, so a folder a new user does not have yet is
    // not taken for one without write permission. A false result makes FormCreate end the program.
    switch (FolderWriteState(GetDataRootFolder()))
    {
    case fwsWritable:
        return true;
    case fwsNoSpace:
        // Documents can still be opened, read and exported elsewhere.
        if (bShowMessage)
            ShowMessage(DataRootFullMessage(GetDataRootFolder()));
        return true;
    case fwsNotWritable:
        break;
    }
    if (bShowMessage)
        ShowMessage(QStringLiteral("发现目前的程序安装文件夹不具有修改权限！\r\n\r\n%1\r\n\r\n请重新安装到其他文件夹当中，"
                                   "确保安装文件夹具有修改权限.\r\n\r\n程序即将关闭.")
                        .arg(GetDataRootFolder()));
    return false;
}

// Builds the window in the order its parts need each other: hooks and folder check, options,
// shared objects, editor and score, playback, then menus and tool windows. If the folder check
// fails it returns early without setting FbCreateSucceeded, and FormActivate then does nothing.
void TFormZvk4Main::FormCreate()
{
    // The keys are read first because the setup below takes time, and the user may let go of Shift
    // before the test further down.
    const Qt::KeyboardModifiers shiftState = QApplication::queryKeyboardModifiers();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    FPageControl = new QTabWidget(central);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FTabSheetScore = new QWidget(FPageControl);
    FTabSheetScore->setObjectName(QStringLiteral("TabSheetScore"));
    FTabSheetABCText = new QWidget(FPageControl);
    FTabSheetABCText->setObjectName(QStringLiteral("TabSheetABCText"));
    FPageControl->addTab(FTabSheetScore, QStringLiteral("乐谱"));
    FPageControl->addTab(FTabSheetABCText, QStringLiteral("文本"));
    FPageControl->setCurrentWidget(FTabSheetScore);
    layout->addWidget(FPageControl);
    setCentralWidget(central);

    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(QStringLiteral("SoVerse"));

    // The program folder becomes the current directory. What the program writes goes below the
    // data root, which is made here for a new user of a read-only install.
    TQXMyUtilsWindows::InstallWidgetHooks();
    TQXMyUtilsWindows::MessageHook = [](const QString& AText) { TFormZvk4Main::ShowMessage(AText); };
    // This hook captures the window, so the destructor clears it; the message hook above captures
    // nothing and may outlive the window.
    TQXMyUtilsWindows::WaitStateHook = [this](bool bWaiting) { SetWaitingState(bWaiting); };
    if (!QDir::setCurrent(GetProgramFolder()) || !CheckInstallFolder(true))
    {
        SaveAndTerminate();
        return;
    }
    {
        // The window never starts taller than the screen's work area.
        const QScreen* screen = QApplication::primaryScreen();
        const int height = screen ? std::min(800, screen->availableGeometry().height()) : 800;
        resize(GetBestFormWidth(), height);
    }

    OnMyShowHint();

    References_Current().SetToDefault();
    TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    // A failed load is reported only if there was a file to load, so a new user does not see the
    // error message for it.
    const bool optionsFileExists = QFileInfo::exists(TrecZvk4ApplicationOptions::OptionsFileName());
    // Decided before any SaveToFile, which would give the options file a new time and make a first
    // run look like a later one.
    FbFirstRun = IsFirstRun();
    const bool loaded = options.LoadFromFile();
    // A file of another size gives the defaults; so do options that fail their check.
    if ((optionsFileExists && !loaded) || !options.CheckError(true))
        ShowMessage(TrecZvk4ApplicationOptions::LoadErrorMessage());
    gUseGDIWhenCreateTextPath = options.bUseGDIWhenCreateTextPath;
    Operation_SetToolBarWrapable(options.bToolBarWrapable);

    DocOptions_Current().SetToDefault();
    // One music font for the program's life.
    if (!gZvk4MusicFont)
    {
        // A second window in the same process uses the font already there and leaves FMusicFont
        // empty, which tells the destructor whose font it is.
        FMusicFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = FMusicFont.get();
    }
    // Page numbers and titles need the default fonts before the first compile.
    FontUsage_SetAllToDefault();
    // The rhythm-pattern table, without the single-note patterns; its order option is read
    // once here.
    if (!gZvk4DVGroupItems)
    {
        FDVGroupItems =
            std::make_unique<TZvk4DVGroupItems>(false, options.General.KeyDefine.bUseOldToggleDVGroupOrder);
        gZvk4DVGroupItems = FDVGroupItems.get();
    }
    // "{FileName}" of the page numbers shows the open document's file.
    PageNumber_SetFileNameProvider([this]() { return FFileNameOpened; });
    FbOwnsFileNameProvider = true;
    setWindowTitle(QStringLiteral("SoVerse"));

    FABCSynRichEdit = new TQXABCSynRichEdit(this, [this](TQXABCSynRichEdit* Sender, TrecZvk4ABCSynRichEditEventInfo* AInfo)
                                            { ABCSynRichEditEventHandler(Sender, AInfo); });
    auto* textLayout = new QVBoxLayout(FTabSheetABCText);
    textLayout->setContentsMargins(0, 0, 0, 0);
    FABCTextView = new QTextEdit(FTabSheetABCText);
    FABCTextView->setObjectName(QStringLiteral("ABCTextView"));
    // The view works directly on the editor control's document, so no text is copied between the
    // two; the connection below passes on the read-only state.
    FABCTextView->setDocument(FABCSynRichEdit->Document());
    FABCTextView->setLineWrapMode(QTextEdit::NoWrap);
    textLayout->addWidget(FABCTextView);
    connect(FABCSynRichEdit, &TQXABCSynRichEdit::readOnlyChanged, FABCTextView, &QTextEdit::setReadOnly);
    connect(FABCTextView, &QTextEdit::cursorPositionChanged, this, [this]() { UpdateStatusBar_ABCInfo(); });
    connect(FPageControl, &QTabWidget::currentChanged, this, [this]() { PageControlWorkAreaChange(); });

    auto* scoreLayout = new QVBoxLayout(FTabSheetScore);
    scoreLayout->setContentsMargins(0, 0, 0, 0);
    FScorePanel = new TQXScorePanel(FTabSheetScore, [this](TQXScorePanel* Sender, TrecZvk4ScorePanelEventInfo* AInfo)
                                    { ScorePanelEventHandler(Sender, AInfo); });
    scoreLayout->addWidget(FScorePanel);

    // Shift alone at start switches the output option and saves it at once.
    if ((shiftState & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier)
    {
        // This has to happen before the engine is created below, since TZvk4Melody takes the
        // option as a constructor argument.
        options.Play.bUseDirectMusic = !options.Play.bUseDirectMusic;
        options.SaveToFile();
    }
    // One playback engine for the program's life; the output is chosen here once.
    TZvk4Melody::MessageHook = [](const QString& AText) { TFormZvk4Main::ShowMessage(AText); };
    if (!gZvk4Melody)
    {
        FMelody = std::make_unique<TZvk4Melody>(options.Play.bUseBassMidi, options.Play.bUseDirectMusic);
        gZvk4Melody = FMelody.get();
    }
    // A play window hidden with F6 comes back when the program is activated again.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [](Qt::ApplicationState AState)
            {
                if (AState == Qt::ApplicationActive && PlayWindow_IsHidden())
                    PlayWindow_ShowIfExists();
            });

    // The often-used marks take the breath mark glyph the options ask for.
    TZvk4AttachmentsGroupItemArray_Often::Init();
    CreateStatusBar();
    CreateKeyRoute();
    CreateExportHost();
    FRecentFiles = std::make_unique<TZvk4RecentFilesList>(GetDataRootFolder());
    CreateMenusFromTable();
    UpdateHMI_HighlightedMode();
    SetDropdownWhenClickTitleAndLyricAndMultiparts(true);
    RecentFiles_CreateMenus();
    DemoSongs_CreateMenus();
    FavoriteDrumPitch_Init(true);
    CreateToolWindows();
    SetMenuItemCheckedFromReferences();
    DeleteOldAutoSaveFiles(100);
    ChorusModeParams_Current().Initialize();
    UpdatePartNameInfo();
    OnAppHelp_Install();
    FavoriteKey_Init(true);
    Shell_Install();
    // Set last, so it is true only after every step above ran. FormActivate does nothing without
    // it, and closeEvent then leaves the favourites unsaved, so lists that were not set up do not
    // replace the user's stored ones.
    FbCreateSucceeded = true;
}

void TFormZvk4Main::CreateStatusBar()
{
    // The panels keep their widths side by side and are cut off at the window's right edge, so
    // the window can still be narrower than all of them together.
    auto* strip = new QWidget(statusBar());
    strip->setObjectName(QStringLiteral("StatusPanels"));
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    int x = 0;
    int height = 0;
    for (int i = 0; i < 8; ++i)
    {
        FStatusPanels[i] = new QLabel(strip);
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i <= 2)
            FStatusPanels[i]->setAlignment(Qt::AlignCenter);
        height = std::max(height, FStatusPanels[i]->sizeHint().height());
    }
    // A second pass, because all panels share the height of the tallest. They start at x = 0, 50,
    // 150, 200, 450, 670, 1170 and 1550, and the last ends at 1770.
    for (int i = 0; i < 8; ++i)
    {
        FStatusPanels[i]->setGeometry(x, 0, cStatusPanelWidths[i], height);
        x += cStatusPanelWidths[i];
    }
    strip->setFixedHeight(height);
    statusBar()->addWidget(strip, 1);
    // Hidden until SetWaitingState shows it. It sits in the status bar, which that method leaves
    // enabled, so it can be clicked while menus, tool bars and pages are locked.
    FWaitCancelButton = new QPushButton(QStringLiteral("取消"), statusBar());
    FWaitCancelButton->setObjectName(QStringLiteral("WaitCancelButton"));
    FWaitCancelButton->hide();
    connect(FWaitCancelButton, &QPushButton::clicked, this, []() { TQXMyUtilsWindows::CancelWait(); });
    statusBar()->addPermanentWidget(FWaitCancelButton);
    UpdateStatusBar_EditMode();
}

int TFormZvk4Main::GetBestFormWidth()
{
    const QScreen* screen = QApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() : 1266;
    return std::min(width, 1266);
}

bool TFormZvk4Main::IsFirstRun() const
{
    const QFileInfo options(TrecZvk4ApplicationOptions::OptionsFileName());
    if (!options.exists())
        return true;
    const QFileInfo program(QApplication::applicationFilePath());
    // An options file no newer than the program file also counts as a first run, so the first
    // start after a newer program file was put in place gets the greeting too. Equal times count
    // as well.
    return program.exists() && options.lastModified() <= program.lastModified();
}

// --- first activation ------------------------------------------------------------------------------

void TFormZvk4Main::showEvent(QShowEvent* AEvent)
{
    QMainWindow::showEvent(AEvent);
    // Posted to the event loop, so FormActivate runs after the show event has been handled.
    // Several shows may queue it more than once; its flag lets only one call through.
    if (!FbFirstActivationDone)
        QTimer::singleShot(0, this, [this]() { FormActivate(); });
}

void TFormZvk4Main::FormActivate()
{
    if (FbFirstActivationDone || !FbCreateSucceeded)
        return;
    // Set before the work below, because the dialogs shown there run event loops in which a second
    // queued call could arrive.
    FbFirstActivationDone = true;

    // This call has to come before the arbiter is made: it creates FInstanceChannel, which is
    // dereferenced below without a null test.
    FbOtherZVKRunningWhenFormActive = IsOtherInstanceRunning();
    Clipboard_ListenForCopies();
    // The default channel's instances share the user's index; a channel of its own keeps its own.
    if (!FDocArbiter && !FInstanceChannel->Path().isEmpty())
    {
        const QString index = FInstanceName.isEmpty() ? TAppDocArbiter::GetIndexFile()
                                                      : FInstanceChannel->Path() + QStringLiteral(".OpenedFiles.ini");
        // The arbiter keeps a reference to the channel, so the channel has to outlive it. With an
        // empty channel path there is no arbiter, and LoadFileWithDocArbiter opens files without
        // asking.
        FDocArbiter = std::make_unique<TAppDocArbiter>(index, *FInstanceChannel);
    }

    tmrGeneral = new QTimer(this);
    tmrGeneral->setInterval(1000);
    connect(tmrGeneral, &QTimer::timeout, this, &TFormZvk4Main::tmrGeneralTimer);
    tmrGeneral->start();

    // After an abnormal end the autosave list must show the last run's copies first, so the
    // start document's own copy waits until the list was offered.
    FbHoldStartAutoSave = !FbOtherZVKRunningWhenFormActive && ZvkInstanceMarker_AnyLeftOver();
    // ProcessCommandLine reads the flag while it loads, and it is cleared right after; this copy
    // remembers that an autosave is still owed.
    const bool heldAutoSave = FbHoldStartAutoSave;
    const QString fileFromCommandLine = ProcessCommandLine();
    FbHoldStartAutoSave = false;
    const QString startFile = FFileNameOpened;

    SetMenuItemCheckedFromReferences();
    const TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    if (options.General.LastWindowsState.bKeepLastWindowPosAndSizeWhenStartup)
        RestoreWindowPosAndSize();
    SetupToolButtonHints();
    // A start that handed its document to another instance shows no tool windows and leaves
    // the focus with the instance it woke.
    if (!FbQuitRequested)
        ToolWindows_FirstActivation();
    if (FScorePanel)
    {
        FScorePanel->Geometry().SetViewScaleLevel(options.General.ViewScaleLevelWhenStartup);
        UpdateStatusBar_ViewScale();
        Redraw_Fast(false);
    }
    setFocus();

    // A start that handed its document to the instance holding it asks nothing more.
    if (FbOtherZVKRunningWhenFormActive && !FbQuitRequested)
    {
        TrecFormInfo_QueryWhenOtherZVKRunning info;
        QueryWhenOtherZVKRunning_InfoSetToDefault(info.Choice);
        bool ok = false;
        if (QueryOtherInstanceHook)
            ok = QueryOtherInstanceHook(info);
        else
            ok = ExecuteQueryWhenOtherZVKRunning(info.Choice, this);
        // Cancelling counts as choice 1, which brings the other instance forward and ends this
        // one. Choice 0 ends this one without doing so, and any other value lets both run.
        if (!ok)
            info.Choice = 1;
        if (info.Choice == 0 || info.Choice == 1)
        {
            if (info.Choice == 1)
                ActivateOtherInstance();
            // quit is posted, not called, so the rest of this method still runs and tests the flag
            // where a start that gives way must do nothing. closeEvent reads it too and skips the
            // save question.
            FbQuitRequested = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

    // Comes after the question about the other instance, whose answer decides whether this run
    // creates a marker, and before the owed autosave, so the list is offered without the new copy
    // on top.
    ProcessAbnormalExit();
    // The owed copy is written only if the start document is still the open one; the user may have
    // opened a file from the autosave list. An untitled start gets no copy here.
    if (heldAutoSave && !startFile.isEmpty() && FFileNameOpened == startFile)
        AutoSave_Save(false);
    ProcessStartWorkWindow(fileFromCommandLine.isEmpty());
    if (FbFirstRun && !FbQuitRequested)
        ProcessFirstRun();
    if (!FbQuitRequested)
    {
        ProcessBig5System(TQXMyUtilsWindows::GetSysDefaultLanguage());
        ProcessSpecialZoneFormat();
    }

    QTimer::singleShot(200, this, [this]() { OnActivateTimer(); });
}

void TFormZvk4Main::OnActivateTimer()
{
    // By now a window opened during the start may be the active one; the score takes the focus
    // only if this window is.
    if (FScorePanel && isActiveWindow())
        FScorePanel->setFocus();
}

bool TFormZvk4Main::ProcessAbnormalExit()
{
    // The marker names this instance; a marker another running instance holds is not ours.
    FbAbnormalEndShown = false;
    // closeEvent deletes the marker on a regular close, so one found while no other instance runs
    // means that an earlier run did not get that far. The finding is noted before the markers are
    // deleted, and this run's own marker is created only afterwards.
    if (!FbOtherZVKRunningWhenFormActive && ZvkInstanceMarker_AnyLeftOver())
    {
        FbAbnormalEndShown = true;
        ZvkInstanceMarker_DeleteLeftOvers();
    }
    if (!FbQuitRequested)
        ZvkInstanceMarker_Create(!FbOtherZVKRunningWhenFormActive);
    if (!FbAbnormalEndShown || FbQuitRequested)
        return false;
    ShowMessage(QStringLiteral("发现程序上次运行时异常退出，\r\n所以将会弹出“查看自动保存文件”对话框。\r\n\r\n"
                               "打开此对话框当中的第一个文件并另存即可."));
    Operation_ViewAutoSaveFiles();
    return true;
}

QString TFormZvk4Main::Big5SystemNoticeText(const QString& AFolder)
{
    return QStringLiteral("发现程序安装文件夹的路径当中含有中文或其他非英文字符：\r\n\r\n%1\r\n\r\n"
                          "录音、录屏、MP3播放等部分功能可能无法正常使用。\r\n\r\n"
                          "建议安装到英文名称的文件夹当中，或者将系统的非Unicode程序的语言设为简体中文：\r\n"
                          "时间和语言->语言和区域->管理语言设置->非Unicode程序的语言")
        .arg(AFolder);
}

bool TFormZvk4Main::ProcessBig5System(TQXMyUtilsWindows::TLanguage ALanguage)
{
    const QString folder = GetProgramFolder();
    if (ALanguage == TQXMyUtilsWindows::tlGBChs || TQXMyUtilsWindows::StrIsEnglish(folder))
        return false;
    ShowMessage(Big5SystemNoticeText(folder));
    return true;
}

bool TFormZvk4Main::ProcessSpecialZoneFormat()
{
    if (!TQXMyUtilsWindows::IsSpecialZoneFormat())
        return false;
    ShowMessage(QStringLiteral("发现系统的区域格式设置存在问题！\r\n\r\n不要设成意大利语、德语、法语之类。应当设成中国。\r\n"
                               "否则很可能会出现一些奇怪的现象."));
    return true;
}

void TFormZvk4Main::ProcessFirstRun()
{
    // Only the demo song is the practice piece the message speaks of.
    if (!IsDemoSong())
        return;
    ShowMessage(QStringLiteral(
        "发现这是您第一次运行本软件，\r\n已经为您自动打开了一首练习曲供您练习。\r\n\r\n"
        "如果想新建空白文档，可以点击“新建”按钮，或者直接按快捷键Ctrl+N。\r\n\r\n"
        "另: 假如您使用的是笔记本电脑，当需要按F1到F12键时，有可能需要加按Fn键才行。\r\n"
        "比如说：按Fn+F3才相当于真正的F3。如果直接按F3，有可能是调整音量或者调整亮度之类。"));
}

// Returns the absolute name only of a file that was opened or imported under that name. The result
// is empty for the demo song, a new or untitled document, and a document handed to another
// instance.
QString TFormZvk4Main::ProcessCommandLine()
{
    const bool autoSave = !FbHoldStartAutoSave;
    if (FbFirstRun && FArguments.isEmpty())
    {
        const QString demo = DemoSongs_GetFileName(0);
        if (!demo.isEmpty() && QFileInfo(demo).isFile() && LoadFile(demo, QString(), true, autoSave, false))
            return QString();
        LoadFile(QString(), QString(), true, autoSave, false);
        return QString();
    }
    // At most one argument: a document to open or a MIDI or MusicXML file to import. A failed
    // or cancelled import leaves a new document. A name that cannot be opened is told once the
    // new document is there.
    QString notOpened;
    // Runs until one argument settles the start: return means the document is in place, continue
    // skips an unusable argument, and break gives up and leads to the new document at the end.
    // Only the first skipped name is stored, and its message is dropped if a later argument opens:
    // an unreadable name followed by a good document shows just the document.
    for (const QString& arg : FArguments)
    {
        const TZvkCommandLineFileKind kind = CommandLine_FileKind(arg);
        if (kind != clfRegular)
        {
            if (notOpened.isEmpty())
                notOpened = CommandLine_NotOpenedMessage(arg, kind);
            continue;
        }
        if ((IsMusicXmlFile(arg) || IsMidiFile(arg)) && CommandLine_NameIsText(arg))
        {
            const QString name = QFileInfo(arg).absoluteFilePath();
            if (IsMidiFile(arg) ? Operation_ImportFromMidiFile_FromFile(name) : Operation_ImportFromMusicXmlFile(name))
                return name;
            LoadFile(QString(), QString(), true, autoSave, false);
            return QString();
        }
        if (!IsZvkabcFile(arg))
        {
            if (notOpened.isEmpty())
                notOpened = CommandLine_NotADocumentMessage(arg);
            // An import file gets here only when its name is not text. No later argument is tried
            // in its place.
            if (IsMidiFile(arg) || IsMusicXmlFile(arg))
                break;
            continue;
        }
        if (CommandLine_NameIsText(arg))
        {
            const QString name = QFileInfo(arg).absoluteFilePath();
            // Result 0 is a document opened here. Result 2 means another instance holds it; a
            // document is then already in this window and quitting is under way, so nothing more
            // is loaded. Results 1 and 3 lead to the new document below.
            const int result = LoadFileWithDocArbiter(name, true);
            if (result == 0)
                return name;
            if (result == 2)
                return QString();
            break;
        }
        // A name in another encoding: its content becomes a new document, read through the
        // open file since no text names it.
        const QByteArray path = CommandLine_EncodeName(arg);
        // Without O_NONBLOCK the open would wait for a writer if a FIFO stood under this name by
        // now. O_CLOEXEC keeps the descriptor out of programs started later.
        const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
        {
            notOpened = CommandLine_NotOpenedMessage(arg, clfUnreadable);
            break;
        }
        // The descriptor has to stay open until LoadFile returns, because the path,
        // /proc/self/fd/7 for descriptor 7, leads to the file only that long. The empty first
        // argument leaves the document without a file name.
        LoadFile(QString(), QStringLiteral("/proc/self/fd/%1").arg(fd), true, autoSave, false);
        ::close(fd);
        ShowMessage(CommandLine_OpenedUntitledMessage(arg));
        return QString();
    }
    LoadFile(QString(), QString(), true, autoSave, false);
    if (!notOpened.isEmpty())
        ShowMessage(notOpened);
    return QString();
}

// Returns 0 when the file was opened, 1 when it is not a regular file, 2 when a live instance
// holds it and 3 when loading failed. With bSwitchToExisting, result 2 also wakes the holder and
// ends this instance.
int TFormZvk4Main::LoadFileWithDocArbiter(const QString& FileName, bool bSwitchToExisting)
{
    if (!QFileInfo(FileName).isFile())
        return 1;
    const bool autoSave = !FbHoldStartAutoSave;
    if (!FDocArbiter || FDocArbiter->CanOpen(FileName))
    {
        if (!LoadFile(FileName, QString(), true, autoSave, false))
            return 3;
        // Recorded only after the load succeeded, so a failed one does not keep other instances
        // from opening the file.
        if (FDocArbiter)
            FDocArbiter->NotifyOpened(FileName);
        return 0;
    }
    if (!bSwitchToExisting)
        return 2;
    // The window lives on through the message box and until the posted quit, so a start without a
    // document gets an empty one first.
    if (!GetSimpleBuffer())
        LoadFile(QString(), QString(), true, autoSave, false);
    ShowMessage(QStringLiteral("其他实例已经打开此文档！"));
    FDocArbiter->SwitchToExisting(FileName);
    FbQuitRequested = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return 2;
}

// --- other instances ------------------------------------------------------------------------------

bool TFormZvk4Main::IsOtherInstanceRunning()
{
    if (!FInstanceChannel)
    {
        FInstanceChannel = std::make_unique<TZvkInstanceChannel>(FInstanceName);
        FInstanceChannel->OnActivate = [this]() { OnInstanceMessage_Activate(); };
    }
    return FInstanceChannel->IsOtherInstanceRunning();
}

bool TFormZvk4Main::ActivateOtherInstance()
{
    if (!FInstanceChannel)
        return false;
    return FInstanceChannel->SendToOther(TrecZvkInstanceMessage::CreateActivate());
}

void TFormZvk4Main::OnInstanceMessage_Activate()
{
    ++FActivateRequestCount;
    ForceForeground();
}

void TFormZvk4Main::ForceForeground()
{
    if (isMinimized())
        showNormal();
    else if (!isVisible())
        show();
    raise();
    activateWindow();
}

// --- timer and caption ------------------------------------------------------------------------------

void TFormZvk4Main::tmrGeneralTimer()
{
    if (!FbFirstActivationDone)
        return;
    UpdateFormCaption();
    if (FAutoSave->Tick(IsPlaying()))
        AutoSave_Save(true);
    if (ApplicationOptions_Current().General.bWarningWhenLongTimeNoSave &&
        !References_Current().ExtractPartsMethod3Data.bEnable)
        WarningWhenLongTimeNoSave();
}

void TFormZvk4Main::WarningWhenLongTimeNoSave()
{
    if (!FABCSynRichEdit || !FABCSynRichEdit->TimeTooLong_SinceLastModified() || !isActiveWindow())
        return;
    // Reset before the hint opens: if its dialog runs an event loop, the general timer goes on
    // ticking and would bring up the same warning again. A user who declines also gets a full new
    // waiting period.
    FABCSynRichEdit->ResetLastModifiedTimer();
    if (!ExecuteOperationHint(ofhtLongTimeNoSave))
        return;
    bool bSaved = false;
    Operation_SaveFile(bSaved);
}

QString TFormZvk4Main::FormCaptionText() const
{
    const bool modified = FABCSynRichEdit && FABCSynRichEdit->MyModified;
    const QString modifiedText = modified ? QStringLiteral("(已修改)") : QString();
    QString doc;
    if (FFileNameOpened.isEmpty())
        doc = QStringLiteral("新建文件") + modifiedText;
    else
    {
        const QFileInfo fi(FFileNameOpened);
        // One arg() call inserts all three texts, so a file name containing %3 is not taken for a
        // place marker. An unchanged /home/u/a.txt gives "a.txt ==> /home/u/".
        doc = QStringLiteral("%1%2 ==> %3").arg(fi.fileName(), modifiedText, fi.absolutePath() + QLatin1Char('/'));
    }
    return QStringLiteral("SoVerse->%1, (cpu=%2)").arg(doc, QString::number(double(FCpuUsage), 'f', 1));
}

void TFormZvk4Main::UpdateFormCaption()
{
    FCpuUsage = GetProcessCpuUsage();
    setWindowTitle(FormCaptionText());
}

// --- closing ------------------------------------------------------------------------------------------

// While a program runs and its wait handles events, commands and closing are refused; the
// wait can be cancelled.
void TFormZvk4Main::SetWaitingState(bool bWaiting)
{
    menuBar()->setEnabled(!bWaiting);
    if (centralWidget())
        centralWidget()->setEnabled(!bWaiting);
    for (QToolBar* bar : findChildren<QToolBar*>())
        bar->setEnabled(!bWaiting);
    if (FWaitCancelButton)
        FWaitCancelButton->setVisible(bWaiting);
}

void TFormZvk4Main::closeEvent(QCloseEvent* AEvent)
{
    // Tested first, so a wait refuses the close even when quitting was requested.
    if (TQXMyUtilsWindows::IsWaiting())
    {
        AEvent->ignore();
        return;
    }
    if (!FbQuitRequested && !QuerySave())
    {
        AEvent->ignore();
        return;
    }
    if (FbCreateSucceeded && !FbQuitRequested)
    {
        FavoriteDrumPitch_SaveToFile();
        FavoriteKey_SaveToFile_Silently();
    }
    // A start that gave way to another instance created no marker, and its short-lived window must
    // not replace the stored position and size.
    if (FbFirstActivationDone && !FbQuitRequested)
    {
        SaveWindowPosAndSize();
        ZvkInstanceMarker_Delete();
    }
    AEvent->accept();
}

void TFormZvk4Main::SaveWindowPosAndSize()
{
    TrecZvk4ApplicationOptions& options = ApplicationOptions_Current();
    TrecZvk4ApplicationOptions_LastStatus_MainForm& state = options.General.LastWindowsState.LastStatus_MainForm;
    state.bMaximized = isMaximized();
    state.Pos.X = x();
    state.Pos.Y = y();
    state.cx = width();
    state.cy = height();
    SaveWindowPosAndSize_ToolWindows();
    options.SaveToFile();
}

void TFormZvk4Main::RestoreWindowPosAndSize()
{
    RestoreWindowPosAndSize_FloatToolForm();
    const TrecZvk4ApplicationOptions_LastStatus_MainForm& state =
        ApplicationOptions_Current().General.LastWindowsState.LastStatus_MainForm;
    if (state.bMaximized)
    {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // A stored place that does not lie wholly on the screen is ignored.
    const QScreen* screen = QApplication::primaryScreen();
    if (!screen || !state.Pos.IsStored() || state.cx <= 0 || state.cy <= 0)
        return;
    const QRect stored(state.Pos.X, state.Pos.Y, state.cx, state.cy);
    // The screen is taken to begin at 0,0. At 1920 x 1080, a window stored at 1000,100 with a
    // width of 1266 would end at 2266, so it is neither moved nor resized.
    if (!QRect(QPoint(0, 0), screen->geometry().size()).contains(stored))
        return;
    move(stored.topLeft());
    resize(stored.size());
}

// --- documents ------------------------------------------------------------------------------------

void TFormZvk4Main::CreateUndoBuffer()
{
    // The buffer hands the item to apply to UndoRedo_Execute through this callback. The callback
    // captures the window, and the destructor drops the buffer before the editor.
    FUndoRedoBuffer = std::make_unique<TZvk4UndoRedoBuffer>(
        30, [this](TZvk4UndoRedoBuffer*, const TrecZvk4UndoRedoItem* AItem) { UndoRedo_Execute(AItem); });
    FUndoRedoBuffer->Clear();
}

// --- editor control events -----------------------------------------------------------------------

void TFormZvk4Main::ABCSynRichEditEventHandler(TQXABCSynRichEdit*, TrecZvk4ABCSynRichEditEventInfo* APEventInfo)
{
    // Other event types, and a null info, are ignored here.
    if (APEventInfo && APEventInfo->aType == asreetSelectionChanged)
        UpdateStatusBar_ABCInfo();
}
