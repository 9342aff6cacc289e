/*
 * Collects time marks in a fixed array per timer and turns them into an indented text report.
 * Start clears a timer and stores the zero time, Pause and its enter and exit forms append marks,
 * and Stop works out nesting and durations for GetResult to return. One running flag serves all
 * timers: Start on a valid index sets it and Stop on a valid index clears it. The call counters
 * are separate and count nothing before CallCounter_Start.
 */
#include "foundation/TQXFineTimer.h"

#include <array>
#include <chrono>

namespace {

struct TimerState
{
    // Counts attempted marks, so it can pass MaxMarks; Stop clamps it before indexing Items.
    int MarkCount = 0;
    // Slot 0 holds the start time; marks fill the slots from 1 on.
    std::array<TQXFineTimerItem, 257> Items;
    QStringList Result;
};

struct CallCounter
{
    int Count = 0;
    QString Label;
};

bool g_Running = false;
std::array<TimerState, TQXFineTimer::TimerCount> g_Timers;
std::int64_t g_Frequency = 1000000000;
std::function<std::int64_t()> g_Counter;
bool g_CallCounterOn = false;
std::array<CallCounter, 4> g_CallCounters;

std::int64_t SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t Now() { return g_Counter ? g_Counter() : SteadyNow(); }

bool ValidTimer(int i) { return i >= 0 && i < TQXFineTimer::TimerCount; }

QString Ms(std::int64_t ticks)
{
    const float ms = static_cast<float>(ticks) / static_cast<float>(g_Frequency) * 1000.0f;
    return QString::number(static_cast<double>(ms), 'f', 2);
}

} // namespace

void TQXFineTimer::SetClock(std::function<std::int64_t()> counter, std::int64_t frequency)
{
    g_Counter = std::move(counter);
    // Tests g_Counter because counter has been moved from. The fallback for a frequency of 0 or
    // less keeps Ms from dividing by zero.
    g_Frequency = g_Counter && frequency > 0 ? frequency : 1000000000;
}

void TQXFineTimer::Start(int TimerIndex)
{
    if (!ValidTimer(TimerIndex))
        return;
    g_Running = true;
    TimerState& t = g_Timers[TimerIndex];
    t.Result.clear();
    for (int i = 0; i <= MaxMarks; ++i)
        t.Items[i].SetToDefault();
    t.MarkCount = 0;
    // Read last, so the clearing above is not counted in the first section.
    t.Items[0].AtTime = Now();
}

void TQXFineTimer::Pause(int TimerIndex, const QString& hint, TQXFineTimerItemType AType)
{
    if (!g_Running || !ValidTimer(TimerIndex))
        return;
    TimerState& t = g_Timers[TimerIndex];
    ++t.MarkCount;
    if (t.MarkCount > MaxMarks)
        return;
    const TQXFineTimerItem& prev = t.Items[t.MarkCount - 1];
    TQXFineTimerItem& item = t.Items[t.MarkCount];
    item.SetToDefault();
    item.aType = AType;
    item.AtTime = Now();
    item.ID = hint;
    // An exit is stored one less than its enter, so the mark after it adds 1 to return to that
    // level. Enter, exit, normal gives 1, 0, 1; Stop later sets the exit to 1 as well.
    switch (AType) {
    case TQXFineTimerItemType::titEnter: item.CalcInfo_Deepth = prev.CalcInfo_Deepth + 1; break;
    case TQXFineTimerItemType::titExit: item.CalcInfo_Deepth = prev.CalcInfo_Deepth - 1; break;
    case TQXFineTimerItemType::titNormal:
        item.CalcInfo_Deepth = prev.CalcInfo_Deepth + (prev.TypeIsExit() ? 1 : 0);
        break;
    }
}

void TQXFineTimer::Pause_Enter(int TimerIndex, const QString& hint)
{
    Pause(TimerIndex, hint, TQXFineTimerItemType::titEnter);
}

void TQXFineTimer::Pause_Exit(int TimerIndex, const QString& hint)
{
    Pause(TimerIndex, hint, TQXFineTimerItemType::titExit);
}

bool TQXFineTimer::IsRunning() { return g_Running; }

