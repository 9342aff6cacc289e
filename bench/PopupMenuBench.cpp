// Opening the pattern menu of a four-note group in 4/4 on an offscreen window: the menu built
// (the fitting patterns looked up, one item each) and drawn once, as it first shows.

#include "bench/BenchWindow.h"

#include "document/ZvkABCDocumentText.h"
#include "ui/TZvkOwnerDrawnMenu.h"

#include <QImage>
#include <QPainter>

namespace
{

QString FourQuartersDocument()
{
    return QStringList{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                       QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice"),
                       QStringLiteral("4/4 1 2 3 4 | 5 6 7 1 | 1 2 3 4 |"), QString(), QStringLiteral(".Words"),
                       QString()}
        .join(QStringLiteral("\r\n"));
}

void BM_OpenPatternMenu_FourNotes(benchmark::State& state)
{
    TBenchWindowOn B(FourQuartersDocument());
    TZvk4SimpleBuffer* M = B.Window ? B.Window->GetSimpleBuffer() : nullptr;
    if (!M)
    {
        state.SkipWithError("no window");
        return;
    }
    // After the last four quarters, typed in a row.
    int last = M->Basic_GetLast();
    while (last > 0 && !M->Basic_IsNote(last))
        --last;
    B.Window->SetCaretPosFromBasicIndex(last, true);
    TFormZvk4Main::PopupMenuHook = [](QMenu*, const QPoint&) {};
    int items = 0;
    for (auto _ : state)
    {
        TZvk4SimpleBuffer::TypedNoteCount = 4;
        B.Window->CreateAndPopupMenuForSetDVGroup_FromCaretOrSelection();
        TZvkOwnerDrawnMenu* menu = B.Window->PopupMenuForSetDVGroup();
        if (!menu)
        {
            state.SkipWithError("no menu");
            break;
        }
        menu->resize(menu->sizeHint());
        QImage image(menu->size(), QImage::Format_ARGB32_Premultiplied);
        menu->render(&image);
        items = menu->ItemCount();
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["items"] = items;
    TFormZvk4Main::PopupMenuHook = nullptr;
    TZvk4SimpleBuffer::TypedNoteCount = 0;
}

} // namespace

BENCHMARK(BM_OpenPatternMenu_FourNotes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
