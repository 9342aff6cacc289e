#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

// A light periodic timer for the interface: every Interval ms it calls OnTimer_Callback, then
// OnTimer_Msg, both on the interface thread. Runs while enabled with an interval above 0 and
// one of the two events set.
class THighTimer
{
public:
    using TNotifyEvent = std::function<void(THighTimer* Sender)>;

    // Resolution 5 ms, interval 10 ms, disabled.
    THighTimer();
    ~THighTimer();
    THighTimer(const THighTimer&) = delete;
    THighTimer& operator=(const THighTimer&) = delete;

    std::uint32_t MinPeriod() const { return FMinPeriod; }
    std::uint32_t MaxPeriod() const { return FMaxPeriod; }
    // 0 when not running.
    int TimerID() const { return FTimerID; }

    std::uint32_t TimerRes() const { return FTimerRes; }
    // A value below MinPeriod becomes MinPeriod.
    void SetTimerRes(std::uint32_t Value);
    std::uint32_t Interval() const { return FInterval; }
    // Ignored below the resolution.
    void SetInterval(std::uint32_t Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    const TNotifyEvent& OnTimer_Msg() const { return FOnTimer_Msg; }
    void SetOnTimer_Msg(TNotifyEvent Value);
    const TNotifyEvent& OnTimer_Callback() const { return FOnTimer_Callback; }
    void SetOnTimer_Callback(TNotifyEvent Value) { FOnTimer_Callback = std::move(Value); }

private:
    void UpdateTimer();
    void HandleTick();

    std::uint32_t FMinPeriod = 1;
    std::uint32_t FMaxPeriod = 65535;
    std::unique_ptr<QTimer> FWindowHandle;
    std::uint32_t FTimerRes = 5;
    std::uint32_t FInterval = 10;
    int FTimerID = 0;
    bool FEnabled = false;
    TNotifyEvent FOnTimer_Msg;
    TNotifyEvent FOnTimer_Callback;
    // Set while a tick runs, so the tick learns that its handler freed the timer.
    bool* FDestroyedFlag = nullptr;
};
