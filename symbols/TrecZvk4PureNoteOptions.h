#pragma once

#include "platform/GPTypes.h"
#include "symbols/TrecZvk4PureNoteStyle.h"

#include <array>

// Spacing of a note's dashes (value i: from the centre of dash i - 1, or of the digit for i = 0,
// to the centre of dash i) or, for dotted notes, value 0: the first dot's centre; in digit widths.
using TRightLineSpacingCoefArray = std::array<float, 7>;

void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray& Values);
// Every value AWidthCoef / (ACount + 1) when AWidthCoef >= 0 and ACount > 0, else 0.
void RightLineSpacingCoefArray_SetEqual(int ACount, TRightLineSpacingCoefArray& Values, float AWidthCoef);

// The per-note drawing options of a pure note.
struct TrecZvk4PureNoteOptions
{
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{};
    TrecZvk4NoteStyleIndex StyleIndex;

    // Default style; all spacing values the default dot position (bForRightDot) or dash spacing.
    void SetToDefault(bool bForRightDot);
    // Sum of values 0..RightLineIndex; 0 outside 0..6.
    float GetRightLinePosCoefX_Center(int RightLineIndex) const;
    float GetRightLinePosX_Center(int RightLineIndex) const;
    PZvk4PureNoteStyle GetStylePtr() const { return StyleIndex.GetStylePtr(); }
    TGPPointF GetAccidentalPos() const;
};
