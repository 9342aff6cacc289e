// "演奏出谱…": refused outside the standard mode or with a selection, the caret's meter handed
// to the window, and its note text inserted at the caret as one edit that Ctrl+Z takes back.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/FakeMetronomeClock.h"

#include "dialogs/TZvk4FormSpeedEntryByPlay.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "model/TZvk4SimpleBuffer.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

const QString cRefused = QStringLiteral("此功能必须在标准模式下操作，并且不要有选区.");

class SpeedEntryWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // The window "plays" AText and is accepted; it records what it was given.
        TFormZvk4Main::SpeedEntryHook = [this](TrecZvk4Info_SpeedEntryByPlay& AInfo)
        {
            Given << AInfo;
            AInfo.ABCText = Played;
            return bAccept;
        };
    }
    void TearDown() override
    {
        TFormZvk4Main::SpeedEntryHook = nullptr;
        TMainWindowFixture::TearDown();
    }

    // The lines after ".Voice", up to the next section.
    static QStringList VoiceLines(TFormZvk4Main* w)
    {
        const QStringList lines = w->ABCSynRichEdit()->GetLinesText().split(QLatin1Char('\r'));
        QStringList voice;
        for (int i = int(lines.indexOf(QStringLiteral(".Voice"))) + 1; i > 0 && i < lines.size(); ++i)
        {
            if (lines.at(i).startsWith(QLatin1Char('.')))
                break;
            voice << lines.at(i);
        }
        while (!voice.isEmpty() && voice.last().trimmed().isEmpty())
            voice.removeLast();
        return voice;
    }
    static void Caret(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(ABasicIndex, true);
        w->SetSelection(s);
    }

    QList<TrecZvk4Info_SpeedEntryByPlay> Given;
    QString Played;
    bool bAccept = true;
};

} // namespace

TEST_F(SpeedEntryWindowTest, RefusedWithASelectionOrOutsideTheStandardMode)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    const QString original = w->ABCSynRichEdit()->GetLinesText();
    const int steps = w->UndoRedoBuffer()->Count();

    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(1, 2));
    Messages.clear();
    EXPECT_FALSE(w->Operation_SpeedEntry(false));
    EXPECT_EQ(Messages, QStringList{cRefused});

    w->SetSelectionToEmpty();
    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    Messages.clear();
    EXPECT_FALSE(w->Operation_SpeedEntry(false));
    EXPECT_EQ(Messages, QStringList{cRefused});

    EXPECT_TRUE(Given.isEmpty());
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
}

TEST_F(SpeedEntryWindowTest, ThePlayedTextGoesInAtTheCaretAsOneEditAndUndoGivesTheOldText)
{
    // 0..3 notes, 4 "|", 5..8 notes, 9 "|", 10 "3/4", 11..13 notes, 14 "|", 15..17 notes, 18 "|".
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 | 3/4 5 6 7 | 1 2 3 |"));
    ASSERT_NE(w, nullptr);
    const QString original = w->ABCSynRichEdit()->GetLinesText();
    const int steps = w->UndoRedoBuffer()->Count();

    // The caret after the third measure's barline: in 3/4.
    Caret(w, 14);
    Played = QStringLiteral("5.5_  5  |  1  2  3  |  \r\n");
    ASSERT_TRUE(w->Operation_SpeedEntry(false));
    ASSERT_EQ(Given.size(), 1);
    EXPECT_EQ(Given.at(0).Meter.FenZi, 3);
    EXPECT_EQ(Given.at(0).Meter.FenMu, 4);
    EXPECT_TRUE(Given.at(0).ABCText.isEmpty());

    EXPECT_EQ(VoiceLines(w), QStringList{QStringLiteral("1 2 3 4 | 5 6 7 1 | 3/4 5 6 7 | 5.5_  5  |  1  2  3  | 1 2 3 |")});
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 1);
    // The caret stands after what was played.
    EXPECT_EQ(w->GetSimpleBuffer()->GetCaretLeftPos(), 14 + 8);

    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);

    // A second time, after the undo: a line break in the played text ends a score line.
    Played = QStringLiteral("1  2  3  4  |  \r\n5  6  7  1  |  \r\n");
    Caret(w, 4);
    w->findChild<QAction*>(QStringLiteral("mnuSpeedEntry"))->trigger();
    ASSERT_EQ(Given.size(), 2);
    EXPECT_EQ(Given.at(1).Meter.FenZi, 4);
    EXPECT_EQ(VoiceLines(w), (QStringList{QStringLiteral("1 2 3 4 | 1  2  3  4  |"),
                                          QStringLiteral("5  6  7  1  | 5 6 7 1 | 3/4 5 6 7 | 1 2 3 |")}));
    w->Operation_Undo();
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);
}

TEST_F(SpeedEntryWindowTest, CancelOrNothingPlayedLeavesTheDocumentAlone)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    const QString original = w->ABCSynRichEdit()->GetLinesText();
    const int steps = w->UndoRedoBuffer()->Count();
    Caret(w, 4);
    for (const auto& [accept, played] : {std::pair{false, QStringLiteral("1  2  |  ")}, std::pair{true, QString()},
                                         std::pair{true, QStringLiteral("  \r\n")}})
    {
        bAccept = accept;
        Played = played;
        EXPECT_TRUE(w->Operation_SpeedEntry(false));
        EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original) << played.toStdString();
        EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
    }
}

// The whole road: the menu item opens the real window, the tune is tapped and played on the
// computer keyboard, Esc ends it and the notes stand at the caret; the keyboard types again.
TEST_F(SpeedEntryWindowTest, PlayedOnTheKeyboardAndInsertedThroughTheRealWindow)
{
    TFormZvk4Main::SpeedEntryHook = nullptr;
    TFakeMetronomeClock Clock;
    TZvk4FormSpeedEntryByPlay::HighTimerHook = [](int) {};
    TZvk4FormSpeedEntryByPlay::AcceptedCount() = 0;

    TFormZvk4Main* w = OpenShownVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_NE(w, nullptr);
    const QString original = w->ABCSynRichEdit()->GetLinesText();
    Caret(w, 4);
    bool bPlayed = false;
    QTimer::singleShot(0, [&] {
        QWidget* f = QApplication::activeModalWidget();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->windowTitle(), QStringLiteral("演奏出谱"));
        f->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(f, Qt::Key_Return);
        Clock.Advance(500);
        for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_5})
        {
            QTest::keyClick(f, Qt::Key_Space);
            QTest::keyPress(f, k, Qt::KeypadModifier);
            Clock.Advance(100);
            QTest::keyRelease(f, k, Qt::KeypadModifier);
            Clock.Advance(650);
        }
        QTest::keyClick(f, Qt::Key_Return);
        bPlayed = true;
        QTest::keyClick(f, Qt::Key_Escape);
    });
    w->findChild<QAction*>(QStringLiteral("mnuSpeedEntry"))->trigger();
    EXPECT_TRUE(bPlayed);
    EXPECT_EQ(VoiceLines(w), QStringList{QStringLiteral("1 2 3 4 | 1  2  3  5  | 5 6 7 1 |")});

    // The keyboard is the editor's again: Ctrl+Z takes the notes back.
    Key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), original);

    TZvk4FormSpeedEntryByPlay::HighTimerHook = nullptr;
}
