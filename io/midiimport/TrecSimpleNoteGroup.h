#pragma once

#include "io/midiimport/TrecSimpleNote.h"

#include <QString>
#include <QVector>

// Notes written as one unit: a chord split into tied values, a two-beat figure, or a tuplet.
struct TrecSimpleNoteGroup
{
    QVector<TrecSimpleNote> NoteArray;
    bool bArcIsTuplet = false;
    std::int32_t TupletNumber = 0;
    // Quarters the tuplet fills.
    float TupletTotalDuration = 0.0f;

    void Clear() { *this = TrecSimpleNoteGroup(); }
    bool IsEmpty() const { return NoteArray.isEmpty(); }
    void AddItem(const TrecSimpleNote& ANote) { NoteArray.append(ANote); }
    // A tuplet of two notes over one quarter written quarter + eighth or eighth + quarter; the
    // sounding lengths of its first and last note.
    bool IsSpecial3Tuplet(float& FirstDuration, float& LastDuration) const;
    // The sounding length of a note in quarters; 0 for a bad index.
    float GetNoteRealDV(int ANoteIndex) const;
    // The notes' texts one after another; a tuplet as "{(n}" notes ")".
    QString ToABCText() const;
};
