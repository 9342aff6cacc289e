/*
 * Tests a folder by creating, writing, closing and deleting a probe file, and turns the first
 * failure into a state.
 */
#include "foundation/ZvkFolderWriteCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace
{
TZvkFolderWriteState StateOf(int AErrno)
{
    return AErrno == ENOSPC || AErrno == EDQUOT ? fwsNoSpace : fwsNotWritable;
}
} // namespace

TZvkFolderWriteState FolderWriteState(const QString& AFolder)
{
    if (AFolder.isEmpty() || !QFileInfo(AFolder).isDir())
        return fwsNotWritable;
    // mkostemp replaces the six X in this buffer, so unlink later gets the real name.
    QByteArray name = QFile::encodeName(QDir(AFolder).filePath(QStringLiteral(".soverse_probe_XXXXXX")));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return StateOf(errno);
    static const char probe[] = "1234\r\n";
    const ssize_t written = ::write(fd, probe, sizeof probe - 1);
    // Saved at once, because close and unlink may overwrite errno.
    const int writeErrno = errno;
    // Some network file systems tell a full disk only when the file is closed.
    const bool closed = ::close(fd) == 0;
    const int closeErrno = errno;
    ::unlink(name.constData());
    // A write cut short sets no error and counts as a full disk.
    if (written != ssize_t(sizeof probe - 1))
        return written < 0 ? StateOf(writeErrno) : fwsNoSpace;
    if (!closed)
        return StateOf(closeErrno);
    return fwsWritable;
}
