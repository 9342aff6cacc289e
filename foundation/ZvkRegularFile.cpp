#include "foundation/ZvkRegularFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ZvkRegularFile_Read(const QString& AFileName, QByteArray& AData, qint64 AMaxSize)
{
    AData.clear();
    if (AFileName.isEmpty())
        return false;
    // Opened without blocking, so that a FIFO does not wait for a writer; the type is taken
    // from the open file, not from the name.
    const int fd = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        return false;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        ::close(fd);
        return false;
    }
    AData = AMaxSize < 0 ? f.readAll() : f.read(AMaxSize);
    if (f.error() != QFileDevice::NoError)
    {
        AData.clear();
        return false;
    }
    return true;
}

bool ZvkRegularFile_Write(const QString& AFileName, const QByteArray& AData)
{
    if (AFileName.isEmpty())
        return false;
    // A FIFO without a reader fails at once instead of blocking the open.
    const int fd = ::open(QFile::encodeName(AFileName).constData(),
                          O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0;
    for (qsizetype done = 0; ok && done < AData.size();)
    {
        const ssize_t n = ::write(fd, AData.constData() + done, std::size_t(AData.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? qsizetype(n) : 0;
    }
    ::close(fd);
    return ok;
}
