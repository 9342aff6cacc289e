// A double click on 欢乐颂 up to its dialog: from the double-click event on the score panel (the
// second press; the first click before it is not timed) to the dialog seam being asked, which
// cancels: a note in sight of the panel, which opens the verse dialog for a new verse.

#include "bench/BenchDocuments.h"
#include "bench/BenchWindow.h"
#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{

using TClock = std::chrono::steady_clock;

void SendMouse(QWidget* ABox, QEvent::Type AType, const QPoint& ADevice)
{
    const qreal ratio = ABox->devicePixelRatioF();
    const QPointF at(ADevice.x() / ratio, ADevice.y() / ratio);
    QMouseEvent e(AType, at, ABox->mapToGlobal(at), Qt::LeftButton,
                  AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ABox, &e);
}

void BM_DoubleClickToVerseDialog_Note(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_DemoText());
    // Painted once, so that the model knows the panel it is drawn on.
    if (W.Window)
    {
        W.Window->Redraw(false);
        W.Window->ScorePanel()->PaintBox()->repaint();
        QCoreApplication::processEvents();
    }
    TZvk4SimpleBuffer* M = W.Window ? W.Window->GetSimpleBuffer() : nullptr;
    if (!M)
    {
        state.SkipWithError("document missing");
        return;
    }
    // The third note in sight.
    QWidget* box = W.Window->ScorePanel()->PaintBox();
    TrecZvk4SymbolBufferIndex target;
    int notes = 0;
    for (int b = 0; b < M->Basic_GetCount() && target.IsInvalid(); ++b)
    {
        TrecZvk4SymbolBufferIndex note;
        note.InitializeToBasic(b);
        const TRect r = M->GetDeviceRectOfSymbol(note);
        if (M->Basic_IsNote(b) && !M->Basic_IsRest(b) && r.Top > 0 && r.Bottom < box->height() - 100 && ++notes == 3)
            target = note;
    }
    if (target.IsInvalid())
    {
        state.SkipWithError("no symbol to click");
        return;
    }
    const TRect r = M->GetDeviceRectOfSymbol(target);
    const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);

    // Any other dialog answers Cancel without showing.
    TZvk4DialogSeam::SetCancelUnanswered(true);
    TFormZvk4Main::EditTitleBlockHook = [](TrecZvk4FormInfo_EditTitleBlock&, bool&, int) { return false; };
    const QString Dialog = QStringLiteral("TZvk4FormEditLyricVerse");
    TClock::time_point asked;
    int asks = 0;
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyricVerse>(Dialog, [&](TrecZvk4FormInfo_EditLyricVerse&) {
        asked = TClock::now();
        ++asks;
        return false;
    });
    double ms = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        SendMouse(box, QEvent::MouseButtonPress, at);
        SendMouse(box, QEvent::MouseButtonRelease, at);
        const int before = asks;
        state.ResumeTiming();
        const TClock::time_point t0 = TClock::now();
        SendMouse(box, QEvent::MouseButtonDblClick, at);
        state.PauseTiming();
        SendMouse(box, QEvent::MouseButtonRelease, at);
        if (asks != before + 1)
        {
            state.SkipWithError("the double click asked no dialog");
            break;
        }
        ms += std::chrono::duration<double, std::milli>(asked - t0).count();
        state.ResumeTiming();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["to_dialog_ms"] = ms / n;
    TZvk4DialogSeam::Clear(Dialog);
    TZvk4DialogSeam::SetCancelUnanswered(false);
    TFormZvk4Main::EditTitleBlockHook = nullptr;
}

BENCHMARK(BM_DoubleClickToVerseDialog_Note)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
