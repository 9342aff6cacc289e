// The main menu's own handlers: items whose click does more than run one window command.

#include "app/TFormZvk4Main.h"

#include "dialogs/TZvk4FormShowFineTimerResults.h"
#include "foundation/TQXFineTimer.h"
#include "foundation/TQXMyUtilsWindows.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4RecentFilesList.h"
#include "io/ZvkWebAddresses.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

// When set, it supplies the modifier keys in place of the keyboard's real state.
std::function<unsigned()> TFormZvk4Main::MainMenuShiftStateHook;
// These names double as the entry names in the address file: VisitWebAddress looks them up there
// and prints them in its message, so renaming one orphans a user's existing line.
const char* const TFormZvk4Main::cWebAddressKey_IntroVideo = "IntroVideo";
const char* const TFormZvk4Main::cWebAddressKey_TutorialVideo = "TutorialVideo";

namespace
{

// The shared objects the process has mapped, each once, in the order the kernel lists them.
QStringList LoadedModules()
{
    QStringList modules;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return modules;
    // The kernel gives the file no size, so it is read to its end in one go.
    const QList<QByteArray> lines = maps.readAll().split('\n');
    // A library is usually mapped in several segments, each with its own line and the same path.
    // The set keeps the first and drops the rest.
    QSet<QString> seen;
    for (const QByteArray& bytes : lines)
    {
        const QString line = QString::fromLocal8Bit(bytes).trimmed();
        // The path is taken from the first slash to the end of the line, so "7f00-7f10 r-xp 0000
        // 08:01 42 /usr/lib/libc.so.6" gives "/usr/lib/libc.so.6". Lines without a slash, such as
        // [heap] or anonymous memory, name no file and are skipped.
        const qsizetype slash = line.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString path = line.mid(slash);
        // Only the file name is tested, so a folder with ".so" in its name doesn't count. It looks
        // for ".so" anywhere in that name because versioned libraries such as libc.so.6 don't end
        // with it.
        if (!QFileInfo(path).fileName().contains(QLatin1String(".so")) || seen.contains(path))
            continue;
        seen.insert(path);
        modules << path;
    }
    return modules;
}

} // namespace

unsigned TFormZvk4Main::MainMenuShiftState() const
{
    return MainMenuShiftStateHook ? MainMenuShiftStateHook() : TQXMyUtilsWindows::GetShiftState();
}

// --- 文件 ------------------------------------------------------------------------------------------

bool TFormZvk4Main::mnuViewRecentFilesTextClick()
{
    // A missing list is created empty, because both the watcher and the desktop's opener need a
    // file that exists.
    const QString fileName = TZvk4RecentFilesList(GetDataRootFolder()).ListFileName();
    if (!QFileInfo::exists(fileName))
    {
        QFile empty(fileName);
        if (!empty.open(QIODevice::WriteOnly))
            return false;
    }
    // The desktop's opener returns at once: the menus follow the file as the editor saves it.
    if (!FRecentFilesTextWatcher)
    {
        // Created at the first click and kept, with the window as its parent. Creating or
        // connecting it on each click would rebuild the menus several times for one save.
        FRecentFilesTextWatcher = new QFileSystemWatcher(this);
        connect(FRecentFilesTextWatcher, &QFileSystemWatcher::fileChanged, this,
                [this](const QString& AFile)
                {
                    // An editor that saves by replacing the file drops it from the watch.
                    if (QFileInfo::exists(AFile) && !FRecentFilesTextWatcher->files().contains(AFile))
                        FRecentFilesTextWatcher->addPath(AFile);
                    RecentFiles_CreateMenus();
                });
    }
    // Tested on each click, not just when the watcher is made, since a file that was deleted and
    // created again is no longer watched.
    if (!FRecentFilesTextWatcher->files().contains(fileName))
        FRecentFilesTextWatcher->addPath(fileName);
    return TQXMyUtilsWindows::MyShellExecute(fileName);
}

bool TFormZvk4Main::mnuOpenMp3Mp4FolderClick()
{
    // The folder set in the preferences wins, and the user's default folder is used when none is
    // set. Neither is created here, so a folder that doesn't exist makes the command return false.
    QString folder = References_Current().FileLocationInfo.Path_Mp3Mp4;
    if (folder.isEmpty())
        folder = GetUserDocFolder_Mp3Mp4();
    if (!QFileInfo(folder).isDir())
        return false;
    return TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(folder, false);
}

