/*
 * Drives one callback from either a QTimer or a tick thread. The setters that change the source
 * end in UpdateTimer, which stops both and starts the one the settings call for. SetOnTimer does
 * not, so the handler has to be set before the timer is enabled. Window ticks and synchronized
 * thread ticks both pass through HandleTick.
 */
#include "playback/TQXHiTimer.h"

#include "playback/TQXThreadedTimer.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QTimer>

TQXHiTimer::TQXHiTimer(std::uint16_t AInterval)
    : FInterval(AInterval),
      FContext(std::make_unique<QObject>())
{
}

TQXHiTimer::~TQXHiTimer()
{
    FOnTimer = {};
    FDestroying = true;
    UpdateTimer();
    if (FDestroyedFlag) {
        // Freed by its own tick: the QTimer is still delivering that tick.
        *FDestroyedFlag = true;
        if (FWindowHandle)
            FWindowHandle.release()->deleteLater();
    }
}

void TQXHiTimer::SetEnabled(bool Value)
{
    FEnabled = Value;
    UpdateTimer();
}

void TQXHiTimer::SetInterval(int Value)
{
    if (Value == FInterval)
        return;
    // Checked before the cast to 16 bits, which would turn 70000 into 4464; 0 also becomes 1000.
    if (Value < 0 || std::uint32_t(Value) < FTimerCaps.wPeriodMin || std::uint32_t(Value) > FTimerCaps.wPeriodMax)
        Value = 1000;
    FInterval = std::uint16_t(Value);
    UpdateTimer();
}

void TQXHiTimer::SetUseThread(bool Value)
{
    if (Value == FUseThread)
        return;
    FUseThread = Value;
    UpdateTimer();
}

void TQXHiTimer::SetThreadPriority(QThread::Priority Value)
{
    if (Value == FThreadPriority)
        return;
    FThreadPriority = Value;
    if (FUseThread)
        UpdateTimer();
}

void TQXHiTimer::SuspendTimerThread()
{
    if (FThread)
        FThread->Suspend();
}

void TQXHiTimer::ResumeTimerThread()
{
    if (FThread)
        FThread->Resume();
}

void TQXHiTimer::UpdateTimer()
{
    // Waits for the tick thread to end, so this belongs on the interface thread.
    FThread.reset();
    if (FWindowHandle)
        FWindowHandle->stop();
    FTimerID = 0;
    if (FDestroying)
        return;

    if (FUseThread) {
        // While a tick is being handled the QTimer is still delivering it, so it is only stopped,
        // not freed.
        if (FWindowHandle && !FInternalFlag)
            FWindowHandle.reset();
        if (FEnabled && FOnTimer) {
            FThread = std::make_unique<TQXThreadedTimer>(this, FInterval);
            FThread->start(FThreadPriority);
        }
        return;
    }

    if (!FWindowHandle) {
        FWindowHandle = std::make_unique<QTimer>();
        FWindowHandle->setTimerType(Qt::PreciseTimer);
        QObject::connect(FWindowHandle.get(), &QTimer::timeout, FWindowHandle.get(), [this] { HandleTick(); });
    }
    // Without an event loop on this thread nothing could deliver ticks.
    if (FInterval > 0 && FEnabled && FOnTimer && QAbstractEventDispatcher::instance()) {
        FWindowHandle->start(FInterval);
        FTimerID = FWindowHandle->timerId();
        FInternalFlag = false;
    }
}

void TQXHiTimer::HandleTick()
{
    if (FInternalFlag || !FOnTimer)
        return;
    FInternalFlag = true;
    bool destroyed = false;
    FDestroyedFlag = &destroyed;
    // A copy, because the handler may free the timer, whose destructor clears FOnTimer; after that
    // no member may be touched.
    const TNotifyEvent handler = FOnTimer;
    handler(this);
    if (destroyed)
        return;
    FDestroyedFlag = nullptr;
    FInternalFlag = false;
}
