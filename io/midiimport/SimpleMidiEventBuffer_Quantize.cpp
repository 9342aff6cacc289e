/*
 * Snaps note times to a grid and repairs what rounding leaves behind, on all channels but
 * percussion. The grid step and the shortest rest come from the options or, in automatic mode,
 * from how many plain notes already lie on fine grid positions. Once the records are rounded,
 * further passes cut overlaps, bring chords to one length, drop rests and repeated pitches from
 * chords, and fold short rests into the chord before them. They share the channel slots and empty
 * a slot instead of closing it up, so indices hold throughout a pass. An invalid record found by
 * CheckPtr sets the failure state, which ends the loops.
 */
#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include "io/midiimport/ZvkMidiImportMath.h"

#include <algorithm>
#include <unordered_set>

namespace
{
// Channel index 9 carries percussion and keeps its events as read.
constexpr int cPercussionChannel = 9;

// The 1/32-note grid and how close a time must lie to count as on it.
constexpr float cLevelGrid = 0.125f;
// In quarter notes: 1.14 counts as on the grid, being 0.015 from 1.125, while 1.15 is 0.025 away
// and does not.
constexpr float cLevelErr = 0.02f;

bool OnLevelGrid(float t)
{
    // Needed only as the output argument; the answer is the returned bool.
    float Nearest = 0.0f;
    return RoundToMultiple_WithinTolerance(t, cLevelGrid, cLevelErr, Nearest);
}
} // namespace

// Returns 0 when all counted notes start and end on the grid, 1 when more than 90% of the starts
// and more than 90% of the ends do, else 2. Of 20 notes, 19 starts and 19 ends on the grid give 1;
// 18 of each give exactly 0.9, which is not enough, so 2.
int TSimpleMidiEventBuffer::Process_GetQuantizeLevel() const
{
    int n = 0;
    int StartsOn = 0;
    int EndsOn = 0;
    for (int ch = 0; ch < 16; ++ch)
    {
        if (ch == cPercussionChannel)
            continue;
        const int Count = GetItemCount_Channel(ch);
        for (int i = 0; i < Count; ++i)
        {
            const TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, i);
            if (!CheckPtr(p))
            {
                // CheckPtr is false for an empty slot as well as for an invalid record; only the
                // latter sets the failure state.
                if (Failed())
                    return 2;
                continue;
            }
            // Tuplet notes would distort the count: a start at 1/3 lies about 0.04 from the
            // nearest grid position, 0.375.
            if (!p->IsNormalNote_Simple() || p->IsTuplet())
                continue;
            ++n;
            StartsOn += OnLevelGrid(p->GetEventStartTime()) ? 1 : 0;
            EndsOn += OnLevelGrid(p->GetEventEndTime()) ? 1 : 0;
        }
    }
    // Too few notes to judge by, so the coarse level is taken; this also keeps n above zero for
    // the divisions below.
    if (n < 5)
        return 2;
    if (StartsOn == n && EndsOn == n)
        return 0;
    const float rs = float(StartsOn) / float(n);
    const float re = float(EndsOn) / float(n);
    return rs > 0.9f && re > 0.9f ? 1 : 2;
}

// The outputs first take the values from the options, and automatic mode then replaces all three
// together.
void TSimpleMidiEventBuffer::Process_GetQuantizeRes(const TrecOptionsForGetABCTextFromMidiFile& Options,
                                                    float& QuantizeRes, float& RestRes, bool& bOptimizeRest) const
{
    QuantizeRes = Options.QuantizeRes;
    RestRes = Options.RestRes;
    bOptimizeRest = Options.bOptimizeRest;
    if (!Options.bAutoRes)
        return;
    switch (Process_GetQuantizeLevel())
    {
    case 0:
        QuantizeRes = 0.125f;
        RestRes = 0.25f;
        bOptimizeRest = false;
        break;
    case 1:
        QuantizeRes = 0.125f;
        RestRes = 0.25f;
        bOptimizeRest = true;
        break;
    // Level 2, which also stands for too few notes or a failure: a 1/16-note grid and rests from
    // an eighth note.
    default:
        QuantizeRes = 0.25f;
        RestRes = 0.5f;
        bOptimizeRest = true;
        break;
    }
}

void TSimpleMidiEventBuffer::Process_Quantize_AllChannel(float QuantizeRes)
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cPercussionChannel)
            Process_Quantize_Channel(ch, QuantizeRes);
}

// Rests are rounded like notes, each record by itself, so neighbours may overlap afterwards and
// chord notes may differ in length. The overlap and chord passes below settle that.
void TSimpleMidiEventBuffer::Process_Quantize_Channel(int ch, float QuantizeRes)
{
    if (NoNormalNoteItem_Channel(ch))
        return;
    const int Count = GetItemCount_Channel(ch);
    for (int i = 0; i < Count && !Failed(); ++i)
    {
        TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, i);
        if (CheckPtr(p))
            p->Quantize(QuantizeRes);
    }
}

