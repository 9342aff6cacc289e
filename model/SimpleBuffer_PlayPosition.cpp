/*
 * Finds the note that belongs to an elapsed duration during playback, along with the symbol where
 * the bar on its line begins. The repeat ranges are unrolled into a list of played measures with
 * running end sums, which is cached because the same list serves many positions.
 * FindNote_FromEscapedDV searches that list for the measure, then the measure for the symbol. Both
 * searches are binary and need sums that do not decrease.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "symbols/TZvk4Symbol.h"

#include <algorithm>

int TZvk4SimpleBuffer::PlayOrder_GetMeasure(int SystemMeasure, int PartIndex) const
{
    // A part that lacks this system measure falls back to part 0, so its play order keeps the full
    // duration. For part 0 itself there is nothing to fall back to, and -1 is returned.
    const int M = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(SystemMeasure, PartIndex);
    if (M >= 0 || PartIndex == 0)
        return M;
    return System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(SystemMeasure, 0);
}

const TZvk4SimpleBuffer::TrecPlayOrderCache& TZvk4SimpleBuffer::PlayOrderCache_Get(int PartIndex) const
{
    const TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
    // The cache is filled from a const method, and the returned reference shows new content after
    // a call with another part or record. The key holds no measure durations, so a change to them
    // alone is not noticed by the comparison.
    TrecPlayOrderCache& C = FPlayOrderCache;
    // QList compares its shared data first: an untouched record is recognised at once.
    if (C.bValid && C.PartIndex == PartIndex && C.DVEscaped_ForFirstNote == Info.DVEscaped_ForFirstNote &&
        C.Ranges == Info.RepeatMeasureRangeArray)
        return C;
    C.Clear();
    C.bValid = true;
    C.Ranges = Info.RepeatMeasureRangeArray;
    C.DVEscaped_ForFirstNote = Info.DVEscaped_ForFirstNote;
    C.PartIndex = PartIndex;
    float A = Info.DVEscaped_ForFirstNote;
    for (int r = 0; r < C.Ranges.size(); ++r)
    {
        const TQXRange& Range = C.Ranges[r];
        if (Range.IsInvalidOrEmpty())
            continue;
        for (int s = Range.StartIndex; s <= Range.GetEndIndex(); ++s)
        {
            const int M = PlayOrder_GetMeasure(s, PartIndex);
            if (M < 0)
                continue;
            // DVEnd runs parallel to Steps and holds the sum at the end of each. A start of 0 and
            // measures of 4, 4 and 3 give 4, 8 and 11; a repeated measure gets a new step each
            // time.
            A += Measure_GetDVSum(M);
            C.Steps.push_back(TrecPlayOrderStep{r, s, M});
            C.DVEnd.push_back(A);
        }
    }
    return C;
}

void TZvk4SimpleBuffer::FindNote_FromEscapedDV(float EscapedDV, int MyPartIndex, int& Note, float& EscapedDVAtNote,
                                               int& NoteForHorzBarLeft) const
{
    Note = -1;
    EscapedDVAtNote = 0;
    NoteForHorzBarLeft = -1;
    const int P = MyPartIndex < 0 ? 0 : MyPartIndex;
    const TrecPlayOrderCache& C = PlayOrderCache_Get(P);
    // Before the first note the outputs keep the values set above, so Note = -1 means nothing to
    // show.
    if (EscapedDV < C.DVEscaped_ForFirstNote)
        return;

    // The first step that ends after the position; a measure whose notes fall short of it by a
    // rounding hands over to the next one.
    const std::size_t First = std::upper_bound(C.DVEnd.begin(), C.DVEnd.end(), EscapedDV) - C.DVEnd.begin();
    std::size_t k = First;
    int Step = -1;
    for (; k < C.Steps.size() && Note < 0; ++k)
    {
        const float A = k == 0 ? C.DVEscaped_ForFirstNote : C.DVEnd[k - 1];
        if (EscapedDV >= C.DVEnd[k])
            continue;
        const int M = C.Steps[k].Measure;
        const TQXRange Range = Measure_GetBasicIndexRange(M);
        const int From = Measure_GetFirstNote(M);
        if (From < 0 || !Basic_CheckIndex(Range))
            continue;
        // The symbol sounding at P: the first whose end within the measure passes it.
        const float P0 = Basic_GetDVSumWithinMeasure_Before(From);
        // Turns the elapsed duration into a position within the measure. With A = 4, P0 = 0 and
        // EscapedDV = 5.5 it is 1.5; symbols lasting 1, 1 and 2 end at 1, 2 and 4, so the second
        // is found, 0.5 into it.
        const float Pos = EscapedDV - A + P0;
        int Lo = From;
        int Hi = Range.GetEndIndex() + 1;
        while (Lo < Hi)
        {
            const int Mid = Lo + (Hi - Lo) / 2;
            const TZvk4Symbol* p = Basic_GetSymbol(Mid);
            if (p && Pos >= p->CalcInfo.DV.DVSumWithinMeasure_Before + p->CalcInfo.DV.DV)
                Lo = Mid + 1;
            else
                Hi = Mid;
        }
        if (Lo > Range.GetEndIndex())
            continue;
        Note = Lo;
        EscapedDVAtNote = Pos - Basic_GetDVSumWithinMeasure_Before(Lo);
        Step = int(k);
    }
    if (Note < 0)
        return;

    // Back over the measures of the same play-order range that lie on the note's line.
    const int Line = Basic_GetLineIndex(Note);
    const TrecPlayOrderStep& S = C.Steps[std::size_t(Step)];
    const TQXRange& Range = C.Ranges[S.RangeIndex];
    int RunFirst = S.Measure;
    // Stopping at the range start keeps the bar from reaching back over measures that were not
    // played just before, as after a jump to a repeat.
    for (int s = S.SystemMeasure - 1; s >= Range.StartIndex; --s)
    {
        const int M = PlayOrder_GetMeasure(s, P);
        if (M < 0 || Measure_GetLineIndex(M) != Line)
            break;
        RunFirst = M;
    }
    const int FirstIndex = Measure_GetFirstBasicIndex(RunFirst);
    // Within a line the bar starts one symbol earlier, at the one just before the measure; at a
    // line start that symbol would lie outside the line.
    NoteForHorzBarLeft = Measure_IsAtLineStart(RunFirst) ? FirstIndex : FirstIndex - 1;
}
