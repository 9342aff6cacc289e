/*
 * Evens out the raw timing of note records before they are quantised, on all channels but
 * percussion. Tuplet marks are cleared, chord notes get one start and end, overlaps are cut,
 * silences become rest records, and very short rests give their time to a neighbouring chord. Each
 * pass walks one channel's slot list by index, edits records in place and defers anything that
 * would shift a slot. The walks rely on ascending starts, so rests appended by one pass must be
 * sorted in before the next begins.
 */
#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include <algorithm>

namespace
{
// The percussion channel (MIDI channel 10) keeps its events as read.
constexpr int cDrumChannel = 9;
// In quarter notes; a rest of exactly this length still counts as short.
constexpr float cShortRest = 0.1f;
} // namespace

void TSimpleMidiEventBuffer::Process_ClearTupletStatus_AllChannel()
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cDrumChannel)
            Process_ClearTupletStatus_Channel(ch);
}

void TSimpleMidiEventBuffer::Process_ClearTupletStatus_Channel(int ch)
{
    const int Count = GetItemCount_Channel(ch);
    for (int i = 0; i < Count; ++i)
        if (TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i))
            p->NoteTupletType = snttNone;
}

void TSimpleMidiEventBuffer::Process_FindAndAlignChord_AllChannel()
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cDrumChannel)
            Process_FindAndAlignChord_Channel(ch);
}

// Gives the notes of a chord a common start and the latest of their ends, cut back to the start of
// the following record. With a chord start of 0.0, ends at 0.95 and 1.10 and the next record at
// 1.0, both notes become 0.0 to 1.0.
void TSimpleMidiEventBuffer::Process_FindAndAlignChord_Channel(int ch)
{
    const int Count = GetItemCount_Channel(ch);
    int i = GetItemIndexOf_FirstNormalNote_Channel(ch);
    if (i < 0)
        return;
    while (i < Count)
    {
        const TSimpleMidiChordItems Items = FindChordItems_FromFirstItemIndex(ch, i, false);
        if (Items.size() < 2)
        {
            // A single note keeps its own times here, even when it runs into the next one;
            // Process_DeleteOverlap_Channel deals with that.
            ++i;
            continue;
        }
        const float Start = ChordItems_GetStartTime_Channel(ch, Items);
        float End = Start;
        for (const int k : Items)
            End = std::max(End, GetItemTime_End_Channel(ch, k));
        // The chord ends where the next record begins.
        for (int k = Items.last() + 1; k < Count; ++k)
            if (const TrecSimpleMidiEvent* Next = GetValidItemPtr_Channel(ch, k))
            {
                // The end is only ever pulled back, so a silence after the chord stays.
                if (Next->AtTime_4th < End)
                    End = Next->AtTime_4th;
                // Starts ascend, so the first present record is the nearest one and the search can
                // stop.
                break;
            }
        for (const int k : Items)
            if (TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, k))
                p->SetTime_StartAndEnd(Start, End);
        i = Items.last() + 1;
    }
}

void TSimpleMidiEventBuffer::Process_DeleteOverlap_AllChannel(bool bIncludeRest)
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cDrumChannel)
            Process_DeleteOverlap_Channel(ch, bIncludeRest);
}

// Compares neighbouring chords by their first records alone, so the notes of a chord should
// already share one end.
void TSimpleMidiEventBuffer::Process_DeleteOverlap_Channel(int ch, bool bIncludeRest)
{
    const QVector<TSimpleMidiChordItems> Chords = ChordItemsArray_GetAll(ch, bIncludeRest);
    for (int k = 0; k + 1 < Chords.size(); ++k)
    {
        const TrecSimpleMidiEvent* A = ChordItems_GetFirstItemPtr_Channel(ch, Chords[k]);
        const TrecSimpleMidiEvent* B = ChordItems_GetFirstItemPtr_Channel(ch, Chords[k + 1]);
        if (!A || !B)
            continue;
        const float BStart = B->AtTime_4th;
        // The first test demands a later start for B, as cutting A at its own start would leave it
        // no length.
        if (BStart - A->AtTime_4th > 0.0f && BStart - A->GetEventEndTime() < 0.0f)
            ChordItems_SetTime_End_Channel(ch, Chords[k], BStart);
    }
}

