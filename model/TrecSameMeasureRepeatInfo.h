#pragma once

// The pass through a measure that repeats by itself.
struct TrecSameMeasureRepeatInfo
{
    int Pass = 1;
    int LastNote = -1;
    int LastMeasure = -1;

    void SetToDefault() { *this = TrecSameMeasureRepeatInfo(); }
};
