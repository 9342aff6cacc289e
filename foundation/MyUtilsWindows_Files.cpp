// Files and folders.
#include "foundation/TQXMyUtilsWindows.h"

#include "foundation/ZvkFolderWriteCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDirIterator>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTimeZone>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Copies, renames, deletes, finds and describes files and folders, and builds file names by text
// alone. Replacing a target goes through CopyOver or MoveReplacing, both of which finish with a
// rename, so a half-written target is never seen. The two searches share the recursive walk in
// CollectFiles and differ in the match function they pass. When FileFaultHook is set, it is asked
// before the copy and rename steps, and a true answer makes that step fail.
bool Fault(const char* AStep)
{
    return TQXMyUtilsWindows::FileFaultHook && TQXMyUtilsWindows::FileFaultHook(QString::fromLatin1(AStep));
}

// Copies ASource over ATarget: into a temporary file beside the target, renamed over it when
// complete, so a failure leaves the target as it was.
bool CopyOver(const QString& ASource, const QString& ATarget)
{
    QFile in(ASource);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo dst(ATarget);
    // The temporary file must lie in the target's folder, since a rename works only within one
    // file system. For "/a/b.txt" the pattern is "/a/.b.txt.XXXXXX", with the X's replaced by a
    // unique part. The object's destructor deletes the file on each early return below.
    QTemporaryFile tmp(dst.absolutePath() + QStringLiteral("/.") + dst.fileName() + QStringLiteral(".XXXXXX"));
    if (!tmp.open())
        return false;
    if (Fault("copy"))
        return false;
    char buffer[65536];
    for (;;)
    {
        const qint64 n = in.read(buffer, sizeof buffer);
        // A negative count is a read error and zero is the end of the file; taking both as the end
        // would pass off a truncated copy as complete.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        // A short write, as on a full disk, counts as failure.
        if (tmp.write(buffer, n) != n)
            return false;
    }
    // Bytes still buffered are written here, so that a write error shows before the target is
    // replaced.
    if (!tmp.flush())
        return false;
    // A temporary file is created for its owner alone; without this line the target would lose the
    // access rights of the source.
    tmp.setPermissions(in.permissions());
    if (Fault("rename"))
        return false;
    // std::rename replaces an existing target in one step, while QFile::rename refuses when the
    // target exists.
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(dst.absoluteFilePath()).constData()) !=
        0)
        return false;
    // The file now bears the target's name, so the destructor must not go looking for the
    // temporary one.
    tmp.setAutoRemove(false);
    return true;
}

// Replaces ATarget by ASource in one step: a rename within the folder, otherwise a copy to a
// temporary name beside the target renamed over it; the source goes only after that. On
// failure both files stay as they were.
bool MoveReplacing(const QString& ASource, const QString& ATarget)
{
    const QFileInfo src(ASource);
    const QFileInfo dst(ATarget);
    // A move onto itself is already done and succeeds without asking the fault hook.
    if (src.absoluteFilePath() == dst.absoluteFilePath())
        return true;
    // The same folder means the same file system, so a plain rename is enough. Another folder may
    // be on another disk, where rename fails, hence the copy below.
    if (src.absolutePath() == dst.absolutePath())
    {
        if (Fault("rename"))
            return false;
        return std::rename(QFile::encodeName(src.absoluteFilePath()).constData(),
                           QFile::encodeName(dst.absoluteFilePath()).constData()) == 0;
    }
    if (!CopyOver(src.absoluteFilePath(), dst.absoluteFilePath()))
        return false;
    // By now the complete copy stands under the target's name, so the contents exist at least once
    // at any moment.
    return QFile::remove(src.absoluteFilePath());
}

} // namespace

bool TQXMyUtilsWindows::DirWritable(const QString& m_dir)
{
    return FolderWriteState(m_dir) == fwsWritable;
}

// Uses only the name part of sNewName, so the file stays in its folder: "/a/x.txt" with "/b/y.txt"
// becomes "/a/y.txt". A file already bearing that name is replaced. A new name ending in a slash
// has no name part and is refused, as is a folder as the source.
bool TQXMyUtilsWindows::RenameFile(const QString& sOldName, const QString& sNewName)
{
    const QFileInfo old(sOldName);
    const QString name = QFileInfo(sNewName).fileName();
    if (!old.isFile() || name.isEmpty())
        return false;
    return MoveReplacing(old.absoluteFilePath(), old.absolutePath() + QLatin1Char('/') + name);
}

