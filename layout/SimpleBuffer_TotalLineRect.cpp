#include "model/TZvk4SimpleBuffer.h"

// STUB(H1): the song's area on the pages.
TGPRectF TZvk4SimpleBuffer::GetTotalLineRectFromLineRange(const TQXRange&, float, float, float,
                                                          const TrecParam_For_GetTotalLineRectWhenRecordScreen&) const
{
    return {};
}

TGPRectF TZvk4SimpleBuffer::GetTotalLineRect_FromPageIndexAndSongIndex(
    int, int, const TrecParam_For_GetTotalLineRectWhenRecordScreen&, float, float, float) const
{
    return {};
}

TGPRectF TZvk4SimpleBuffer::GetTotalLineRect_FromPageIndexAndSongIndex_View(
    int, int, const TrecParam_For_GetTotalLineRectWhenRecordScreen&, float, float, float) const
{
    return {};
}

TGPRectF TZvk4SimpleBuffer::GetTotalLineRect_ForAllPage_View(int, const TrecParam_For_GetTotalLineRectWhenRecordScreen&,
                                                             float, float, float) const
{
    return {};
}

TRect TZvk4SimpleBuffer::GetRecordRect_TotalLineRect(int)
{
    return {};
}
