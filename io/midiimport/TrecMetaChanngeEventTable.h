#pragma once

#include "io/midiimport/TrecSimpleMidiEvent.h"

#include <QVector>

#include <array>

// The meta events of an import split by kind, each in time order, each led by a default at 0
// (key 0, 120 BPM, 4/4, program 0) unless its first record starts before 0.05.
struct TrecMetaChanngeEventTable
{
    QVector<TrecSimpleMidiEvent> Key;
    QVector<TrecSimpleMidiEvent> Tempo;
    QVector<TrecSimpleMidiEvent> Tact;
    std::array<QVector<TrecSimpleMidiEvent>, 16> aProgram;

    void Clear();
    // The last index starting at or before t + 0.05; -1 when none.
    int GetItemIndexAt4thTime_Key(float t) const;
    int GetItemIndexAt4thTime_Tact(float t) const;
    // The key in force at t, 0 when none.
    int GetValueAt4thTime_Key(float t) const;
    // The tact in force at t, 4/4 when none. With bAtTimeIsMeasureStart, a tact that starts
    // inside the measure beginning at t governs that whole measure.
    TTact GetValueAt4thTime_Tact(float t, bool bAtTimeIsMeasureStart) const;
};
