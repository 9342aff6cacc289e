#pragma once

#include "foundation/TTact.h"
#include "playback/TMetronomeNotifyFilter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMetronome;
class TQXHiTimer;

using TMetronomeNotifyProc = std::function<void(TMetronome* Sender, TMetronomeNotifyFilter EventType, float TimeEscaped,
                                                float MeasureEscaped, TTact Tact, int Param1, int Param2,
                                                bool& DeleteThisNotify)>;
using TProc_MetronomeNoteOn = std::function<void(int ch, int Note, int Vel)>;
using TProc_MetronomeNoteOff = std::function<void(int ch, int Note)>;

// One subscription to the clock's ticks.
struct TMetronomeNotify
{
    static constexpr int cMaxNameLength = 60;

    QString Name;
    // Stays after being called.
    bool PeriodFlag = false;
    TMetronomeNotifyFilter EventFilter;
    TMetronomeNotifyProc NotifyProc;
    int Value = 0;
    int AtTimeWhenLastNotify = 0;
};

// The click notes: channel 10, first beat 77, other beats 76.
struct TMetronomeNoteParam
{
    int Channel = 9;
    int FirstNote_NoteIndex = 77;
    int FirstNote_Velocity = 127;
    int FirstNote_Duration = 100;
    int OtherNote_NoteIndex = 76;
    int OtherNote_Velocity = 127;
    int OtherNote_Duration = 100;
};

// The music clock. Music time is read from the high-resolution counter
// (HighTimer_PerfCounterElapsedMs), scaled by the speed ratio and stopped while paused, never
// counted from ticks; from it come quarter notes (DV), measures, beats and sixteenths under the
// tempo and time signature in force. Every tick (TimerInterval ms, on the interface thread) the
// subscriptions whose filter meets what changed are called in order.
class TMetronome
{
public:
    using TNotifyEvent = std::function<void(TMetronome* Sender)>;

    // Stopped; 4/4 at 120 BPM, speed ratio 1, ticks every 5 ms once started.
    TMetronome();
    ~TMetronome();
    TMetronome(const TMetronome&) = delete;
    TMetronome& operator=(const TMetronome&) = delete;

    // Clock readings in ms: the last tick, the paused time so far, the last tick less the paused
    // time, the start.
    bool FirstTimer = false;
    std::int64_t LastTickCount = 0;
    std::int64_t TotalTickCount_Pause = 0;
    std::int64_t TickCount_NoPause = 0;
    std::int64_t AtTickWhenStart = 0;
    // Slots stay when a subscription is deleted (empty).
    std::vector<std::shared_ptr<TMetronomeNotify>> NotifyEventList;
    // What the last tick announced (-1 after a reset).
    int LastNewSecond = -1;
    int LastNewMeasure = -1;
    int LastNewBeat = -1;
    int LastNew16thBeat = -1;
    // Anchors of the speed ratio, of the measure count and of the quarter-note count.
    std::int64_t AtTickWhenLastSpeedRatioChange = 0;
    float AtTimeWhenLastSpeedRatioChange = 0;
    std::unique_ptr<TQXHiTimer> HighTimer;
    float AtTimeWhenLastTempoOrTactChange = 0;
    float AtMeasureWhenLastTempoOrTactChange = 0;
    float AtTimeWhenLastTempoChange = 0;
    float AtDVWhenLastTempoChange = 0;
    // Set by the playback engine to its own note routines.
    TProc_MetronomeNoteOn Proc_MetronomeNoteOn;
    TProc_MetronomeNoteOff Proc_MetronomeNoteOff;
    TMetronomeNoteParam MetronomeNoteParam;

