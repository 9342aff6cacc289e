#pragma once

#include <QList>

// Spacing of the notes of a chord.
struct TrecZvk4ChordNoteOptions
{
    QList<float> NoteSpacingCoefArray; // one value per gap between neighbouring chord notes
    bool bUseCommonRightDuration = false;
    float ExtraOffsetYForCommonRightDuration = 10.0f;

    // Empty spacing, the document's common-right-duration flag, offset 10.
    void SetToDefault();
    // 0 for AIndex <= 0 or too few values, else minus the sum of values 0 .. AIndex-1.
    float GetNotePosY_Coef(int AIndex) const;

    friend bool operator==(const TrecZvk4ChordNoteOptions&, const TrecZvk4ChordNoteOptions&) = default;
};
