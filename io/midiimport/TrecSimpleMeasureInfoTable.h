#pragma once

#include "io/midiimport/TrecSimpleMeasureInfo.h"

#include <QVector>

// The measure grid of an import, from time 0 on.
struct TrecSimpleMeasureInfoTable
{
    QVector<TrecSimpleMeasureInfo> Items;

    bool IsEmpty() const { return Items.isEmpty(); }
    void Clear() { Items.clear(); }
    int GetItemsCount() const { return int(Items.size()); }
    bool CheckMeasureIndex(int AIndex) const { return AIndex >= 0 && AIndex < GetItemsCount(); }
    void AddItem(const TrecSimpleMeasureInfo& AItem) { Items.append(AItem); }
    // A measure starting where the last one ends (0 for the first).
    void AddItemFromMeter(const TrecZvk4Meter& AMeter);
    // 0 for a bad index.
    float GetMeasureStartTime(int AIndex) const;
    float GetMeasureEndTime(int AIndex) const;
    // 4/4 for a bad index.
    TrecZvk4Meter GetMeasureMeter(int AIndex) const;
    // The end of the last measure, 0 when empty.
    float GetTotalEndTime() const;
    // The last measure starting at or before the time and the offset into it; -1 when none.
    int GetMeasureIndexFromAtTime_Detail(float AtTime_Total, float& AtTime_WithinMeasure) const;
    bool IsAtSpecialPos_RefDuration(float AtTime_Total, float Err, float RefDuration, int& AMeasureIndex,
                                    float& NearestRefPos) const;
    // The time lies, from its measure's start and inside it, strictly less than Err from a
    // multiple of RefDuration.
    bool IsAtSpecialPos_RefDuration_Simple(float AtTime_Total, float RefDuration, float Err) const;
    // False when the first time lies in no measure; else whether the second lies below the end
    // of the first time's measure + 0.05.
    bool IsAtSameMeasure(float AtTime1_Total, float AtTime2_Total) const;
    // The measure's meter; true for measure 0 and where it differs from the previous measure's.
    bool WithMeterChange(int AMeasureIndex, TrecZvk4Meter& NewMeter) const;
};
