#pragma once

// A main window in its own program folder: messages are collected, the other-instance question
// is not asked, file dialogs answer DialogAnswer, the start page closes unanswered (counted,
// `CloseStartPageUnanswered`), and options and references start from their defaults. Every hook is cleared again afterwards.

#include "app/TFormZvk4Main.h"
#include "app/ZvkInstanceMarker.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "dialogs/TZvk4FormNewFile.h"
#include "dialogs/TZvk4FormViewAutoSaveFiles.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkProgramFolders.h"
#include "io/TZvk4AutoSave.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormStartWork.h"

#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TMainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        TFormZvk4Main::MessageHook = [this](const QString& AText) { Messages << AText; };
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        // A second window of a test offers no autosaved copy unless the test asks for it.
        TFormZvk4Main::ViewAutoSaveFilesHook = [](TrecZvk5FormInfo_ViewAutoSaveFiles&) { return false; };
        TFormZvk4Main::FileDialogHook = [this](const QString& ATitle, const QString& AInit)
        {
            DialogTitles << ATitle;
            DialogInits << AInit;
            return DialogAnswer;
        };
        CloseStartPageUnanswered();
        FInstanceName = QStringLiteral("soverse-test-") + QUuid::createUuid().toString(QUuid::Id128);
        ApplicationOptions_Current().SetToDefault();
        // The window starts without its side panel and palette, the whole width for the score;
        // the suites of those windows start from the defaults.
        ApplicationOptions_Current().General.LastWindowsState.LastStatus_MainForm.bShowPanel = false;
        ApplicationOptions_Current().General.LastWindowsState.LastStatus_FloatToolForm.bShow = false;
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
        References_Current().SetToDefault();
    }

    void TearDown() override
    {
        Windows.clear();
        ZvkInstanceMarker_Delete();
        TFormZvk4Main::MessageHook = nullptr;
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        TFormZvk4Main::QuerySaveHook = nullptr;
        TFormZvk4Main::ViewAutoSaveFilesHook = nullptr;
        TFormZvk4Main::FileDialogHook = nullptr;
        TFormZvk4Main::OperationHintHook = nullptr;
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormStartWork"));
        SetProgramFolder(QString());
    }

    // A start without a document meets the start page: it closes at once, counted, unless the
    // test answers it itself.
    void CloseStartPageUnanswered()
    {
        TZvk4DialogSeam::SetAnswer<TZvk4FormInfo_StartWork>(QStringLiteral("TZvk4FormStartWork"),
                                                             [this](TZvk4FormInfo_StartWork&)
                                                             {
                                                                 ++StartPagesShown;
                                                                 return false;
                                                             });
    }

    // A window of the test's instance, not yet activated.
    TFormZvk4Main* Create(const QStringList& AArgs = {})
    {
        if (!TZvk4DialogSeam::HasAnswer(QStringLiteral("TZvk4FormStartWork")))
            CloseStartPageUnanswered();
        Windows.push_back(std::make_unique<TFormZvk4Main>(AArgs, FInstanceName));
        TFormZvk4Main* w = Windows.back().get();
        w->resize(1200, 900);
        return w;
    }

    // A press and its release on AWidget (the score panel or the text page).
    static void PressKey(QWidget* AWidget, int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier,
                         const QString& AText = QString())
    {
        QKeyEvent press(QEvent::KeyPress, AQtKey, AModifiers, AText);
        QCoreApplication::sendEvent(AWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, AQtKey, AModifiers, AText);
        QCoreApplication::sendEvent(AWidget, &release);
    }

    // A document titled "T" in 4/4 whose ".Voice" section holds AVoice (and, when given, an
    // ".Attachments" section with AAttachments), written to AName in the test's folder; empty
    // when it cannot be written.
    QString WriteVoiceDoc(const QStringList& AVoice, const QString& AName = QStringLiteral("doc.zvkabc"),
                          const QStringList& AAttachments = {})
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("Title = T"), QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(),
                          QStringLiteral(".Voice")};
        lines << AVoice << QString() << QStringLiteral(".Words") << QString();
        if (!AAttachments.isEmpty())
            lines << QStringLiteral(".Attachments") << AAttachments << QString();
        const QString file = FDir.filePath(AName);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(lines)) < 0)
            return QString();
        return file;
    }

    // A shown, drawn window on AFile.
    TFormZvk4Main* OpenShown(const QString& AFile)
    {
        TFormZvk4Main* w = Create({AFile});
        w->FormActivate();
        w->show();
        QCoreApplication::processEvents();
        w->Redraw(false);
        return w;
    }

    // A shown, drawn window with a document whose voice section holds the given lines; nullptr
    // when the document cannot be written.
    TFormZvk4Main* OpenShownVoice(const QStringList& AVoice)
    {
        const QString file = WriteVoiceDoc(AVoice);
        return file.isEmpty() ? nullptr : OpenShown(file);
    }

    // A shown, drawn window on a document of ALines written to AName in the test's folder;
    // nullptr when it cannot be written.
    TFormZvk4Main* OpenLines(const QString& AName, const QStringList& ALines)
    {
        const QString file = FDir.filePath(AName);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(ALines)) < 0)
            return nullptr;
        f.close();
        return OpenShown(file);
    }

    // An activated (not shown) window on a document whose voice section holds AVoice.
    TFormZvk4Main* OpenVoice(const QStringList& AVoice)
    {
        const QString file = WriteVoiceDoc(AVoice, QStringLiteral("tune.zvkabc"));
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        return w;
    }
    TFormZvk4Main* OpenVoice(const QString& AVoice) { return OpenVoice(QStringList{AVoice}); }

    // A press and its release on the window's score panel.
    static void Key(TFormZvk4Main* w, int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        PressKey(w->ScorePanel(), AQtKey, AModifiers);
    }

    // The window's document text, lines separated by '\r'.
    static QString Text(TFormZvk4Main* w) { return w->ABCSynRichEdit()->GetLinesText(); }
    // The steps in the window's undo ring.
    static int Steps(TFormZvk4Main* w) { return w->UndoRedoBuffer()->Count(); }

    // The ".Attachments" lines of the window's text, blank ones left out.
    static QStringList AttachmentLines(TFormZvk4Main* w)
    {
        const QStringList lines = Text(w).split(QLatin1Char('\r'));
        QStringList result;
        for (qsizetype i = lines.indexOf(QStringLiteral(".Attachments")) + 1; i > 0 && i < lines.size(); ++i)
        {
            if (lines[i].startsWith(QLatin1Char('.')))
                break;
            if (!lines[i].isEmpty())
                result << lines[i];
        }
        return result;
    }

    // The line after ".Voice" of the window's document.
    static QString Voice(TFormZvk4Main* w)
    {
        const QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r'));
        const int at = int(lines.indexOf(QStringLiteral(".Voice")));
        return at >= 0 ? lines.value(at + 1) : QString();
    }

    // The save question answers Answer and the autosave list opens its first copy; both are counted.
    void AnswerSaveQuestionAndAutoSaveList()
    {
        TFormZvk4Main::QuerySaveHook = [this]()
        {
            ++QuestionsAsked;
            return Answer;
        };
        TFormZvk4Main::ViewAutoSaveFilesHook = [this](TrecZvk5FormInfo_ViewAutoSaveFiles& AInfo)
        {
            ++ListsOffered;
            const QList<TrecZvkAutoSaveFileRow> rows = AutoSaveFiles_ListRows();
            if (rows.isEmpty())
                return false;
            AInfo.FileNameToOpen = rows.first().FileName;
            return true;
        };
    }

    // The demo songs, as a build ships them beside the program, in the test's program folder.
    void ShipDemoSongs()
    {
        const QDir source(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo"));
        const QDir target(FDir.filePath(QStringLiteral("demo")));
        ASSERT_TRUE(QDir().mkpath(target.path()));
        const QStringList names = source.entryList({QStringLiteral("*.zvkabc")}, QDir::Files);
        ASSERT_FALSE(names.isEmpty());
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(source.filePath(name), target.filePath(name))) << name.toStdString();
    }

    // The new-document command answered "blank, default paper and title" without its dialog.
    static bool NewBlankDocument(TFormZvk4Main* w)
    {
        const QString dialog = QStringLiteral("TZvk4FormNewFile");
        TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_NewFile>(dialog, [](TrecZvk4FormInfo_NewFile&) { return true; });
        const bool bDone = w->Operation_NewFile();
        TZvk4DialogSeam::Clear(dialog);
        return bDone;
    }

    QTemporaryDir FDir;
    QString FInstanceName;
    QStringList Messages;
    QString DialogAnswer;
    QStringList DialogTitles;
    QStringList DialogInits;
    std::vector<std::unique_ptr<TFormZvk4Main>> Windows;
    int Answer = 2;
    int QuestionsAsked = 0;
    int ListsOffered = 0;
    int StartPagesShown = 0;
};

// The window with the options' defaults: the side panel and the palette shown.
class TMainWindowDefaultsFixture : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        ApplicationOptions_Current().SetToDefault();
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
    }

    // 欢乐颂 in a window of 1200 by 800 at the screen's top left, shown and first activated;
    // null when it does not get there.
    TFormZvk4Main* ShowHuanLeSong()
    {
        TFormZvk4Main* w = Create({QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/欢乐颂.zvkabc")});
        if (!w)
            return nullptr;
        w->move(0, 0);
        w->resize(1200, 800);
        w->show();
        if (!QTest::qWaitForWindowExposed(w) || !QTest::qWaitFor([w] { return w->FirstActivationDone(); }))
            return nullptr;
        return w;
    }
};
