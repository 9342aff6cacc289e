// The play window playing 欢乐颂 at 100 % from its start, on the real clock and the real timers
// of the interface thread, as a user meets it: how late the metronome's 5 ms ticks come (the
// notes sound that much late) and how long the interface thread is busy with each indicator step
// (the play timer's tick and the repaint it asks for, until the event loop waits again). Both
// need the real clock: on a fake one no tick is ever late. The argument is the seconds played.
// Run it on a quiet machine; under Xvfb with QT_QPA_PLATFORM=xcb the repaint goes to an X server.

#include "bench/BenchDocuments.h"
#include "bench/BenchWindow.h"
#include "app/TZvk4PlayWindowHost.h"
#include "dialogs/TZvk4FormPlay.h"
#include "model/TZvk4SimpleBuffer.h"
#include "playback/THighTimer.h"
#include "playback/TMetronome.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double cMetronomeInterval_ms = 5.0;

double Percentile(std::vector<double> AValues, double AShare)
{
    if (AValues.empty())
        return 0.0;
    std::sort(AValues.begin(), AValues.end());
    const size_t i = std::min(AValues.size() - 1, size_t(AShare * double(AValues.size() - 1) + 0.5));
    return AValues[i];
}

void BM_PlayDemo_TickLateness(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_DemoText());
    if (!W.Window)
    {
        state.SkipWithError("document missing");
        return;
    }
    W.Window->ScorePanel()->Geometry().SetViewScale(1.0f);
    TZvk4PlayWindowHost Host(*W.Window);
    int Interval = 0;
    TZvk4FormPlay::PlayTimerHook = [&Interval](int AInterval_ms) { Interval = AInterval_ms; };
    std::vector<double> Late, Busy;
    {
        TZvk4FormPlay Form(&Host);
        for (auto _ : state)
        {
            Form.PlayButtonClicked(false);
            if (!GlobalMetronome || Interval <= 0)
            {
                state.SkipWithError("the play did not start");
                break;
            }
            QElapsedTimer Clock;
            Clock.start();
            const auto Now_ms = [&Clock] { return double(Clock.nsecsElapsed()) / 1e6; };

            // Every metronome tick: its delay past the interval since the one before.
            double LastTick = -1.0;
            GlobalMetronome->AddNotify_Period_Normal(
                QStringLiteral("LatenessProbe"), {mneNewTimer},
                [&](TMetronome*, TMetronomeNotifyFilter, float, float, TTact, int, int, bool&) {
                    const double t = Now_ms();
                    if (LastTick >= 0.0)
                        Late.push_back(std::max(0.0, t - LastTick - cMetronomeInterval_ms));
                    LastTick = t;
                });

            // The play timer as the window runs it; a step lasts until the loop waits again.
            double StepStart = -1.0;
            THighTimer PlayTimer;
            PlayTimer.SetTimerRes(1);
            PlayTimer.SetInterval(std::uint32_t(Interval));
            PlayTimer.SetOnTimer_Msg([&](THighTimer*) {
                if (StepStart < 0.0)
                    StepStart = Now_ms();
                Form.OnPlayTimer();
            });
            const QMetaObject::Connection Idle =
                QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
                    if (StepStart >= 0.0)
                        Busy.push_back(Now_ms() - StepStart);
                    StepStart = -1.0;
                });
            PlayTimer.SetEnabled(true);
            QEventLoop Loop;
            QTimer::singleShot(int(state.range(0)) * 1000, &Loop, &QEventLoop::quit);
            Loop.exec();
            PlayTimer.SetEnabled(false);
            QObject::disconnect(Idle);
            if (GlobalMetronome)
                GlobalMetronome->DeleteNotify(QStringLiteral("LatenessProbe"));
            Form.StopPlay();
        }
    }
    TZvk4FormPlay::PlayTimerHook = nullptr;
    state.counters["interval_ms"] = Interval;
    state.counters["ticks"] = double(Late.size());
    state.counters["steps"] = double(Busy.size());
    state.counters["tick_late_p99_ms"] = Percentile(Late, 0.99);
    state.counters["tick_late_max_ms"] = Late.empty() ? 0.0 : *std::max_element(Late.begin(), Late.end());
    state.counters["step_busy_p99_ms"] = Percentile(Busy, 0.99);
    state.counters["step_busy_max_ms"] = Busy.empty() ? 0.0 : *std::max_element(Busy.begin(), Busy.end());
}

BENCHMARK(BM_PlayDemo_TickLateness)->Arg(60)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
