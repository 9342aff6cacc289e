#include "io/TZvk4AutoSave.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkDocumentFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

namespace {

// How long a run waits for a lock another instance holds before it writes without it: the
// interface thread waits here.
constexpr int cLockWait_ms = 300;
// An empty lock is one whose writer was stopped between creating and filling it; younger than
// this, its writer may still be filling it.
constexpr qint64 cEmptyLockStale_ms = 5000;

// The lock shared by every running instance around choosing a name and writing it.
QString AutoSaveLockFileName()
{
    return GetDataRootFolder() + QStringLiteral("zvk_autosave.lock");
}

// A lock no instance here can release: an empty one left for a while, or one taken on another
// machine that shares the folder (its process cannot be asked whether it still runs).
bool LockIsAbandoned(const QLockFile& ALock)
{
    const QString name = AutoSaveLockFileName();
    qint64 pid = 0;
    QString host;
    QString app;
    if (ALock.getLockInfo(&pid, &host, &app))
        return !host.isEmpty() && host != QSysInfo::machineHostName();
    const QFileInfo info(name);
    if (!info.isFile() || info.size() != 0)
        return false;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    return age > cEmptyLockStale_ms || age < -cEmptyLockStale_ms;
}

// Takes the autosave lock without ever waiting long; false when it stays with another holder.
bool TakeLock(QLockFile& ALock)
{
    // A lock of a process that no longer runs here is taken over at once; no lock expires by age.
    ALock.setStaleLockTime(0);
    if (ALock.tryLock(0))
        return true;
    if (LockIsAbandoned(ALock) && ALock.removeStaleLockFile() && ALock.tryLock(0))
        return true;
    return ALock.tryLock(cLockWait_ms);
}

bool WriteCopy(TQXABCSynRichEdit& AEdit, const QString& ADocFileName)
{
    const QString target = GetNextAutoSaveFileName(ADocFileName);
    return !target.isEmpty() && AEdit.SaveFile(target, false);
}

} // namespace

bool TZvk4AutoSave::Save(TQXABCSynRichEdit& AEdit, const QString& ADocFileName, bool bCheckMD5)
{
    bool written = false;
    QLockFile lock(AutoSaveLockFileName());
    // A copy is written even when the lock cannot be had.
    const bool locked = TakeLock(lock);
    ForceAutoSaveFolder();
    if (AutoSaveFolderExists())
    {
        const QString digest = AEdit.GetMD5();
        const bool changed = digest != LastDigest;
        LastDigest = digest;
        if (!bCheckMD5 || changed)
            written = WriteCopy(AEdit, ADocFileName);
    }
    if (locked)
        lock.unlock();
    TimerCount = 1;
    return written;
}

bool TZvk4AutoSave::EmergencySave(TQXABCSynRichEdit& AEdit, const QString& ACurrentFileName)
{
    const QString name = ACurrentFileName.isEmpty() ? QStringLiteral("新建文档.zvkabc") : ACurrentFileName;
    if (GetNextAutoSaveFileName(name).isEmpty())
        return false;
    ForceAutoSaveFolder();
    return WriteCopy(AEdit, name);
}

bool TZvk4AutoSave::Tick(bool bPlaying)
{
    ++TimerCount;
    return TimerCount % cTicksPerAutoSave == 0 && !bPlaying;
}

bool AutoSave_OpenCopy(TQXABCSynRichEdit& AEdit, const QString& AAutoSaveFileName, const QString& AFolder,
                       QString& ANewFileName)
{
    ANewFileName.clear();
    if (AAutoSaveFileName.isEmpty())
        return false;
    QString copy;
    if (!CopyAutoSaveFileTo(AAutoSaveFileName, AFolder, copy))
        return false;
    TrecZvkDocFileOpenResult result;
    if (!DocFile_Open(AEdit, copy, result))
        return false;
    ANewFileName = copy;
    return true;
}

QString AutoSave_OpenedMessage(const QString& ANewFileName)
{
    return QStringLiteral("已经将选定的自动保存的文件复制改名为如下文件：\r\n\r\n") + ANewFileName +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") + QStringLiteral("并且打开了此文件. 请注意此文件的路径.");
}
