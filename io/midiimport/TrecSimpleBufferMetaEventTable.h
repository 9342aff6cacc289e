#pragma once

#include "foundation/TrecZvk4Meter.h"

#include <QString>
#include <QVector>

#include <array>
#include <cstdint>

struct TrecSimpleBufferMetaEvent_Meter
{
    std::int32_t Measure = 0;
    TrecZvk4Meter Meter;
};

struct TrecSimpleBufferMetaEvent_Key
{
    float AtTime_4th = 0.0f;
    // Semitones of the key's tonic.
    std::int32_t Transpose = 0;
};

struct TrecSimpleBufferMetaEvent_Tempo
{
    float AtTime_4th = 0.0f;
    float Tempo = 120.0f;
};

struct TrecSimpleBufferMetaEvent_Program
{
    float AtTime_4th = 0.0f;
    std::int32_t aProgram = 0;
};

// Meters by measure, keys and tempos by time, of the written MIDI import.
struct TrecSimpleBufferMetaEventTable
{
    QVector<TrecSimpleBufferMetaEvent_Meter> Meter;
    QVector<TrecSimpleBufferMetaEvent_Key> Key;
    QVector<TrecSimpleBufferMetaEvent_Tempo> Tempo;
    // Never filled by the import.
    std::array<QVector<TrecSimpleBufferMetaEvent_Program>, 16> aProgram;

    void Clear();
    void AddItem_Meter(int AMeasure, const TrecZvk4Meter& AMeter);
    void AddItem_Key(float AtTime_4th, int ATranspose);
    void AddItem_Tempo(float AtTime_4th, float ATempo);

    // The meter of the last entry at measure m or lower; 4/4 when none.
    TrecZvk4Meter GetMeterAtMeasure(int m) const;
    // The sum of the measure lengths before measure m.
    float GetDVPosFromMeasureIndex(int m) const;
    // The last key (tempo) entry at or before the measure's start; 0 (120) when none.
    int GetKeyAtMeasure(int m) const;
    float GetTempoAtMeasure(int m) const;
    bool WithMeterChangeAtMeasure(int m, TrecZvk4Meter& NewMeter) const;
    bool WithKeyChangeAtMeasure(int m, int& NewKey) const;
    bool WithTempoChangeAtMeasure(int m, float& NewTempo) const;
    int GetInitKey() const;
    TrecZvk4Meter GetInitMeter() const;
    float GetInitTempo() const;
    // "{1=C,4/4}\s\s{J=120}" in double quotes.
    QString ToABCText_ForInitValue() const;
};
