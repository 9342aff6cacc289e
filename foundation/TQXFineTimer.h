#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// Diagnostic stopwatch: named marks on one of four timers become an indented report of
// section times; four call counters count how often named places are passed.

enum class TQXFineTimerItemType : std::uint8_t { titNormal = 0, titEnter = 1, titExit = 2 };

struct TQXFineTimerItem
{
    TQXFineTimerItemType aType = TQXFineTimerItemType::titNormal;
    std::int64_t AtTime = 0;
    QString ID;
    QString CalcInfo_Result;
    int CalcInfo_Deepth = 0;
    bool CalcInfo_bDeepthIsProcessed = false;

    void SetToDefault() { *this = TQXFineTimerItem(); }
    bool TypeIsNormal() const { return aType == TQXFineTimerItemType::titNormal; }
    bool TypeIsEnter() const { return aType == TQXFineTimerItemType::titEnter; }
    bool TypeIsExit() const { return aType == TQXFineTimerItemType::titExit; }
};

class TQXFineTimer
{
public:
    static constexpr int TimerCount = 4;
    static constexpr int MaxMarks = 255;

    static void Start(int TimerIndex);
    static void Pause(int TimerIndex, const QString& hint,
                      TQXFineTimerItemType AType = TQXFineTimerItemType::titNormal);
    static void Pause_Enter(int TimerIndex, const QString& hint);
    static void Pause_Exit(int TimerIndex, const QString& hint);
    static void Stop(int TimerIndex);
    static bool IsRunning();
    // The report lines of the last Stop of that timer.
    static QStringList GetResult(int TimerIndex);

    static void CallCounter_Start();
    static void CallCounter_Do(int AIndex, const QString& ID);
    static bool CallCounter_IsEmpty(int AIndex);
    static QString CallCounter_GetInfo();

    static void Trace() {}
    static void Trace(const QString&) {}

    // The counter and its frequency (ticks per second); a steady clock in nanoseconds unless
    // replaced (tests use a fake clock). An empty function restores the steady clock.
    static void SetClock(std::function<std::int64_t()> counter, std::int64_t frequency);
};
