#pragma once

#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;
class QTimer;
class TQXThreadedTimer;

// A periodic timer of Interval ms. In window mode (UseThread false) it ticks on the interface
// thread from a precise QTimer; in thread mode a thread of its own ticks, calling OnTimer on the
// interface thread when Synchronize is set, on its own thread otherwise. A tick that arrives
// while one is handled (say through a nested event loop) is dropped.
class TQXHiTimer
{
public:
    using TNotifyEvent = std::function<void(TQXHiTimer* Sender)>;

    // The periods the platform offers, in ms.
    struct TTimerCaps
    {
        std::uint32_t wPeriodMin = 1;
        std::uint32_t wPeriodMax = 65535;
    };

    // Disabled, with the given interval, no tick source yet; Synchronize and UseThread on.
    explicit TQXHiTimer(std::uint16_t AInterval = 1000);
    ~TQXHiTimer();
    TQXHiTimer(const TQXHiTimer&) = delete;
    TQXHiTimer& operator=(const TQXHiTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    std::uint16_t Interval() const { return FInterval; }
    // A value outside the platform's periods becomes 1000.
    void SetInterval(int Value);
    std::uint16_t TimerRes() const { return FTimerRes; }
    void SetTimerRes(std::uint16_t Value) { FTimerRes = Value; }
    const TNotifyEvent& OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value) { FOnTimer = std::move(Value); }
    bool Synchronize() const { return FSynchronize; }
    void SetSynchronize(bool Value) { FSynchronize = Value; }
    bool UseThread() const { return FUseThread; }
    void SetUseThread(bool Value);
    QThread::Priority ThreadPriority() const { return FThreadPriority; }
    void SetThreadPriority(QThread::Priority Value);
    TTimerCaps TimerCaps() const { return FTimerCaps; }

    // Pause and continue the tick thread; nothing in window mode.
    void SuspendTimerThread();
    void ResumeTimerThread();

private:
    friend class TQXThreadedTimer;

    // Stops whatever ticks and starts what the settings ask for.
    void UpdateTimer();
    // One tick on the interface thread.
    void HandleTick();

    bool FEnabled = false;
    bool FInternalFlag = false;
    std::uint16_t FInterval = 1000;
    int FTimerID = 0;
    TTimerCaps FTimerCaps;
    TNotifyEvent FOnTimer;
    std::unique_ptr<QTimer> FWindowHandle;
    std::unique_ptr<TQXThreadedTimer> FThread;
    QThread::Priority FThreadPriority = QThread::NormalPriority;
    std::atomic<bool> FSynchronize = true;
    bool FUseThread = true;
    std::uint16_t FTimerRes = 0;

    bool FDestroying = false;
    // Set while a tick runs, so the tick learns that its handler freed the timer.
    bool* FDestroyedFlag = nullptr;
    // Lives on the interface thread; synchronized ticks are queued to it.
    std::unique_ptr<QObject> FContext;
};
