// Hooks, opening documents and addresses, showing files in the file manager.
#include "foundation/TQXMyUtilsWindows.h"

#include "platform/ZvkDesktopFileManager.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

// Opens documents, programs, folders and web addresses through the desktop or as detached
// processes, and holds the hooks by which the application steps in. UrlOpenerHook and
// ShowItemsHook replace the platform call when set. MessageHook is the only way a message gets
// out, so without it messages are dropped. The public methods check their input first and then end
// in OpenUrl or a detached start, so true means that the request was accepted, not that the opened
// program did its work.
std::function<void(const QString&)> TQXMyUtilsWindows::MessageHook;
std::function<bool(const QString&, const QString&)> TQXMyUtilsWindows::OkCancelHook;
std::function<bool(const QUrl&)> TQXMyUtilsWindows::UrlOpenerHook;
std::function<bool(const QStringList&)> TQXMyUtilsWindows::ShowItemsHook;
std::function<bool(const QString&)> TQXMyUtilsWindows::FileFaultHook;

namespace {

bool OpenUrl(const QUrl& AUrl)
{
    if (TQXMyUtilsWindows::UrlOpenerHook)
        return TQXMyUtilsWindows::UrlOpenerHook(AUrl);
    return QDesktopServices::openUrl(AUrl);
}

void ShowMessage(const QString& AText)
{
    if (TQXMyUtilsWindows::MessageHook)
        TQXMyUtilsWindows::MessageHook(AText);
}

// Looks the program up on the search path and starts it without arguments. A missing program and a
// failed start give the same message.
bool StartNamedProgram(const QString& AProgram, bool bShowMessage)
{
    const QString path = QStandardPaths::findExecutable(AProgram);
    if (!path.isEmpty() && QProcess::startDetached(path, QStringList()))
        return true;
    if (bShowMessage)
        ShowMessage(TQXMyUtilsWindows::ShellExecFailedText(AProgram));
    return false;
}

// A program by its content, not by its permission bits alone (a document on a disk that marks
// every file executable is opened, not run).
bool IsProgramFile(const QFileInfo& AInfo)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(AInfo, QMimeDatabase::MatchContent);
    // inherits also accepts types derived from these. Shared libraries are listed because
    // position-independent programs are often recognised as such.
    for (const char* name : {"application/x-executable", "application/x-pie-executable", "application/x-sharedlib",
                             "application/x-shellscript"})
        if (type.inherits(QString::fromLatin1(name)))
            return true;
    return false;
}

} // namespace

// Tries the cases in a fixed order: an existing program is run, another existing file or folder is
// opened, then an address, then a bare program name. Existing files come first, so a file whose
// name looks like an address is still opened as a file. Params and Directory serve only the two
// cases that start a program.
bool TQXMyUtilsWindows::MyShellExecute(const QString& FileName, const QStringList& Params, const QString& Directory,
                                       bool bHideWindow)
{
    Q_UNUSED(bHideWindow);
    if (FileName.isEmpty())
        return false;
    const QFileInfo info(FileName);
    if (info.isFile() && info.isExecutable() && IsProgramFile(info))
        return QProcess::startDetached(info.absoluteFilePath(), Params, Directory);
    if (info.exists())
        return OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    const QUrl url(FileName, QUrl::StrictMode);
    // A scheme of one letter is a drive letter: "C:/a.txt" is not taken for an address, while
    // "mailto:" and "https:" are.
    if (url.isValid() && url.scheme().size() > 1)
        return OpenUrl(url);
    // Only bare names are searched for: "gedit" is looked up, "bin/gedit" is not.
    if (!FileName.contains(QLatin1Char('/')))
    {
        const QString path = QStandardPaths::findExecutable(FileName);
        if (!path.isEmpty())
            return QProcess::startDetached(path, Params, Directory);
    }
    return false;
}

QString TQXMyUtilsWindows::ShellExecFailedText(const QString& AProgram)
{
    return QStringLiteral("执行失败，原因可能是没有安装相应的程序:\r\n\r\n") + AProgram;
}

bool TQXMyUtilsWindows::MyShellExec_CharMap(bool bShowMessage)
{
    return StartNamedProgram(QStringLiteral("gucharmap"), bShowMessage);
}

bool TQXMyUtilsWindows::MyShellExec_EudcEdit(bool bShowMessage)
{
    // No private-character editor exists here.
    if (bShowMessage)
        ShowMessage(ShellExecFailedText(QStringLiteral("eudcedit")));
    return false;
}

bool TQXMyUtilsWindows::MyShellExec_Osk(bool bShowMessage)
{
    return StartNamedProgram(QStringLiteral("onboard"), bShowMessage);
}

QString TQXMyUtilsWindows::VisitUrlWarningText(const QString& AUrl)
{
    return QStringLiteral("即将通过默认浏览器访问下列网址：\r\n") + AUrl + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("这是官方网页或者其他正规网页，请放心访问。");
}

bool TQXMyUtilsWindows::MyVisitURL(const QString& AUrl, bool bWith360Warning)
{
    const QUrl url(AUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    // When a warning is asked for but no OkCancelHook is set, the answer counts as no and nothing
    // is opened.
    if (bWith360Warning && !(OkCancelHook && OkCancelHook(VisitUrlWarningText(AUrl), QStringLiteral("警告"))))
        return false;
    return OpenUrl(url);
}

bool TQXMyUtilsWindows::OpenExeplorerAndSelectFile(const QString& AFileNameWithPath)
{
    const QFileInfo info(AFileNameWithPath);
    if (AFileNameWithPath.isEmpty() || !info.exists())
        return false;
    const QStringList uris{QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)};
    const bool shown = ShowItemsHook ? ShowItemsHook(uris) : ZvkDesktop_ShowItems(uris);
    if (shown)
        return true;
    // If the item could not be shown, its containing folder is opened without a selection.
    return OpenUrl(QUrl::fromLocalFile(info.absolutePath()));
}

// Opens the folder itself rather than its parent. The message appears only when APath is not a
// folder, not when opening fails.
bool TQXMyUtilsWindows::OpenExeplorerAndSelectFolder(const QString& APath, bool bShowErrorMessage)
{
    if (!APath.isEmpty() && QFileInfo(APath).isDir())
        return OpenUrl(QUrl::fromLocalFile(QFileInfo(APath).absoluteFilePath()));
    if (bShowErrorMessage)
        ShowMessage(QStringLiteral("文件夹不存在：\r\n") + APath);
    return false;
}
