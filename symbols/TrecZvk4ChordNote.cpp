/*
 * Holds a chord's pitches with the options that space them, and passes position queries on to
 * those options.
 */
#include "symbols/TrecZvk4ChordNote.h"

#include "symbols/ZvkPitches.h"

void TrecZvk4ChordNote::SetToDefault()
{
    Pitches.clear();
    Options.SetToDefault();
}

// Unlike SetToDefault, this keeps the common-right-duration flag and its extra offset.
void TrecZvk4ChordNote::Clear()
{
    Pitches.clear();
    Options.NoteSpacingCoefArray.clear();
}

void TrecZvk4ChordNote::Sort()
{
    Pitches_Sort(Pitches, false);
}

bool TrecZvk4ChordNote::WithAccidental() const
{
    for (const TrecZvk4Pitch& p : Pitches)
        if (p.WithAccidental())
            return true;
    return false;
}

float TrecZvk4ChordNote::GetNotePosY_Coef(int AIndex) const
{
    return Pitches.isEmpty() ? 0.0f : Options.GetNotePosY_Coef(AIndex);
}