// Unlike RenameFile, this honours the folder of NewFile and can move a file between folders. A
// relative NewFile is resolved against the current folder, not against the folder of OldFile.
bool TQXMyUtilsWindows::RenameFile2(const QString& OldFile, const QString& NewFile)
{
    const QFileInfo old(OldFile);
    if (!old.isFile() || QFileInfo(NewFile).fileName().isEmpty())
        return false;
    return MoveReplacing(old.absoluteFilePath(), QFileInfo(NewFile).absoluteFilePath());
}

// MessageID is put straight in front of the text with no separator, so any gap must be part of it.
QString TQXMyUtilsWindows::FileInUseMessage(const QString& MessageID, const QString& FileName)
{
    return MessageID + QStringLiteral("操作取消！因为如下文件已经被占用：\r\n") + QStringLiteral("\r\n") + FileName +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") + QStringLiteral("请关闭打开该文件的程序，或者重启电脑，再试。");
}

// A missing file is never in use and an existing folder always is. The message needs both
// bShowMessage and a MessageHook; the result is the same without them.
bool TQXMyUtilsWindows::IsFileInUse(const QString& FileName, bool bShowMessage, const QString& MessageID)
{
    const QFileInfo info(FileName);
    if (FileName.isEmpty() || !info.exists())
        return false;
    // Nothing enforces exclusive opens here: a file that cannot be opened for reading and
    // writing counts as in use.
    bool inUse = info.isDir();
    if (!inUse)
    {
        QFile file(FileName);
        // ExistingOnly keeps this test from creating the file if it disappears after the check
        // above. A file the user may not write also fails to open and so counts as in use.
        inUse = !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
    }
    if (inUse && bShowMessage && MessageHook)
        MessageHook(FileInUseMessage(MessageID, FileName));
    return inUse;
}

QString TQXMyUtilsWindows::GetApplicationPath()
{
    return CheckPath(QCoreApplication::applicationDirPath());
}

// Makes a folder ready for a name to be appended: "/tmp" becomes "/tmp/" and "/tmp/" stays. An
// empty path stays empty, since a slash would turn it into the root folder.
QString TQXMyUtilsWindows::CheckPath(const QString& APath)
{
    if (APath.isEmpty() || APath.endsWith(QLatin1Char('/')))
        return APath;
    return APath + QLatin1Char('/');
}

// Maps Windows folder numbers to their nearest Linux places. The result has no slash added, the
// folder need not exist, and an unlisted number gives an empty string.
QString TQXMyUtilsWindows::GetSpecialFolder(int ID_CSIDL)
{
    auto location = [](QStandardPaths::StandardLocation ALocation) {
        return QStandardPaths::writableLocation(ALocation);
    };
    switch (ID_CSIDL)
    {
    case CSIDL_DESKTOP:
        return location(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL:
        return location(QStandardPaths::DocumentsLocation);
    case CSIDL_MYMUSIC:
        return location(QStandardPaths::MusicLocation);
    case CSIDL_MYVIDEO:
        return location(QStandardPaths::MoviesLocation);
    case CSIDL_MYPICTURES:
        return location(QStandardPaths::PicturesLocation);
    case CSIDL_FONTS:
        return location(QStandardPaths::FontsLocation);
    case CSIDL_TEMPLATES:
        return QDir::homePath() + QStringLiteral("/Templates");
    case CSIDL_APPDATA:
        // The generic locations are the user's base folders, without the organisation and
        // application names that Qt adds to the App locations.
        return location(QStandardPaths::GenericConfigLocation);
    case CSIDL_LOCAL_APPDATA:
        return location(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA:
        return QStringLiteral("/usr/share");
    case CSIDL_WINDOWS:
    case CSIDL_SYSTEM:
        return QStringLiteral("/usr/bin");
    case CSIDL_PROGRAM_FILES:
        return QStringLiteral("/usr");
    case CSIDL_PROFILE:
        return QDir::homePath();
    default:
        return QString();
    }
}

QString TQXMyUtilsWindows::GetProgramFilesFolder()
{
    return GetSpecialFolder(CSIDL_PROGRAM_FILES);
}

bool TQXMyUtilsWindows::IfInstalledIntoProgramfiles()
{
    const QString folder = GetProgramFilesFolder();
    // The slash at the end of both paths makes the prefix match whole folder names: "/usr/bin/"
    // lies below "/usr/", but "/usr2/bin/" does not.
    return !folder.isEmpty() && GetApplicationPath().startsWith(CheckPath(folder));
}

bool TQXMyUtilsWindows::IsVirtualFileSystemType(const QByteArray& AType)
{
    // The kernel's views of itself; they hold no user files.
    static const QSet<QByteArray> types = {
        "proc",      "sysfs",   "devtmpfs", "devpts",      "cgroup",   "cgroup2", "securityfs", "debugfs",
        "tracefs",   "configfs", "fusectl", "pstore",      "bpf",      "mqueue",  "hugetlbfs",  "autofs",
        "binfmt_misc", "efivarfs", "nsfs",  "rpc_pipefs",  "selinuxfs"};
    // tmpfs is not in the set, so folders held in memory still count as real volumes.
    return types.contains(AType);
}

// Mount points stand in for drive letters. Each ends in a slash, and a root reported more than
// once is listed once, at its first position.
QStringList TQXMyUtilsWindows::GetAllDrivers()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !IsVirtualFileSystemType(volume.fileSystemType()))
        {
            const QString root = CheckPath(volume.rootPath());
            if (!roots.contains(root))
                roots << root;
        }
    return roots;
}