bool TFormZvk4Main::mnuExitClick()
{
    // The window's close query asks about a modified document.
    return close();
}

bool TFormZvk4Main::mnuExportToPdfClick()
{
    // Shift held during the click becomes the flag given to the export. Other modifier keys make
    // no difference.
    return Operation_ExportToPdf((MainMenuShiftState() & TQXMyUtilsWindows::ssShift) != 0);
}

bool TFormZvk4Main::mnuExportToMp3Mp4Click()
{
    ShowMessage(QStringLiteral("怎样得到mp3/mp4文件：\r\n\r\n"
                               "标准模式，点击界面顶部的“动态谱”按钮，播放乐谱的同时录音录屏。\r\n"
                               "录好的文件可以在“文件”菜单的“打开录音录屏文件夹”当中找到。"));
    return true;
}

bool TFormZvk4Main::mnuReplaceAudioAndAdjustAVSynthClick()
{
    ShowMessage(QStringLiteral("标准模式，界面顶部的“动态谱”按钮，其中有相关介绍（怎样添加mp3伴奏）。"));
    return true;
}

bool TFormZvk4Main::mnuImportMp3Click()
{
    ShowMessage(QStringLiteral("不能导入mp3变成简谱。\r\n(可以导入midi文件和Xml文件变成简谱)"));
    return true;
}

// --- 编辑 ------------------------------------------------------------------------------------------

bool TFormZvk4Main::mnuDeleteClick()
{
    // Each edit mode has its own delete, and a mode not listed deletes nothing and returns false.
    switch (FEditMode)
    {
    case emStandard: return Operation_Delete_StandardMode(false);
    case emExtend: return Operation_Delete_ExtendMode();
    case emPage: return Operation_Delete_PageMode();
    default: return false;
    }
}

// --- 查看 ------------------------------------------------------------------------------------------

bool TFormZvk4Main::mnuConvertToA4Click()
{
    // Works on a copy of the current paper and replaces just its width and height, 210 x 297 mm,
    // so the margins stay as they were. The message appears only when the setup succeeded.
    TrecZvk4DocOptionsParam_Paper paper = DocOptions_Current().Param_Paper;
    paper.Width = 210.0f;
    paper.Height = 297.0f;
    if (!Operation_SetupPaper(paper, true, true))
        return false;
    ShowMessage(QStringLiteral("已经将页面设成了A4纵向(保持页边距不变)。\r\n\r\n"
                               "如果想改成其他页面大小，可以点击编辑菜单当中的设置页面。"));
    return true;
}

// --- 工具 ------------------------------------------------------------------------------------------

bool TFormZvk4Main::mnuAlwaysTopClick()
{
    // The new state is the opposite of the window's real flag, not of the menu item's check mark,
    // so the two can't drift apart.
    const bool bOnTop = !windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Has to be read before the flag is changed, since afterwards the window counts as hidden. A
    // window that was hidden to begin with is not brought up.
    const bool bVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, bOnTop);
    // Changing the flags hides a shown window.
    if (bVisible)
        show();
    // The name may belong to more than one action, so each one found under the window is updated
    // to the same state.
    for (QAction* action : findChildren<QAction*>(QStringLiteral("mnuAlwaysTop")))
    {
        action->setCheckable(true);
        action->setChecked(bOnTop);
    }
    return true;
}

// Explains why singing isn't available and returns false, so the file name has no effect.
bool TFormZvk4Main::DoReMi(const QString& AFileName)
{
    Q_UNUSED(AFileName);
    ShowMessage(QStringLiteral("人声唱谱（DoReMi）需要唱名的人声音色，本机可用的SoundFont音色库当中没有这种音色，"
                               "所以这里不能用人声唱谱。\r\n\r\n"
                               "可以用“工具”菜单当中的“添加唱名（DoReMi）…”在谱面上标出唱名。"));
    return false;
}

