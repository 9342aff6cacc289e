#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class TQXHiTimer;

// The tick thread of a TQXHiTimer in thread mode: until told to end it ticks the timer, then
// sleeps the interval. A synchronized tick waits until the interface thread has handled it.
class TQXThreadedTimer : public QThread
{
public:
    TQXThreadedTimer(TQXHiTimer* ATimer, std::uint32_t AInterval);
    // Ends the thread and waits for it.
    ~TQXThreadedTimer() override;

    void Suspend();
    void Resume();
    // Tells the thread to end; returns at once.
    void Terminate();

protected:
    void run() override;

private:
    bool Terminated();
    void SynchronizedTick();

    TQXHiTimer* FTimer;
    std::uint32_t FInterval;
    // The handler called on this thread when not synchronized, as it was at the start.
    std::function<void(TQXHiTimer*)> FOnTimer;
    QMutex FMutex;
    QWaitCondition FWake;
    bool FSuspended = false;
    bool FTerminated = false;
    // Shared with the ticks queued to the interface thread, which do nothing once it is set.
    std::shared_ptr<std::atomic<bool>> FCancelled;
};
