#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecChorusModeInfoItems.h"

void TZvk4SimpleBuffer::ChorusMode_UpdateInfoItemsByScan_ByNote()
{
    ChorusModeInfoItems_Current().Clear();
}

void TZvk4SimpleBuffer::ChorusMode_PrepareForPlay()
{
    ChorusMode_UpdateInfoItemsByScan_ByNote();
}

void TZvk4SimpleBuffer::ChorusMode_GetLastPartNameOfLine(int, QString& result) const
{
    result.clear();
}

void TZvk4SimpleBuffer::ChorusMode_GetPartName_FromLineIndex_WithBackwardSearch(int, QString& result) const
{
    result.clear();
}

void TZvk4SimpleBuffer::ChorusMode_GetPlayingNotes_FromDV(QList<int>& result) const
{
    result.clear();
}

void TZvk4SimpleBuffer::PlayIndicator_ResetAll()
{
    FCalcInfoFromEscapedDV.SetToInvalid();
    FCalcInfoFromNote.SetToDefault();
    FSmoothScrollInfo.SetToDefault();
    FSkipIndicatorInfo.SetToDefault();
    FSameMeasureRepeatInfo.SetToDefault();
}
