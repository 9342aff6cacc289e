#include "model/TZvk4SimpleBuffer.h"

// STUB(H1): the playing indicator's position.
void TZvk4SimpleBuffer::PlayingIndicator_GetCalcInfo_FromEscapedDV(float EscapedDV, int, const TrecIndicatorPos&)
{
    FCalcInfoFromEscapedDV.SetToInvalid();
    FCalcInfoFromEscapedDV.EscapedDV = EscapedDV;
}

bool TZvk4SimpleBuffer::PlayingIndicator_GetCalcInfo_FromNote(int, int, float, const TrecApplicationOptions_PlayIndicator&,
                                                              float, float)
{
    FCalcInfoFromNote.SetToDefault();
    return false;
}

bool TZvk4SimpleBuffer::PlayingIndicator_ShouldBeHiden(int) const
{
    return false;
}

bool TZvk4SimpleBuffer::PlayingIndicator_GetWholePageMode() const
{
    return false;
}
