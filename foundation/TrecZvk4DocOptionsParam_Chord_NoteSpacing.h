#pragma once

#include <QString>

// Horizontal spacing of the notes of a chord.
struct TrecZvk4DocOptionsParam_Chord_NoteSpacing
{
    bool bGapMode = false;
    float SpacingCoef_GapMode = 0.4f;
    float SpacingCoef_NonGapMode = 1.7f;

    void SetToDefault();
    // "False, 0.40, 1.70" for the defaults.
    QString ToABCText() const;
};
