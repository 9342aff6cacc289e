#pragma once

#include "abcscanner/TQXRange.h"
#include "foundation/TrecZvk4Meter.h"

#include <QList>

// What the playing indicator needs of the song being played; filled when its buffer is made.
struct TrecNoteInfoForContinueScrollInfo
{
    int FirstNote = -1;
    // The play position of the first note: the count-in and the pickup's missing part.
    float DVEscaped_ForFirstNote = 0;
    // System-measure ranges in play order.
    QList<TQXRange> RepeatMeasureRangeArray;
    // The count-in counter last shown, -1 for none.
    int PrepareBeatCounter = -1;
    TrecZvk4Meter PrepareBeat_Meter;
    int PrepareBeat_MeasureCount = 0;

    // The count-in counter to show at the play position (0 at each measure's first beat, or
    // counted down with bBackwardCount); -1 outside the count-in and in a beat's second half.
    int GetPrepareCounterInfoFromEscapedDV(float AEscapedDV, bool bBackwardCount) const;
};

// The song being played.
TrecNoteInfoForContinueScrollInfo& NoteInfoForContinueScrollInfo_Current();
