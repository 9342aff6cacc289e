// Drawing the playing indicator as every play-timer tick does: the demo song near its end, in a
// score panel over an A4 page at 96 DPI, with the default indicator options (a vertical bar
// over both parts of the system) and with a few of the busier ones (horizontal karaoke bar with
// an effect and text, the jumping ball and the simulated pointer). Should stay under 1 ms.

#include "bench/BenchDocuments.h"
#include "bench/BenchMain.h"
#include "bench/BenchModel.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4PlaybackLink.h"
#include "platform/IGPGraphics.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// Times M.DrawPlayingIndicator() alone: the model, the panel and the playing position are set up
// once, before the loop. No playback runs. The benchmark picks a note near the end and writes by
// hand the two records, FCalcInfoFromEscapedDV and FCalcInfoFromNote, that hold the playing
// position. The indicator options and the playback link are global, so both are changed for the
// loop and put back after it.
constexpr float cDpi = 96.0f;

// Arg 1: the busier options.
void BM_DrawPlayingIndicator_DemoNearEnd(benchmark::State& state)
{
    const TBenchModel B = BenchModel_Build(state, ABC_NormalizeLineBreaks(BenchDocuments_DemoText()));
    if (!B.Model)
        return;
    TZvk4SimpleBuffer& M = *B.Model;
    // A4 is 210 x 297 mm and an inch 25.4 mm: 210 * 96 / 25.4 = 793.7 and 297 * 96 / 25.4 =
    // 1122.5, rounded to 794 x 1123 pixels.
    QImage Image(int(std::nearbyint(210.0f * cDpi / 25.4f)), int(std::nearbyint(297.0f * cDpi / 25.4f)),
                 QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    IGPGraphics g(&Image, cDpi, cDpi);
    g.SetPageUnit(UnitMillimeter);
    g.SetPageScale(1.0f);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    TZvk4ScorePanelGeometry Panel;
    // Fixed answers for keyboard and mouse, so the run does not depend on where the real pointer
    // is.
    Panel.OnQueryKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    Panel.OnQueryCursorPos = [] { return TGPPoint(300, 400); };
    Panel.SetMemGraphics(&g);
    Panel.SetViewSize_Pixel(Image.size());
    Panel.SetPageCount(M.GetPagesCount());
    Panel.GetCalcInfoAndUpdateHMI();
    Panel.SetViewScale(1.0f);
    // Laid out again at the scale just set, because the page rectangles are copied from CalcInfo
    // below.
    Panel.GetCalcInfoAndUpdateHMI();
    M.ScorePanel = &Panel;
    M.PageRectArray_View = QList<TGPRectF>(Panel.CalcInfo.PageRectArray.begin(), Panel.CalcInfo.PageRectArray.end());

    // The last system's fourth note from the end.
    int Note = -1;
    // Each note found replaces the one before, so a document with fewer than four notes gives its
    // earliest note, and one without notes leaves -1.
    for (int i = M.Basic_GetCount() - 1, Seen = 0; i >= 0 && Seen < 4; --i)
        if (M.Basic_IsNote(i))
        {
            Note = i;
            ++Seen;
        }
    const int Line = M.GetLineIndexFromBasicIndex(Note);
    const int Page = M.GetPageIndexFromBasicIndex(Note);
    const TrecZvk4SystemLineInfoItem* System = M.System_GetLineInfoPtr(M.GetSystemLineIndexFromLineIndex(Line));
    // Without a non-empty line, first() and last() below would have nothing to return.
    if (Note < 0 || Page < 0 || !System || System->NonEmptyLineArray.isEmpty())
    {
        state.SkipWithError("no playing note");
        return;
    }
    const TGPRectF PageRect = Panel.GetPageRect(Page);
    Panel.SetViewLocation(TGPPointF(PageRect.X, PageRect.Y));
    const int First = System->NonEmptyLineArray.first();
    const int Last = System->NonEmptyLineArray.last();
    TrecCalcInfoFromEscapedDV& E = M.FCalcInfoFromEscapedDV;
    E.EscapedDV = 120.5f;
    E.PlayingNote = Note;
    E.DVEscapedAtNote = 0.5f;
    // Symbol positions are relative to their page; adding the page's corner turns them into view
    // positions.
    E.Indicator_ViewPosX = PageRect.X + M.Basic_GetSymbol(Note)->Pos().X;
    E.HorzBarLeft_ViewPosX = PageRect.X + DocOptions_Current().Param_Paper.MarginLeft;
    TrecZvk5PlayingNoteCalcInfo& I = M.FCalcInfoFromNote;
    I.PageIndex = Page;
    I.LineIndex = Line;
    I.PlayingLineIndex_Start = First;
    I.PlayingLineIndex_End = Last;
    I.IndicatorViewPos_Y1_long = PageRect.Y + M.LineInfoArray.at(First).GetBoundsTop() - CoefToWorld_Y(0.5f);
    I.IndicatorViewPos_Y2_long = PageRect.Y + M.LineInfoArray.at(Last).GetBoundsBottom() + CoefToWorld_Y(0.5f);

    TrecApplicationOptions_PlayIndicator& Options = ApplicationOptions_Current().Play.AdvancedOptions.Indicator;
    // A copy, not a reference: Options refers to the global record that is changed next.
    const TrecApplicationOptions_PlayIndicator Saved = Options;
    Options.SetToDefault();
    if (state.range(0))
    {
        Options.Shape = pisHorzBar;
        Options.Others.bKaraOK = true;
        Options.Others.TextAndImage.HorzBar.bEnableText = true;
        Options.Others.TextAndImage.HorzBar.bEnableEffect = true;
        Options.Others.TextAndImage.HorzBar.Effect = 4;
        Options.Others.bWithJumpBall = true;
        Options.Others.bSimulateMousePointer = true;
    }
    TZvk4PlaybackLink::IsPlaying = [] { return true; };
    {
        // The guard's scope closes right after the loop, while g still exists.
        TZvk4DestGraphicsGuard Dest(&g);
        for (auto _ : state)
        {
            M.DrawPlayingIndicator();
            benchmark::DoNotOptimize(Image.constBits());
        }
    }
    TZvk4PlaybackLink::Clear();
    Options = Saved;
    // The model was declared before the panel and so is destroyed after it; it must not keep a
    // pointer to it.
    M.ScorePanel = nullptr;
    Panel.SetMemGraphics(nullptr);
}

BENCHMARK(BM_DrawPlayingIndicator_DemoNearEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, true);
}
