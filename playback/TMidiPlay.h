#pragma once

#include "playback/TrecMidiEventReserved.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

class TMidiBuffer;

// What the player hands to its owner.
enum TEventTypeForPlay : std::uint8_t
{
    // Data1: the semitones of the key (a signed byte).
    etpTranspose,
    // The three tempo bytes.
    etpTempo,
    // Numerator, denominator.
    etpTact,
    // Status, data1, data2 and the event's Reserved.
    etpMidiMsg,
    etpEndPlay,
    etpOnNewSecond,
    etpOnNotify,
    etpOnNewBeat,
    // The sender is the TUsefulChannelStatus_AllChannel in force at the jump.
    etpSetUsefulChannelStatusForForward,
    // The sender is the TTempoAndTactAndKeyInfo in force at the jump.
    etpSetTempoAndTactAndKeyForForward,
    etpMuteForForward,
};

using TOnEventForPlay = std::function<void(void* Sender, TEventTypeForPlay EventType, std::uint8_t Data1,
                                           std::uint8_t Data2, std::uint8_t Data3,
                                           const TrecMidiEventReserved& Reserved, float EventTime_ms)>;
using TOnLongMsgForPlay = std::function<void(void* Sender, const void* PLongMsg, int MsgLength)>;

// Plays a buffer on the global metronome: subscribed as "PlayTimer", every tick hands each
// event whose time has come to OnEventForPlay. The buffer is not owned and must not change
// while it plays.
class TMidiPlay
{
public:
    static const char* const cNotifyName;

    explicit TMidiPlay(QObject* Owner = nullptr);
    ~TMidiPlay();
    TMidiPlay(const TMidiPlay&) = delete;
    TMidiPlay& operator=(const TMidiPlay&) = delete;

    bool PlayOn() const { return FPlayOn; }
    // Start (positions 0, subscribed, the clock started) or stop; nothing without a buffer,
    // for the current value, or to start an empty buffer.
    void SetPlayOn(bool Value);
    // A jump to a time in ms while playing: mute, the channel states and the tempo, time
    // signature and key at that time, then on from there.
    void GoToPosFromStart_AtTime(float aTime);
    int GetChannelPosition(int index) const;

    int MetaPosition() const { return FMetaPosition; }
    void SetMetaPosition(int Value) { FMetaPosition = Value; }
    int SysexPosition() const { return FSysexPosition; }
    void SetSysexPosition(int Value) { FSysexPosition = Value; }
    float CurrTimeEscapedWhenPlayOn_Single() const { return FCurrTimeEscapedWhenPlayOn_Single; }
    float CurrMeasureEscapedWhenPlayOn() const { return FCurrMeasureEscapedWhenPlayOn_Single; }

    TOnEventForPlay OnEventForPlay;
    TOnLongMsgForPlay OnLongMsgForPlay;
    // The time of the last jump; 0 after a plain start.
    float StartFrom_ms = 0.0f;
    TMidiBuffer* MidiBuffer = nullptr;

private:
    void ResetPositions();
    // One metronome tick at the music time TimeEscaped.
    void Tick(float TimeEscaped, float MeasureEscaped, bool& DeleteThisNotify);
    void Send(void* Sender, TEventTypeForPlay EventType, std::uint8_t Data1, std::uint8_t Data2,
              std::uint8_t Data3, const TrecMidiEventReserved& Reserved, float EventTime_ms);

    float FCurrTimeEscapedWhenPlayOn_Single = 0.0f;
    float FCurrMeasureEscapedWhenPlayOn_Single = 0.0f;
    std::array<std::int32_t, 16> FChannelPosition{};
    std::int32_t FMetaPosition = 0;
    std::int32_t FSysexPosition = 0;
    bool FPlayOn = false;
};
