/*
 * Feeds a buffer's events to the owner's callbacks as the metronome's time passes them. SetPlayOn
 * subscribes Tick to the metronome, and each Tick moves the stored positions forward through the
 * sysex, meta and channel lists, in that order, sending what is due. A jump replaces those same
 * positions, so the next Tick goes on from the new place. A callback may stop the play, which is
 * why FPlayOn is tested again after each event.
 */
#include "playback/TMidiPlay.h"

#include "playback/MidiFile.h"
#include "playback/TMetronome.h"
#include "playback/TMidiBuffer.h"

const char* const TMidiPlay::cNotifyName = "PlayTimer";

TMidiPlay::TMidiPlay(QObject*)
{
}

TMidiPlay::~TMidiPlay()
{
    // The clock must not call a player that is gone.
    if (FPlayOn && GlobalMetronome)
        GlobalMetronome->DeleteNotify(QString::fromLatin1(cNotifyName));
}

void TMidiPlay::ResetPositions()
{
    FChannelPosition.fill(0);
    FMetaPosition = 0;
    FSysexPosition = 0;
}

int TMidiPlay::GetChannelPosition(int index) const
{
    return index >= 0 && index < 16 ? FChannelPosition[index] : 0;
}

void TMidiPlay::SetPlayOn(bool Value)
{
    // Returning for an unchanged value also keeps a second start from subscribing twice.
    if (!MidiBuffer || Value == FPlayOn)
        return;
    if (Value)
    {
        if (MidiBuffer->AllEmpty())
            return;
        ResetPositions();
        FCurrTimeEscapedWhenPlayOn_Single = 0.0f;
        FCurrMeasureEscapedWhenPlayOn_Single = 0.0f;
        // Set before subscribing, because Tick sends nothing while the flag is false.
        FPlayOn = true;
        if (GlobalMetronome)
        {
            // The lambda holds a bare pointer to this player, so the subscription has to be
            // removed before the player goes; the stop branch and the destructor both do so.
            GlobalMetronome->AddNotify_Period_Normal(
                QString::fromLatin1(cNotifyName), {mneNewTimer},
                [this](TMetronome*, TMetronomeNotifyFilter, float TimeEscaped, float MeasureEscaped, TTact, int, int,
                       bool& DeleteThisNotify) { Tick(TimeEscaped, MeasureEscaped, DeleteThisNotify); });
            GlobalMetronome->SetStart(true);
        }
    }
    else
    {
        // Cleared first: when the stop comes from a callback inside Tick, its loop sees the flag
        // on return and leaves.
        FPlayOn = false;
        if (GlobalMetronome)
            GlobalMetronome->DeleteNotify(QString::fromLatin1(cNotifyName));
        ResetPositions();
        FCurrTimeEscapedWhenPlayOn_Single = 0.0f;
        FCurrMeasureEscapedWhenPlayOn_Single = 0.0f;
        if (GlobalMetronome)
            GlobalMetronome->SetStart(false);
    }
}

void TMidiPlay::Send(void* Sender, TEventTypeForPlay EventType, std::uint8_t Data1, std::uint8_t Data2,
                     std::uint8_t Data3, const TrecMidiEventReserved& Reserved, float EventTime_ms)
{
    // Calling an empty std::function throws, so without a handler the event is dropped while the
    // positions still advance.
    if (OnEventForPlay)
        OnEventForPlay(Sender, EventType, Data1, Data2, Data3, Reserved, EventTime_ms);
}

