/*
 * Works out how long each symbol sounds and when it starts within its song, and answers queries on
 * the results. The values live in the symbols' own CalcInfo.DV: Basic_UpdateDV writes the
 * durations, tuplets first and plain notes after, Basic_ModifyTupletDVWhenMeterFenMuIs8 rewrites
 * tuplets under certain meters, and the song positions are then running sums of those durations. A
 * change of durations therefore calls for new positions, since the queries read what was stored.
 * The next-note index is a separate table, rebuilt by its own method and used to find a note at or
 * after a symbol.
 */
#include "model/SimpleBuffer_Internal.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TZvk4VoiceSymbols.h"

#include "foundation/ZvkOptionsRoutines.h"
#include "symbols/TrecZvk4SymbolNote.h"

#include <cmath>

// --- songs and measures ---------------------------------------------------------------------

int TZvk4SimpleBuffer::SectionInfo_IndexOf_FromBasicIndex(int ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex))
        return -1;
    return SimpleBuffer_FindRangeHolding(SectionInfoArray, ABasicIndex,
                                         [](const TrecZvk4SectionInfoItem& s) { return s.BasicIndexRange; });
}

int TZvk4SimpleBuffer::Measure_IndexOf_FromBasicIndex(int ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex))
        return -1;
    return SimpleBuffer_FindRangeHolding(MeasureInfoArray, ABasicIndex,
                                         [](const TrecZvk4MeasureInfoItem& m) { return m.BasicIndexRange; });
}

bool TZvk4SimpleBuffer::_IsAtFullBeatPos(const TrecZvk4Meter& AMeter, float ADVPos)
{
    return TZvk4VoiceSymbols::IsAtFullBeatPos(AMeter, ADVPos);
}

// --- durations ---------------------------------------------------------------------------------

QList<TrecTupletInfoItem> TZvk4SimpleBuffer::Basic_GetTupletInfoArray() const
{
    QList<TrecTupletInfoItem> Result;
    for (const TrecZvk4ArcInfoItem& Arc : ArcInfoArray)
    {
        if (Arc.ABCInfo.TupletNumber <= 0)
            continue;
        // A broken arc is skipped alone; the later tuplets still count.
        if (!Basic_CheckIndex(Arc.BasicIndexRange))
            continue;
        TrecTupletInfoItem Item;
        Item.BasicIndexRange = Arc.BasicIndexRange;
        Item.TupletNumber = Arc.ABCInfo.TupletNumber;
        Item.TotalDuration_ABCInfo = Arc.ABCInfo.Duration;
        float Sum = 0.0f;
        for (int i = Arc.BasicIndexRange.StartIndex; i <= Arc.BasicIndexRange.GetEndIndex(); ++i)
        {
            const TrecZvk4SymbolNote* n = Basic_GetNoteRec(i);
            if (!n)
                continue;
            const TZvk4Duration d = n->GetDuration();
            ++Item.NoteCount;
            Sum += Duration_ToDV(d);
            // sdNone doubles as the sign that nothing was found yet, so it must not be taken as
            // the smallest value. The comparison follows the order of the enum.
            if (d != sdNone && (Item.MinDuration == sdNone || d < Item.MinDuration))
                Item.MinDuration = d;
        }
        const float MinDV = Duration_ToDV(Item.MinDuration);
        // The tuplet's length counted in its smallest notes: values 1.0 and 0.5 sum to 1.5, which
        // over 0.5 gives 3. Rounding takes up float error that a plain cast could cut down to 2,
        // and the check on MinDV keeps out a division by zero.
        Item.TotalDuration = MinDV > 0.0f ? int(std::nearbyint(Sum / MinDV)) : 0;
        Result.append(Item);
    }
    return Result;
}

