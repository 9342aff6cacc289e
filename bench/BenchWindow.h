#pragma once

// A main window on a copy of a document, in a program folder of its own, for the benchmarks
// that drive the window as a user does.

#include "bench/BenchMain.h"
#include "app/TFormZvk4Main.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4CaretPos_Index.h"
#include "foundation/ZvkProgramFolders.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

// A main window on a copy of a document, in a program folder of its own.
class TBenchWindowOn
{
public:
    explicit TBenchWindowOn(const QString& AText)
    {
        SetProgramFolder(FDir.path());
        TFormZvk4Main::MessageHook = [](const QString&) {};
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        TFormZvk4Main::QuerySaveHook = []() { return 2; };
        ApplicationOptions_Current().SetToDefault();
        ApplicationOptions_Current().SaveToFile();
        const QString File = FDir.filePath(QStringLiteral("doc.zvkabc"));
        QFile f(File);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(ABC_SplitTextToLines(AText))) < 0)
            return;
        f.close();
        Window = std::make_unique<TFormZvk4Main>(QStringList{File},
                                                 QStringLiteral("soverse-bench-") + QUuid::createUuid().toString(QUuid::Id128));
        Window->resize(1200, 900);
        Window->FormActivate();
        Window->show();
        QApplication::processEvents();
    }
    ~TBenchWindowOn()
    {
        Window.reset();
        TFormZvk4Main::MessageHook = nullptr;
        TFormZvk4Main::QuerySaveHook = nullptr;
        SetProgramFolder(QString());
    }

    // The caret after the last note of the last line but one.
    bool PlaceCaretNearTheEnd()
    {
        TZvk4SimpleBuffer* M = Window ? Window->GetSimpleBuffer() : nullptr;
        if (!M || M->Line_GetCount() < 2)
            return false;
        const TQXRange Line = M->Line_GetBasicIndexRange(M->Line_GetCount() - 2);
        for (int b = Line.GetEndIndex(); b >= Line.StartIndex; --b)
            if (M->Basic_IsNote(b))
            {
                Window->SetupCaretPos(TrecZvk4CaretPos_Index::Create(b, true), true, false);
                return true;
            }
        return false;
    }

    // Undoes the edit the iteration made and puts the caret near the end again; false with the
    // benchmark skipped when there is no caret.
    bool UndoToNearTheEnd(benchmark::State& state)
    {
        // The undo restores the selection of the snapshot before the edit (the caret of the
        // load); the next edit goes near the end again.
        Window->Operation_Undo();
        if (PlaceCaretNearTheEnd())
            return true;
        state.SkipWithError("no caret after the undo");
        return false;
    }

    void Key(int AQtKey, Qt::KeyboardModifiers AModifiers, const QString& AText)
    {
        QWidget* Panel = Window->ScorePanel()->PaintBox();
        QKeyEvent Press(QEvent::KeyPress, AQtKey, AModifiers, AText);
        QCoreApplication::sendEvent(Panel, &Press);
        QKeyEvent Release(QEvent::KeyRelease, AQtKey, AModifiers, AText);
        QCoreApplication::sendEvent(Panel, &Release);
    }

    QTemporaryDir FDir;
    std::unique_ptr<TFormZvk4Main> Window;
};

// A command that adds through a dialog the seam answers, timed with the repaint after it
// (add_ms, paint_ms, total_ms, compiles per run); AReset, untimed, undoes it and puts the caret
// back, false when it could not. AFailure names what a run that changed nothing failed to add.
inline void TimeAddWithDialog(benchmark::State& state, TBenchWindowOn& W, const std::function<bool()>& AAdd,
                              const std::function<bool(benchmark::State&)>& AReset, const char* AFailure)
{
    TQXABCSynRichEdit* Edit = W.Window->ABCSynRichEdit();
    double AddMs = 0.0;
    double PaintMs = 0.0;
    const int Compiles = W.Window->CompileCount();
    for (auto _ : state)
    {
        state.PauseTiming();
        const QString Before = Edit->GetLinesText();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        const bool bAdded = AAdd();
        const auto t1 = std::chrono::steady_clock::now();
        W.Window->ScorePanel()->PaintBox()->repaint();
        const auto t2 = std::chrono::steady_clock::now();
        AddMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        PaintMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        if (!bAdded || Edit->GetLinesText() == Before)
        {
            state.SkipWithError(AFailure);
            break;
        }
        if (!AReset(state))
            break;
        state.ResumeTiming();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["add_ms"] = AddMs / n;
    // The undo between runs compiles once too.
    state.counters["compiles"] = double(W.Window->CompileCount() - Compiles) / n;
    state.counters["paint_ms"] = PaintMs / n;
    state.counters["total_ms"] = (AddMs + PaintMs) / n;
}

// Notes typed near the end of the document, each undone before the next: the key up to the
// redraw request, the repaint of the visible page and the compiles per note.
inline void TypeANote(benchmark::State& state, const QString& AText)
{
    TBenchWindowOn W(AText);
    if (!W.Window || !W.PlaceCaretNearTheEnd())
    {
        state.SkipWithError("document missing");
        return;
    }
    TQXABCSynRichEdit* Edit = W.Window->ABCSynRichEdit();
    const QString Before = Edit->GetLinesText();
    double KeyMs = 0.0;
    double PaintMs = 0.0;
    const int Compiles = W.Window->CompileCount();
    for (auto _ : state)
    {
        // "5", then the repaint it asked for.
        const auto t0 = std::chrono::steady_clock::now();
        W.Key(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        const auto t1 = std::chrono::steady_clock::now();
        W.Window->ScorePanel()->PaintBox()->repaint();
        const auto t2 = std::chrono::steady_clock::now();
        KeyMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        PaintMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.PauseTiming();
        if (Edit->GetLinesText() == Before)
        {
            state.SkipWithError("the key typed no note");
            break;
        }
        if (!W.UndoToNearTheEnd(state))
            break;
        state.ResumeTiming();
    }
    state.counters["symbols"] = W.Window->GetSimpleBuffer()->Basic_GetCount();
    // The key up to the redraw request (edit, text change, compile, layout, snapshot), and the
    // repaint of the visible page.
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["key_ms"] = KeyMs / n;
    // Compiles per typed note (the undo between them compiles once too).
    state.counters["compiles"] = double(W.Window->CompileCount() - Compiles) / n;
    state.counters["paint_ms"] = PaintMs / n;
}

// The main of the benchmarks that drive windows: a headless widget application.
inline int BenchWindowMain(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    return BenchRunSpecified(argc, argv);
}