void TSimpleMidiEventBuffer::Process_FindAndInsertRest_AllChannel()
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cDrumChannel)
            Process_FindAndInsertRest_Channel(ch);
}

// Only the current note's end is compared with the next start, so overlaps should be cut
// beforehand.
void TSimpleMidiEventBuffer::Process_FindAndInsertRest_Channel(int ch)
{
    int i = GetItemIndexOf_FirstNormalNote_Channel(ch);
    if (i < 0)
        return;
    // Held aside so that the list stays sorted while the loop searches it.
    QVector<TrecSimpleMidiEvent> Rests;
    const auto Collect = [&Rests, ch](float AStart, float ADuration) {
        TrecSimpleMidiEvent Rest;
        Rest.InitialzeToRest(AStart, ch, ADuration);
        Rests.append(Rest);
    };
    const float FirstStart = GetItemTime_Start_Channel(ch, i);
    // A first note at 0.03 counts as starting the song and gets no rest before it.
    if (FirstStart >= 0.05f)
        Collect(0.0f, FirstStart);
    const int Count = GetItemCount_Channel(ch);
    while (i < Count)
    {
        const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, i);
        if (!p)
        {
            ++i;
            continue;
        }
        const int Next = FindNextItem_Note_Channel(ch, i + 1, false);
        // After the last note the rest runs to the end of the measure grid, which must therefore
        // be up to date.
        const float NextStart = Next >= 0 ? GetItemTime_Start_Channel(ch, Next) : EndTime_4th_ByMeasure;
        const float Gap = std::max(0.0f, NextStart - p->GetEventEndTime());
        if (Gap > 0.0f)
        {
            Collect(p->GetEventEndTime(), Gap);
            i = Next >= 0 ? Next : Count;
        }
        else
            ++i;
    }
    // Appended after the scan; the next UpdateAll sorts them in.
    for (const TrecSimpleMidiEvent& Rest : Rests)
        AddItem_Channel(ch, Rest);
}

void TSimpleMidiEventBuffer::Process_DeleteShortRest_AllChannel()
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cDrumChannel)
            Process_DeleteShortRest_Channel(ch);
}

void TSimpleMidiEventBuffer::Process_DeleteShortRest_Channel(int ch)
{
    const int Count = GetItemCount_Channel(ch);
    int From = 0;
    while (!Failed())
    {
        const int r = FindNextItem_Rest_Channel(ch, From);
        if (r < 0)
            return;
        From = r + 1;
        const TrecSimpleMidiEvent* Rest = GetItemPtr_Channel(ch, r);
        if (Rest->GetEventDuration() > cShortRest)
            continue;
        // Copied now because the record is freed at the end of the round.
        const float RestEnd = Rest->GetEventEndTime();
        // Steps over emptied slots, among them rests removed earlier in this loop.
        int Prev = r - 1;
        while (Prev >= 0 && !GetItemPtr_Channel(ch, Prev))
            --Prev;
        if (Prev >= 0)
        {
            // The chord sounding before the rest takes its time.
            const int First = GetFirstItemWithSameAtTime_Channel(ch, Prev, false);
            ChordItems_SetTime_End_Channel(ch, FindChordItems_FromFirstItemIndex(ch, First, false), RestEnd);
        }
        else
        {
            // A short leading rest: the first chord moves to the start instead.
            int Second = r + 1;
            while (Second < Count && !GetItemPtr_Channel(ch, Second))
                ++Second;
            const TrecSimpleMidiEvent* p = GetValidItemPtr_Channel(ch, Second);
            if (!p || !p->IsNormalNote_Simple())
                return;
            ChordItems_SetTime_Start_Channel(ch, FindChordItems_AfterAtTime_Channel(ch, 0.0f, false, 0.05f), 0.0f);
        }
        // Keeps the slot, so Count and From remain right; Rest must not be used after this.
        NilItem_Channel(ch, r, false);
    }
}
