/*
 * Carries what is worked out for the playing note, from its song, page and line to the extents and
 * rectangles of its indicator, as one value. The index fields start at -1, so 0 stays a real
 * index.
 */
#pragma once

#include "platform/GPTypes.h"

// The lines, heights and areas of the playing note's indicator (view units).
struct TrecZvk5PlayingNoteCalcInfo
{
    int SongIndex = -1;
    int PageIndex = -1;
    int LineIndex = -1;
    bool bIsMultiPartsLine = false;
    int PlayingLineIndex_Start = -1;
    int PlayingLineIndex_End = -1;
    float IndicatorViewPos_Y1_long = 0;
    float IndicatorViewPos_Y2_long = 0;
    float IndicatorViewPos_Y1_short = 0;
    float IndicatorViewPos_Y2_short = 0;
    float IndicatorViewPos_Y1_shortest = 0;
    float IndicatorViewPos_Y2_shortest = 0;
    TGPRectF PlayingMeasureViewRect{};
    float PlayingLine_BarlineTop = 0;
    float PlayingLine_BarlineBottom = 0;
    float PlayingLine_DigitCenterY = 0;
    TGPRectF ViewPort{};
    TGPRectF TotalLineRectOfAllPage{};
    TGPRectF TotalLineRectOfThisPage{};

    // A newly built value overwrites the whole struct, so no field keeps an earlier figure.
    void SetToDefault() { *this = TrecZvk5PlayingNoteCalcInfo(); }
};
