#pragma once

#include "foundation/TrecZvk4Pitch.h"
#include "symbols/TrecZvk4GraceNoteOptions.h"

#include <QList>

// The grace pitches of a note, in the order written.
struct TrecZvk4GraceNote
{
    QList<TrecZvk4Pitch> Pitches;
    TrecZvk4GraceNoteOptions Options;

    void SetToDefault();
    int GetNoteCount() const { return int(Pitches.size()); }
    bool IsEmpty() const { return Pitches.isEmpty(); }
};
