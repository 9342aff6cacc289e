/*
 * Turns a note's stored dash or dot spacing into positions measured from the digit's centre.
 * Stored values are steps in digit widths, so a position is a running sum, and it becomes
 * millimetres through the digit width of the style entry that StyleIndex selects; an invalid index
 * gives zero.
 */
#include "symbols/TrecZvk4PureNoteOptions.h"

#include "foundation/TrecZvk4DocOptions.h"

void RightLineSpacingCoefArray_Clear(TRightLineSpacingCoefArray& Values)
{
    Values.fill(0.0f);
}

void RightLineSpacingCoefArray_SetEqual(int ACount, TRightLineSpacingCoefArray& Values, float AWidthCoef)
{
    RightLineSpacingCoefArray_Clear(Values);
    // Three dashes in a width of 4 get steps of 4 / 4 = 1, so their centres fall at 1, 2 and 3.
    if (AWidthCoef >= 0.0f && ACount > 0)
        Values.fill(AWidthCoef / float(ACount + 1));
}

void TrecZvk4PureNoteOptions::SetToDefault(bool bForRightDot)
{
    StyleIndex.SetToDefault();
    const TrecZvk4DocOptions& o = DocOptions_Current();
    RightLineSpacingCoefArray.fill(bForRightDot ? o.RightDot_DefaultPosCoef.X : o.RightLine_SpacingCoef_Default);
}

float TrecZvk4PureNoteOptions::GetRightLinePosCoefX_Center(int RightLineIndex) const
{
    if (RightLineIndex < 0 || RightLineIndex >= int(RightLineSpacingCoefArray.size()))
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i <= RightLineIndex; ++i)
        sum += RightLineSpacingCoefArray[i];
    return sum;
}

float TrecZvk4PureNoteOptions::GetRightLinePosX_Center(int RightLineIndex) const
{
    const PZvk4PureNoteStyle style = GetStylePtr();
    return style ? GetRightLinePosCoefX_Center(RightLineIndex) * style->GetDigitWidth() : 0.0f;
}

TGPPointF TrecZvk4PureNoteOptions::GetAccidentalPos() const
{
    const PZvk4PureNoteStyle style = GetStylePtr();
    return style ? style->GetAccidentalPos() : TGPPointF();
}
