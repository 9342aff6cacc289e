#pragma once

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

// A live performance as timed events (notes, beat taps, the stop), turned into one melodic
// line of single notes and chords, quantised and written as note text. Times are in
// milliseconds and in measures from the start (a real number of measures).

enum TRecordMode : std::uint8_t
{
    // Beats come from the user's taps.
    rmManualTap,
    // Beats come from a fixed tempo.
    rmMetronome
};

// The quantisation grid.
enum TResolutionMode : std::uint8_t
{
    rmAuto,
    rm8th,
    rm16th,
    rm32th
};

enum TMidiRecordEventType : std::uint8_t
{
    mretInvalid,
    mretNoteOn,
    mretNoteOff,
    mretManualTap,
    mretEnd,
    mretTempoChange,
    mretKeyChange,
    mretMeterChange,
    mretPatchChange,
    mretMidiShortMsg
};

struct TManualTapItem
{
    float AtTime_ms = 0.0f;
    float AtTime_Measure = 0.0f;
    // Milliseconds per measure from this tap to the next.
    float MsPerMeasure_WithinTap = 0.0f;
};

struct TrecMidiRecordEvent
{
    float AtTime_ms = 0.0f;
    float AtTime_Measure = 0.0f;
    TMidiRecordEventType AType = mretInvalid;
    // mretMidiShortMsg
    std::uint8_t Status = 0;
    std::uint8_t Data1 = 0;
    std::uint8_t Data2 = 0;
    // mretNoteOn
    std::uint8_t ch_NoteOn = 0;
    std::uint8_t note_NoteOn = 0;
    std::uint8_t vel = 0;
    // mretNoteOff
    std::uint8_t ch_NoteOff = 0;
    std::uint8_t note_NoteOff = 0;
    float NewTempo = 0.0f;
    std::int32_t NewKey = 0;
    std::int32_t NewMeter_FenZi = 0;
    std::int32_t NewMeter_FenMu = 0;
    std::uint8_t NewPatch = 0;
};

struct TrecMidiNoteBufferItem
{
    float AtTime_ms = 0.0f;
    float AtTime_Measure = 0.0f;
    std::int32_t ch = 0;
    // 0 is a rest.
    std::int32_t NoteIndex = 0;
    // Every note of a chord.
    QVector<std::int32_t> OtherNotes;
    std::int32_t Vel = 100;
    float Duration_ms = 0.0f;
    float Duration_Measure = 0.0f;

    void SetToDefault() { *this = TrecMidiNoteBufferItem(); }
    // Keeps the values 1..127, ascending; a list of only the rest value 0 stays [0].
    void OtherNotes_Check();
};

using TrecMidiNoteBufferItems = QVector<TrecMidiNoteBufferItem>;

struct TrecMidiRecordEventBuffer
{
    // Beats per minute, a beat being the note value of the meter.
    float InitTempo = 120.0f;
    std::int32_t InitMeter_FenZi = 2;
    std::int32_t InitMeter_FenMu = 4;
    std::array<std::uint8_t, 16> InitPatches{};
    QVector<TrecMidiRecordEvent> Events;
    TRecordMode RecordMode = rmManualTap;
    // Each tap is half a beat.
    bool bHalfBeatPerTap = false;
    QVector<TManualTapItem> ManualTapItemArray;
    TResolutionMode ResolutionMode = rmAuto;
    TrecMidiNoteBufferItems NoteArray_Raw;
    TrecMidiNoteBufferItems NoteArray_Monoed;
    TrecMidiNoteBufferItems NoteArray_Quantified;

    // Tempo 120, 2/4, patches 0, then Clear; the record mode, half-beat taps and resolution stay.
    void SetToDefault();
    void Clear();
    bool IsEmpty() const { return Events.isEmpty(); }
    bool NoteArray_IsEmpty_Raw() const { return NoteArray_Raw.isEmpty(); }

    // Appends a copy; with manual taps its measure position is computed later, from the taps.
    void AddEvent(const TrecMidiRecordEvent& AEvent);
    void AddEvent_NoteOn(float AtTime_ms, float AtTime_Measure, int ch, int note, int vel);
    void AddEvent_NoteOff(float AtTime_ms, float AtTime_Measure, int ch, int note);
    void AddEvent_ManualTap(float AtTime_ms);
    void AddEvent_End(float AtTime_ms, float AtTime_Measure);

    // Events to raw notes, then to one line of notes and chords, then quantised.
    void Process();
    void ConvertToMidiNoteBuffer();
    void NoteArray_Mono(const TrecMidiNoteBufferItems& ASource, TrecMidiNoteBufferItems& ADest) const;
    void NoteArray_Quantify(const TrecMidiNoteBufferItems& ASource, TrecMidiNoteBufferItems& ADest) const;
    // The grid at a measure position: in 32nd notes (1, 2 or 4), in measures.
    int NoteArray_AutoCalcQuantifyResolution_32th(float AtTime_Measure) const;
    float NoteArray_GetResolution_Measure(float AtTime_Measure) const;
    // The quantised notes as note text, a line break after every fourth barline.
    QString NoteArray_ToString_Chord() const;

    float MeasureOfTime_ms(float ms) const;
    float TimeOfMeasure_ms(float measure) const;
    float MsPerMeasureAt(float measure) const;
};
