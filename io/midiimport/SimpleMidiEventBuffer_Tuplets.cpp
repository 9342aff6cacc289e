#include "io/midiimport/TSimpleMidiEventBuffer.h"

#include <cmath>
#include <vector>

namespace
{
constexpr int cPercussionChannel = 9;

// One tuplet finder: N notes, the first on a multiple of Ref (within PosErr), whose start-to-start
// gaps are the nominal parts of Total (each gap and their sum within Err).
struct TTupletFinder
{
    TSimpleNoteTupletType FirstValue;
    int N;
    float Ref;
    float Total;
    // The nominal gaps as fractions of a quarter: Num[j] / Den.
    int Num[9];
    int Den;
    float PosErr;
    float Err;
};

// In the order they run: a note marked by one cannot join a later one.
const TTupletFinder cTupletFinders[] = {
    {sntt3_4th_Number1, 3, 1.0f, 1.0f, {1, 1, 1}, 3, 1.0f / 30.0f, 1.0f / 30.0f},
    {sntt3_2th_Number1, 3, 1.0f, 2.0f, {2, 2, 2}, 3, 0.02f, 0.02f},
    {sntt3_4th_2_Number1, 2, 1.0f, 1.0f, {2, 1}, 3, 0.02f, 0.02f},
    {sntt3_4th_3_Number1, 2, 1.0f, 1.0f, {1, 2}, 3, 0.02f, 0.02f},
    {sntt5_4th_Number1, 5, 1.0f, 1.0f, {1, 1, 1, 1, 1}, 5, 0.01f, 0.02f},
    {sntt6_4th_Number1, 6, 1.0f, 1.0f, {1, 1, 1, 1, 1, 1}, 6, 0.02f, 0.02f},
    {sntt3_8th_Number1, 3, 0.5f, 0.5f, {1, 1, 1}, 6, 0.02f, 0.02f},
    {sntt7_4th_Number1, 7, 1.0f, 1.0f, {1, 1, 1, 1, 1, 1, 1}, 7, 0.02f, 0.02f},
    {sntt9_4th_Number1, 9, 1.0f, 1.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0.02f, 0.02f},
};
} // namespace

void TSimpleMidiEventBuffer::Process_FindTuplet_AllChannel(bool bWithTupletRest)
{
    for (int ch = 0; ch < 16 && !Failed(); ++ch)
        if (ch != cPercussionChannel)
            Process_FindTuplet_Channel(ch, bWithTupletRest);
}

void TSimpleMidiEventBuffer::Process_FindTuplet_Channel(int ch, bool bWithTupletRest)
{
    if (NoNormalNoteItem_Channel(ch))
        return;
    // The finders move no start and remove nothing, so the chords stay the same for all of them.
    const QVector<TSimpleMidiChordItems> Chords = ChordItemsArray_GetAll(ch, bWithTupletRest);
    const int ChordCount = int(Chords.size());
    // The first item of each chord, nullptr when it has none.
    std::vector<const TrecSimpleMidiEvent*> Firsts(size_t(ChordCount) + 1, nullptr);
    for (int k = 0; k < ChordCount && !Failed(); ++k)
    {
        const TrecSimpleMidiEvent* p = Chords[k].isEmpty() ? nullptr : GetItemPtr_Channel(ch, Chords[k][0]);
        Firsts[size_t(k)] = CheckPtr(p) ? p : nullptr;
    }
    if (Failed())
        return;
    // A member: present and not in a tuplet yet.
    const auto Free = [](const TrecSimpleMidiEvent* p) { return p && !p->IsTuplet(); };
    for (const TTupletFinder& f : cTupletFinders)
    {
        int w = 0;
        while (w <= ChordCount - f.N && !Failed())
        {
            const float Start = Free(Firsts[size_t(w)]) ? Firsts[size_t(w)]->GetEventStartTime() : -1.0f;
            bool bOk = Start >= 0.0f && MeasureInfoTable.IsAtSpecialPos_RefDuration_Simple(Start, f.Ref, f.PosErr);
            // The gaps from each member's start to the next one's; the last member's runs to the
            // next chord, or is its own length at the end of the channel.
            float Sum = 0.0f;
            for (int j = 0; j < f.N && bOk; ++j)
            {
                const TrecSimpleMidiEvent* a = Firsts[size_t(w + j)];
                const TrecSimpleMidiEvent* b = Firsts[size_t(w + j + 1)];
                if (!Free(a) || (j < f.N - 1 && !Free(b)))
                {
                    bOk = false;
                    break;
                }
                const float Gap = b ? b->GetEventStartTime() - a->GetEventStartTime() : a->GetEventDuration();
                const float Nominal = float(f.Num[j]) / float(f.Den);
                bOk = std::fabs(Gap - Nominal) <= f.Err;
                Sum += Gap;
            }
            bOk = bOk && std::fabs(Sum - f.Total) <= f.Err;
            bOk = bOk && MeasureInfoTable.IsAtSameMeasure(Start, Start + Sum);
            if (!bOk)
            {
                ++w;
                continue;
            }
            for (int m = 0; m < f.N; ++m)
            {
                const auto Value = TSimpleNoteTupletType(int(f.FirstValue) + m);
                for (const int Index : Chords[w + m])
                {
                    TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, Index);
                    if (CheckPtr(p))
                        p->NoteTupletType = Value;
                }
            }
            // Without rests as members, each chord lasts up to the next, over the rests between.
            if (!bWithTupletRest && w + f.N < ChordCount)
                for (int m = 0; m < f.N; ++m)
                    ChordItems_SetTime_End_Channel(ch, Chords[w + m],
                                                   ChordItems_GetStartTime_Channel(ch, Chords[w + m + 1]));
            w += f.N;
        }
    }
}
