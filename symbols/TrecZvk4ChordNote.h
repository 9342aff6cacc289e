#pragma once

#include "foundation/TrecZvk4Pitch.h"
#include "symbols/TrecZvk4ChordNoteOptions.h"

#include <QList>

// The pitches of a chord, lowest first.
struct TrecZvk4ChordNote
{
    QList<TrecZvk4Pitch> Pitches;
    TrecZvk4ChordNoteOptions Options;

    void SetToDefault();
    // No pitches and no spacing.
    void Clear();
    int GetNoteCount() const { return int(Pitches.size()); }
    bool IsEmpty() const { return Pitches.isEmpty(); }
    // Ascending.
    void Sort();
    bool WithAccidental() const;
    float GetNotePosY_Coef(int AIndex) const;
};