void TZvk4SimpleBuffer::Basic_UpdateDV()
{
    const TZvk4VoiceSymbols Voice(BasicBuffer, AttachBuffer);
    Voice.ResetDV();

    // Tuplets are first valued as if in 4/4; Basic_ModifyTupletDVWhenMeterFenMuIs8 puts in other
    // values where the meter in force calls for them.
    const TrecZvk4Meter Meter44 = TrecZvk4Meter::Create(4, 4);
    // Where two tuplet arcs cover the same note, the one later in ArcInfoArray leaves its value.
    for (const TrecTupletInfoItem& Tuplet : Basic_GetTupletInfoArray())
        for (int i = Tuplet.BasicIndexRange.StartIndex; i <= Tuplet.BasicIndexRange.GetEndIndex(); ++i)
            if (const TrecZvk4SymbolNote* n = Basic_GetNoteRec(i))
                BasicBuffer[std::size_t(i)]->CalcInfo.DV.DV = Tuplet.GetRealDV(n->GetDuration(), Meter44);

    // Notes outside tuplets, and tuplet rules that give nothing, take the written value.
    Voice.SetWrittenDVWhereNone();
}

void TZvk4SimpleBuffer::Basic_ModifyTupletDVWhenMeterFenMuIs8()
{
    for (const TrecZvk4ArcInfoItem& Arc : ArcInfoArray)
    {
        const int N = Arc.ABCInfo.TupletNumber;
        if (N <= 0 || !Basic_CheckIndex(Arc.BasicIndexRange))
            continue;
        const int First = Arc.BasicIndexRange.StartIndex;
        const TrecZvk4Meter Meter = GetFinalMeterFromBasicIndex(First, false);
        // A tuplet with a duration of its own, or under another kind of meter, keeps the value
        // from Basic_UpdateDV. The meter found at the first symbol decides for the whole tuplet.
        if (!Meter.FenMuIs8AndFenZiIs3Times() || Arc.ABCInfo.Duration > 0)
            continue;
        for (int i = First; i <= Arc.BasicIndexRange.GetEndIndex(); ++i)
            if (const TrecZvk4SymbolNote* n = Basic_GetNoteRec(i))
                BasicBuffer[std::size_t(i)]->CalcInfo.DV.DV =
                    GetTupletDV(N, Duration_GetUnderlineCount(n->GetDuration()), Meter);

        const int m = Measure_IndexOf_FromBasicIndex(First);
        if (m < 0 || !Basic_CheckIndex(MeasureInfoArray[m].BasicIndexRange))
            continue;
        // New tuplet values put the sums inside the measure out of date, hence the second summing.
        // Song positions are not touched here, so CalcInfo_UpdateDVPosWithinSong_AllSong has to
        // come after.
        TZvk4VoiceSymbols(BasicBuffer, AttachBuffer).Measure_SumDVAgain(MeasureInfoArray[m], Meter, 0.0f);
    }
}

void TZvk4SimpleBuffer::CalcInfo_UpdateDVPosWithinSong_AllSong()
{
    for (int s = 0; s < SectionInfo_GetCount(); ++s)
        CalcInfo_UpdateDVPosWithinSong_FromSongIndex(s);
}

void TZvk4SimpleBuffer::CalcInfo_UpdateDVPosWithinSong_FromSongIndex(int ASongIndex)
{
    if (Song_IsEmpty(ASongIndex))
        return;
    if (!SectionInfo_SongIsMultiPart(ASongIndex))
    {
        const TQXRange Range = SectionInfoArray[ASongIndex].BasicIndexRange;
        float Sum = 0.0f;
        for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
        {
            TrecZvk4CalcInfo_DV& dv = BasicBuffer[std::size_t(i)]->CalcInfo.DV;
            // Stored before the symbol's own length is added: lengths 1.0, 0.5 and 0.5 give
            // positions 0, 1.0 and 1.5.
            dv.DVPosWithinSong = Sum;
            Sum += dv.DV;
        }
        return;
    }
    // Every part of a system line starts at the same time; the song moves on by part 0.
    const TQXRange Systems = SectionInfoArray[ASongIndex].SystemLineIndexRange;
    float Offset = 0.0f;
    for (int s = Systems.StartIndex; s <= Systems.GetEndIndex(); ++s)
    {
        float Part0 = 0.0f;
        for (int Part = System_GetPartsCount_FromSystemLineIndex(s) - 1; Part >= 0; --Part)
        {
            const TQXRange Range = System_GetBasicIndexRange(s, Part);
            if (!Basic_CheckIndex(Range))
                continue;
            float Local = 0.0f;
            for (int i = Range.StartIndex; i <= Range.GetEndIndex(); ++i)
            {
                TrecZvk4CalcInfo_DV& dv = BasicBuffer[std::size_t(i)]->CalcInfo.DV;
                dv.DVPosWithinSong = Offset + Local;
                Local += dv.DV;
            }
            if (Part == 0)
                Part0 = Local;
        }
        // If part 0 lasts 4.0 and part 1 only 3.0, every part of the next system starts 4.0 later.
        // Without a valid range for part 0 the next system starts at the same offset.
        Offset += Part0;
    }
}

