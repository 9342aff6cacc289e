#pragma once

#include "abcscanner/TQXRange.h"
#include "symbols/TrecZvk5MeterAndKeyAndTempo.h"

#include <QList>

// One song of the voice section.
struct TrecZvk4SectionInfoItem
{
    TQXRange BasicIndexRange;         // the closing new-section line break included
    TQXRange MeasureIndexRange;
    TQXRange LineIndexRange;
    TQXRange SystemMeasureIndexRange; // document numbering
    TQXRange SystemLineIndexRange;
    TrecZvk5MeterAndKeyAndTempo InitMeterAndKeyAndTempo_FromTitleBlock;

    TrecZvk4SectionInfoItem() { InitMeterAndKeyAndTempo_FromTitleBlock.SetToInvalid(); }
    // Ranges invalid; meter, key and tempo invalid.
    void SetToDefault() { *this = TrecZvk4SectionInfoItem(); }
};

// A list of ranges, one per system line that contributes one.
struct TrecZvk5RangeArray
{
    QList<TQXRange> RangeArray;

    void AddItem(const TQXRange& AItem) { RangeArray.append(AItem); }
    void Clear() { RangeArray.clear(); }
};
