// Starting programs, waiting for them and the waits that keep the event loop running.
#include "foundation/TQXMyUtilsWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

// The waits in progress (they may nest through the events they handle); CancelWait ends
// their children.
int g_WaitDepth = 0;
// Shared by nested waits, so a single cancel ends each of them in turn; it is cleared when the
// outermost one leaves.
bool g_CancelWait = false;

// Counts nested waits so that WaitStateHook hears true only when the first begins and false only
// when the last ends. Copying is barred because a second destructor would lower the count twice.
class TWaitScope
{
public:
    TWaitScope()
    {
        if (g_WaitDepth++ == 0)
        {
            g_CancelWait = false;
            if (TQXMyUtilsWindows::WaitStateHook)
                TQXMyUtilsWindows::WaitStateHook(true);
        }
    }
    ~TWaitScope()
    {
        if (--g_WaitDepth == 0)
        {
            g_CancelWait = false;
            if (TQXMyUtilsWindows::WaitStateHook)
                TQXMyUtilsWindows::WaitStateHook(false);
        }
    }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;
};

// Arguments are passed as a list without a shell, so spaces need no quoting. The wait for the
// start has no time limit, and a program that cannot be started gives false.
bool StartProcess(QProcess& AProcess, const QString& AProgram, const QStringList& AArgs)
{
    if (AProgram.isEmpty())
        return false;
    AProcess.setProgram(AProgram);
    AProcess.setArguments(AArgs);
    AProcess.start(QIODevice::ReadOnly);
    return AProcess.waitForStarted(-1);
}

void EndProcess(QProcess& AProcess)
{
    if (AProcess.state() == QProcess::NotRunning)
        return;
    AProcess.kill();
    // Waiting after the kill makes sure the child is gone before its QProcess is destroyed.
    AProcess.waitForFinished(-1);
}

// Waits in slices of ASlice_ms, handling events after each; false when cancelled or when the
// application is closing, the child then being ended.
bool WaitWithEvents(QProcess& AProcess, int ASlice_ms, const std::function<void()>& AAfterSlice = {})
{
    for (;;)
    {
        // waitForFinished gives false on a timeout and also when the process had already ended, so
        // the state decides between them.
        const bool ended = AProcess.waitForFinished(ASlice_ms) || AProcess.state() == QProcess::NotRunning;
        // Runs after the last slice too, so output written just before the child ended is still
        // collected.
        if (AAfterSlice)
            AAfterSlice();
        if (ended)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Tested right after the events, since one of their handlers may have called CancelWait.
        if (g_CancelWait || QCoreApplication::closingDown())
        {
            EndProcess(AProcess);
            return false;
        }
    }
}

} // namespace

// True means the program ran to its end, whatever its exit code; RunAndWait also demands a normal
// exit with code 0.
bool TQXMyUtilsWindows::ExecAppWait(const QString& AppName, const QStringList& Params)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!StartProcess(process, AppName, Params))
        return false;
    // Created only after a successful start, so a program that fails to start never signals a
    // wait.
    TWaitScope scope;
    return WaitWithEvents(process, 100);
}

bool TQXMyUtilsWindows::RunAndWait(const QString& Program, const QStringList& Args, bool bProcessMessage)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!StartProcess(process, Program, Args))
        return false;
    if (bProcessMessage)
    {
        TWaitScope scope;
        if (!WaitWithEvents(process, 100))
            return false;
    }
    else
        process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// sOutput is empty when the program does not start, and holds what arrived so far when the wait is
// cancelled.
void TQXMyUtilsWindows::CaptureConsoleOutput(const QString& Program, const QStringList& Args,
                                             const TConsoleChunkProc& ACallBack, bool bHideWindow, QString& sOutput)
{
    Q_UNUSED(bHideWindow);
    sOutput.clear();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!StartProcess(process, Program, Args))
        return;
    TWaitScope scope;
    QByteArray all;
    WaitWithEvents(process, 100, [&]() {
        while (process.bytesAvailable() > 0)
        {
            // With 9000 bytes waiting the callback gets 4000, 4000 and 1000. The cut may fall
            // inside a multi-byte character.
            const QByteArray chunk = process.read(4000);
            if (chunk.isEmpty())
                break;
            all += chunk;
            if (ACallBack)
                ACallBack(chunk);
        }
    });
    // Decoding the joined bytes keeps characters whole that were split between chunks.
    sOutput = QString::fromLocal8Bit(all);
}

std::function<void(bool)> TQXMyUtilsWindows::WaitStateHook;

void TQXMyUtilsWindows::CancelWait()
{
    // Ignored while nothing waits, so a cancel cannot carry over to a later wait.
    if (g_WaitDepth > 0)
        g_CancelWait = true;
}

bool TQXMyUtilsWindows::IsWaiting()
{
    return g_WaitDepth > 0;
}

namespace {

void DelayWithEvents(int delay_ms, const bool* bBreakFlag)
{
    if (delay_ms <= 0 || (bBreakFlag && *bBreakFlag))
        return;
    QElapsedTimer clock;
    clock.start();
    // The timer wakes the event loop at the end of the delay.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(delay_ms);
    while (clock.elapsed() < delay_ms)
    {
        // Sleeps until an event arrives, so the break flag is noticed only after one has been
        // handled.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (bBreakFlag && *bBreakFlag)
            return;
        // A coarse timer may fire a little early: if 1000 ms end at 960, it is started again for
        // the remaining 40.
        if (!wake.isActive() && clock.elapsed() < delay_ms)
            wake.start(static_cast<int>(delay_ms - clock.elapsed()));
    }
}

} // namespace

void TQXMyUtilsWindows::MyDelayWithApplicationProcessMessage(int delay_ms)
{
    DelayWithEvents(delay_ms, nullptr);
}

void TQXMyUtilsWindows::MyDelayWithApplicationProcessMessage_WithBreak(int delay_ms, const bool& bBreakFlag)
{
    DelayWithEvents(delay_ms, &bBreakFlag);
}
