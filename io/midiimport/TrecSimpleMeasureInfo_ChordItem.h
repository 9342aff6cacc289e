#pragma once

#include <QVector>

// One chord of a channel inside one measure: its item indices in the channel list, where it
// starts in the measure, how much of it lies in the measure, and its ties over the bar lines.
struct TrecSimpleMeasureInfo_ChordItem
{
    QVector<int> ChordItems;
    float AtTime_Start_WithinMeasure = 0.0f;
    float Duration_WithinMeasure = 0.0f;
    bool bTieFromPrevMeasure = false;
    bool bTieToNextMeasure = false;

    void Clear() { *this = TrecSimpleMeasureInfo_ChordItem(); }
    float GetEnd_WithinMeasure() const { return AtTime_Start_WithinMeasure + Duration_WithinMeasure; }
};

struct TrecSimpleMeasureInfo_ChordItemArray
{
    QVector<TrecSimpleMeasureInfo_ChordItem> ItemArray;

    void Clear() { ItemArray.clear(); }
    void AddItem(const TrecSimpleMeasureInfo_ChordItem& AItem) { ItemArray.append(AItem); }
};
