/*
 * Resets chord spacing from the current document options and sums gaps into note positions.
 */
#include "symbols/TrecZvk4ChordNoteOptions.h"

#include "foundation/TrecZvk4DocOptions.h"

void TrecZvk4ChordNoteOptions::SetToDefault()
{
    NoteSpacingCoefArray.clear();
    bUseCommonRightDuration = DocOptions_Current().Param_Chord.bUseCommonRightDuration;
    ExtraOffsetYForCommonRightDuration = 10.0f;
}

float TrecZvk4ChordNoteOptions::GetNotePosY_Coef(int AIndex) const
{
    // With gaps 1, 1.5 and 2, index 2 gives -2.5, while index 4 needs a fourth gap and gives 0.
    if (AIndex <= 0 || NoteSpacingCoefArray.size() < AIndex)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < AIndex; ++i)
        sum += NoteSpacingCoefArray.at(i);
    return -sum;
}
