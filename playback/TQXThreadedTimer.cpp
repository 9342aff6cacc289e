/*
 * Ticks in a loop until terminated, first at once and then an interval after each tick has ended.
 * FMutex guards the suspend and terminate flags, and Resume and Terminate use FWake to cut a wait
 * short. A synchronized tick is queued to the interface thread while this one waits.
 */
#include "playback/TQXThreadedTimer.h"

#include "playback/TQXHiTimer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSemaphore>

TQXThreadedTimer::TQXThreadedTimer(TQXHiTimer* ATimer, std::uint32_t AInterval)
    : FTimer(ATimer),
      FInterval(AInterval),
      FOnTimer(ATimer->OnTimer()),
      FCancelled(std::make_shared<std::atomic<bool>>(false))
{
}

TQXThreadedTimer::~TQXThreadedTimer()
{
    Terminate();
    wait();
}

void TQXThreadedTimer::Suspend()
{
    QMutexLocker lock(&FMutex);
    FSuspended = true;
}

void TQXThreadedTimer::Resume()
{
    QMutexLocker lock(&FMutex);
    FSuspended = false;
    FWake.wakeAll();
}

void TQXThreadedTimer::Terminate()
{
    FCancelled->store(true);
    QMutexLocker lock(&FMutex);
    FTerminated = true;
    FWake.wakeAll();
}

bool TQXThreadedTimer::Terminated()
{
    QMutexLocker lock(&FMutex);
    return FTerminated;
}

void TQXThreadedTimer::SynchronizedTick()
{
    // Shared, since the queued call may still run after this method has returned.
    auto done = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(
        FTimer->FContext.get(),
        [timer = FTimer, cancelled = FCancelled, done] {
            // Runs on the interface thread, which alone ends this thread and frees the timer.
            if (!cancelled->load())
                timer->HandleTick();
            done->release();
        },
        Qt::QueuedConnection);
    // The interface thread may be blocked in the destructor's wait and unable to run the queued
    // tick, so termination is polled every 10 ms to avoid a deadlock.
    while (!done->tryAcquire(1, 10))
        if (Terminated())
            return;
}

void TQXThreadedTimer::run()
{
    for (;;) {
        {
            QMutexLocker lock(&FMutex);
            while (FSuspended && !FTerminated)
                FWake.wait(&FMutex);
            if (FTerminated)
                return;
        }
        if (!QCoreApplication::closingDown()) {
            if (FTimer->Synchronize())
                SynchronizedTick();
            else if (FOnTimer)
                FOnTimer(FTimer);
        }
        QMutexLocker lock(&FMutex);
        if (FTerminated)
            return;
        // The lock is held from the check into the wait, so a Terminate in between cannot be
        // missed.
        FWake.wait(&FMutex, FInterval);
    }
}
