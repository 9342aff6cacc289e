/*
 * Turns a play position into a count-in beat counter and keeps the one record shared by its
 * callers.
 */
#include "model/TrecNoteInfoForContinueScrollInfo.h"

#include <cmath>

TrecNoteInfoForContinueScrollInfo& NoteInfoForContinueScrollInfo_Current()
{
    static TrecNoteInfoForContinueScrollInfo Info;
    return Info;
}

int TrecNoteInfoForContinueScrollInfo::GetPrepareCounterInfoFromEscapedDV(float AEscapedDV, bool bBackwardCount) const
{
    if (AEscapedDV < 0)
        return -1;
    TrecZvk4Meter Meter = PrepareBeat_Meter;
    if (Meter.IsFreeBeat() || !Meter.IsValid())
        Meter.Initialize(4, 4);
    const int N = Meter.FenZi;
    const float b = Meter.GetDVPerBeat();
    if (N <= 0 || b <= 0 || !(AEscapedDV < float(PrepareBeat_MeasureCount) * Meter.GetFullDV()))
        return -1;
    // With b = 1 and N = 4 in a two-measure count-in, position 5.25 gives counter 1, or 2 counted
    // backward, while 5.5 gives -1.
    const float q = AEscapedDV / b;
    const float Whole = std::trunc(q);
    if (q - Whole >= 0.5f)
        return -1;
    const int c = int(Whole) % N;
    return bBackwardCount ? N - c - 1 : c;
}