void TSimpleMidiEventBuffer::Process_AfterQuantize_DeleteOverlap_AllChannel()
{
    // Rests are included, so a note whose rounded end passes the start of a following rest is cut
    // there.
    Process_DeleteOverlap_AllChannel(true);
}

void TSimpleMidiEventBuffer::Process_AfterQuantize_AlignChord_AllChannel()
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cPercussionChannel)
            Process_AfterQuantize_AlignChord_Channel(ch);
}

// Cuts a single record at the start of the next one and gives a chord one common end. Rests belong
// to the chords here, and the last chord is handled separately because no later record limits it.
void TSimpleMidiEventBuffer::Process_AfterQuantize_AlignChord_Channel(int ch)
{
    if (NoNormalNoteItem_Channel(ch))
        return;
    const int Count = GetItemCount_Channel(ch);
    // The first present record at or after an index, nullptr when none.
    const auto NextItem = [&](int From) -> TrecSimpleMidiEvent* {
        for (int j = From; j < Count; ++j)
        {
            TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, j);
            if (CheckPtr(p))
                return p;
            if (Failed())
                return nullptr;
        }
        return nullptr;
    };
    int i = 0;
    while (i < Count && !Failed())
    {
        const TSimpleMidiChordItems Chord = FindChordItems_FromFirstItemIndex(ch, i, true);
        if (Chord.isEmpty())
        {
            ++i;
            continue;
        }
        if (Chord.size() == 1)
        {
            TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, Chord[0]);
            const TrecSimpleMidiEvent* Next = NextItem(Chord[0] + 1);
            // Only shortens; a gap before the next record is left alone.
            if (CheckPtr(p) && Next && Next->GetEventStartTime() < p->GetEventEndTime())
                p->SetTime_End(Next->GetEventStartTime());
            ++i;
            continue;
        }
        std::vector<TrecSimpleMidiEvent*> Items;
        Items.reserve(size_t(Chord.size()));
        for (const int Index : Chord)
        {
            TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, Index);
            if (CheckPtr(p))
                Items.push_back(p);
        }
        if (Failed())
            return;
        const TrecSimpleMidiEvent* Next = NextItem(Chord.last() + 1);
        // Advanced before the branches below, since several of them continue the loop.
        i = Chord.last() + 1;
        if (Items.empty())
            continue;
        if (Next)
        {
            const float Start = Items.front()->GetEventStartTime();
            float End = Start;
            for (const TrecSimpleMidiEvent* p : Items)
                End = std::max(End, p->GetEventEndTime());
            // Two notes from 2.0 that end at 2.5 and 3.0, with the next record at 2.75, both
            // become 2.0 to 2.75.
            End = std::min(End, Next->GetEventStartTime());
            for (TrecSimpleMidiEvent* p : Items)
                p->SetTime_StartAndEnd(Start, End);
            continue;
        }
        // The channel's last chord: a rest that outlasts the notes follows them.
        TrecSimpleMidiEvent* h = Items.front();
        // The strict comparison keeps the earliest item among equal ends.
        for (TrecSimpleMidiEvent* p : Items)
            if (p->GetEventEndTime() > h->GetEventEndTime())
                h = p;
        // Notes from 4.0 to 5.0 beside a rest from 4.0 to 6.0 keep their end at 5.0, and the rest
        // becomes 5.0 to 6.0.
        if (h->IsNote_Rest())
        {
            bool bAny = false;
            float End = 0.0f;
            for (const TrecSimpleMidiEvent* p : Items)
                if (p != h)
                {
                    End = bAny ? std::max(End, p->GetEventEndTime()) : p->GetEventEndTime();
                    bAny = true;
                }
            for (TrecSimpleMidiEvent* p : Items)
                if (p != h)
                    p->SetTime_End(End);
            // The rest may now sit in a slot before notes that start earlier; the next UpdateAll
            // restores the order.
            h->SetTime_Start(End);
        }
        else
        {
            const float End = h->GetEventEndTime();
            for (TrecSimpleMidiEvent* p : Items)
                p->SetTime_End(End);
        }
    }
}

void TSimpleMidiEventBuffer::Process_Chord_RemoveRestAndSame_AllChannel(bool bNoChord, bool bRemoveSameItem)
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cPercussionChannel)
            Process_Chord_RemoveRestAndSame_Channel(ch, bNoChord, bRemoveSameItem);
}

