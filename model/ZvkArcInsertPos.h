#pragma once

// Where the marks of a new arc go in a voice's text, for the score and a temporary voice alike.

#include "abcscanner/TQXRange.h"

#include <algorithm>

// The insert positions of the marks of a new arc from note A to note B: the start mark in
// front of the marks of the arcs from A that end before B (the new arc encloses them), else
// after A's run of arc starts; the end mark in front of B's run of arc ends. False, with both
// positions -1, when the arc may not be added: not two notes A < B, an arc over exactly A..B
// already, or a crossing. AStarts(A) and AEnds(B) give the runs of arc starts and ends of a
// note, AStartMark(k) the start mark of arc item k.
template <class TVoice, class TStarts, class TEnds, class TStartMark>
bool ArcInsertPos(const TVoice& AVoice, int A, int B, const TStarts& AStarts, const TEnds& AEnds,
                  const TStartMark& AStartMark, int& PosStart, int& PosEnd)
{
    PosStart = -1;
    PosEnd = -1;
    if (!AVoice.Basic_CheckIndex(A) || !AVoice.Basic_CheckIndex(B) || A >= B ||
        AVoice.ArcInfoArray_BasicIndexOf(A, B) >= 0 || !AVoice.Basic_IsNote(A) || !AVoice.Basic_IsNote(B) ||
        !AVoice.ArcInfoArray_CanAddArc(A, B))
        return false;
    const TQXRange Starts = AStarts(A);
    const TQXRange Ends = AEnds(B);
    if (!Starts.IsValid() || !Ends.IsValid())
        return false;
    int Start = Starts.StartIndex + Starts.Length;
    for (int k : AVoice.ArcInfoArray_GetArcArray_StartsFrom(A))
        if (AVoice.ArcInfoArray[k].BasicIndexRange.GetEndIndex() < B)
        {
            const TQXRange Mark = AStartMark(k);
            if (!Mark.IsValid())
                return false;
            Start = std::min(Start, Mark.StartIndex);
        }
    PosStart = Start;
    PosEnd = Ends.StartIndex;
    return true;
}