namespace {

// Trimming comes first, so a blank folder stays empty instead of becoming "/"; both searches rely
// on this to refuse it.
QString FolderWithSlash(const QString& AFolder)
{
    return TQXMyUtilsWindows::CheckPath(AFolder.trimmed());
}

// The extension from the last dot of the name part, dot included.
QString ExtractFileExt(const QString& AFileName)
{
    const int slash = AFileName.lastIndexOf(QLatin1Char('/'));
    const int dot = AFileName.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: in "/a.b/c" the dot is at 2 and the slash
    // at 4, so there is no extension. With neither present both are -1 and the result is empty. A
    // name such as ".profile" is all extension.
    return dot > slash ? AFileName.mid(dot) : QString();
}

// Appends to AFiles, so one list gathers the whole tree in name order, with a folder's contents at
// the folder's place. AFolder must end in a slash because names are joined to it directly. AMatch
// gets the bare name. An empty ASkipFolder skips nothing, as no entry has an empty name.
void CollectFiles(const QString& AFolder, const std::function<bool(const QString&)>& AMatch, bool bRecurse,
                  const QString& ASkipFolder, bool bProcessEvents, QStringList& AFiles)
{
    const QFileInfoList entries =
        QDir(AFolder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                    QDir::Name);
    for (const QFileInfo& entry : entries)
    {
        if (entry.isDir())
        {
            // Links to folders are not followed; one pointing to a parent folder would make the
            // walk go round in circles.
            if (bRecurse && !entry.isSymLink() && entry.fileName() != ASkipFolder)
                CollectFiles(AFolder + entry.fileName() + QLatin1Char('/'), AMatch, bRecurse, ASkipFolder,
                             bProcessEvents, AFiles);
        }
        else if (AMatch(entry.fileName()))
            AFiles << AFolder + entry.fileName();
        // Runs after each entry to keep windows responsive, so event handlers run in the middle of
        // the search and may start another one.
        if (bProcessEvents && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
}

} // namespace

// FileExt includes its dot and ignores case: ".txt" finds "A.TXT", while "txt" finds nothing. Only
// the last extension counts, so ".gz" finds "a.tar.gz" but ".tar.gz" does not. ".*" takes every
// file, and an empty string takes files without an extension.
QStringList TQXMyUtilsWindows::FindFileType(const QString& Folder, const QString& FileExt, bool bWithSubFolder)
{
    QStringList files;
    const QString folder = FolderWithSlash(Folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return files;
    const bool all = FileExt == QLatin1String(".*");
    CollectFiles(
        folder,
        [&](const QString& AName) { return all || ExtractFileExt(AName).compare(FileExt, Qt::CaseInsensitive) == 0; },
        bWithSubFolder, QString(), true, files);
    return files;
}

QStringList TQXMyUtilsWindows::SearchFile(const QString& sFileName, const QString& sRootDir, bool bRecurse)
{
    QStringList files;
    const QString folder = FolderWithSlash(sRootDir);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return files;
    // The converted mask is anchored at both ends, so "*.txt" matches "A.TXT" but not "a.txt.bak".
    const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression(sFileName),
                                  QRegularExpression::CaseInsensitiveOption);
    // Subfolders named exactly "Windows" are passed over, though a root folder of that name is
    // searched. This walk handles no events, unlike the one in FindFileType.
    CollectFiles(
        folder, [&](const QString& AName) { return mask.match(AName).hasMatch(); }, bRecurse, QStringLiteral("Windows"),
        false, files);
    return files;
}

// Gives the index of the first string containing SubStr, case included, or -1. An empty SubStr is
// found in any string, so it gives 0 unless the list is empty.
int TQXMyUtilsWindows::FindMatchStrFromStrings(const QStringList& Strings, const QString& SubStr)
{
    for (int i = 0; i < Strings.size(); ++i)
        if (Strings.at(i).contains(SubStr))
            return i;
    return -1;
}

bool TQXMyUtilsWindows::IsValidFileName(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    // These are the characters Windows refuses in names. Linux itself bars only the slash and the
    // null character, so the test is stricter than the local file system.
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    for (const QChar c : fileName)
        if (c.unicode() <= 255 && forbidden.contains(c))
            return false;
    return true;
}

// NewExt brings its own dot: "/a/b.txt" with ".md" gives "/a/b.md". An empty NewExt strips the
// extension, and a name without one simply gets NewExt appended.
QString TQXMyUtilsWindows::ChangeFileExt(const QString& AFileName, const QString& NewExt)
{
    const QString ext = ExtractFileExt(AFileName);
    return AFileName.left(AFileName.size() - ext.size()) + NewExt;
}

QString TQXMyUtilsWindows::ExtractFileName_NoPath_NoExt(const QString& AFileName)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name. Only
    // the last extension goes: "/a/b.tar.gz" gives "b.tar".
    const QString name = AFileName.mid(AFileName.lastIndexOf(QLatin1Char('/')) + 1);
    return ChangeFileExt(name, QString());
}

// Puts the postfix before the extension: "/a/b.txt" with "_1" gives "/a/b_1.txt". It does not look
// whether that file exists.
QString TQXMyUtilsWindows::GetNewFileName_AddPostfix(const QString& sOldName, const QString& sPostfix)
{
    if (sOldName.isEmpty() || sPostfix.isEmpty())
        return QString();
    return ChangeFileExt(sOldName, QString()) + sPostfix + ExtractFileExt(sOldName);
}

QString TQXMyUtilsWindows::GetNewFileName_AddPrefix(const QString& sOldName, const QString& sPrefix)
{
    if (sOldName.isEmpty() || sPrefix.isEmpty())
        return QString();
    // Keeps the folder with its slash, or nothing when there is none, so "/a/b.txt" with "new_"
    // gives "/a/new_b.txt".
    const QString folder = sOldName.left(sOldName.lastIndexOf(QLatin1Char('/')) + 1);
    return folder + sPrefix + ExtractFileName_NoPath_NoExt(sOldName) + ExtractFileExt(sOldName);
}

bool TQXMyUtilsWindows::CopyFile(const QString& sOldName, const QString& sNewName, bool bFailedIfExists)
{
    // Names equal apart from case count as the same file and are refused.
    if (sOldName.compare(sNewName, Qt::CaseInsensitive) == 0 || !QFileInfo(sOldName).isFile())
        return false;
    if (bFailedIfExists && QFileInfo::exists(sNewName))
        return false;
    return CopyOver(sOldName, sNewName);
}

bool TQXMyUtilsWindows::MyDeleteFile(const QString& FileName)
{
    const QFileInfo info(FileName);
    if (FileName.isEmpty() || !info.exists() || info.isDir())
        return false;
    return QFile::remove(FileName);
}

// Zero stands both for an empty file and for a missing one or a folder, so CheckFileSize accepts
// only a file with content.
qint64 TQXMyUtilsWindows::GetFileSize(const QString& AFileName)
{
    const QFileInfo info(AFileName);
    return info.isFile() ? info.size() : 0;
}

QDateTime TQXMyUtilsWindows::GetFileEditTime(const QString& FileName)
{
    const QFileInfo info(FileName);
    // A missing file gets a valid time far in the past, not an invalid one. Callers who must tell
    // the two apart check existence themselves, as CompareFileEditTime does.
    if (FileName.isEmpty() || !info.exists())
        return QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC).toLocalTime();
    return info.lastModified();
}

