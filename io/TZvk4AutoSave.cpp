#include "io/TZvk4AutoSave.h"

#include "document/TQXABCSynRichEdit.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/ZvkDocumentFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace {

// The lock shared by every running instance around choosing a name and writing it.
QString AutoSaveLockFileName()
{
    return GetDataRootFolder() + QStringLiteral("zvk_autosave.lock");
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
    // Only a lock of a process that no longer runs is stale, however old.
    lock.setStaleLockTime(0);
    const bool locked = lock.lock();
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
