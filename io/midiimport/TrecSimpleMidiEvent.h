#pragma once

#include "foundation/TTact.h"
#include "io/midiimport/TSimpleNoteTupletType.h"

#include <cstdint>

enum TSimpleMidiEventType : std::uint8_t
{
    smetNote,
    smetProgramChange,
    smetTempoChange,
    smetKeyChange,
    smetTactChange,
};

// One event of the MIDI import, timed in quarter notes (32-bit floats). A rest is a note of
// pitch -1; the fields of the other kinds are only meaningful for their kind.
struct TrecSimpleMidiEvent
{
    float AtTime_4th = -1.0f;
    TSimpleMidiEventType aType = smetNote;
    // Note.
    std::int32_t NoteChannel = 0;
    std::int32_t NotePitch = 60;
    float NoteDuration_4th = 1.0f;
    TSimpleNoteTupletType NoteTupletType = snttNone;
    // Program change.
    std::int32_t ProgramChannel = 0;
    std::int32_t aProgram = 0;
    // Tempo change, quarter notes per minute.
    float aTempo_BPM = 120.0f;
    // Key change: sharps (positive) or flats (negative).
    std::int32_t aKey = 0;
    // Tact change.
    TTact aTact;

    // Start -1, a note of channel 0, pitch 60, one quarter, no tuplet.
    void SetToInvalid();
    // Invalid when it starts below 0, or is a note lasting 0 or less.
    bool IsValid() const;

    void InitialzeToNote(float AtTime_4th, int ch, int Pitch, float Duration);
    void InitialzeToRest(float AtTime_4th, int ch, float Duration);
    void InitialzeToProgramChange(float AtTime_4th, int ch, int Program);
    void InitialzeToKeyChange(float AtTime_4th, int Key);
    void InitialzeToTempoChange(float AtTime_4th, float Tempo);
    void InitialzeToTactChange(float AtTime_4th, const TTact& Tact);

    float GetEventTime() const { return AtTime_4th; }
    float GetEventStartTime() const { return AtTime_4th; }
    // Start + duration for notes, the start for the other kinds.
    float GetEventEndTime() const;
    // The duration for notes, 0 for the other kinds.
    float GetEventDuration() const;
    // Starts below 0.05.
    bool AtTimeIsZero() const;

    bool IsNote() const { return aType == smetNote; }
    bool IsNote(int& ch, int& Pitch, float& Duration) const;
    bool IsNote_Simple() const { return IsNote(); }
    bool IsNote_Rest() const;
    bool IsNote_Rest_Simple() const { return IsNote_Rest(); }
    bool IsNormalNote_Simple() const;
    bool IsProgramChange(int& ch, int& Program) const;
    bool IsKeyChange(int& Key) const;
    bool IsTempoChange(float& Tempo) const;
    bool IsTactChange(TTact& Tact) const;

    // A note starting within Err of t.
    bool IsStartsAtTime(float t, float Err) const;
    // Starts after t + Err (any kind).
    bool IsAfterTime(float t, float Err) const;
    // A note with lo <= t <= hi: lo = start -/+ Err by bWithStart, hi = end +/- Err by bWithEnd.
    bool IsInlucdeAtTime(float t, bool bWithStart, bool bWithEnd, float Err) const;

    // Notes only: the start moves and the end stays; the end moves; both move.
    void SetTime_Start(float v);
    void SetTime_End(float v);
    void SetTime_StartAndEnd(float s, float e);

    // Rounds start and end to multiples of Res (tuplet members as their place asks).
    void Quantize(float Res);
    // Valid and in a tuplet; valid and its start or end member.
    bool IsTuplet() const;
    bool IsTupletStart() const;
    bool IsTupletEnd() const;
};
