// One tick of the playing indicator near the end of a song, as the play window runs it: the
// position of the indicator and the scrolling controller, on a model laid out with the music
// font on a 96 DPI panel, without painting (the panel's repaint hooks are empty). The demo song
// should stay under 0.1 ms a tick; the ten-times document shows how the tick grows with the song.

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

#include <benchmark/benchmark.h>

namespace {

constexpr float cTick = 0.05f;

void PlayingIndicatorTick(benchmark::State& state, const QString& AText)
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

    // The first song played straight through, as the buffer's walk leaves it.
    const TQXRange Order = M.SectionInfo_Get_SystemMeasureIndexRange(0);
    TrecNoteInfoForContinueScrollInfo& Info = NoteInfoForContinueScrollInfo_Current();
    Info = TrecNoteInfoForContinueScrollInfo();
    Info.FirstNote = M.Song_GetFirstNote(0);
    Info.RepeatMeasureRangeArray = {Order};
    float Total = 0.0f;
    for (int s = Order.StartIndex; s <= Order.GetEndIndex(); ++s)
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
    M.ScorePanel = nullptr;
    Panel.SetMemGraphics(nullptr);
    Info = TrecNoteInfoForContinueScrollInfo();
}

void BM_PlayingIndicatorTick_Demo(benchmark::State& state) { PlayingIndicatorTick(state, BenchDocuments_DemoText()); }
void BM_PlayingIndicatorTick_TenTimes(benchmark::State& state)
{
    PlayingIndicatorTick(state, BenchDocuments_LargeText());
}

BENCHMARK(BM_PlayingIndicatorTick_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayingIndicatorTick_TenTimes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
