/*
 * Runs a QTimer and passes its ticks to up to two handlers. The setters here store a changed value
 * and go through UpdateTimer, which stops the QTimer and starts it again only if the conditions
 * hold. A handler may delete the object, so HandleTick and the destructor share a flag that lives
 * on the tick's stack.
 */
#include "playback/THighTimer.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <algorithm>

THighTimer::THighTimer()
    : FWindowHandle(std::make_unique<QTimer>())
{
    FWindowHandle->setTimerType(Qt::PreciseTimer);
    QObject::connect(FWindowHandle.get(), &QTimer::timeout, FWindowHandle.get(), [this] { HandleTick(); });
}

THighTimer::~THighTimer()
{
    FEnabled = false;
    UpdateTimer();
    FOnTimer_Callback = {};
    FOnTimer_Msg = {};
    if (FDestroyedFlag) {
        // Freed by its own tick: the QTimer is still delivering that tick.
        *FDestroyedFlag = true;
        FWindowHandle.release()->deleteLater();
    }
}

void THighTimer::SetTimerRes(std::uint32_t Value)
{
    Value = std::max(Value, FMinPeriod);
    if (Value == FTimerRes)
        return;
    FTimerRes = Value;
    UpdateTimer();
}

void THighTimer::SetInterval(std::uint32_t Value)
{
    // With the resolution at 5, a request for 3 is dropped and the old interval stays.
    if (Value == FInterval || Value < FTimerRes)
        return;
    FInterval = Value;
    UpdateTimer();
}

void THighTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void THighTimer::SetOnTimer_Msg(TNotifyEvent Value)
{
    FOnTimer_Msg = std::move(Value);
    UpdateTimer();
}

void THighTimer::UpdateTimer()
{
    FWindowHandle->stop();
    FTimerID = 0;
    // An interval the platform cannot time starts nothing, nor does a thread without an
    // event loop to deliver ticks.
    if (FInterval > 0 && FInterval <= FMaxPeriod && FEnabled && (FOnTimer_Msg || FOnTimer_Callback)
        && QAbstractEventDispatcher::instance()) {
        FWindowHandle->start(int(FInterval));
        FTimerID = FWindowHandle->timerId();
    }
}

void THighTimer::HandleTick()
{
    bool destroyed = false;
    bool* outer = FDestroyedFlag;
    FDestroyedFlag = &destroyed;
    if (FOnTimer_Callback) {
        // The copy keeps the function object alive if the handler replaces it or frees the timer
        // while it runs.
        const TNotifyEvent callback = FOnTimer_Callback;
        callback(this);
    }
    if (!destroyed && FOnTimer_Msg) {
        const TNotifyEvent msg = FOnTimer_Msg;
        msg(this);
    }
    if (destroyed) {
        // A handler that runs its own event loop can nest ticks; the enclosing tick must learn of
        // the deletion too.
        if (outer)
            *outer = true;
        return;
    }
    FDestroyedFlag = outer;
}
