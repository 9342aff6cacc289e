#pragma once

// A main window on a copy of a document, in a program folder of its own, for the benchmarks
// that drive the window as a user does.

#include "bench/BenchMain.h"
#include "app/TFormZvk4Main.h"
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

// The main of the benchmarks that drive windows: a headless widget application.
inline int BenchWindowMain(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    return BenchRunSpecified(argc, argv);
}