bool TFormZvk4Main::mnuRedrawClick()
{
    // Read before the redraw, so keys released while it runs still count. The mask is compared as
    // a whole: Shift alone shows the timings, Shift with Ctrl writes the module list, and Shift
    // with Alt matches neither and just redraws.
    const unsigned shift = MainMenuShiftState() & (TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssAlt |
                                                   TQXMyUtilsWindows::ssCtrl);
    TQXFineTimer::CallCounter_Start();
    // Timer 0 encloses the redraw alone, and the same number is given to the results window below.
    TQXFineTimer::Start(0);
    Operation_Redraw();
    TQXFineTimer::Stop(0);
    if (shift == TQXMyUtilsWindows::ssShift)
        ExecuteShowFineTimerResults(0, FFileNameOpened, GetSimpleBuffer(), this);
    else if (shift == (TQXMyUtilsWindows::ssShift | TQXMyUtilsWindows::ssCtrl))
    {
        // QSaveFile writes to a temporary file and replaces ModuleList.txt at commit, so a failed
        // write leaves the earlier list in place. The result of commit is the command's result.
        QSaveFile file(QDir(GetDataRootFolder()).filePath(QStringLiteral("ModuleList.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        file.write(LoadedModules().join(QLatin1Char('\n')).toUtf8() + '\n');
        return file.commit();
    }
    return true;
}

// Allowed in standard and layout mode. The apply step runs only if the model could convert the
// selection, and it receives the selection that the model worked out with the new text.
bool TFormZvk4Main::Operation_ChangeMeter_24To44_Selection()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    return model->ChangeMeter_24To44_FromSelection(items, selection) &&
           ApplyReplaceItems(items, &selection, nullptr, false);
}

bool TFormZvk4Main::Operation_ChangeMeter_44To24_Selection()
{
    TZvk4SimpleBuffer* model = GetSimpleBuffer();
    if (!model || !EditMode_IsStandardOrLayout(FEditMode))
        return false;
    TZvk4ABCTextReplaceItems items;
    TrecZvk4Selection selection;
    return model->ChangeMeter_44To24_FromSelection(items, selection) &&
           ApplyReplaceItems(items, &selection, nullptr, false);
}

// --- 帮助 ------------------------------------------------------------------------------------------

bool TFormZvk4Main::VisitWebAddress(const char* AKey)
{
    // Failure has two messages: one for a key without an address, which shows the line to add with
    // the key filled in, and one for an address that could not be opened.
    const QString key = QString::fromLatin1(AKey);
    const QString address = WebAddresses_Get(key);
    if (address.isEmpty())
    {
        ShowMessage(QStringLiteral("还没有设定这个网页的地址。\r\n\r\n"
                                   "可以在数据文件夹的“ZvkWebAddresses.ini”当中加一行：\r\n%1=网址\r\n"
                                   "(网址以http://或https://开头)")
                        .arg(key));
        return false;
    }
    if (TQXMyUtilsWindows::MyVisitURL(address, false))
        return true;
    ShowMessage(QStringLiteral("不能打开这个网址：\r\n%1\r\n\r\n只能打开以http://或https://开头的网址。").arg(address));
    return false;
}

bool TFormZvk4Main::mnuVideoClick()
{
    return VisitWebAddress(cWebAddressKey_IntroVideo);
}

bool TFormZvk4Main::mnuTutorialVideo1Click()
{
    return VisitWebAddress(cWebAddressKey_TutorialVideo);
}

bool TFormZvk4Main::mnuTutorialVideoMoreClick()
{
    ShowMessage(QStringLiteral("更多的教学视频，由官方的技术支持群提供。\r\n\r\n"
                               "可以从“帮助”菜单的“联系官方”找到加入的方法。"));
    return true;
}

bool TFormZvk4Main::mnuWhatsNewClick()
{
    // The file is looked for under the program folder. When it is missing the message shows the
    // full path with the platform's own separators, so the user can see where it was expected.
    const QString fileName = QDir(GetProgramFolder()).filePath(QStringLiteral("help/ZVK版本历史.txt"));
    if (!QFileInfo::exists(fileName))
    {
        ShowMessage(QStringLiteral("没有找到文件:\r\n%1").arg(QDir::toNativeSeparators(fileName)));
        return false;
    }
    return TQXMyUtilsWindows::MyShellExecute(fileName);
}
