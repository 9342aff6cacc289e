/*
 * Converts a beat position inside a measure into the page X of the playing indicator and reports
 * the note playing there. GetPagePosXFromBeatPos_FromPartIndex turns a system measure and part
 * into a measure, or compares the parts when no part is given. GetPagePosXFromBeatPos then finds
 * the note and places X inside it, with Interp spreading the beats over the drawn width. In the
 * two average modes that X is replaced by a straight line between two on-beat notes or across the
 * whole measure. Nothing is stored between calls; a playing note of -1 means no position was
 * found.
 */
#include "model/TZvk4SimpleBuffer.h"

#include "foundation/QXFloatUtils.h"
#include "symbols/TZvk4SymbolNote.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float cEps = 0.01f;

// Offset in digit widths at beat P inside a stretch that starts at beat S, lasts L quarters and
// spans Span digit widths; G is the beat-group length. A stretch that ends on the next group
// boundary keeps a gap before it (unless bNoGap), which the indicator jumps over.
float Interp(float P, float S, float L, float Span, float G, bool bNoGap)
{
    // The length test also protects the divisions by L below.
    if (FloatEqual(P, S, cEps) || L <= 0.0f)
        return 0.0f;
    const float Q = FloatSnapUpToGrid(S, G, cEps);
    const float E = S + L;
    // True when the stretch ends at or before Q. With S = 0.5, L = 0.5, G = 1 and Span = 2, Q is
    // 1, Gap is 0.5 and u is 3: P = 0.75 gives 0.75, and P = 1 gives 1.5 + 0.5 = 2, the full span.
    if (E - Q < cEps)
    {
        // Never wider than the stretch: the indicator must not run backwards.
        const float Gap = bNoGap ? 0.0f : std::min(std::max(0.5f, 0.15f * Span), std::max(Span, 0.0f));
        const float u = (Span - Gap) / L;
        if (P < Q - cEps)
            return (P - S) * u;
        return (Q - S) * u + Gap + (P - Q) * u;
    }
    return (P - S) * Span / L;
}

float LeftEdge(const TZvk4SimpleBuffer& B, int ABasicIndex)
{
    TZvk4Symbol* S = B.Basic_GetSymbol(ABasicIndex);
    return S ? S->BoundsWithPos().X : 0.0f;
}

} // namespace

// The unit is expressed in quarters; any unit without its own case counts as one quarter.
float TZvk4SimpleBuffer::GetUCDV_4th(int from) const
{
    switch (GetUCDV(from))
    {
    case dvgiuc8th: return 0.5f;
    case dvgiuc4thDot: return 1.5f;
    default: return 1.0f;
    }
}

float TZvk4SimpleBuffer::BeatPosToX_GetMeasureEndX(int AMeasureIndex) const
{
    if (!Measure_CheckIndex(AMeasureIndex))
        return 0.0f;
    // Ending at the next measure's first note lets the indicator cross the barline without a jump.
    // At a line end, or when the next measure has no note, the right edge of this measure's last
    // symbol is used.
    if (!Measure_IsAtLineEnd(AMeasureIndex))
    {
        const int Next = Measure_GetFirstNote(AMeasureIndex + 1);
        if (Next >= 0)
            return LeftEdge(*this, Next);
    }
    TZvk4Symbol* Last = Basic_GetSymbol(Measure_GetLastBasicIndex(AMeasureIndex));
    return Last ? Last->BoundsWithPos().GetRight() : 0.0f;
}

float TZvk4SimpleBuffer::BeatPosToX_AverageMeasure(int AMeasureIndex, float ABeatPos) const
{
    const float xM = BeatPosToX_GetMeasureEndX(AMeasureIndex);
    const float DVSum = Measure_GetDVSum(AMeasureIndex);
    const int First = Measure_GetFirstNote(AMeasureIndex);
    // Without a duration or a first note there is nothing to divide by or start from, so the
    // measure's end is returned.
    if (DVSum == 0.0f || First < 0)
        return xM;
    const float xStart = LeftEdge(*this, First);
    // With xStart = 100, xM = 300 and DVSum = 4, beat 1 lands on 150 whatever the note spacing.
    return xStart + (xM - xStart) * ABeatPos / DVSum;
}

