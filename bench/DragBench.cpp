// The mouse over the score panel on page 1 of the ten-times document at 100 %: one move's hit
// test with the status texts, and one drag step of a copied attachment (status, attach-to,
// ghost and attach line), with the area the panel repaints for the ghost.

#include "bench/BenchDocuments.h"
#include "bench/BenchWindow.h"

#include "foundation/TQXMyUtilsWindows.h"

#include <QMouseEvent>
#include <QRegion>

#include <vector>

namespace
{

// The ten-times document with a text over the first bar's second note.
QString DocWithAText()
{
    QString Text = BenchDocuments_LargeText();
    const QString Header = QStringLiteral("\r\n.Attachments\r\n");
    const qsizetype At = Text.indexOf(Header);
    if (At >= 0)
        Text.insert(At + Header.size(), QStringLiteral("Text@1,2(0.00,-3.00) = Default, rit., {}, [], $FF000000, True, "
                                                       "False, DrawOrderNormal\r\n"));
    return Text;
}

void SendMouse(QWidget* ABox, QEvent::Type AType, const QPoint& AAt, Qt::MouseButtons AButtons,
               Qt::KeyboardModifiers AModifiers)
{
    QMouseEvent e(AType, QPointF(AAt), ABox->mapToGlobal(QPointF(AAt)),
                  AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, AButtons, AModifiers);
    QCoreApplication::sendEvent(ABox, &e);
}

QPoint Centre(const TRect& R)
{
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

// What the ghost covers: its rectangle, the plus sign left of it and the attach line.
QRegion GhostArea(const TRect& R, bool bPlus, const TrecZvk4Line& ALine)
{
    QRect bounds = QRect(R.Left, R.Top, R.Width(), R.Height()).normalized();
    if (bPlus)
        bounds |= QRect(R.Left - 8, R.Top - 8, 9, 9);
    bounds |= QRect(QPoint(ALine.Pt_from.X, ALine.Pt_from.Y), QPoint(ALine.Pt_To.X, ALine.Pt_To.Y)).normalized();
    // The pen's pixel and one more on every side.
    return QRegion(QRect(bounds.left(), bounds.top(), bounds.width() + 1, bounds.height() + 1).adjusted(-1, -1, 1, 1));
}

qint64 Area(const QRegion& ARegion)
{
    qint64 a = 0;
    for (const QRect& r : ARegion)
        a += qint64(r.width()) * r.height();
    return a;
}

// A move over the notes of page 1 without a button: the hit test, the cursor and status panels
// 5 and 6.
void BM_MouseMove_HitTestAndStatus(benchmark::State& state)
{
    TBenchWindowOn W(DocWithAText());
    TZvk4SimpleBuffer* M = W.Window ? W.Window->GetSimpleBuffer() : nullptr;
    if (!M)
    {
        state.SkipWithError("document missing");
        return;
    }
    W.Window->Operation_SetEditMode(emExtend);
    QWidget* Box = W.Window->ScorePanel()->PaintBox();
    std::vector<QPoint> Points;
    for (int b = 0; b < M->Basic_GetCount() && Points.size() < 64; ++b)
    {
        TrecZvk4SymbolBufferIndex i;
        i.InitializeToBasic(b);
        const QPoint p = Centre(M->GetDeviceRectOfSymbol(i));
        if (Box->rect().contains(p))
            Points.push_back(p);
    }
    if (Points.empty())
    {
        state.SkipWithError("no note in view");
        return;
    }
    size_t k = 0;
    for (auto _ : state)
    {
        SendMouse(Box, QEvent::MouseMove, Points[k], Qt::NoButton, Qt::NoModifier);
        k = (k + 1) % Points.size();
    }
    state.counters["points"] = double(Points.size());
}

// One drag step of the text copied with Ctrl across the first line: the status from the keys,
// the note under the moved point, the ghost and the attach line. The repaint of each step is
// checked against the old and the new ghost.
void BM_DragStep_CopyAttachment(benchmark::State& state)
{
    TBenchWindowOn W(DocWithAText());
    TZvk4SimpleBuffer* M = W.Window ? W.Window->GetSimpleBuffer() : nullptr;
    if (!M || M->Attach_GetCount() == 0)
    {
        state.SkipWithError("document missing");
        return;
    }
    W.Window->Operation_SetEditMode(emExtend);
    TQXScorePanel* Panel = W.Window->ScorePanel();
    QWidget* Box = Panel->PaintBox();
    TrecZvk4SymbolBufferIndex text;
    text.InitializeToAttach(M->Attachments_GetAttachIndexFromAttachmentsIndex(0));
    const QPoint From = Centre(M->GetDeviceRectOfSymbol(text));
    SendMouse(Box, QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::NoModifier);
    SendMouse(Box, QEvent::MouseMove, From + QPoint(5, 5), Qt::LeftButton, Qt::ControlModifier);
    const TrecZvk4DragInfo& D = W.Window->GetDragInfo();
    if (D.Status != dsDuplicateAny || !Panel->HasDragGhost())
    {
        state.SkipWithError("the drag did not start");
        return;
    }
    int dx = 5;
    qint64 Repaint = 0;
    qint64 Ghosts = 0;
    bool bTooLarge = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        const QRegion Old = GhostArea(Panel->DragGhostRect(), true, D.MouseMove.AttachLine);
        dx = dx >= 400 ? 5 : dx + 7;
        state.ResumeTiming();
        SendMouse(Box, QEvent::MouseMove, From + QPoint(dx, 5 + dx % 11), Qt::LeftButton, Qt::ControlModifier);
        state.PauseTiming();
        const QRegion Both = Old | GhostArea(Panel->DragGhostRect(), true, D.MouseMove.AttachLine);
        const QRegion Asked = Panel->DragGhostRepaintRegion();
        Repaint += Area(Asked);
        Ghosts += Area(Both);
        if (!(Asked - Both).isEmpty())
            bTooLarge = true;
        state.ResumeTiming();
    }
    SendMouse(Box, QEvent::MouseButtonRelease, From, Qt::NoButton, Qt::NoModifier);
    if (bTooLarge)
        state.SkipWithError("a step repainted more than the old and the new ghost");
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["repaint_px"] = double(Repaint) / n;
    state.counters["ghosts_px"] = double(Ghosts) / n;
    state.counters["panel_px"] = double(Box->width()) * Box->height();
}

} // namespace

BENCHMARK(BM_MouseMove_HitTestAndStatus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStep_CopyAttachment)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
