#pragma once

#include "foundation/TTact.h"
#include "playback/TEventType.h"
#include "playback/TrecMidiEventReserved.h"

#include <QString>

#include <array>
#include <cstdint>

// One timed event of a MIDI buffer: a channel message or a tempo, time-signature or key event.
struct TMidiEventType
{
    // Position in ticks.
    std::int32_t Units = 0;
    // Milliseconds from the start of the buffer.
    float time = 0.0f;
    TEventType EventType{metNONE};
    // Channel events: status, data1, data2. Tempo: microseconds per quarter note, 24-bit
    // big-endian. Time signature: numerator, denominator as a note value, 0. Key: signed
    // sharps (flats negative), minor flag, 0.
    std::array<std::uint8_t, 3> Data{};
    TrecMidiEventReserved Reserved;
    bool bProcessed = false;
    // Up to 18 characters.
    QString PartName;

    TMidiEventType() { Reserved.InitializeTo_StatusIsHideIndicator(); }
    void Init() { *this = TMidiEventType(); }

    int GetChannel() const { return Data[0] & 0x0F; }
    void SetChannel(int Value);
    // Status 90..9F, whatever the velocity.
    bool IsNoteOn() const;
    // Status 90..9F with a velocity above 0.
    bool IsNoteOn_Detail(int& ch, int& Pitch) const;
    // Status 80..8F, or 90..9F with velocity 0.
    bool IsNoteOff_Detail(int& ch, int& Pitch) const;
    bool IsNoteOff() const;
    bool IsProgramChange(int& ch, int& aProgram) const;
    bool IsKeyChange(int& Value) const;
    bool IsTactChange(TTact& Value) const;
    // The tempo in BPM; 0 for tempo data 0.
    bool IsTempoChange(float& Value) const;
    bool IsSameEventWithAnother_KeyChange(const TMidiEventType& Another) const;
    bool IsSameEventWithAnother_TactChange(const TMidiEventType& Another) const;
    bool IsSameEventWithAnother_TempoChange(const TMidiEventType& Another) const;
    float GetAtTime_4th(int UnitsPerQuarterNote) const;
    // A note-on's playing note, -1 for other events.
    int GetBasicBufferIndex() const;
    // A rest marker: note-on of key 1 at velocity 1, or a note-off of key 1.
    bool IsRest() const;
    // Note-on or note-off of key 65 on channel 10.
    bool IsNoteX() const;

    // The debug line: "Units=..., time=...ms, Data=..,..,..,playing note" and the kind.
    QString ToText_Data() const;
};

// A system-exclusive event; Data begins with F0 and holds at most 64 bytes.
struct TSysexEventType
{
    std::int32_t Units = 0;
    float time = 0.0f;
    QByteArray Data;

    void Init() { *this = TSysexEventType(); }
};