bool TQXMyUtilsWindows::CompareFileEditTime(const QString& FileA, const QString& FileB)
{
    return QFileInfo::exists(FileA) && QFileInfo::exists(FileB) && GetFileEditTime(FileA) > GetFileEditTime(FileB);
}

bool TQXMyUtilsWindows::CheckFileSize(const QString& AFileName)
{
    return QFileInfo(AFileName).isFile() && GetFileSize(AFileName) > 0;
}

bool TQXMyUtilsWindows::CheckFileTime(const QString& AFileName, int MaxDiff_Seconds)
{
    // The limit itself is excluded: with 60 seconds an age of 59999 ms passes and 60000 ms does
    // not. A file dated in the future has a negative age and passes. Widening to qint64 before
    // multiplying avoids overflow above 2147483 seconds.
    return QFileInfo::exists(AFileName) &&
           GetFileEditTime(AFileName).msecsTo(QDateTime::currentDateTime()) < qint64(MaxDiff_Seconds) * 1000;
}

bool TQXMyUtilsWindows::CheckFileTimeAndSize(const QString& AFileName, int MaxDiff_Seconds)
{
    return CheckFileSize(AFileName) && CheckFileTime(AFileName, MaxDiff_Seconds);
}

// Shows up to ten leading bytes as hex pairs, "PK" giving "50 4B". A shorter file gives fewer
// pairs, and an empty or unreadable one an empty string.
QString TQXMyUtilsWindows::GetStringFromFileHeader(const QString& AFileName)
{
    QFile file(AFileName);
    if (!QFileInfo(AFileName).isFile() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray head = file.read(10);
    QStringList pairs;
    // The cast to unsigned char matters where char is signed: byte FF would otherwise be -1 and
    // print as a long row of F's.
    for (const char b : head)
        pairs << QStringLiteral("%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(QLatin1Char(' '));
}

namespace {
constexpr QFileDevice::Permissions cWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
}

// Builds Windows-style attribute bits: 0x01 without the owner's write permission, 0x10 for a
// folder, 0x80 when neither applies. A read-only folder gives 0x11. Zero is left for a missing
// file, which FileAttr_IsReadOnly therefore reports as not read-only.
unsigned TQXMyUtilsWindows::GetFileAttr(const QString& AFile)
{
    const QFileInfo info(AFile);
    if (AFile.isEmpty() || !info.exists())
        return 0;
    unsigned attr = 0;
    if (!(QFile::permissions(AFile) & QFileDevice::WriteOwner))
        attr |= 0x01;
    if (info.isDir())
        attr |= 0x10;
    return attr ? attr : 0x80;
}

bool TQXMyUtilsWindows::FileAttr_IsReadOnly(const QString& AFile)
{
    return (GetFileAttr(AFile) & 0x01) != 0;
}

void TQXMyUtilsWindows::SetFileAttr_ReadOnly(const QString& AFile, bool Value)
{
    if (AFile.isEmpty() || !QFileInfo::exists(AFile))
        return;
    const QFileDevice::Permissions now = QFile::permissions(AFile);
    // Setting removes write permission from everyone, but clearing returns it to the owner alone:
    // rw-rw-r-- becomes r--r--r-- and then rw-r--r--.
    QFile::setPermissions(AFile, Value ? (now & ~cWriteBits) : (now | QFileDevice::WriteOwner | QFileDevice::WriteUser));
}

void TQXMyUtilsWindows::SetFileAttr_Clear(const QString& AFile)
{
    SetFileAttr_ReadOnly(AFile, false);
}

// Linux hides entries by a leading dot in the name and has no attribute for it, so the call has no
// effect.
void TQXMyUtilsWindows::SetDirectoryAttr_Hidden(const QString& ADir, bool Value)
{
    Q_UNUSED(ADir);
    Q_UNUSED(Value);
}
