/*
 * Turns a millisecond counter into music time, and that into quarter notes, measures, beats and
 * sixteenths. Each conversion is linear from an anchor, a pair of values fixed at the last change
 * of speed, tempo or time signature, so a change must first store new anchors computed under the
 * old settings. Tick takes the reading, derives the position, compares it with what was last
 * announced and calls the matching subscriptions. Deleting the last subscription stops a running
 * clock, and a subscriber may even free the clock during its call.
 */
#include "playback/TMetronome.h"

#include "playback/MyUtilsHighTimer.h"
#include "playback/TQXHiTimer.h"

#include <cmath>
#include <limits>

TMetronome* GlobalMetronome = nullptr;

namespace {

// Whole part toward zero; values no int holds (and NaN) are clamped (0 for NaN).
int Trunc(double x)
{
    if (std::isnan(x))
        return 0;
    x = std::trunc(x);
    // Converting a double outside the int range is undefined, so the limits are applied before the
    // cast.
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(x);
}

double Frac(double x) { return x - std::trunc(x); }

} // namespace

TMetronome::TMetronome()
    : HighTimer(std::make_unique<TQXHiTimer>())
{
    HighTimer->SetTimerRes(1);
    HighTimer->SetInterval(FTimerInterval);
    HighTimer->SetSynchronize(false);
    HighTimer->SetUseThread(false);
    HighTimer->SetThreadPriority(QThread::NormalPriority);
    HighTimer->SetOnTimer([this](TQXHiTimer*) { Tick(); });
}

TMetronome::~TMetronome()
{
    if (FDestroyedFlag)
        *FDestroyedFlag = true;
    HighTimer.reset();
    // Clearing the list directly bypasses DeleteNotify, whose SetStart(false) would use the timer
    // already released above.
    ClearEventList();
    if (GlobalMetronome == this)
        GlobalMetronome = nullptr;
}

// ---- Clock -----------------------------------------------------------------------------------

float TMetronome::GetTimeEscaped(std::int64_t CurrTickCount) const
{
    // With the anchor at tick 1000 and time 500 and a ratio of 2, tick 1100 gives 100 * 2 + 500 =
    // 700 ms. The ticks are subtracted as integers first, so large counter values lose no
    // precision.
    return float(double(CurrTickCount - AtTickWhenLastSpeedRatioChange) * double(FSpeedRatio)
                 + double(AtTimeWhenLastSpeedRatioChange));
}

float TMetronome::GetDVEscaped(float aCurrTimeEscaped) const
{
    return GetCurrDVEscapedFromLastTempoStatus(aCurrTimeEscaped, FTempo, AtTimeWhenLastTempoChange,
                                               AtDVWhenLastTempoChange);
}

float TMetronome::GetMeasureEscaped(float aCurrTimeEscaped) const
{
    return GetCurrMeasuresFromLastTempoAndTactStatus(aCurrTimeEscaped, AtTimeWhenLastTempoOrTactChange,
                                                     AtMeasureWhenLastTempoOrTactChange, FTempo, FTact);
}

int TMetronome::GetBeatNumFromMeasure(float aMeasure) const
{
    int beat = 0;
    int sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(aMeasure, FTact, beat, sixteenth);
    return beat;
}

void TMetronome::GetBeatAnd16thBeatFromMeasureAndTact(float aMeasure, TTact aTact, int& aBeat, int& a16thBeat)
{
    // For measure 2.625 and a FenZi of 4, the fraction 0.625 becomes 2.5 beats: beat 2, and
    // Trunc(10.0) % 4 gives sixteenth 2. Both results count from 0.
    const double inMeasure = Frac(double(aMeasure)) * double(aTact.FenZi);
    aBeat = Trunc(inMeasure);
    a16thBeat = Trunc(inMeasure * 4.0) % 4;
}

float TMetronome::GetDVPerMsFromTempo(float Tempo) { return Tempo / 60000.0f; }

float TMetronome::GetMeasuresPerMsFromTempoAndTact(float Tempo, TTact Tact)
{
    const float quarters = Tact.Get4thPerMeasure();
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(quarters > 0))
        return 0;
    return Tempo / 60000.0f / quarters;
}

