// The start page at start-up, the help documents, the quick-help pictures and the quick-start
// guide of the main window.

#include "app/TFormZvk4Main.h"

#include "app/TAppHelpEventFilter.h"

#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4RecentFilesList.h"
#include "ui/TFormQuickHelp.h"
#include "ui/TFormZvk4QuickStart.h"
#include "ui/TZvk4FormStartWork.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

#include <array>

// --- the start page ----------------------------------------------------------------------------------

bool TFormZvk4Main::ProcessStartWorkWindow(bool bFileNameToLoadIsEmpty)
{
    // Each of these four is enough to keep the page away, whatever the user's option says: a first
    // run, a requested quit, a file to load, or an abnormal end that has been shown. The caller
    // must therefore already know whether start-up has a file to open.
    if (FbFirstRun || FbQuitRequested || !bFileNameToLoadIsEmpty || FbAbnormalEndShown)
        return false;
    if (!ApplicationOptions_Current().General.LastWindowsState.bShowStartWorkWindowWhenStartup)
        return false;
    ShowStartWorkWindow();
    // True says that the page was shown, not that a choice was carried out. The result of
    // ShowStartWorkWindow is dropped, so closing the page without choosing gives true as well.
    return true;
}

bool TFormZvk4Main::ShowStartWorkWindow()
{
    // The page borrows the list; a copy stays valid whatever the choice does to the window's.
    const QStringList recentFiles = FRecentFiles ? FRecentFiles->Files() : QStringList();
    // info carries a pointer to the local list, so it must not be kept beyond this method. The
    // defaults go in before the pointer, so that setting them cannot undo it.
    TZvk4FormInfo_StartWork info;
    StartWork_ReturnValueSetToDefault(info);
    info.RecentFiles = &recentFiles;
    if (!ExecuteStartWork(info))
        return false;
    // The number has a use for recent files and demo songs only; the other choices ignore it. The
    // result of the command that runs becomes the result of this method.
    const int data = info.ReturnValue.aData;
    switch (info.ReturnValue.aType)
    {
    case fiswrvtRecentFiles:
        return OnRecentFilesItemClick(data);
    case fiswrvtDemoSongs:
        return OnDemoSongsItemClick(data);
    case fiswrvtNew:
        return Operation_NewFile();
    case fiswrvtNewFrom:
        return Operation_NewFileFromTemplate();
    case fiswrvtOpen:
        return Operation_OpenFile(QString());
    case fiswrvtOpenFromClipboard:
        return Operation_OpenFileFromClipboard();
    default:
        return false;
    }
}

// --- help documents and pictures ----------------------------------------------------------------------

