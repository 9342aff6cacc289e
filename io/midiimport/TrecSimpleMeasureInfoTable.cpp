/*
 * Builds the import's measures end to end and maps a time to the measure holding it. The position
 * tests find the measure first and then work with the offset inside it, so multiples of a duration
 * count from each measure's start. The lookup is a binary search, so measures put in through
 * AddItem must keep start times ascending.
 */
#include "io/midiimport/TrecSimpleMeasureInfoTable.h"

#include <algorithm>

void TrecSimpleMeasureInfoTable::AddItemFromMeter(const TrecZvk4Meter& AMeter)
{
    TrecSimpleMeasureInfo m;
    // The new measure starts at the current end, so three 4/4 measures start at 0, 4 and 8.
    m.Initialize(GetTotalEndTime(), AMeter);
    Items.append(m);
}

float TrecSimpleMeasureInfoTable::GetMeasureStartTime(int AIndex) const
{
    return CheckMeasureIndex(AIndex) ? Items[AIndex].GetStartTime_4th() : 0.0f;
}

float TrecSimpleMeasureInfoTable::GetMeasureEndTime(int AIndex) const
{
    return CheckMeasureIndex(AIndex) ? Items[AIndex].GetEndTime_4th() : 0.0f;
}

TrecZvk4Meter TrecSimpleMeasureInfoTable::GetMeasureMeter(int AIndex) const
{
    return CheckMeasureIndex(AIndex) ? Items[AIndex].Meter : TrecZvk4Meter::Create(4, 4);
}

float TrecSimpleMeasureInfoTable::GetTotalEndTime() const
{
    return IsEmpty() ? 0.0f : Items.last().GetEndTime_4th();
}

int TrecSimpleMeasureInfoTable::GetMeasureIndexFromAtTime_Detail(float AtTime_Total, float& AtTime_WithinMeasure) const
{
    AtTime_WithinMeasure = 0.0f;
    // The measures start in ascending order: the last one at or before the time.
    const auto It = std::upper_bound(Items.cbegin(), Items.cend(), AtTime_Total,
                                     [](float t, const TrecSimpleMeasureInfo& m) { return t < m.AtTime_4th; });
    // There is no upper limit: a time after the last measure yields the last index with an offset
    // longer than that measure.
    const int Index = int(It - Items.cbegin()) - 1;
    if (Index < 0)
        return -1;
    AtTime_WithinMeasure = AtTime_Total - Items[Index].AtTime_4th;
    return Index;
}

bool TrecSimpleMeasureInfoTable::IsAtSpecialPos_RefDuration(float AtTime_Total, float Err, float RefDuration,
                                                            int& AMeasureIndex, float& NearestRefPos) const
{
    NearestRefPos = 0.0f;
    float Within = 0.0f;
    AMeasureIndex = GetMeasureIndexFromAtTime_Detail(AtTime_Total, Within);
    if (AMeasureIndex < 0)
        return false;
    // An offset beyond the measure's length is rejected here, which covers times after the end of
    // the grid.
    return Items[AMeasureIndex].IsAtRefDurationPos_WithinMeasure(Within, Err, RefDuration, NearestRefPos);
}

bool TrecSimpleMeasureInfoTable::IsAtSpecialPos_RefDuration_Simple(float AtTime_Total, float RefDuration,
                                                                   float Err) const
{
    int Measure = -1;
    float Nearest = 0.0f;
    return IsAtSpecialPos_RefDuration(AtTime_Total, Err, RefDuration, Measure, Nearest);
}

bool TrecSimpleMeasureInfoTable::IsAtSameMeasure(float AtTime1_Total, float AtTime2_Total) const
{
    float Within = 0.0f;
    const int Index = GetMeasureIndexFromAtTime_Detail(AtTime1_Total, Within);
    if (Index < 0)
        return false;
    // Only the measure's end is tested, so the second time should not precede the first. For a 4/4
    // measure from 0, 4.04 still belongs to it and 4.06 does not.
    return AtTime2_Total < Items[Index].GetEndTime_4th() + 0.05f;
}

bool TrecSimpleMeasureInfoTable::WithMeterChange(int AMeasureIndex, TrecZvk4Meter& NewMeter) const
{
    NewMeter = GetMeasureMeter(AMeasureIndex);
    // Without this case measure 0 would be compared with the 4/4 returned for index -1, and an
    // opening 4/4 would go unreported.
    if (AMeasureIndex == 0)
        return true;
    return !(NewMeter == GetMeasureMeter(AMeasureIndex - 1));
}