    int TimerInterval() const { return FTimerInterval; }
    // Only while the timer is disabled.
    void SetTimerInterval(int Value);
    TTact Tact() const { return FTact; }
    void SetTact(TTact Value);
    float Tempo() const { return FTempo; }
    void SetTempo(float Value);
    float SpeedRatio() const { return FSpeedRatio; }
    void SetSpeedRatio(float Value);
    // The running switch: on resets the clock and starts ticking; off stops and resets.
    bool Start() const { return FStart; }
    void SetStart(bool Value);
    bool MetronomeOn() const { return FMetronomeOn; }
    void SetMetronomeOn(bool Value);
    bool Pause() const { return FPause; }
    void SetPause(bool Value) { FPause = Value; }
    // Without sound the click-note routines are not called.
    bool NoSound() const { return FNoSound; }
    void SetNoSound(bool Value) { FNoSound = Value; }
    const TNotifyEvent& OnStart() const { return FOnStart; }
    void SetOnStart(TNotifyEvent Value) { FOnStart = std::move(Value); }
    const TNotifyEvent& OnStop() const { return FOnStop; }
    void SetOnStop(TNotifyEvent Value) { FOnStop = std::move(Value); }

    // The position at the last tick: music ms, real ms since the start (pauses included),
    // quarter notes, measures.
    float TimeEscaped() const { return FTimeEscaped; }
    std::int64_t RealTimeEscaped() const { return FRealTimeEscaped; }
    float DVEscaped() const { return FDVEscaped; }
    float MeasureEscaped() const { return FMeasureEscaped; }

    // A jump while running: the next tick continues from aTimeEscaped.
    void StartFrom(float aTempo, TTact aTact, float aTimeEscaped, float aMeasureEscaped, float aDVEscaped);
    void ResetMetronomeStatus();
    void EnableHighTimer();
    void DisableHighTimer();
    // One tick of the clock: the timer calls it (tests do too, on a fake counter).
    void Tick();

    // False when a subscription of that name exists; otherwise appends a periodic one.
    bool AddNotify_Period_Normal(const QString& Name, TMetronomeNotifyFilter NotifyFilter,
                                 TMetronomeNotifyProc NotifyProc);
    // Empties the slot; when none is left and the clock runs, the clock stops. False for an
    // index out of range.
    bool DeleteNotify(int NotifyIndex);
    // The first subscription of that name; false when there is none.
    bool DeleteNotify(const QString& NotifyName);
    void ClearEventList();

    float GetRealTempo() const { return FTempo * FSpeedRatio; }
    float GetTimeEscaped(std::int64_t CurrTickCount) const;
    float GetDVEscaped(float aCurrTimeEscaped) const;
    float GetMeasureEscaped(float aCurrTimeEscaped) const;
    int GetBeatNumFromMeasure(float aMeasure) const;
    static void GetBeatAnd16thBeatFromMeasureAndTact(float aMeasure, TTact aTact, int& aBeat, int& a16thBeat);
    static float GetDVPerMsFromTempo(float Tempo);
    // 0 for a time signature without measures (free beat or invalid).
    static float GetMeasuresPerMsFromTempoAndTact(float Tempo, TTact Tact);
    static float GetCurrDVEscapedFromLastTempoStatus(float TimeEscaped_Curr, float CurrTempo,
                                                     float TimeEscaped_LastTempoChange,
                                                     float DVEscaped_LastTempoChange);
    static float GetCurrMeasuresFromLastTempoAndTactStatus(float CurrTimeEscaped,
                                                           float LastChangeForTempoOrTact_TimeEscaped,
                                                           float LastChangeForTempoOrTact_Measure, float CurrTempo,
                                                           TTact CurrTact);

private:
    int IndexOfNotify(const QString& NotifyName) const;
    bool HasNotify() const;
    void EndClickNotes();

    bool FStart = false;
    TTact FTact;
    float FTempo = 120;
    float FDVEscaped = 0;
    float FMeasureEscaped = 0;
    float FTimeEscaped = 0;
    std::int64_t FRealTimeEscaped = 0;
    int FTimerInterval = 5;
    float FSpeedRatio = 1;
    bool FMetronomeOn = false;
    TNotifyEvent FOnStop;
    TNotifyEvent FOnStart;
    bool FNoSound = true;
    bool FPause = false;

    // Set while a tick runs, so the tick learns that a subscriber freed the clock.
    bool* FDestroyedFlag = nullptr;
};

// The clock of the current play, owned by the playback engine; nullptr when there is none.
extern TMetronome* GlobalMetronome;
