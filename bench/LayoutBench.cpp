// Building and laying out documents as the program does (its music font, texts measured at
// screen resolution), and the horizontal layout steps alone on a built model.
//
// The program rebuilds the whole document on every keystroke, so the cost per symbol must not
// grow with the document: each document kind runs at two sizes, 1x and 10x, and reports
// "per_symbol" (time per basic and attached symbol) to compare.
//   BracedTwoParts/n: the demo song (two parts joined by braces, lyrics) repeated n times.
//   SinglePartBraceAtEnd/n: a single-part song of n lines whose last two are braced.
//   SinglePart/n: the same without the brace.
//   DemoWithAttachmentItems: the demo with four ".Attachments" items on every measure, against
//   Demo for the time each item adds.
//   PlaybackStepsShare: the share of the build taken by the change events and MIDI numbers.
//   TenTimesWithEndings: TenTimes in groups of 16 measures closed by two endings, with a Fine and
//   a D.C. every 64 measures.
//   VoltaAndBraceStepsShare: the share of the layout taken by the volta and brace steps.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "foundation/TQXFineTimer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

namespace {

void SetSymbolCounters(benchmark::State& state, const TZvk4SimpleBuffer& AModel)
{
    const double Symbols = double(AModel.Basic_GetCount()) + double(AModel.Attach_GetCount());
    state.counters["symbols"] = Symbols;
    state.counters["lines"] = AModel.Line_GetCount();
    state.counters["system_lines"] = AModel.System_GetSystemLineCount();
    state.counters["pages"] = AModel.GetPagesCount();
    state.counters["per_symbol"] =
        benchmark::Counter(Symbols, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BuildAndLayout(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    {
        TZvk4SimpleBuffer Model(&Doc);
        if (Model.BuildFailed())
        {
            state.SkipWithError("the document could not be built");
            return;
        }
    }
    int Lines = 0;
    for (auto _ : state)
    {
        TZvk4SimpleBuffer Model(&Doc);
        Lines = Model.Line_GetCount();
        benchmark::DoNotOptimize(Lines);
    }
    TZvk4SimpleBuffer Model(&Doc);
    SetSymbolCounters(state, Model);
}

// Spacing, line breaking, justification and the row placement again on a built model.
void HorzLayout(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("demo document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    TZvk4SimpleBuffer Model(&Doc);
    for (auto _ : state)
    {
        Model.AutoSetAWCoef();
        Model.GetLineRangeArray();
        Model.AdjustAWCoefToFitLayoutWidth();
        Model.UpdateAllBasicSymbolsHorzPosFromAW(TGPPointF(0.0f, 0.0f));
        benchmark::DoNotOptimize(Model.Line_GetCount());
    }
    SetSymbolCounters(state, Model);
}

void BM_BuildAndLayout_Demo(benchmark::State& state) { BuildAndLayout(state, BenchDocuments_DemoText()); }
void BM_BuildAndLayout_TenTimes(benchmark::State& state) { BuildAndLayout(state, BenchDocuments_LargeText()); }
// The demo with a volta, a hairpin, an often-used mark and an extend item on every measure.
void BM_BuildAndLayout_DemoWithAttachmentItems(benchmark::State& state)
{
    BuildAndLayout(state, BenchDocuments_DemoWithAttachmentItems());
}
// The ten-times document with first and second endings every 16 measures.
void BM_BuildAndLayout_TenTimesWithEndings(benchmark::State& state)
{
    BuildAndLayout(state, BenchDocuments_LargeTextWithEndings());
}
void BM_BuildAndLayout_BracedTwoParts(benchmark::State& state)
{
    BuildAndLayout(state, BenchDocuments_DemoRepeated(int(state.range(0))));
}
void BM_BuildAndLayout_SinglePartBraceAtEnd(benchmark::State& state)
{
    BuildAndLayout(state, BenchDocuments_SinglePartSong(int(state.range(0)), true));
}
void BM_BuildAndLayout_SinglePart(benchmark::State& state)
{
    BuildAndLayout(state, BenchDocuments_SinglePartSong(int(state.range(0)), false));
}
// The layout's profiling marks: the share of the layout taken by the volta and brace steps,
// summed over the iterations. Volta steps: building the list, making the brackets, stretching
// attached brackets over line ends. Brace step: finding the braced systems from the braces over
// the laid-out lines; it runs after the layout and is counted against the layout's time alone.
void VoltaAndBraceStepsShare(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    static const QRegularExpression Line(QStringLiteral("^\\s*(\\S.*?)=([0-9.]+)ms"));
    double Volta = 0.0, Brace = 0.0, Layout = 0.0;
    for (auto _ : state)
    {
        TQXFineTimer::Start(0);
        TZvk4SimpleBuffer Model(&Doc);
        TQXFineTimer::Stop(0);
        for (const QString& l : TQXFineTimer::GetResult(0))
        {
            const QRegularExpressionMatch m = Line.match(l);
            if (!m.hasMatch())
                continue;
            const QString Id = m.captured(1);
            const double Ms = m.captured(2).toDouble();
            if (Id.startsWith(QLatin1String("Enter-SimBuf.LocateAllSymbols")))
                Layout += Ms;
            else if (Id == QLatin1String("LAS GetFangZiInfoArray") || Id == QLatin1String("LAS CreateFangZis")
                     || Id == QLatin1String("LAS ProcessAutoAlign_WrappedAttachFangZis"))
                Volta += Ms;
            else if (Id == QLatin1String("Process_System: System_GetLineRangeArray"))
                Brace += Ms;
        }
    }
    state.counters["volta_ms"] = benchmark::Counter(Volta, benchmark::Counter::kAvgIterations);
    state.counters["brace_ms"] = benchmark::Counter(Brace, benchmark::Counter::kAvgIterations);
    state.counters["layout_ms"] = benchmark::Counter(Layout, benchmark::Counter::kAvgIterations);
    state.counters["share_pct"] = Layout > 0.0 ? 100.0 * (Volta + Brace) / Layout : 0.0;
}
// One part in lines of four measures, first and second endings every 16 measures.
void BM_VoltaAndBraceStepsShare_TenTimesWithEndings(benchmark::State& state)
{
    VoltaAndBraceStepsShare(state, BenchDocuments_LargeTextWithEndings());
}
// The demo ten times over: two-part systems joined by braces.
void BM_VoltaAndBraceStepsShare_DemoTenTimes(benchmark::State& state)
{
    VoltaAndBraceStepsShare(state, BenchDocuments_DemoRepeated(10));
}

// The share of the whole model build (layout included) taken by the two playback steps that
// run on every compile: the meter/key/tempo change events and the notes' MIDI numbers.
void PlaybackStepsShare(benchmark::State& state, const QString& AText)
{
    if (AText.isEmpty())
    {
        state.SkipWithError("document missing");
        return;
    }
    TZvk4ABCBuffer Doc(AText);
    static const QRegularExpression Line(QStringLiteral("^\\s*(\\S.*?)=([0-9.]+)ms"));
    double Events = 0.0, MidiNotes = 0.0, Build = 0.0;
    for (auto _ : state)
    {
        QElapsedTimer Clock;
        Clock.start();
        TQXFineTimer::Start(0);
        TZvk4SimpleBuffer Model(&Doc);
        TQXFineTimer::Stop(0);
        Build += double(Clock.nsecsElapsed()) / 1e6;
        for (const QString& l : TQXFineTimer::GetResult(0))
        {
            const QRegularExpressionMatch m = Line.match(l);
            if (!m.hasMatch())
                continue;
            const QString Id = m.captured(1);
            if (Id == QLatin1String("EventArray_MeterAndKeyAndTempoChange_Update_AllSong"))
                Events += m.captured(2).toDouble();
            else if (Id == QLatin1String("UpdateMidiNotes_AllSong**"))
                MidiNotes += m.captured(2).toDouble();
        }
    }
    state.counters["events_ms"] = benchmark::Counter(Events, benchmark::Counter::kAvgIterations);
    state.counters["midi_ms"] = benchmark::Counter(MidiNotes, benchmark::Counter::kAvgIterations);
    state.counters["build_ms"] = benchmark::Counter(Build, benchmark::Counter::kAvgIterations);
    state.counters["steps_share_pct"] = Build > 0.0 ? 100.0 * (Events + MidiNotes) / Build : 0.0;
}
void BM_PlaybackStepsShare_Demo(benchmark::State& state) { PlaybackStepsShare(state, BenchDocuments_DemoText()); }
void BM_PlaybackStepsShare_TenTimes(benchmark::State& state)
{
    PlaybackStepsShare(state, BenchDocuments_LargeText());
}
// The demo ten times over: braced two-part systems, where the MIDI numbers follow the keys by
// position in the song.
void BM_PlaybackStepsShare_DemoTenTimes(benchmark::State& state)
{
    PlaybackStepsShare(state, BenchDocuments_DemoRepeated(10));
}

void BM_HorzLayout_Demo(benchmark::State& state) { HorzLayout(state, BenchDocuments_DemoText()); }
void BM_HorzLayout_TenTimes(benchmark::State& state) { HorzLayout(state, BenchDocuments_LargeText()); }

BENCHMARK(BM_BuildAndLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_DemoWithAttachmentItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_TenTimesWithEndings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoltaAndBraceStepsShare_TenTimesWithEndings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoltaAndBraceStepsShare_DemoTenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackStepsShare_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackStepsShare_TenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaybackStepsShare_DemoTenTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_BracedTwoParts)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_SinglePartBraceAtEnd)->Arg(128)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayout_SinglePart)->Arg(128)->Arg(1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorzLayout_Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HorzLayout_TenTimes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
