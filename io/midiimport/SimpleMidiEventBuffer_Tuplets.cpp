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
    std::vector<const TrecSimpleMidiEvent*> Members;
    for (const TTupletFinder& f : cTupletFinders)
    {
        const QVector<TSimpleMidiChordItems> Chords = ChordItemsArray_GetAll(ch, bWithTupletRest);
        const int ChordCount = int(Chords.size());
        // The first item of a chord, nullptr when it has none.
        const auto First = [&](int k) -> const TrecSimpleMidiEvent* {
            if (k >= ChordCount || Chords[k].isEmpty())
                return nullptr;
            const TrecSimpleMidiEvent* p = GetItemPtr_Channel(ch, Chords[k][0]);
            return CheckPtr(p) ? p : nullptr;
        };
        int w = 0;
        while (w <= ChordCount - f.N && !Failed())
        {
            Members.clear();
            for (int m = 0; m < f.N; ++m)
            {
                const TrecSimpleMidiEvent* p = First(w + m);
                if (!p || p->IsTuplet())
                    break;
                Members.push_back(p);
            }
            if (int(Members.size()) < f.N)
            {
                ++w;
                continue;
            }
            const TrecSimpleMidiEvent* Next = First(w + f.N);
            const float Start = Members.front()->GetEventStartTime();
            bool bOk = MeasureInfoTable.IsAtSpecialPos_RefDuration_Simple(Start, f.Ref, f.PosErr);
            float Sum = 0.0f;
            for (int j = 0; j < f.N && bOk; ++j)
            {
                float Gap = 0.0f;
                if (j < f.N - 1)
                    Gap = Members[size_t(j) + 1]->GetEventStartTime() - Members[size_t(j)]->GetEventStartTime();
                else if (Next)
                    Gap = Next->GetEventStartTime() - Members.back()->GetEventStartTime();
                else
                    Gap = Members.back()->GetEventDuration();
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
        if (Failed())
            return;
    }
}