// The reset at the first tick is held back when StartFrom_ms is not 0, since a jump has then set
// positions that must survive.
void TMidiPlay::Tick(float TimeEscaped, float MeasureEscaped, bool& DeleteThisNotify)
{
    // The first tick of a play starts from the beginning.
    if (MidiPlay_GetCallbackCounter() == 0 && StartFrom_ms == 0.0f)
        ResetPositions();
    MidiPlay_SetCallbackCounter(MidiPlay_GetCallbackCounter() + 1);
    if (!FPlayOn || !MidiBuffer)
        return;
    const TTrackEventListType& Lists = MidiBuffer->TrackEventList;
    const TrecMidiEventReserved NoNote;

    // Sysex goes out ahead of the other events due in the same tick, so a reset message at time 0
    // cannot wipe out programs or controllers sent at that time.
    const std::vector<TSysexEventType>& Sysex = Lists.SysexEvent;
    while (FSysexPosition >= 0 && std::size_t(FSysexPosition) < Sysex.size() &&
           Sysex[FSysexPosition].time <= TimeEscaped)
    {
        // The position moves on before the handler runs, so a position set by a stop or jump
        // inside the handler is not overwritten.
        const TSysexEventType& e = Sysex[FSysexPosition++];
        if (OnLongMsgForPlay)
            OnLongMsgForPlay(this, e.Data.constData(), int(e.Data.size()));
        if (!FPlayOn)
            return;
    }

    const std::vector<TMidiEventType>& Meta = Lists.MetaEvent;
    while (FMetaPosition >= 0 && std::size_t(FMetaPosition) < Meta.size() && Meta[FMetaPosition].time <= TimeEscaped)
    {
        const TMidiEventType& e = Meta[FMetaPosition++];
        int Key;
        float Tempo;
        TTact Tact;
        if (e.IsKeyChange(Key))
            Send(this, etpTranspose, std::uint8_t(std::int8_t(KeySignatureToSemitone(Key))), 0, 0, NoNote, e.time);
        else if (e.IsTempoChange(Tempo))
        {
            // A zero tempo leaves the tempo in force.
            if (Tempo > 0.0f)
                Send(this, etpTempo, e.Data[0], e.Data[1], e.Data[2], NoNote, e.time);
        }
        else if (e.IsTactChange(Tact))
            Send(this, etpTact, std::uint8_t(Tact.FenZi), std::uint8_t(Tact.FenMu), 0, NoNote, e.time);
        if (!FPlayOn)
            return;
    }

    // Channels are emptied one after another: within one tick the events are in list order per
    // channel, not in time order across channels.
    for (int ch = 0; ch < 16; ++ch)
    {
        if (MidiBuffer->GetChannelEmpty(ch))
            continue;
        const std::vector<TMidiEventType>& List = Lists.ChannelEvent[ch];
        // A reference to the stored position, not a copy, so a change made by the handler is seen
        // by the loop condition.
        std::int32_t& Pos = FChannelPosition[ch];
        while (Pos >= 0 && std::size_t(Pos) < List.size() && List[Pos].time <= TimeEscaped)
        {
            const TMidiEventType& e = List[Pos++];
            if (e.EventType.Contains(metMIDI))
                Send(this, etpMidiMsg, e.Data[0], e.Data[1], e.Data[2], e.Reserved, e.time);
            // The handler may have stopped the play.
            if (!FPlayOn)
                return;
        }
    }

    FCurrTimeEscapedWhenPlayOn_Single = TimeEscaped;
    FCurrMeasureEscapedWhenPlayOn_Single = MeasureEscaped;

    // Strictly greater, so a tick exactly at the total time does not yet end the play. The flag
    // asks for this subscription to be dropped, while FPlayOn stays true until SetPlayOn(false).
    if (TimeEscaped > MidiBuffer->TotalTime())
    {
        DeleteThisNotify = true;
        Send(this, etpEndPlay, 0, 0, 0, NoNote, TimeEscaped);
    }
}

void TMidiPlay::GoToPosFromStart_AtTime(float aTime)
{
    if (!FPlayOn || !GlobalMetronome || !MidiBuffer)
        return;
    GlobalMetronome->DisableHighTimer();
    const TrecMidiEventReserved NoNote;
    Send(this, etpMuteForForward, 0, 0, 0, NoNote, aTime);
    TUsefulChannelStatus_AllChannel Status = MidiBuffer->GetUsefulChannelStatusAtTime_AllChannel(aTime);
    // The sender is the address of a local variable here and for Info below, so a handler must
    // take what it needs before it returns.
    Send(&Status, etpSetUsefulChannelStatusForForward, 0, 0, 0, NoNote, aTime);
    TTempoAndTactAndKeyInfo Info = MidiBuffer->GetTempoAndTactAndKeyInfoAtTime(aTime);
    Send(&Info, etpSetTempoAndTactAndKeyForForward, 0, 0, 0, NoNote, aTime);
    const TEventIndexAtTime Index = MidiBuffer->GetEventIndexAtTime(aTime);
    for (int ch = 0; ch < 16; ++ch)
        FChannelPosition[ch] = Index.ChannelEventIndex[ch];
    FMetaPosition = Index.MetaEventIndex;
    FSysexPosition = Index.SysexEventIndex;
    // The clock restarts with the tempo and time signature in force at aTime, matching the
    // positions just set.
    GlobalMetronome->StartFrom(Info.Tempo, Info.Tact, aTime, MidiBuffer->GetMeasureAtTime(aTime),
                               MidiBuffer->GetDVAtTime(aTime));
    StartFrom_ms = aTime;
    GlobalMetronome->EnableHighTimer();
}