void TQXFineTimer::Stop(int TimerIndex)
{
    if (!g_Running || !ValidTimer(TimerIndex))
        return;
    g_Running = false;
    TimerState& t = g_Timers[TimerIndex];
    const int n = std::min(t.MarkCount, MaxMarks) + 1;
    auto& items = t.Items;

    // Pair every exit mark with the nearest open enter mark before it.
    for (bool paired = true; paired;) {
        paired = false;
        // Each pass handles the first unpaired exit and starts over; a pass that pairs nothing
        // ends the loop. After enters at depths 1 and 2, the first exit takes 2 and the second 1.
        for (int i = 1; i < n; ++i) {
            if (!items[i].TypeIsExit() || items[i].CalcInfo_bDeepthIsProcessed)
                continue;
            for (int j = i - 1; j >= 1; --j) {
                if (items[j].TypeIsEnter() && !items[j].CalcInfo_bDeepthIsProcessed) {
                    items[i].CalcInfo_Deepth = items[j].CalcInfo_Deepth;
                    items[i].CalcInfo_bDeepthIsProcessed = true;
                    items[j].CalcInfo_bDeepthIsProcessed = true;
                    paired = true;
                    break;
                }
            }
            break;
        }
    }

    t.Result.clear();
    t.Result << QStringLiteral("TotalTime=") + Ms(items[n - 1].AtTime - items[0].AtTime) + QStringLiteral("ms, ");
    for (int i = 1; i < n; ++i) {
        TQXFineTimerItem& item = items[i];
        const QString label = item.ID.isEmpty() ? QString::number(i) + QLatin1Char('#') : item.ID;
        // An exit without an enter can have a negative depth, hence the floor at 0.
        const QString indent(2 * std::max(0, item.CalcInfo_Deepth), QLatin1Char(' '));
        QString line = indent + label;
        if (item.TypeIsNormal()) {
            line += QLatin1Char('=') + Ms(item.AtTime - items[i - 1].AtTime) + QStringLiteral("ms, ");
        } else if (item.TypeIsExit()) {
            // An exit line shows its label alone. The section time goes onto the enter line, found
            // by searching back for the same depth and already in Result, so that entry is
            // rewritten.
            for (int j = i - 1; j >= 1; --j) {
                if (items[j].TypeIsEnter() && items[j].CalcInfo_Deepth == item.CalcInfo_Deepth) {
                    items[j].CalcInfo_Result += QLatin1Char('=') + Ms(item.AtTime - items[j].AtTime) + QStringLiteral("ms, ");
                    if (j < t.Result.size())
                        t.Result[j] = items[j].CalcInfo_Result;
                    break;
                }
            }
        }
        item.CalcInfo_Result = line;
        t.Result << line;
    }
}

QStringList TQXFineTimer::GetResult(int TimerIndex)
{
    return ValidTimer(TimerIndex) ? g_Timers[TimerIndex].Result : QStringList();
}

void TQXFineTimer::CallCounter_Start()
{
    g_CallCounterOn = true;
    for (auto& c : g_CallCounters)
        c = CallCounter();
}

void TQXFineTimer::CallCounter_Do(int AIndex, const QString& ID)
{
    if (!g_CallCounterOn || AIndex < 0 || AIndex > 3)
        return;
    ++g_CallCounters[AIndex].Count;
    // The last ID passed becomes the label for the whole count.
    g_CallCounters[AIndex].Label = ID;
}

bool TQXFineTimer::CallCounter_IsEmpty(int AIndex)
{
    // The range test comes first, so a bad index counts as empty and does not reach the array.
    return AIndex < 0 || AIndex > 3 || g_CallCounters[AIndex].Count == 0 || g_CallCounters[AIndex].Label.isEmpty();
}

QString TQXFineTimer::CallCounter_GetInfo()
{
    const QString head = QStringLiteral("===== Call Counter Info =====");
    QStringList lines{head};
    for (int i = 0; i < 4; ++i)
        if (!CallCounter_IsEmpty(i))
            lines << QStringLiteral("    %1=%2").arg(g_CallCounters[i].Label).arg(g_CallCounters[i].Count);
    lines << head;
    return lines.join(QLatin1Char('\n'));
}