float TMetronome::GetCurrDVEscapedFromLastTempoStatus(float TimeEscaped_Curr, float CurrTempo,
                                                      float TimeEscaped_LastTempoChange,
                                                      float DVEscaped_LastTempoChange)
{
    // At 120 BPM a millisecond is 0.002 quarter notes, so 500 ms past the anchor adds 1.
    return float(double(DVEscaped_LastTempoChange)
                 + double(CurrTempo) / 60000.0 * (double(TimeEscaped_Curr) - double(TimeEscaped_LastTempoChange)));
}

float TMetronome::GetCurrMeasuresFromLastTempoAndTactStatus(float CurrTimeEscaped,
                                                            float LastChangeForTempoOrTact_TimeEscaped,
                                                            float LastChangeForTempoOrTact_Measure, float CurrTempo,
                                                            TTact CurrTact)
{
    const float quarters = CurrTact.Get4thPerMeasure();
    // A free beat or an invalid time signature has no measures: the count stands.
    if (!(quarters > 0))
        return LastChangeForTempoOrTact_Measure;
    return float(double(LastChangeForTempoOrTact_Measure)
                 + double(CurrTempo) / 60000.0 / double(quarters)
                       * (double(CurrTimeEscaped) - double(LastChangeForTempoOrTact_TimeEscaped)));
}

// ---- Tick ------------------------------------------------------------------------------------

void TMetronome::Tick()
{
    const std::int64_t now = HighTimer_PerfCounterElapsedMs();
    // Music time starts at the first tick rather than at SetStart, so the delay before the timer
    // first fires is not counted. Setting LastTickCount to now makes the elapsed time below 0.
    if (FirstTimer) {
        TotalTickCount_Pause = 0;
        LastTickCount = now;
        AtTickWhenStart = now;
        AtTickWhenLastSpeedRatioChange = now;
        FPause = false;
        FirstTimer = false;
    }
    FRealTimeEscaped = now - AtTickWhenStart;
    const std::int64_t elapsed = now - LastTickCount;
    LastTickCount = now;
    if (FPause) {
        // The whole gap since the previous tick counts as paused. The position keeps its last
        // values and no subscriber is called.
        TotalTickCount_Pause += elapsed;
        return;
    }

    // With a reading of 1300 and 200 ms paused, the clock sees 1100, so music time resumes where
    // it stopped.
    TickCount_NoPause = now - TotalTickCount_Pause;
    FTimeEscaped = GetTimeEscaped(TickCount_NoPause);
    FDVEscaped = GetDVEscaped(FTimeEscaped);
    FMeasureEscaped = GetMeasureEscaped(FTimeEscaped);

    const int second = Trunc(double(FTimeEscaped) / 1000.0);
    const int measure = Trunc(FMeasureEscaped);
    int beat = 0;
    int sixteenth = 0;
    GetBeatAnd16thBeatFromMeasureAndTact(FMeasureEscaped, FTact, beat, sixteenth);

    TMetronomeNotifyFilter events{mneNewTimer};
    if (second != LastNewSecond)
        events.Include(mneNewSecond);
    if (measure != LastNewMeasure) {
        events.Include(mneNewMeasure);
        // A new measure also counts as a new beat, because the beat number may not change: with
        // one beat per measure it stays 0.
        events.Include(mneNewBeat);
    }
    if (beat != LastNewBeat)
        events.Include(mneNewBeat);
    if (sixteenth != LastNew16thBeat)
        events.Include(mneNew16thBeat);

    bool destroyed = false;
    bool* outer = FDestroyedFlag;
    FDestroyedFlag = &destroyed;
    // Subscribers may add and delete subscriptions, even their own, while they are called.
    for (std::size_t i = 0; i < NotifyEventList.size(); ++i) {
        // The shared copy keeps the subscription and its running NotifyProc alive if the call
        // empties the slot or makes the vector reallocate. Since the loop rereads the size, a
        // subscription added during a call is reached in the same tick.
        const std::shared_ptr<TMetronomeNotify> notify = NotifyEventList[i];
        if (!notify)
            continue;
        const TMetronomeNotifyFilter common = notify->EventFilter * events;
        if (common.IsEmpty())
            continue;
        bool deleteThisNotify = false;
        if (notify->NotifyProc)
            notify->NotifyProc(this, common, FTimeEscaped, FMeasureEscaped, FTact, 0, 0, deleteThisNotify);
        if (destroyed) {
            // The clock is gone, so from here only stack variables may be touched; the flag of an
            // enclosing tick is set as well.
            if (outer)
                *outer = true;
            return;
        }
        // The call may already have emptied the slot or cleared the list, so the slot is deleted
        // only if it still holds this subscription.
        if ((deleteThisNotify || !notify->PeriodFlag) && i < NotifyEventList.size() && NotifyEventList[i] == notify)
            DeleteNotify(int(i));
    }
    FDestroyedFlag = outer;

    // Stored after the calls, so during them these fields still hold what was announced before.
    LastNewSecond = second;
    LastNewMeasure = measure;
    LastNewBeat = beat;
    LastNew16thBeat = sixteenth;
}