bool TFormZvk4Main::LoadHelpFile(const QString& AHelpFileName)
{
    // The path is built before the checks because the message below shows it. A name X gives
    // help/X.pdf under the program folder.
    const QString fileName =
        QDir(GetProgramFolder()).filePath(QStringLiteral("help/") + AHelpFileName + QStringLiteral(".pdf"));
    // The name is checked first, so a refused name never reaches the disk query. It gets the same
    // message as a file that isn't there.
    if (!IsSafeFileNamePart(AHelpFileName) || !QFileInfo(fileName).isFile())
    {
        ShowMessage(QStringLiteral("没有找到文件:\r\n%1").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    if (!TQXMyUtilsWindows::MyShellExecute(fileName))
    {
        ShowMessage(QStringLiteral("打开文件失败，原因可能是没有与pdf文件关联的应用程序.\r\n\r\n"
                                   "解决办法：在网上搜索“pdf阅读器”之类的软件，下载安装即可."));
        return false;
    }
    return true;
}

bool TFormZvk4Main::ShowQuickHelpFromImageFile(const QString& ATitle, const QString& AImageFile, bool AbStrech)
{
    // No message appears when the picture isn't there; the caller learns it from the false result
    // alone.
    if (!QFileInfo(AImageFile).isFile())
        return false;
    TrecFormInfo_QuickHelp info;
    info.Title = ATitle;
    info.ImageFile = AImageFile;
    info.bStrech = AbStrech;
    ExecuteQuickHelp(info, this);
    return true;
}

bool TFormZvk4Main::ShowQuickHelp_AddMp3DataPoint()
{
    return ShowQuickHelpFromImageFile(QStringLiteral("快速帮助-添加同步点"),
                                      GetHelpFolder() + QStringLiteral("快速帮助-添加同步点.png"), false);
}

bool TFormZvk4Main::ShowQuickHelp_MultiParts()
{
    // Our picture of the multi-part score is a PNG.
    return ShowQuickHelpFromImageFile(QStringLiteral("快速帮助-多声部谱"),
                                      GetHelpFolder() + QStringLiteral("快速帮助-多声部谱.png"), false);
}

// --- the quick-start guide and the tutorials ----------------------------------------------------------

void TFormZvk4Main::ShowQuickStartWindow(bool bNewStatus)
{
    if (bNewStatus)
        QuickStart_Show();
    else
        QuickStart_Free();
}

void TFormZvk4Main::Operation_QuickStart()
{
    // A guide that is already showing is left as it stands, so choosing the command twice doesn't
    // show it again.
    if (!QuickStart_IsShowing())
        ShowQuickStartWindow(true);
}

bool TFormZvk4Main::mnuShowQuickStartWindowClick()
{
    Operation_QuickStart();
    return QuickStart_IsShowing();
}

QString TFormZvk4Main::TutorialHelpFileName(int ATag)
{
    // The index is the tag of the menu item, so the order here is part of the menu's contract. The
    // texts double as file names: LoadHelpFile adds ".pdf" to them, and tag 0 opens the first one.
    static const std::array<const char*, 10> cNames = {
        "ZVK图文教程-快速入门",     "ZVK图文教程-怎样打歌谱",       "ZVK图文教程-怎样打合唱谱",
        "ZVK图文教程-怎样打器乐谱", "ZVK图文教程-怎样打戏曲谱",     "ZVK图文教程-怎样排版",
        "ZVK图文教程-怎样谱字混排", "ZVK图文教程-怎样使用临时声部", "ZVK图文教程-播放、动态谱",
        "附录：常见乐谱元素概览"};
    // Both ends are checked before the cast below; -1 turned into std::size_t would be a huge
    // index.
    if (ATag < 0 || ATag >= int(cNames.size()))
        return QString();
    return QString::fromUtf8(cNames[std::size_t(ATag)]);
}

bool TFormZvk4Main::mnuTutorial_ItemClick(int ATag)
{
    const QString name = TutorialHelpFileName(ATag);
    // An unknown tag gives an empty name and stops here, so LoadHelpFile shows no message for it.
    return !name.isEmpty() && LoadHelpFile(name);
}

bool TFormZvk4Main::PopupHelpMenu(QToolButton* AButton)
{
    if (!AButton || !CopyMenuItemsOnce(FPopupMenu_Help, {QStringLiteral("mnuHelp/")}))
        return false;
    AButton->setMenu(FPopupMenu_Help);
    // The point (0, height) is the lower left corner of the button, turned into screen coordinates
    // so that the menu opens right below it.
    PopupMenu(FPopupMenu_Help, AButton->mapToGlobal(QPoint(0, AButton->height())));
    return true;
}

bool TFormZvk4Main::OnAppHelp(const QEvent* AEvent)
{
    // This only sorts the event into help or not help; nothing is opened and the event isn't
    // changed.
    switch (AEvent->type())
    {
    case QEvent::WhatsThis:
    case QEvent::QueryWhatsThis:
    case QEvent::EnterWhatsThisMode:
    case QEvent::WhatsThisClicked:
        return true;
    default:
        return false;
    }
}

void TFormZvk4Main::OnAppHelp_Install()
{
    new TAppHelpEventFilter(this);
}