float TZvk4SimpleBuffer::BeatPosToX_AverageBeat(int AMeasureIndex, float ABeatPos, int APlayingNote) const
{
    const TQXRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    const float DVSum = Measure_GetDVSum(AMeasureIndex);
    const float xM = BeatPosToX_GetMeasureEndX(AMeasureIndex);
    if (!Basic_CheckIndex(R) || !Basic_CheckIndex(APlayingNote))
        return xM;
    // Basic_IsNote comes first so that CalcInfo is read from notes only.
    auto OnBeat = [this](int i) { return Basic_IsNote(i) && Basic_GetSymbol(i)->CalcInfo.DV.bAtFullBeat_Before; };
    // From the nearest note on a beat at or before the playing note (the measure's first note
    // when none is) ...
    int Start = Measure_GetFirstNote(AMeasureIndex);
    for (int i = APlayingNote; i >= R.StartIndex; --i)
        if (OnBeat(i))
        {
            Start = i;
            break;
        }
    // ... to the next one after it, or the measure's end.
    float tEnd = DVSum;
    // These end values stay in force when no later note of the measure falls on a beat.
    float xEnd = xM;
    for (int i = APlayingNote + 1; i <= R.GetEndIndex(); ++i)
        if (OnBeat(i))
        {
            tEnd = Basic_GetDVSumWithinMeasure_Before(i);
            xEnd = LeftEdge(*this, i);
            break;
        }
    if (Start < 0)
        return xEnd;
    const float tStart = Basic_GetDVSumWithinMeasure_Before(Start);
    // An empty or reversed time span would make the division below fail or run backwards.
    if (DVSum == 0.0f || FloatGreaterOrEqual(tStart, tEnd, cEps))
        return xEnd;
    const float xStart = LeftEdge(*this, Start);
    return xStart + (xEnd - xStart) * (ABeatPos - tStart) / (tEnd - tStart);
}

