// The main window on 欢乐颂 from its creation to its first painted page, as the program starts it
// (created, shown, the document opened by the first activation), with the menus, tool bars and
// note-button images built from the table and with an empty table. Only that span is timed;
// closing the window is not. Also the per-redraw work of the menus: the justify-all button and
// the check marks.

#include "bench/BenchWindow.h"

#include "app/ZvkInstanceMarker.h"
#include "app/ZvkMenuTable.h"
#include "bench/BenchDocuments.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"

#include <QEvent>
#include <QObject>

namespace
{

// Sets when the score panel gets a paint event while a built page is there to show.
class TFirstPagePaint : public QObject
{
public:
    explicit TFirstPagePaint(const TFormZvk4Main& AWindow) : FWindow(AWindow) {}
    bool bPainted = false;

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint && FWindow.FirstActivationDone() && FWindow.GetSimpleBuffer() &&
            FWindow.GetSimpleBuffer()->GetPagesCount() > 0 &&
            !FWindow.FileNameOpened().isEmpty())
            bPainted = true;
        return QObject::eventFilter(AObject, AEvent);
    }

private:
    const TFormZvk4Main& FWindow;
};

// A program folder with default options and a copy of the document, for windows made one after
// the other.
class TStartUpFolder
{
public:
    explicit TStartUpFolder(const QString& AText)
    {
        SetProgramFolder(FDir.path());
        TFormZvk4Main::MessageHook = [](const QString&) {};
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        TFormZvk4Main::QuerySaveHook = []() { return 2; };
        TFormZvk4Main::ViewAutoSaveFilesHook = [](TrecZvk5FormInfo_ViewAutoSaveFiles&) { return false; };
        ApplicationOptions_Current().SetToDefault();
        ApplicationOptions_Current().SaveToFile();
        File = FDir.filePath(QStringLiteral("欢乐颂.zvkabc"));
        QFile f(File);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(ABC_SplitTextToLines(AText))) < 0)
            File.clear();
    }
    ~TStartUpFolder()
    {
        TFormZvk4Main::MessageHook = nullptr;
        TFormZvk4Main::QuerySaveHook = nullptr;
        TFormZvk4Main::MenuTableHook = nullptr;
        TFormZvk4Main::ViewAutoSaveFilesHook = nullptr;
        SetProgramFolder(QString());
    }

    QTemporaryDir FDir;
    QString File;
};

void StartUp(benchmark::State& state, bool bWithMenus)
{
    TStartUpFolder folder(BenchDocuments_DemoText());
    if (folder.File.isEmpty())
    {
        state.SkipWithError("document not written");
        return;
    }
    // The window's own tables, or none.
    if (!bWithMenus)
        TFormZvk4Main::MenuTableHook = [] { return std::vector<std::span<const TrecZvk4MenuItemDef>>{}; };
    double constructMs = 0.0;
    int actions = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        auto window = std::make_unique<TFormZvk4Main>(
            QStringList{folder.File}, QStringLiteral("soverse-bench-") + QUuid::createUuid().toString(QUuid::Id128));
        const auto t1 = std::chrono::steady_clock::now();
        TFirstPagePaint watch(*window);
        window->ScorePanel()->PaintBox()->installEventFilter(&watch);
        window->show();
        for (int spins = 0; !watch.bPainted && spins < 100000; ++spins)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        const auto t2 = std::chrono::steady_clock::now();
        if (!watch.bPainted)
        {
            state.SkipWithError("no page was painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        constructMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        actions = int(window->findChildren<QAction*>().size());
        window->ScorePanel()->PaintBox()->removeEventFilter(&watch);
        // Closed as the program ends, so the next start finds no marker of an abnormal end.
        window.reset();
        ZvkInstanceMarker_Delete();
        QApplication::processEvents();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // The constructor alone (the menus and tool bars are built there), and the actions made.
    state.counters["construct_ms"] = constructMs / n;
    state.counters["actions"] = actions;
}

void BM_StartUpToFirstPage_WithMenus(benchmark::State& state) { StartUp(state, true); }
void BM_StartUpToFirstPage_WithoutMenus(benchmark::State& state) { StartUp(state, false); }

// What a redraw adds for the menus: the justify-all button (one pass over the paragraphs) and
// the check marks of the items.
void MenusPerRedraw(benchmark::State& state, const QString& AText, bool bJustifyAll = false)
{
    {
        TBenchWindowOn W(AText);
        if (!W.Window || !W.Window->GetSimpleBuffer() || !W.Window->ToolButton(QStringLiteral("tbtnJustifyHorzAll")))
        {
            state.SkipWithError("no window with the table's tool bars");
        }
        else
        {
            // Every paragraph justified: the pass runs to the end instead of stopping early.
            if (bJustifyAll && !W.Window->AllParagraphIsJustifyHorz(false))
                W.Window->Operation_ToggleParagraphJustifyHorz_All();
            state.counters["all_justified"] = W.Window->AllParagraphIsJustifyHorz(false) ? 1 : 0;
            state.counters["paragraphs"] = W.Window->GetSimpleBuffer()->Paragraph_GetCount();
            for (auto _ : state)
            {
                W.Window->UpdateButtonStatus_tbtnJustifyHorzAll();
                W.Window->SetMenuItemCheckedFromReferences();
            }
            state.counters["symbols"] = W.Window->GetSimpleBuffer()->Basic_GetCount();
        }
    }
}

void BM_MenusPerRedraw_Demo(benchmark::State& state) { MenusPerRedraw(state, BenchDocuments_DemoText()); }
void BM_MenusPerRedraw_TenTimes(benchmark::State& state) { MenusPerRedraw(state, BenchDocuments_LargeText()); }
void BM_MenusPerRedraw_TenTimes_AllJustified(benchmark::State& state)
{
    MenusPerRedraw(state, BenchDocuments_LargeText(), true);
}

} // namespace

BENCHMARK(BM_StartUpToFirstPage_WithMenus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpToFirstPage_WithoutMenus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MenusPerRedraw_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenusPerRedraw_TenTimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenusPerRedraw_TenTimes_AllJustified)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return BenchWindowMain(argc, argv);
}