// --- queries -------------------------------------------------------------------------------------

float TZvk4SimpleBuffer::Basic_GetDV(int ABasicIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    return p ? p->CalcInfo.DV.DV : 0.0f;
}

float TZvk4SimpleBuffer::Basic_GetDVSum(const TQXRange& ABasicIndexRange) const
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return 0.0f;
    float Sum = 0.0f;
    for (int i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i)
        Sum += BasicBuffer[std::size_t(i)]->CalcInfo.DV.DV;
    return Sum;
}

float TZvk4SimpleBuffer::Basic_GetDVSumWithinMeasure_Before(int ABasicIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    return p ? p->CalcInfo.DV.DVSumWithinMeasure_Before : 0.0f;
}

void TZvk4SimpleBuffer::Basic_UpdateNextNoteIndex()
{
    const int Count = Basic_GetCount();
    // One entry more than there are symbols, holding -1, so the last symbol can look at its right
    // neighbour like the others. Filled backwards, a note, a barline and a note give 0, 2, 2, -1.
    FNextNoteIndex.assign(std::size_t(Count) + 1, -1);
    for (int i = Count - 1; i >= 0; --i)
        FNextNoteIndex[std::size_t(i)] = Basic_IsNote(i) ? i : FNextNoteIndex[std::size_t(i) + 1];
}

int TZvk4SimpleBuffer::Basic_GetFirstNoteFrom(int ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex))
        return -1;
    // Only the sizes are compared: a change that keeps the number of symbols but turns a note into
    // something else needs Basic_UpdateNextNoteIndex to run again.
    if (FNextNoteIndex.size() == std::size_t(Basic_GetCount()) + 1)
        return FNextNoteIndex[std::size_t(ABasicIndex)];
    // The index is stale (symbols added after the build): walk.
    for (int i = ABasicIndex; i < Basic_GetCount(); ++i)
        if (Basic_IsNote(i))
            return i;
    return -1;
}

float TZvk4SimpleBuffer::Basic_GetDVPosWithinSong(int ABasicIndex) const
{
    const TZvk4Symbol* p = Basic_GetSymbol(ABasicIndex);
    if (!p)
        return 0.0f;
    const float Pos = p->CalcInfo.DV.DVPosWithinSong;
    // For a note, zero is taken as a real position, such as the song's start. Another symbol with
    // zero answers with the position of the next note in its song: a barline holding 0 before a
    // note at 4.0 gives 4.0.
    if (Pos != 0.0f || p->IsNote())
        return Pos;
    const int Note = Basic_GetFirstNoteFrom(ABasicIndex);
    const int Song = SectionInfo_IndexOf_FromBasicIndex(ABasicIndex);
    // A note beyond the song's end does not count, since its position is measured from the start
    // of another song.
    if (Note < 0 || Song < 0 || !SectionInfoArray[Song].BasicIndexRange.Include(Note))
        return 0.0f;
    return BasicBuffer[std::size_t(Note)]->CalcInfo.DV.DVPosWithinSong;
}

int TZvk4SimpleBuffer::Basic_GetGraceCount(int ABasicIndex) const
{
    const TrecZvk4SymbolNote* n = Basic_GetNoteRec(ABasicIndex);
    return n ? int(n->GetGracePitches().size()) : 0;
}

int TZvk4SimpleBuffer::Basic_FindNote_FromMeasureAndDV(int AMeasureIndex, float ADVPosWithinMeasure,
                                                       int& RightLineIndex) const
{
    RightLineIndex = -1;
    if (AMeasureIndex < 0 || AMeasureIndex >= MeasureInfoArray.size())
        return -1;
    return TZvk4VoiceSymbols(BasicBuffer, AttachBuffer)
        .FindNote_FromMeasureAndDV(MeasureInfoArray[AMeasureIndex].BasicIndexRange, ADVPosWithinMeasure,
                                   RightLineIndex);
}