float TZvk4SimpleBuffer::GetPagePosXFromBeatPos(int AMeasureIndex, float ABeatPos, int& APlayingNote,
                                                float& BeatPosWithinPlayingNote, bool bNoGapAtFullBeat,
                                                const TrecIndicatorPos& IndicatorPos) const
{
    APlayingNote = -1;
    BeatPosWithinPlayingNote = 0.0f;
    if (ABeatPos < 0.0f || !Measure_CheckIndex(AMeasureIndex))
        return 0.0f;
    const int LastNote = Measure_GetLastNote(AMeasureIndex);
    if (LastNote < 0)
        return 0.0f;
    // This exit comes before the indicator mode is looked at, so it applies to the average modes
    // too.
    if (ABeatPos >= Measure_GetDVSum(AMeasureIndex))
    {
        // Where the symbol after the last note starts.
        APlayingNote = LastNote;
        const TZvk4Symbol* S = Basic_GetSymbol(LastNote);
        return S->Pos().X + S->AW();
    }

    // The last note that starts at or before the position.
    const TQXRange R = Measure_GetBasicIndexRange(AMeasureIndex);
    int Note = -1;
    int Prev = -1;
    for (int i = R.StartIndex; i <= R.GetEndIndex(); ++i)
    {
        if (!Basic_IsNote(i))
            continue;
        // Stops at the first note starting at or after the position. With notes at 0, 1 and 1.5,
        // position 1.2 stops at 1.5 and falls back to Prev, the note at 1; position 1 stops on its
        // own note and keeps it. If even the first note starts later, that note is kept because
        // there is no Prev.
        if (FloatGreaterOrEqual(GetBeatPosWithinMeasure(i), ABeatPos, cEps))
        {
            Note = i;
            break;
        }
        Prev = i;
    }
    if (Note < 0)
        Note = LastNote;
    else if (Prev >= 0 && FloatGreater(GetBeatPosWithinMeasure(Note), ABeatPos, cEps))
        Note = Prev;
    APlayingNote = Note;

    // The cast is unchecked and relies on Note coming from Basic_IsNote or Measure_GetLastNote.
    const auto* N = static_cast<const TZvk4SymbolNote*>(Basic_GetSymbol(Note));
    const float B = GetBeatPosWithinMeasure(Note);
    const float Dw = N->DigitSize().Width;
    const float G = Measure_GetFinalMeter(AMeasureIndex).GetDurationForDVGroup();
    const TRightLineSpacingCoefArray Spacing = N->RightLineSpacingCoefArray();
    // Limited to the spacing array's size because Spacing is indexed with s < n below.
    const int n = std::min(N->RightlineCount(), int(Spacing.size()));
    float x = N->Pos().X;
    if (n <= 0)
    {
        if (IndicatorPos.IsExactly())
            x += Dw * Interp(ABeatPos, B, N->GetDV(), N->AWCoef(), G, bNoGapAtFullBeat);
    }
    else
    {
        const float w = ABeatPos - B;
        // Set only for notes with dashes; for others it stays 0, which the comparison of parts
        // relies on.
        BeatPosWithinPlayingNote = w;
        if (IndicatorPos.IsExactly())
        {
            // One-beat segments: digit to dash 0, dash to dash, last dash to the next symbol.
            int s = 7;
            // Picks the beat that w lies in: w = 1.4 gives s = 1, the stretch starting at the
            // first dash. From 7 beats on s stays 7, and the cap at n then selects the last
            // stretch.
            for (int k = 0; k < 7; ++k)
                if (FloatLess(w, float(k + 1), cEps))
                {
                    s = k;
                    break;
                }
            s = std::min(s, n);
            const float Span =
                s < n ? Spacing[std::size_t(s)] : N->AWCoef() - N->GetRightlineOffsetCoefX(n - 1);
            if (s >= 1)
                x += N->GetRighlineOffsetX(s - 1);
            x += Dw * Interp(ABeatPos, B + float(s), 1.0f, Span, G, bNoGapAtFullBeat);
        }
        else if (IndicatorPos.Mode == ipmJump_EveryNoteAndRightLine)
        {
            // Jumps only on whole beats: w = 1.6 gives k = 1 and X rests on the first dash, while
            // k = 0 leaves it on the digit.
            const int k = std::min(int(std::trunc(w)), n);
            if (k > 0)
                x += N->GetRighlineOffsetX(k - 1);
        }
    }

    // Only X is replaced; the playing note and the beat within it keep the values found above.
    if (IndicatorPos.IsAverage_Beat())
        x = BeatPosToX_AverageBeat(AMeasureIndex, ABeatPos, Note);
    else if (IndicatorPos.IsAverage_Measure())
        x = BeatPosToX_AverageMeasure(AMeasureIndex, ABeatPos);
    return x;
}

float TZvk4SimpleBuffer::GetPagePosXFromBeatPos_FromPartIndex(int MyPartIndex, int ASystemMeasure,
                                                              float ABeatPosWithinMeausre, int& APlayingNote,
                                                              bool bNoGapAtFullBeat,
                                                              const TrecIndicatorPos& IndicatorPos) const
{
    APlayingNote = -1;
    float Within = 0.0f;
    if (MyPartIndex >= 0)
    {
        // A part that is absent from this system measure falls back to part 0.
        int M = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasure, MyPartIndex);
        if (M < 0)
            M = System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasure, 0);
        return GetPagePosXFromBeatPos(M, ABeatPosWithinMeausre, APlayingNote, Within, bNoGapAtFullBeat,
                                      IndicatorPos);
    }
    // Every part: the one whose playing point lies furthest.
    float Result = 0.0f;
    float Furthest = 0.0f;
    for (const int M : System_GetMeasureArray_FromSystemMeasure(ASystemMeasure))
    {
        int Note = -1;
        const float x = GetPagePosXFromBeatPos(M, ABeatPosWithinMeausre, Note, Within, bNoGapAtFullBeat, IndicatorPos);
        if (Note < 0)
            continue;
        // The start of the latest note or dash reached. At beat 2.5 a note from beat 0 with three
        // dashes scores 2, while another part's note starting at 2.5 scores 2.5 and wins. On a tie
        // the earlier part stays.
        const float Point = GetBeatPosWithinMeasure(Note) + std::trunc(Within);
        if (APlayingNote < 0 || FloatGreater(Point, Furthest, cEps))
        {
            APlayingNote = Note;
            Furthest = Point;
            Result = x;
        }
    }
    return Result;
}