// ---- Operations ------------------------------------------------------------------------------

void TMetronome::SetStart(bool Value)
{
    HighTimer->SetEnabled(false);
    if (Value) {
        ResetMetronomeStatus();
        FStart = true;
        AtTickWhenStart = HighTimer_PerfCounterElapsedMs();
        FirstTimer = true;
        // The handler runs after the reset but before the timer is enabled, so it can set tempo,
        // time signature and subscriptions ahead of the first tick.
        if (FOnStart)
            FOnStart(this);
        HighTimer->SetEnabled(true);
    } else {
        // Cleared before FOnStop runs, so a handler that deletes the last subscription does not
        // stop the clock a second time through DeleteNotify.
        FStart = false;
        ResetMetronomeStatus();
        FirstTimer = false;
        if (FOnStop)
            FOnStop(this);
    }
}

void TMetronome::ResetMetronomeStatus()
{
    const std::int64_t now = HighTimer_PerfCounterElapsedMs();
    FPause = false;
    FRealTimeEscaped = 0;
    // No position at or after 0 yields -1, so the first tick announces second, measure, beat and
    // sixteenth 0.
    LastNewSecond = -1;
    LastNewMeasure = -1;
    LastNewBeat = -1;
    LastNew16thBeat = -1;
    FDVEscaped = 0;
    FMeasureEscaped = 0;
    FTimeEscaped = 0;
    AtTimeWhenLastTempoOrTactChange = 0;
    AtMeasureWhenLastTempoOrTactChange = 0;
    AtTimeWhenLastTempoChange = 0;
    AtDVWhenLastTempoChange = 0;
    AtTimeWhenLastSpeedRatioChange = 0;
    AtTickWhenLastSpeedRatioChange = now;
    // A tempo, time signature or speed change before the first tick then anchors at time 0,
    // not at a reading of an earlier run.
    TickCount_NoPause = now;
}

void TMetronome::SetTempo(float Value)
{
    if (Value == FTempo)
        return;
    // The change applies from the last unpaused tick, and both counts are taken before FTempo is
    // replaced. After 1000 ms at 120 BPM the anchor is 2 quarter notes; at 60 BPM, time 2000 then
    // gives 3, where a count from zero would give 2.
    const float t = GetTimeEscaped(TickCount_NoPause);
    AtDVWhenLastTempoChange = GetDVEscaped(t);
    AtMeasureWhenLastTempoOrTactChange = GetMeasureEscaped(t);
    AtTimeWhenLastTempoChange = t;
    AtTimeWhenLastTempoOrTactChange = t;
    FTempo = Value;
}

void TMetronome::SetTact(TTact Value)
{
    if (Value == FTact)
        return;
    const float t = GetTimeEscaped(TickCount_NoPause);
    // Only the measure anchor moves: quarter notes depend on tempo alone, so their anchor stays
    // valid.
    AtMeasureWhenLastTempoOrTactChange = GetMeasureEscaped(t);
    AtTimeWhenLastTempoOrTactChange = t;
    FTact = Value;
}

void TMetronome::SetSpeedRatio(float Value)
{
    HighTimer->SuspendTimerThread();
    // The time must be computed before the tick anchor moves and the ratio changes; with the
    // anchor moved first, GetTimeEscaped would see no ticks elapsed and lose the time since the
    // previous change.
    AtTimeWhenLastSpeedRatioChange = GetTimeEscaped(TickCount_NoPause);
    AtTickWhenLastSpeedRatioChange = TickCount_NoPause;
    FSpeedRatio = Value;
    HighTimer->ResumeTimerThread();
}

