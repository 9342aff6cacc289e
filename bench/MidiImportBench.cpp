// The MIDI import's conversion as the import command runs it (every channel, default options):
// generated songs of 10,000 and 100,000 notes over the 15 melodic channels, and two hostile
// files, 50,000 note-ons at one tick and a note at the last tick a file can reach. `per_note`
// is the time of one conversion over the file's notes, which should not grow with size.

#include "bench/BenchMain.h"
#include "bench/BenchMidiFiles.h"

#include "io/midiimport/ZvkMidiImport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{

TrecOptionsForGetABCTextFromMidiFile AllChannels()
{
    TrecOptionsForGetABCTextFromMidiFile Options;
    Options.chs = TMidiChannels();
    return Options;
}

// Converts AFile per iteration; converted is 1 when it gave texts, 0 when it failed.
void Convert(benchmark::State& state, const QString& AFile, int ANotes, bool bMayFail)
{
    const TrecOptionsForGetABCTextFromMidiFile Options = AllChannels();
    bool bOk = false;
    qsizetype VoiceChars = 0;
    for (auto _ : state)
    {
        QString Voice, Lyric, Error;
        bOk = GetABCTextFromMidiFile(AFile, Options, Voice, Lyric, &Error);
        if (!bOk && !bMayFail)
        {
            state.SkipWithError(qPrintable(QStringLiteral("the conversion failed: ") + Error));
            return;
        }
        VoiceChars = Voice.size();
    }
    state.counters["notes"] = ANotes;
    state.counters["converted"] = bOk ? 1 : 0;
    state.counters["voice_kchars"] = double(VoiceChars) / 1000.0;
    state.counters["per_note"] = benchmark::Counter(double(state.iterations()) * ANotes,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MidiImport_Song(benchmark::State& state)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("song.mid"));
    BenchMidiFiles::TSongKinds Kinds;
    Kinds.NoteCount = int(state.range(0));
    Kinds.Seed = 20261217;
    if (!Dir.isValid() || !BenchMidiFiles::WriteSong(File, Kinds))
    {
        state.SkipWithError("the song could not be written");
        return;
    }
    Convert(state, File, Kinds.NoteCount, false);
}
BENCHMARK(BM_MidiImport_Song)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void Hostile(benchmark::State& state, const QByteArray& ABytes, int ANotes)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("hostile.mid"));
    if (!Dir.isValid() || !BenchMidiFiles::WriteBytes(File, ABytes))
    {
        state.SkipWithError("the file could not be written");
        return;
    }
    Convert(state, File, ANotes, true);
}

void BM_MidiImport_OneTickChord(benchmark::State& state)
{
    Hostile(state, BenchMidiFiles::OneTickChordFile(50000), 50000);
}
BENCHMARK(BM_MidiImport_OneTickChord)->Unit(benchmark::kMillisecond);

void BM_MidiImport_LatestNote(benchmark::State& state)
{
    Hostile(state, BenchMidiFiles::LatestNoteFile(), 2);
}
BENCHMARK(BM_MidiImport_LatestNote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
