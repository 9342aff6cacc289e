// One tick of the playing indicator near the end of a song, as the play window runs it: the
// position of the indicator and the scrolling controller, on a model laid out with the music
// font on a 96 DPI panel, without painting (the panel's repaint hooks are empty). The demo song
// should stay under 0.1 ms a tick; the ten-times document shows how the tick grows with the song.
// The repeat songs play in the order of their signs (a repeat on every line and a D.C. at the
// end: two ranges and more a line), so the tick finds its measure among many ranges.

#include "bench/BenchMain.h"
#include "bench/BenchDocuments.h"
#include "bench/BenchModel.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/Zvk4Geometry.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4PlaybackLink.h"
#include "model/TrecNoteInfoForContinueScrollInfo.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr float cTick = 0.05f;

// ALines lines of four measures, the first two of each repeated, and a D.C. at the end.
QString RepeatsSong(int ALines)
{
    const QString Line = QStringLiteral("|: 3 3 4 5 | 5 4 (3_2_) 2 :| 1. 1_ (2_3_) 0 | 3. 2_ 2- | $");
    QStringList Voice;
    for (int l = 0; l < ALines; ++l)
        Voice << Line;
    return QStringLiteral("// ZVK-ABC File Ver 1.0\r\n\r\n.Title\r\nTitle = Bench\r\nKeyAndMeters = {1=D,4/4}\r\n\r\n"
                          ".Voice\r\n") +
           Voice.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\n.Words\r\n\r\n.Attachments\r\n"
                          "Often@%1R(0.00,-3.00) = Repeat-DC, {}, [], $FF000000, True\r\n\r\n.Page\r\n")
               .arg(4 * ALines);
}

void PlayingIndicatorTick(benchmark::State& state, const QString& AText, bool bWithRepeats = false)
{
    ApplicationOptions_Current().SetToDefault();
    References_Current().SetToDefault();
    const TBenchModel B = BenchModel_Build(state, AText);
    if (!B.Model)
        return;
    TZvk4SimpleBuffer& M = *B.Model;

    QImage Image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics Graphics(&Image, 96.0f, 96.0f);
    PrepareGraphicsForPageDrawing(Graphics, 1.0f);
    TZvk4ScorePanelGeometry Panel;
    Panel.SetMemGraphics(&Graphics);
    Panel.SetViewSize_Pixel(Image.size());
    Panel.SetPageCount(M.GetPagesCount());
    if (!Panel.GetCalcInfoAndUpdateHMI())
    {
        state.SkipWithError("the panel could not be laid out");
        return;
    }
    M.ScorePanel = &Panel;
    M.PageRectArray_View = QList<TGPRectF>(Panel.CalcInfo.PageRectArray.begin(), Panel.CalcInfo.PageRectArray.end());

    // The first song straight through or in the order of its signs, as the buffer's walk leaves it.
    QList<TQXRange> Order = {M.SectionInfo_Get_SystemMeasureIndexRange(0)};
    if (bWithRepeats && !M.Melody_MakeBuffer_GetRepeatInfo_New(0, Order))
    {
        state.SkipWithError("the song has no play order");
        return;
    }
    TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
    Info = TrecNoteInfoForContinueScrollInfo();
    Info.FirstNote = M.Song_GetFirstNote(0);
    Info.RepeatMeasureRangeArray = Order;
    float Total = 0.0f;
    for (const TQXRange& r : Order)
        for (int s = r.StartIndex; s <= r.GetEndIndex(); ++s)
            Total += M.Measure_GetDVSum(M.System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(s, 0));

    // Play up to the last beat, so the view has followed and settled there.
    const float End = Total - 1.0f;
    for (float E = End - 16.0f; E <= End; E += cTick)
        M.PlayingIndicator_ScrollToVisible_ThenRedraw(E, false);
    if (M.GetPlayingNote() < 0)
    {
        state.SkipWithError("no note plays at the end");
        return;
    }
    int k = 0;
    for (auto _ : state)
    {
        M.PlayingIndicator_ScrollToVisible_ThenRedraw(End + cTick * float(k & 7), false);
        ++k;
        benchmark::DoNotOptimize(M.FCalcInfoFromNote.PlayingMeasureViewRect);
    }
    state.counters["measures"] = M.Measure_GetCount();
    state.counters["ranges"] = int(Order.size());
    M.ScorePanel = nullptr;
    Panel.SetMemGraphics(nullptr);
    Info = TrecNoteInfoForContinueScrollInfo();
}

void BM_PlayingIndicatorTick_Demo(benchmark::State& state) { PlayingIndicatorTick(state, BenchDocuments_DemoText()); }
void BM_PlayingIndicatorTick_TenTimes(benchmark::State& state)
{
    PlayingIndicatorTick(state, BenchDocuments_LargeText());
}

void BM_PlayingIndicatorTick_Repeats(benchmark::State& state) { PlayingIndicatorTick(state, RepeatsSong(8), true); }
void BM_PlayingIndicatorTick_RepeatsTenTimes(benchmark::State& state)
{
    PlayingIndicatorTick(state, RepeatsSong(80), true);
}

BENCHMARK(BM_PlayingIndicatorTick_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayingIndicatorTick_TenTimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayingIndicatorTick_Repeats)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayingIndicatorTick_RepeatsTenTimes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
