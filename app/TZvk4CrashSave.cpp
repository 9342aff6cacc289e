/*
 * Holds an encoded path and the bytes in a heap object behind one atomic pointer, so the signal
 * handler finds everything prepared. Keep finishes a new object before swapping it in, and whoever
 * takes an object out of the pointer deletes it. InstallSignalHandlers has to run before a fatal
 * signal can write the copy.
 */
#include "app/TZvk4CrashSave.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Made and filled before it is published; never changed afterwards.
struct TKeptCopy
{
    const void* Owner = nullptr;
    QString FileName;
    std::vector<char> Path; // the encoded name with its terminating zero
    std::vector<char> Bytes;
};

std::atomic<TKeptCopy*> gKept{nullptr};
std::atomic<bool> gInstalled{false};

constexpr int cSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Async-signal-safe: no allocation, no locks, no Qt.
void WriteKeptCopy()
{
    const TKeptCopy* kept = gKept.load();
    if (!kept || kept->Path.empty())
        return;
    const int fd = ::open(kept->Path.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const char* p = kept->Bytes.data();
    size_t left = kept->Bytes.size();
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        // An interrupted write is retried, while another error or a zero result gives up. A
        // partial write continues: with 1000 bytes left and 600 accepted, p moves on by 600 and
        // 400 remain.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        p += n;
        left -= size_t(n);
    }
    ::close(fd);
}

void FatalSignalHandler(int ASignal)
{
    // A second fatal signal while writing ends the process at once.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (const int sig : cSignals)
        ::sigaction(sig, &dfl, nullptr);
    WriteKeptCopy();
    ::raise(ASignal);
}

} // namespace

void TZvk4CrashSave::InstallSignalHandlers()
{
    if (gInstalled.exchange(true))
        return;
    struct sigaction sa {};
    sa.sa_handler = FatalSignalHandler;
    sigemptyset(&sa.sa_mask);
    // Leaves the signal unblocked inside its own handler, so the closing raise takes the restored
    // default action at once.
    sa.sa_flags = SA_NODEFER;
    for (const int sig : cSignals)
        ::sigaction(sig, &sa, nullptr);
}

bool TZvk4CrashSave::SignalHandlersInstalled()
{
    return gInstalled.load();
}

void TZvk4CrashSave::Keep(const void* AOwner, const QString& AFileName, const QByteArray& ABytes)
{
    TKeptCopy* copy = nullptr;
    if (!AFileName.isEmpty())
    {
        copy = new TKeptCopy;
        copy->Owner = AOwner;
        copy->FileName = AFileName;
        const QByteArray path = QFile::encodeName(AFileName);
        // The extra byte is the terminating zero that QByteArray keeps behind its data and that
        // open needs.
        copy->Path.assign(path.constData(), path.constData() + path.size() + 1);
        copy->Bytes.assign(ABytes.constData(), ABytes.constData() + ABytes.size());
    }
    delete gKept.exchange(copy);
}

void TZvk4CrashSave::Clear(const void* AOwner)
{
    TKeptCopy* kept = gKept.load();
    // The exchange succeeds only if the pointer is still the one just checked, so a copy kept in
    // between stays.
    if (kept && kept->Owner == AOwner && gKept.compare_exchange_strong(kept, nullptr))
        delete kept;
}

QString TZvk4CrashSave::KeptFileName()
{
    const TKeptCopy* kept = gKept.load();
    return kept ? kept->FileName : QString();
}

QByteArray TZvk4CrashSave::KeptBytes()
{
    const TKeptCopy* kept = gKept.load();
    return kept ? QByteArray(kept->Bytes.data(), qsizetype(kept->Bytes.size())) : QByteArray();
}
