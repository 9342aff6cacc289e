// A verse added on 欢乐颂 through the verse dialog, answered at once with a confirmed record:
// from the returned record (the verse line computed and applied, the recompile and layout, the
// snapshot) to the repainted visible page. The undo between runs is not timed.

#include "bench/BenchDocuments.h"
#include "bench/BenchWindow.h"
#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "document/TQXABCSynRichEdit.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace
{

// The caret left of the first note of the last line but one; false when there is none.
bool CaretAtALineStart(TBenchWindowOn& W)
{
    TZvk4SimpleBuffer* M = W.Window ? W.Window->GetSimpleBuffer() : nullptr;
    if (!M || M->Line_GetCount() < 2)
        return false;
    const TQXRange Line = M->Line_GetBasicIndexRange(M->Line_GetCount() - 2);
    for (int b = Line.StartIndex; b <= Line.GetEndIndex(); ++b)
        if (M->Basic_IsNote(b) && !M->Basic_IsRest(b))
        {
            W.Window->SetupCaretPos(TrecZvk4CaretPos_Index::Create(b, false), true, false);
            return true;
        }
    return false;
}

void BM_AddLyricVerseWithDialog_Demo(benchmark::State& state)
{
    TBenchWindowOn W(BenchDocuments_DemoText());
    if (!CaretAtALineStart(W))
    {
        state.SkipWithError("document missing");
        return;
    }
    const QString Dialog = QStringLiteral("TZvk4FormEditLyricVerse");
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyricVerse>(
        Dialog, [](TrecZvk4FormInfo_EditLyricVerse& AInfo)
        {
            AInfo.Value.ABCText_Lyrics = QStringLiteral("欢乐女神圣洁美丽，灿烂光芒照大地。");
            return true;
        });
    TimeAddWithDialog(
        state, W, [&W] { return W.Window->Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); },
        [&W](benchmark::State& AState)
        {
            W.Window->Operation_Undo();
            if (CaretAtALineStart(W))
                return true;
            AState.SkipWithError("no caret after the undo");
            return false;
        },
        "no verse added");
    TZvk4DialogSeam::Clear(Dialog);
}
BENCHMARK(BM_AddLyricVerseWithDialog_Demo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
