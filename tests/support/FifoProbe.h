#pragma once

// For tests of files the program opens on its own: a FIFO put in a file's place must not hold
// the program up.

#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline bool MakeFifo(const QString& APath)
{
    return ::mkfifo(QFile::encodeName(APath).constData(), 0600) == 0;
}

// Runs AAction on another thread; true when it comes back within a second. An action that
// waits on the FIFO is let go (a reader and a writer appear) so that the test still ends.
inline bool ReturnsWithoutWaitingOn(const QString& AFifo, const std::function<void()>& AAction)
{
    std::future<void> done = std::async(std::launch::async, AAction);
    if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
        return true;
    const QByteArray path = QFile::encodeName(AFifo);
    const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    done.wait();
    if (reader >= 0)
        ::close(reader);
    return false;
}