void TMetronome::StartFrom(float aTempo, TTact aTact, float aTimeEscaped, float aMeasureEscaped, float aDVEscaped)
{
    AtTimeWhenLastTempoChange = aTimeEscaped;
    AtTimeWhenLastTempoOrTactChange = aTimeEscaped;
    AtTimeWhenLastSpeedRatioChange = aTimeEscaped;
    AtDVWhenLastTempoChange = aDVEscaped;
    AtMeasureWhenLastTempoOrTactChange = aMeasureEscaped;
    // Ties the given position to the last unpaused tick, so time since that tick is added on top
    // of it.
    AtTickWhenLastSpeedRatioChange = TickCount_NoPause;
    FTempo = aTempo;
    FTact = aTact;
    // Marks the landing position as already announced, so the next tick reports only what changes
    // after the jump. Landing at 2000 ms sets second 2, and the next new second comes at 3000.
    LastNewSecond = Trunc(double(aTimeEscaped) / 1000.0);
    LastNewMeasure = Trunc(aMeasureEscaped);
    GetBeatAnd16thBeatFromMeasureAndTact(aMeasureEscaped, aTact, LastNewBeat, LastNew16thBeat);
    FStart = true;
}

void TMetronome::SetTimerInterval(int Value)
{
    if (HighTimer->Enabled())
        return;
    HighTimer->SetInterval(Value);
    FTimerInterval = Value;
}

void TMetronome::EndClickNotes()
{
    if (FNoSound || !Proc_MetronomeNoteOff)
        return;
    // Both notes are ended because nothing here records which of them is sounding.
    Proc_MetronomeNoteOff(MetronomeNoteParam.Channel, MetronomeNoteParam.FirstNote_NoteIndex);
    Proc_MetronomeNoteOff(MetronomeNoteParam.Channel, MetronomeNoteParam.OtherNote_NoteIndex);
}

void TMetronome::SetMetronomeOn(bool Value)
{
    if (Value == FMetronomeOn)
        return;
    if (Value) {
        EndClickNotes();
        if (!FStart)
            SetStart(true);
        FMetronomeOn = true;
    } else {
        // If these were the last subscriptions, DeleteNotify also stops the clock; otherwise it
        // runs on for the others.
        DeleteNotify(QStringLiteral("Metronome_NoteOn"));
        DeleteNotify(QStringLiteral("Metronome_NoteOff"));
        EndClickNotes();
        FMetronomeOn = false;
    }
}

void TMetronome::EnableHighTimer()
{
    if (HighTimer)
        HighTimer->SetEnabled(true);
}

void TMetronome::DisableHighTimer()
{
    if (HighTimer)
        HighTimer->SetEnabled(false);
}

// ---- Subscriptions ---------------------------------------------------------------------------

int TMetronome::IndexOfNotify(const QString& NotifyName) const
{
    // Names are cut to 60 characters here and when stored, so two names that differ only after
    // that count as the same.
    const QString name = NotifyName.left(TMetronomeNotify::cMaxNameLength);
    for (std::size_t i = 0; i < NotifyEventList.size(); ++i)
        if (NotifyEventList[i] && NotifyEventList[i]->Name == name)
            return int(i);
    return -1;
}

bool TMetronome::HasNotify() const
{
    for (const auto& notify : NotifyEventList)
        if (notify)
            return true;
    return false;
}

bool TMetronome::AddNotify_Period_Normal(const QString& Name, TMetronomeNotifyFilter NotifyFilter,
                                         TMetronomeNotifyProc NotifyProc)
{
    if (IndexOfNotify(Name) >= 0)
        return false;
    auto notify = std::make_shared<TMetronomeNotify>();
    notify->Name = Name.left(TMetronomeNotify::cMaxNameLength);
    notify->PeriodFlag = true;
    notify->EventFilter = NotifyFilter;
    notify->NotifyProc = std::move(NotifyProc);
    NotifyEventList.push_back(std::move(notify));
    return true;
}

bool TMetronome::DeleteNotify(int NotifyIndex)
{
    if (NotifyIndex < 0 || std::size_t(NotifyIndex) >= NotifyEventList.size())
        return false;
    // Emptying the slot instead of erasing it keeps the other indexes valid, which the loop in
    // Tick relies on when a subscriber deletes during its call.
    NotifyEventList[std::size_t(NotifyIndex)].reset();
    if (!HasNotify() && FStart)
        SetStart(false);
    return true;
}

bool TMetronome::DeleteNotify(const QString& NotifyName)
{
    const int index = IndexOfNotify(NotifyName);
    return index >= 0 && DeleteNotify(index);
}

// Unlike DeleteNotify, this leaves a running clock running.
void TMetronome::ClearEventList() { NotifyEventList.clear(); }
