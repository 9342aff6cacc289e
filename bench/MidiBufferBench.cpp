// The MIDI event buffer at the size of a long piece: Update of a buffer of many note events
// over 16 channels with 1,000 tempo changes, and adding notes after many tempo changes.

#include "bench/BenchMain.h"
#include "playback/TMidiBuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace
{

struct TNote
{
    float At, Duration;
    int Channel, Pitch;
};

// ANoteCount notes (twice as many note events) over 16 channels in runs of quarter and
// eighth notes, two voices per channel, in a shuffled order so the sorts have work to do.
std::vector<TNote> MakeNotes(int ANoteCount)
{
    std::vector<TNote> Notes;
    Notes.reserve(ANoteCount);
    const int PerChannel = ANoteCount / 16;
    for (int ch = 0; ch < 16; ++ch)
    {
        float At[2] = {0.0f, 0.0f};
        for (int i = 0; i < PerChannel; ++i)
        {
            const int Voice = i % 2;
            const float Duration = (i / 2) % 3 == 0 ? 0.5f : 1.0f;
            Notes.push_back({At[Voice], Duration, ch, 48 + (i * 7 + ch) % 36});
            At[Voice] += Duration;
        }
    }
    std::mt19937 Random(1234);
    std::shuffle(Notes.begin(), Notes.end(), Random);
    return Notes;
}

float PieceLength(const std::vector<TNote>& ANotes)
{
    float r = 0.0f;
    for (const TNote& n : ANotes)
        r = std::max(r, n.At + n.Duration);
    return r;
}

void AddTempos(TMidiBuffer& b, int ACount, float ALength)
{
    for (int k = 0; k < ACount; ++k)
        b.AddTempo(ALength * float(k) / float(ACount), k % 2 == 0 ? 96.0f : 104.0f);
}

void BM_UpdateManyNotes(benchmark::State& state)
{
    const int NoteEvents = int(state.range(0));
    const std::vector<TNote> Notes = MakeNotes(NoteEvents / 2);
    TMidiBuffer Source;
    AddTempos(Source, 1000, PieceLength(Notes));
    for (const TNote& n : Notes)
        Source.AddNote(n.At, n.Duration, n.Channel, n.Pitch, 100, 0);
    for (auto _ : state)
    {
        state.PauseTiming();
        TMidiBuffer b;
        b.TrackEventList = Source.TrackEventList;
        state.ResumeTiming();
        b.Update();
        benchmark::DoNotOptimize(b.TotalTime());
    }
    state.counters["note_events"] = NoteEvents;
}
BENCHMARK(BM_UpdateManyNotes)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_AddNotesAfterTempos(benchmark::State& state)
{
    const std::vector<TNote> Notes = MakeNotes(int(state.range(0)));
    std::vector<TNote> InOrder = Notes;
    std::stable_sort(InOrder.begin(), InOrder.end(), [](const TNote& a, const TNote& b) { return a.At < b.At; });
    const float Length = PieceLength(Notes);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto b = std::make_unique<TMidiBuffer>();
        AddTempos(*b, 2000, Length);
        state.ResumeTiming();
        for (const TNote& n : InOrder)
            b->AddNote(n.At, n.Duration, n.Channel, n.Pitch, 100, 0);
        benchmark::DoNotOptimize(b->TrackEventList.ChannelEvent[0].size());
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddNotesAfterTempos)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv);
}
