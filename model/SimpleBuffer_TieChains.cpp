// Chains of tied notes that a line end cuts, continued on the next line of the same part.
#include "model/TZvk4SimpleBuffer.h"

// LineLastNote is written even when the answer is false, so a caller may rely on it only after
// true. The sign test comes first and keeps a negative index, from a line without a note, out of
// the arc test.
bool TZvk4SimpleBuffer::HasLeftSemiSideArc_AtLineLastNote(int ALineIndex, int& LineLastNote) const
{
    LineLastNote = Line_GetLastNote(ALineIndex);
    return LineLastNote >= 0 && Basic_WithAttachArc_LeftSemiSide(LineLastNote);
}

bool TZvk4SimpleBuffer::HasRightSemiSideArc_AtLineFirstNote(int ALineIndex, int& LineFirstNote) const
{
    LineFirstNote = Line_GetFirstNote(ALineIndex);
    return LineFirstNote >= 0 && Basic_WithAttachArc_RightSemiSide(LineFirstNote);
}

bool TZvk4SimpleBuffer::HasCrossLineTieSemiSideArc(int ALineIndex1, int ALineIndex2, int& Line1LastNote,
                                                   int& Line2FirstNote) const
{
    Line1LastNote = -1;
    Line2FirstNote = -1;
    int n1 = -1;
    int n2 = -1;
    if (!HasLeftSemiSideArc_AtLineLastNote(ALineIndex1, n1) || !HasRightSemiSideArc_AtLineFirstNote(ALineIndex2, n2))
        return false;
    if (!Basic_PitchesIsSame(n1, n2))
        return false;
    Line1LastNote = n1;
    Line2FirstNote = n2;
    return true;
}

bool TZvk4SimpleBuffer::HasCrossLineTieArc_FromLineIndex1AndLineIndex2(int ALineIndex1, int ALineIndex2,
                                                                       TrecZvk5TieArcInfoForMultiParts& AInfo) const
{
    AInfo.SetToInvalid();
    int n1 = -1;
    int n2 = -1;
    if (!HasCrossLineTieSemiSideArc(ALineIndex1, ALineIndex2, n1, n2))
        return false;
    // Without an ordinary tie before it, n1 is itself the start and the first range holds one
    // note; End works likewise for n2.
    int Start = n1;
    int Found = -1;
    if (FindTieArc_StandardArcOnly_Backward(n1, Line_GetFirstBasicIndex(ALineIndex1), Found))
        Start = Found;
    int End = n2;
    if (FindTieArc_StandardArcOnly_Forward(n2, Line_GetLastBasicIndex(ALineIndex2), Found))
        End = Found;
    AInfo.BasicIndexRange1 = TQXRange::Create2(Start, n1);
    AInfo.BasicIndexRange2 = TQXRange::Create2(n2, End);
    return true;
}

bool TZvk4SimpleBuffer::FindTieArc_WithAttachArc_Forward(int TieArc_Start, int AMaxNoteForTieEnd,
                                                         TrecZvk5TieArcInfoForMultiParts& TieArcInfoForMultiParts) const
{
    TieArcInfoForMultiParts.SetToInvalid();
    if (!Basic_IsNote(TieArc_Start))
        return false;
    const int L = Basic_GetLineIndex(TieArc_Start);
    const int SystemLine = GetSystemLineIndexFromLineIndex(L);
    const TQXRange LineRange = Line_GetBasicIndexRange_NoReturn(L);
    const int PartIndex = GetPartIndexFromLineIndex(L);
    if (L < 0 || SystemLine < 0 || LineRange.IsInvalidOrEmpty() || PartIndex < 0)
        return false;
    // The continuation is the line of the same part in the next system, not simply the next line.
    const int N = System_GetLineIndex(SystemLine + 1, PartIndex);

    // A chain can cross the line end only if the limit lies beyond it. When no such chain fits,
    // the limit is pulled back to this line for the ordinary search below.
    if (LineRange.GetEndIndex() < AMaxNoteForTieEnd)
    {
        TrecZvk5TieArcInfoForMultiParts Info;
        if (N >= 0 && HasCrossLineTieArc_FromLineIndex1AndLineIndex2(L, N, Info))
        {
            Info.ModifyByMaxValue(AMaxNoteForTieEnd);
            // Tested again because the cut to the limit may have invalidated the chain. A note
            // inside the chain is not accepted as its start: asked for 16 in a chain from 15, the
            // code goes on to the ordinary search.
            if (!Info.IsInvalid() && Info.GetFirstNote() == TieArc_Start)
            {
                TieArcInfoForMultiParts = Info;
                return true;
            }
        }
        AMaxNoteForTieEnd = LineRange.GetEndIndex();
    }

    int End = -1;
    if (!FindTieArc_StandardArcOnly_Forward(TieArc_Start, AMaxNoteForTieEnd, End))
        return false;
    TieArcInfoForMultiParts.BasicIndexRange1 = TQXRange::Create2(TieArc_Start, End);
    TieArcInfoForMultiParts.BasicIndexRange2 = TQXRange::Invalid();
    return true;
}

float TZvk4SimpleBuffer::TieArcInfoForMultiParts_GetDuration1(const TrecZvk5TieArcInfoForMultiParts& AInfo) const
{
    return AInfo.BasicIndexRange1.IsNonEmpty() ? GetTotalDuration(AInfo.BasicIndexRange1) : 0.0f;
}

float TZvk4SimpleBuffer::TieArcInfoForMultiParts_GetTotalDuration(const TrecZvk5TieArcInfoForMultiParts& AInfo) const
{
    // Without a first range the total is 0, even if the second range is filled.
    if (!AInfo.BasicIndexRange1.IsNonEmpty())
        return 0.0f;
    float Result = GetTotalDuration(AInfo.BasicIndexRange1);
    if (AInfo.BasicIndexRange2.IsNonEmpty())
        Result += GetTotalDuration(AInfo.BasicIndexRange2);
    return Result;
}