// Works in separate sweeps, each finding the chords anew, so a later sweep no longer meets the
// items an earlier one removed. Rests go first, then repeated pitches, then all but one note.
void TSimpleMidiEventBuffer::Process_Chord_RemoveRestAndSame_Channel(int ch, bool bNoChord, bool bRemoveSameItem)
{
    const int Count = GetItemCount_Channel(ch);
    // Runs AChordPass on every chord of two or more items, chord after chord.
    const auto Sweep = [&](auto&& AChordPass) {
        int i = 0;
        while (i < Count && !Failed())
        {
            const TSimpleMidiChordItems Chord = FindChordItems_FromFirstItemIndex(ch, i, true);
            // A rest that stands alone is no chord and therefore survives.
            if (Chord.size() < 2)
            {
                ++i;
                continue;
            }
            AChordPass(Chord);
            i = Chord.last() + 1;
        }
    };

    Sweep([&](const TSimpleMidiChordItems& Chord) {
        for (const int Index : Chord)
        {
            const TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, Index);
            if (CheckPtr(p) && p->IsNote_Rest())
                NilItem_Channel(ch, Index, false);
        }
    });
    if (bRemoveSameItem)
    {
        std::unordered_set<int> Pitches;
        Sweep([&](const TSimpleMidiChordItems& Chord) {
            // Reset per chord, so a pitch may return in the next one.
            Pitches.clear();
            for (const int Index : Chord)
            {
                const TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, Index);
                // The first record of a pitch stays: of 60, 64, 60 the third is removed.
                if (CheckPtr(p) && !Pitches.insert(p->NotePitch).second)
                    NilItem_Channel(ch, Index, false);
            }
        });
    }
    if (bNoChord)
    {
        Sweep([&](const TSimpleMidiChordItems& Chord) {
            bool bKept = false;
            for (const int Index : Chord)
            {
                if (!CheckPtr(GetItemPtr_Channel(ch, Index)))
                    continue;
                // The note that stays is the first in slot order, whatever its pitch.
                if (bKept)
                    NilItem_Channel(ch, Index, false);
                bKept = true;
            }
        });
    }
}

void TSimpleMidiEventBuffer::Process_MergeRestToPrevNote_AllChannel(float MinDurationForRest, bool bOptimizeRest)
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cPercussionChannel)
            Process_MergeRestToPrevNote_Channel(ch, MinDurationForRest, bOptimizeRest);
}

// Either folds a rest into the chord before it or starts the rest later and lengthens that chord
// to meet it. The rest's end never moves, so what follows keeps its place. Tuplet rests are left
// out, and so is a rest with no chord before it.
void TSimpleMidiEventBuffer::Process_MergeRestToPrevNote_Channel(int ch, float MinDurationForRest, bool bOptimizeRest)
{
    if (NoNormalNoteItem_Channel(ch))
        return;
    const int Count = GetItemCount_Channel(ch);
    for (int i = 0; i < Count && !Failed(); ++i)
    {
        TrecSimpleMidiEvent* Rest = GetItemPtr_Channel(ch, i);
        if (!CheckPtr(Rest) || !Rest->IsNote_Rest() || Rest->IsTuplet())
            continue;
        const TSimpleMidiChordItems Prev = ChordItems_FindPrev_FromItemIndex_Channel(ch, i);
        const TrecSimpleMidiEvent* PrevFirst = Prev.isEmpty() ? nullptr : GetItemPtr_Channel(ch, Prev[0]);
        if (!CheckPtr(PrevFirst))
            continue;
        // Copied up front, because Merge frees the record.
        const float s = Rest->GetEventStartTime();
        const float e = Rest->GetEventEndTime();
        const float d = Rest->GetEventDuration();
        const float g = PrevFirst->GetEventDuration();
        // The rest folds into the chord before it.
        const auto Merge = [&] {
            ChordItems_SetTime_End_Channel(ch, Prev, e);
            NilItem_Channel(ch, i, false);
        };
        // The rest begins at c and the chord before it ends there. The setter keeps the
        // buffer's note of sorted starts true for the later look-ups.
        const auto MoveTo = [&](float c) {
            ChordItems_SetTime_Start_Channel(ch, TSimpleMidiChordItems{i}, c);
            ChordItems_SetTime_End_Channel(ch, Prev, c);
        };
        if (bOptimizeRest && MeasureInfoTable.IsAtSpecialPos_RefDuration_Simple(e, 0.5f, 0.01f))
        {
            // Next to a long chord the rest is dropped: 2.0 quarters followed by a rest of 0.5
            // gives a ratio of 4.
            if (g / d >= 4.0f)
            {
                Merge();
                continue;
            }
            // After a chord of 1.0, a rest from 1.25 to 2.0 becomes 1.5 to 2.0 and the chord lasts
            // to 1.5. A rest from 1.75 would round up to its own end, leaving nothing, so it is
            // merged.
            const float c = CeilToMultiple(0.5f, s);
            if (c == s)
                continue;
            if (c == e)
                Merge();
            else
                MoveTo(c);
            // The MinDurationForRest rule below does not apply to rests handled here.
            continue;
        }
        if (d < MinDurationForRest)
        {
            Merge();
            continue;
        }
        // The rest is at least one step long and c lies less than a step after s, so part of it
        // remains. With a step of 0.5, a rest from 1.2 to 2.0 starts at 1.5.
        const float c = CeilToMultiple(MinDurationForRest, s);
        if (e - c > 0.0f)
            MoveTo(c);
    }
}
