/*
 * Drives whole main windows through their public calls, child widgets and hand-built Qt events,
 * and checks what a user would see: status texts, score, text page, undo and mouse hits. The
 * fixture prepares a temporary program folder, hooks and saved options, then a test writes a small
 * score text, opens it in a window and works on that. Options, chorus settings and hooks are
 * shared by the whole process, so each must be set before a window needs it and put back
 * afterwards. Pixel tests must also show and redraw the window before they measure anything.
 */
#include "app/TFormZvk4Main.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "app/ZvkInstanceMarker.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecChorusModeParams.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/ZvkOptionsRoutines.h"
#include "foundation/ZvkProgramFolders.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "layout/TrecZvk4BufferPos.h"
#include "model/TZvk4SimpleBuffer.h"
#include "model/TrecChorusModeInfoItems.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormStartWork.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QFile>
#include <QTextEdit>
#include <QTextCursor>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUuid>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

// Readable failures for texts.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// A document whose voice section holds the given lines.
QStringList DocLines(const QStringList& AVoice)
{
    // The header fixes key and a 4/4 meter, so bars in a test's voice lines count as 4/4 until the
    // lines themselves change the meter. The empty lines and the empty words section frame the
    // voice lines as a complete document.
    QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"), QStringLiteral("Title = T"),
                      QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                      QString(), QStringLiteral(".Voice")};
    lines << AVoice << QString() << QStringLiteral(".Words") << QString();
    return lines;
}

// The file is flushed and closed when f goes out of scope on return, so a window opened with the
// path reads all of it. If the open fails the path still comes back, and the window then meets a
// missing file.
QString WriteDoc(const QTemporaryDir& ADir, const QString& AName, const QStringList& AVoice)
{
    const QString file = ADir.filePath(AName);
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(ABC_EncodeFileLines(DocLines(AVoice)));
    return file;
}

// A main window in its own program folder, with messages and the other-instance question
// caught instead of shown.
class MainWindowTest : public ::testing::Test
{
protected:
    // Order matters here. The program folder is set before the options are saved, and the hooks
    // are in place before any window exists, because a window can already raise messages in its
    // constructor.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SetProgramFolder(FDir.path());
        // The hook captures the fixture, so it must not outlive it; TearDown clears it.
        TFormZvk4Main::MessageHook = [this](const QString& AText) { Messages << AText; };
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        // A fresh name per test keeps its windows from being taken for another instance when
        // several test processes run at once. All windows of one test share the name.
        FInstanceName = QStringLiteral("soverse-test-") + QUuid::createUuid().toString(QUuid::Id128);
        // Options saved after the program file was built: not a first run. The window starts
        // without its side panel and palette.
        ApplicationOptions_Current().SetToDefault();
        ApplicationOptions_Current().General.LastWindowsState.LastStatus_MainForm.bShowPanel = false;
        ApplicationOptions_Current().General.LastWindowsState.LastStatus_FloatToolForm.bShow = false;
        ASSERT_TRUE(ApplicationOptions_Current().SaveToFile());
        // A start without a document meets the start page: it closes at once.
        TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk4FormStartWork"), TZvk4FormInfo_StartWork(), false);
    }

    // The windows go first, while the hooks and the program folder they were built with are still
    // in place. Clearing the folder or the hooks earlier would leave a closing window without
    // them.
    void TearDown() override
    {
        Windows.clear();
        TFormZvk4Main::MessageHook = nullptr;
        TFormZvk4Main::QueryOtherInstanceHook = nullptr;
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormStartWork"));
        SetProgramFolder(QString());
    }

    // Returns a borrowed pointer: the window belongs to Windows and lives until TearDown. Growing
    // the vector moves only the owning pointers, so windows opened earlier in the test keep their
    // addresses. The window is not shown, so activation is called by hand.
    TFormZvk4Main* Open(const QStringList& AArgs)
    {
        Windows.push_back(std::make_unique<TFormZvk4Main>(AArgs, FInstanceName));
        TFormZvk4Main* w = Windows.back().get();
        w->resize(1200, 900);
        w->FormActivate();
        return w;
    }

    // The file name is fixed, so a second call in the same test overwrites the first document on
    // disk.
    TFormZvk4Main* OpenVoice(const QStringList& AVoice)
    {
        return Open({WriteDoc(FDir, QStringLiteral("doc.zvkabc"), AVoice)});
    }

    // Deletes the folder and its contents when the fixture is destroyed, which comes after
    // TearDown has closed the windows.
    QTemporaryDir FDir;
    QString FInstanceName;
    // Texts in the order they were raised. Nothing empties the list during a test, so tests that
    // count messages over several steps clear it themselves.
    QStringList Messages;
    std::vector<std::unique_ptr<TFormZvk4Main>> Windows;
};

// --- start-up --------------------------------------------------------------------------------

TEST_F(MainWindowTest, OpensTheFileNamedOnTheCommandLine)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    ASSERT_TRUE(w->FormCreateSucceeded());
    EXPECT_TRUE(w->FileNameOpened().endsWith(QStringLiteral("doc.zvkabc")));
    ASSERT_NE(w->GetSimpleBuffer(), nullptr);
    // A range is a start and a length, so this one spans the entire buffer. It holds the two bar
    // lines as well as the notes, and only the eight notes are counted.
    EXPECT_EQ(w->GetSimpleBuffer()->GetNoteCount(TQXRange(0, w->GetSimpleBuffer()->Basic_GetCount())), 8);
    // The loaded text is itself the first entry of the undo buffer, so an untouched document
    // counts one, not zero.
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), 1);
    EXPECT_FALSE(w->QuitRequested());
}

TEST_F(MainWindowTest, MissingFileOrSecondRunGivesANewDocument)
{
    const QString missing = FDir.filePath(QStringLiteral("missing.zvkabc"));
    TFormZvk4Main* w = Open({missing});
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_EQ(Messages, QStringList({QStringLiteral("文件不存在：") + missing})) << "the missing file is named";
    // An empty document still has one page, though no measures and no lines; with no symbol to
    // stand on, the caret panel shows dashes instead of numbers.
    EXPECT_EQ(w->StatusText(4), QStringLiteral("共0小节,1页,0行,0个符号"));
    EXPECT_EQ(w->StatusText(3), QStringLiteral("第-小节, 第-页,第-行,第-列"));
    // The figure is the process's own load (measured in the caption suite).
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^SoVerse->新建文件, \\(cpu=\\d+\\.\\d\\)$"))
                    .match(w->FormCaptionText())
                    .hasMatch())
        << w->FormCaptionText().toStdString();
}

TEST_F(MainWindowTest, WrongSizedOptionsFileFallsBackWithItsMessage)
{
    QFile f(TrecZvk4ApplicationOptions::OptionsFileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing has already emptied the valid file saved in SetUp, so these 100 bytes
    // are its whole content. The close that follows flushes them before the window reads the file.
    f.write(QByteArray(100, '\x01'));
    f.close();
    // The window is built directly and never activated, which shows that the message comes from
    // the constructor.
    Windows.push_back(std::make_unique<TFormZvk4Main>(QStringList(), FInstanceName));
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_EQ(Messages.first(), QStringLiteral("读取程序选项出现错误，已经将程序选项恢复为缺省值."));
}

// --- status bar --------------------------------------------------------------------------------

TEST_F(MainWindowTest, StatusTextsFollowTheCaret)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("3/4 1 2 3 |")});
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_EQ(m->Measure_GetCount(), 3);
    EXPECT_EQ(w->StatusText(0), QStringLiteral("标准"));
    EXPECT_EQ(w->StatusText(1), QStringLiteral("歌词自动锁定"));
    // The symbol figure is the sum of the basic symbols and the attached ones, not the basic
    // buffer alone.
    EXPECT_EQ(w->StatusText(4), QStringLiteral("共3小节,1页,%1行,%2个符号")
                                    .arg(m->Line_GetCount())
                                    .arg(m->Basic_GetCount() + int(m->AttachBuffer.size())));
    EXPECT_EQ(w->StatusText(3), QStringLiteral("第1小节, 第1页,第1行,第1列 (1,4/4,4.00)"));

    // Right of the "6" of the second measure.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(6, true), false, false);
    // Basic indexes count bar lines too: 0 to 3 are the notes of the first measure, 4 is its bar,
    // 5 is the "5" and 6 is the "6". Columns count from one, so index 6 gives column 7.
    EXPECT_EQ(w->StatusText(3), QStringLiteral("第2小节, 第1页,第1行,第7列 (2,4/4,4.00)"));

    // The first note of the second line, in the 3/4 measure.
    const int second = m->Line_GetBasicIndexRange(1).StartIndex;
    ASSERT_GT(second, 0);
    // The line opens with the meter change, so its first symbol need not be a note. The loop walks
    // to the first one, and the expected column is worked out from that distance instead of being
    // fixed.
    int firstNote = second;
    while (!m->Basic_IsNote(firstNote))
        ++firstNote;
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(firstNote, true), false, false);
    EXPECT_EQ(w->StatusText(3), QStringLiteral("第3小节, 第1页,第2行,第%1列 (3,3/4,3.00)").arg(firstNote - second + 1));
}

TEST_F(MainWindowTest, StatusPanelsKeepTheirWidthsAndTheWindowStillFitsASmallScreen)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    // Each panel has to start where the one before it ends, so the left edges run 0, 50, 150, 200,
    // 450, 670, 1170 and 1550. A gap, an overlap or a changed width shows up at the panel's own
    // index.
    const int widths[8] = {50, 100, 50, 250, 220, 500, 380, 220};
    int x = 0;
    for (int i = 0; i < 8; ++i)
    {
        const auto* panel = w->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
        ASSERT_NE(panel, nullptr) << i;
        EXPECT_EQ(panel->geometry().left(), x) << i;
        EXPECT_EQ(panel->width(), widths[i]) << i;
        x += widths[i];
    }
    // Together the panels are 1,770 px wide; the window must still shrink to a laptop screen.
    EXPECT_LT(w->minimumSizeHint().width(), 1024);
    // Layouts enforce a minimum size when events are handled, so the width is read only after they
    // have run. A minimum above 900 would have pushed the window wider again.
    w->resize(900, 600);
    QApplication::processEvents();
    EXPECT_LE(w->width(), 900);
}

// --- work-area pages ------------------------------------------------------------------------------

TEST_F(MainWindowTest, TextTypedOnTheTextPageReachesTheScoreOnTheWayBack)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    auto* text = w->findChild<QTextEdit*>(QStringLiteral("ABCTextView"));
    ASSERT_TRUE(pages && text);
    ASSERT_EQ(w->GetSimpleBuffer()->Measure_GetCount(), 1);

    // The text page opens compiled and read-only; F1 makes it editable, and again read-only.
    pages->setCurrentIndex(1);
    // Page index 1 is the text page and 0 the score page; switching by index runs the same page
    // change as a click on the tab.
    EXPECT_TRUE(w->PageControlIsABCText());
    EXPECT_TRUE(w->GetCompiled());
    EXPECT_TRUE(text->isReadOnly());
    ASSERT_TRUE(w->Operation_ToggleCompiledOnTextPage());
    EXPECT_FALSE(w->GetCompiled());
    EXPECT_FALSE(text->isReadOnly());

    const QString before = text->toPlainText();
    const int at = before.indexOf(QStringLiteral("1 2 3 4 |"));
    ASSERT_GE(at, 0);
    QTextCursor cursor(text->document());
    // The searched text is nine characters long, so this puts the cursor directly behind its bar
    // line.
    cursor.setPosition(at + 9);
    text->setTextCursor(cursor);
    // The text goes into the widget itself and not through ApplyReplaceItems, so only the page
    // change below can carry it into the score.
    text->textCursor().insertText(QStringLiteral(" 5 6 7 1 |"));

    pages->setCurrentIndex(0);
    EXPECT_TRUE(w->PageControlIsScore());
    EXPECT_FALSE(w->GetCompiled());
    // Going from one measure to two proves that the typed text was read on the way back, although
    // the compiled state stays off.
    EXPECT_EQ(w->GetSimpleBuffer()->Measure_GetCount(), 2);
    EXPECT_FALSE(w->Operation_ToggleCompiledOnTextPage()); // F1 does nothing on the score page
}

TEST_F(MainWindowTest, CtrlWheelOnTheScoreZoomsOneStepEachWay)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    TQXScorePanel* panel = w->ScorePanel();
    ASSERT_NE(panel, nullptr);
    const float start = panel->Geometry().GetViewScale();
    // The event is sent straight to the panel with an angle delta only; 120 is one notch of an
    // ordinary wheel, and the sign gives the direction.
    auto wheel = [&](int ADelta, Qt::KeyboardModifiers AModifiers) {
        const QPointF at(100, 100);
        QWheelEvent e(at, panel->mapToGlobal(at), QPoint(), QPoint(0, ADelta), Qt::NoButton, AModifiers,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(panel, &e);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_NEAR(panel->Geometry().GetViewScale(), start * 1.1f, 1e-4f);
    // The scale is a factor and the panel shows percent, so the 1.1 step turns into 110: a start
    // scale of 1.0 reads "110.0%".
    EXPECT_EQ(w->StatusText(2), QStringLiteral("%1%").arg(double(start) * 110.0, 0, 'f', 1));
    wheel(-120, Qt::ControlModifier | Qt::AltModifier); // fine step out
    // Alt reduces the step from 1.1 to 1.01, and zooming out divides instead of multiplying. From
    // a start scale of 1.0 the result is 1.1 / 1.01, about 1.089.
    EXPECT_NEAR(panel->Geometry().GetViewScale(), start * 1.1f / 1.01f, 1e-4f);
    wheel(-120, Qt::NoModifier); // a plain wheel scrolls, it does not zoom
    EXPECT_NEAR(panel->Geometry().GetViewScale(), start * 1.1f / 1.01f, 1e-4f);
}

// --- command layer and undo -----------------------------------------------------------------------

TEST_F(MainWindowTest, CommandAppliesInOneChangeAndCtrlZRestoresTheText)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const QString before = edit->GetLinesText();
    // The counters are compared with a starting value because opening the document may already
    // have compiled it.
    const int compiles = w->CompileCount();

    // Two replacements given in text order: both positions refer to the text before either.
    const int at = int(before.indexOf(QStringLiteral("1 2 3 4")));
    ASSERT_GE(at, 0);
    TZvk4ABCTextReplaceItems items;
    TrecZvk4ABCTextReplaceItem a;
    a.InitializeForReplace(TQXRange(at, 1), QStringLiteral("5"));
    TrecZvk4ABCTextReplaceItem b;
    // Digits and blanks alternate, so at + 4 is the "3". The "2" between the two targets stays,
    // which gives "5 2 6 4".
    b.InitializeForReplace(TQXRange(at + 4, 1), QStringLiteral("6"));
    items << a << b;
    // The selection the window should have after the command: an empty one, with the caret right
    // of symbol 3.
    TrecZvk4Selection after;
    after.InitializeToEmpty(3, true);
    ASSERT_TRUE(w->ApplyReplaceItems(items, &after, nullptr, true));

    const QString changed = edit->GetLinesText();
    EXPECT_EQ(changed.mid(at, 7), QStringLiteral("5 2 6 4"));
    // Both items form one command: one compile, and one undo step that takes the count from 1 to
    // 2. Applying them separately would let a single undo stop halfway.
    EXPECT_EQ(w->CompileCount(), compiles + 1);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), 2);
    EXPECT_TRUE(w->GetSelection().CaretPos_End.EqualWith(TrecZvk4CaretPos_Index::Create(3, true)));
    EXPECT_TRUE(edit->MyModified);

    QAction* undo = w->ActionUndo();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->trigger();
    EXPECT_EQ(edit->GetLinesText(), before);
    EXPECT_TRUE(edit->MyModified) << "undoing back to the loaded text still leaves it modified";

    // Redo must bring back the caret given with the command as well as the text, so the selection
    // has to be kept with the undo step.
    w->Operation_Redo();
    EXPECT_EQ(edit->GetLinesText(), changed);
    EXPECT_TRUE(w->GetSelection().CaretPos_End.EqualWith(TrecZvk4CaretPos_Index::Create(3, true)));

    // Writing what is already there is no change: no compile, no undo step, reported as none.
    TrecZvk4ABCTextReplaceItem same;
    same.InitializeForReplace(TQXRange(at, 1), QStringLiteral("5"));
    TZvk4ABCTextReplaceItems none{same};
    // Fresh counts are taken here because the command, the undo and the redo above may each have
    // moved them.
    const int steps = w->UndoRedoBuffer()->Count();
    const int compilesNow = w->CompileCount();
    EXPECT_FALSE(w->ApplyReplaceItems(none, nullptr, nullptr, true));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
    EXPECT_EQ(w->CompileCount(), compilesNow);
}

TEST_F(MainWindowTest, UndoKeepsAtMostTwentyNineStepsAndANewCommandDropsRedo)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 |")});
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    // Entry 0 is the loaded text and entry i the text after the i-th insert, so 30 inserts give 31
    // states.
    QStringList states{edit->GetLinesText()};
    for (int i = 1; i <= 30; ++i)
    {
        // Each insert pushes the "1 |" two characters to the right, so its position is searched
        // again on every round.
        const int at = int(edit->GetLinesText().indexOf(QStringLiteral("1 |")));
        TZvk4ABCTextReplaceItems items;
        TrecZvk4ABCTextReplaceItem item;
        item.InitializeForInsert(at, QStringLiteral("2 "));
        items << item;
        ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false));
        states << edit->GetLinesText();
    }
    // Undo step i must land on state 30 - i: the first gives state 29 and the last, i = 29, gives
    // state 1. The buffer thus holds 30 states, 1 to 30, which allow 29 steps back.
    for (int i = 1; i <= 29; ++i)
    {
        w->Operation_Undo();
        ASSERT_EQ(edit->GetLinesText(), states.at(30 - i)) << "undo step " << i;
    }
    // At the oldest state the call still returns true while the text stays put, so the result does
    // not tell whether a step was undone.
    EXPECT_TRUE(w->Operation_Undo());
    EXPECT_EQ(edit->GetLinesText(), states.at(1)) << "the loaded state fell out of the ring";

    // Two steps forward from state 1 reach state 3, leaving states 4 to 30 to be redone. The
    // insert below must drop them all.
    w->Operation_Redo();
    w->Operation_Redo();
    EXPECT_EQ(edit->GetLinesText(), states.at(3));
    TZvk4ABCTextReplaceItems items;
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForInsert(0, QStringLiteral("// x\r"));
    items << item;
    ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false));
    const QString newest = edit->GetLinesText();
    EXPECT_FALSE(w->UndoRedoBuffer()->CanRedo());
    w->Operation_Redo();
    EXPECT_EQ(edit->GetLinesText(), newest);
}

TEST_F(MainWindowTest, CaretAndDisplayChangesNeverRecompile)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    const int compiles = w->CompileCount();
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(2, true), true, false);
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(5, true), true, true);
    // The first call sets the caret right of symbol 2 and the second, with its last argument true,
    // extends from there to right of symbol 5. Symbols 3, 4 and 5 are selected: start 3, length 3.
    EXPECT_EQ(w->GetSelection().GetBasicIndexRange(), TQXRange(3, 3));
    w->SetEditMode(emLayout);
    w->Redraw_Fast(true);
    w->SetCaret(true);
    EXPECT_EQ(w->CompileCount(), compiles);
    // The full redraw is the counterexample: it compiles exactly once, where the calls above may
    // not compile at all.
    w->Operation_Redraw();
    EXPECT_EQ(w->CompileCount(), compiles + 1);
    EXPECT_EQ(w->GetSelection().GetBasicIndexRange(), TQXRange(3, 3)) << "the selection survives a recompile";
}

TEST_F(MainWindowTest, FastRedrawRebuildsThePartNamesInChorusModeOnly)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    TrecChorusModeParams& Chorus = ChorusModeParams_Current();
    for (const bool bEnable : {false, true})
    {
        Chorus.bEnable = bEnable;
        // Emptied on each pass, so a name found afterwards can only come from the redraw just
        // made.
        ChorusModeInfoItems_Current().Clear();
        w->Redraw_Fast(false);
        EXPECT_EQ(ChorusModeInfoItems_Current().GetPartNameFromLine(0), bEnable ? QStringLiteral("过门") : QString())
            << bEnable;
    }
    // Chorus settings and part names are global and would leak into later tests. The loop uses
    // only non-fatal checks, so a failed comparison still gets here.
    Chorus.bEnable = false;
    ChorusModeInfoItems_Current().Clear();
}

TEST_F(MainWindowTest, PreconditionChecksShowTheirMessageOnlyWhenAsked)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    int index = 0;
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(0, false), false, false);
    // Extends the selection from before symbol 0 to right of symbol 2. A caret alone would satisfy
    // the check that follows; a selected range must not.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(2, true), false, true);
    EXPECT_FALSE(w->CheckCaret_StandardMode(false));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(w->CheckCaret_StandardMode(true));
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.last(), QStringLiteral("必须在标准模式，光标定位到操作对象的右侧(不能抹黑)，然后才能进行此操作."));
    // The same selection that fails the caret check passes this one, which asks for standard mode
    // but accepts a range.
    EXPECT_TRUE(w->CheckSelection_StandardMode(true));
    EXPECT_FALSE(w->CheckTargetBasicSymbol_CaretOrHighlight(true, index));
    EXPECT_EQ(Messages.last(), QStringLiteral("此操作的操作对象是光标左侧的音符，\r\n所以不能有选区存在(不要抹黑).\r\n"));

    Messages.clear();
    w->SetEditMode(emPage);
    EXPECT_FALSE(w->CheckTargetBasicSymbol_CaretOrHighlight(true, index));
    // On failure the index is set to -1, so a caller cannot mistake it for symbol 0, the value it
    // started with.
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(Messages.isEmpty()) << "page mode fails silently";
    EXPECT_FALSE(w->CheckStandardMode(true));
    EXPECT_EQ(Messages.last(), QStringLiteral("此操作必须在标准模式下进行."));
}

TEST_F(MainWindowTest, GlobalLineGapWarnsBelowAQuarterAndFailsAtAnEighth)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 |")});
    struct Case
    {
        float Gap;
        bool Passes;
        bool Warns;
    };
    // One case for each outcome: 0.2 lies between an eighth and a quarter and passes with a
    // message, 0.1 is below an eighth and fails with one, 0.3 passes in silence.
    for (const Case& c : {Case{0.2f, true, true}, Case{0.1f, false, true}, Case{0.3f, true, false}})
    {
        Messages.clear();
        DocOptions_Current().Param_VertSpacing.GapCoef_Lyric_Score = c.Gap;
        EXPECT_EQ(w->CheckGlobalLineGap(true), c.Passes) << c.Gap;
        EXPECT_EQ(Messages.size(), c.Warns ? 1 : 0) << c.Gap;
        if (c.Warns)
        {
            // The message gives the value with two decimals, so 0.2 appears as 0.20.
            EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("目前的全局行距过小(%1)").arg(c.Gap, 0, 'f', 2)));
        }
    }
    // The document options are global too; without the reset the last gap would stay in force for
    // whatever runs next.
    DocOptions_Current().SetToDefault();
}

// --- hit testing ---------------------------------------------------------------------------------

class HitTestOnWindow : public MainWindowTest
{
protected:
    // The device rectangle of a basic symbol, and the graphics the tolerance is measured on.
    TRect DeviceRect(TFormZvk4Main* w, int AIndex)
    {
        TrecZvk4SymbolBufferIndex s;
        s.InitializeToBasic(AIndex);
        return w->GetSimpleBuffer()->GetDeviceRectOfSymbol(s);
    }
};

TEST_F(HitTestOnWindow, ClickOnANoteAndJustBesideItHitsItFurtherOutDoesNot)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |"), QStringLiteral("1 2 3 4 |")});
    // The window is really shown here, and its events run before the redraw, because the hit tests
    // need a laid-out panel with memory graphics to measure on.
    w->show();
    QApplication::processEvents();
    w->Redraw(false);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    TQXScorePanel* panel = w->ScorePanel();
    ASSERT_NE(panel->GetMemGraphics(), nullptr);
    // Has to stay in scope until the last hit test, since the tolerance is measured on these
    // graphics.
    TZvk4DestGraphicsGuard dest(panel->GetMemGraphics());

    const int note = 2;
    ASSERT_TRUE(m->Basic_IsNote(note));
    const TRect r = DeviceRect(w, note);
    ASSERT_GT(r.Width(), 2);
    const int cx = (r.Left + r.Right) / 2;
    const int cy = (r.Top + r.Bottom) / 2;

    // The cases only bracket the tolerance: one pixel outside still hits, five above or six below
    // does not. The exact limit in between is left open.
    struct Case
    {
        const char* Name;
        TGPPoint Pt;
        bool Hits;
    };
    for (const Case& c : {Case{"centre", TGPPoint(cx, cy), true}, Case{"1 px above", TGPPoint(cx, r.Top - 1), true},
                          Case{"1 px below", TGPPoint(cx, r.Bottom + 1), true},
                          Case{"5 px above", TGPPoint(cx, r.Top - 5), false},
                          Case{"6 px below", TGPPoint(cx, r.Bottom + 6), false}})
    {
        const TrecZvk4BufferPos pos = m->DevicePosToBufferPos(c.Pt);
        EXPECT_EQ(pos.BasicIndex == note, c.Hits) << c.Name << " got " << pos.BasicIndex;
        // A miss on the symbol is still a hit on the page, so the page index stays 0 in every
        // case.
        EXPECT_EQ(pos.PageIndex, 0) << c.Name;
    }

    // A point in the grey outside every page hits nothing.
    const TrecZvk4BufferPos outside = m->DevicePosToBufferPos(TGPPoint(1, 1));
    EXPECT_EQ(outside.PageIndex, -1);
    EXPECT_EQ(outside.BasicIndex, -1);

    // A drag around the note gives its rectangle on the page; centred off the pages, nothing.
    const TrecZvk4RectAtPage drag = m->DeviceRectToPageRect_ForSelectingArea(TRect(r.Right, r.Bottom, r.Left, r.Top));
    // The corners were passed swapped, as for a drag from bottom right to top left. The result
    // must come back in normal order, hence the check for a positive width further down.
    ASSERT_EQ(drag.PageIndex, 0);
    const TGPRectF ink = m->Basic_GetSymbol(note)->BoundsWithPos();
    const TGPPointF mid(drag.Rect.X + drag.Rect.Width / 2, drag.Rect.Y + drag.Rect.Height / 2);
    // Only the middle of the rectangle is compared with the symbol's bounds, because whole device
    // pixels do not convert back to exact page coordinates.
    EXPECT_TRUE(mid.X > ink.X && mid.X < ink.GetRight() && mid.Y > ink.Y && mid.Y < ink.GetBottom());
    EXPECT_GT(drag.Rect.Width, 0.0f);
    EXPECT_EQ(m->DeviceRectToPageRect_ForSelectingArea(TRect(0, 0, 2, 2)).PageIndex, -1);
}

TEST_F(HitTestOnWindow, ClickRightOfALineBreakPutsTheCaretBeforeIt)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 |")});
    w->show();
    QApplication::processEvents();
    w->Redraw(false);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    TZvk4DestGraphicsGuard dest(w->ScorePanel()->GetMemGraphics());
    ASSERT_TRUE(m->Line_IsWithReturn(0));
    // The end index is inclusive: it is the last symbol of the line, here the line break itself.
    const int ret = m->Line_GetBasicIndexRange(0).GetEndIndex();
    ASSERT_TRUE(m->Basic_IsReturn(ret));

    const TRect r = DeviceRect(w, ret);
    w->UpdateCaretPosFromMousePos(QPoint(r.Right + 40, (r.Top + r.Bottom) / 2));
    const TrecZvk4CaretPos_Index caret = w->GetCaretPos();
    // The caret must sit directly before the break. Behind it, it would already belong to the
    // second line, although the click was on the first.
    EXPECT_EQ(caret.GetRightPos(), ret) << "caret (" << caret.BasicIndex << ", " << caret.bRight << ")";

    // Left of the first symbol of the second line: before that symbol.
    const int first = m->Line_GetBasicIndexRange(1).StartIndex;
    const TRect f = DeviceRect(w, first);
    w->UpdateCaretPosFromMousePos(QPoint(f.Left - 3, (f.Top + f.Bottom) / 2));
    // The gap before this symbol could also be described as the right side of the break above. The
    // test demands the form tied to the clicked line.
    EXPECT_TRUE(w->GetCaretPos().EqualWith(TrecZvk4CaretPos_Index::Create(first, false)));
}

TEST_F(HitTestOnWindow, BetweenTwoNotesTheBorderIsTheNextNoteOrTheMiddle)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    w->show();
    QApplication::processEvents();
    w->Redraw(false);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    const int line = m->GetLineIndexFromBasicIndex(1);
    ASSERT_GE(line, 0);
    const float x1 = m->Basic_GetSymbol(1)->Pos().X;
    const float x2 = m->Basic_GetSymbol(2)->Pos().X;
    ASSERT_LT(x1, x2);
    // Fraction is the share of the way from note 1 to note 2. With plain borders a note reaches up
    // to the next one, so 0.7 still gives 1 and only 1.0 gives 2. With centre borders the change
    // comes at one half, so 0.7 already gives 2.
    struct Case
    {
        float Fraction;
        bool bCentre;
        int Expected;
    };
    for (const Case& c : {Case{0.3f, false, 1}, Case{0.7f, false, 1}, Case{0.3f, true, 1}, Case{0.7f, true, 2},
                          Case{1.0f, false, 2}})
        EXPECT_EQ(m->GetBasicIndexFromPosXAndLineIndex(x1 + (x2 - x1) * c.Fraction, line, c.bCentre), c.Expected)
            << c.Fraction << (c.bCentre ? " with centre borders" : "");
    // A position left of everything falls back to the line's first symbol, while a line that does
    // not exist gives -1.
    EXPECT_EQ(m->GetBasicIndexFromPosXAndLineIndex(-50.0f, line, false), m->Line_GetBasicIndexRange(line).StartIndex);
    EXPECT_EQ(m->GetBasicIndexFromPosXAndLineIndex(x1, 99, false), -1);
}

} // namespace

// In the extend mode a click on a syllable highlights that lyric; a click on a note highlights
// the note; a click on empty paper clears the highlight.
TEST_F(HitTestOnWindow, ClickInExtendModeHighlightsTheSyllable)
{
    const QString file = FDir.filePath(QStringLiteral("song.zvkabc"));
    // The window works on a copy, so the shared test data cannot be changed by it. The folder
    // macro must expand to a string literal, since it is joined with the path at compile time.
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/lyric_song.zvkabc"), file));
    TFormZvk4Main* w = Open({file});
    w->show();
    QApplication::processEvents();
    w->SetEditMode(emExtend);
    w->Redraw(false);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    // Mouse events go to the paint box inside the panel, and the symbols' device rectangles are
    // used directly as positions in it.
    QWidget* box = w->ScorePanel()->PaintBox();
    auto centre = [&](const TrecZvk4SymbolBufferIndex& AIndex) {
        const TRect r = m->GetDeviceRectOfSymbol(AIndex);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    auto click = [&](const QPoint& At) {
        QMouseEvent press(QEvent::MouseButtonPress, At, box->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
        // On release the left button is named as the cause, but the set of buttons still held is
        // empty, as in a real click.
        QMouseEvent release(QEvent::MouseButtonRelease, At, box->mapToGlobal(At), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(box, &release);
    };
    // Syllables of both verse rows and of the shared passage, then a note.
    for (const int lyric : {8, 22, 30})
    {
        // These are attachment indexes into the song file, so a change to that file can move them.
        // The assertion stops the test before it clicks on something that is not a lyric.
        ASSERT_TRUE(m->Attach_IsLyric(lyric));
        TrecZvk4SymbolBufferIndex s;
        s.InitializeToAttach(lyric);
        click(centre(s));
        EXPECT_TRUE(m->Highlight_IsLyric()) << lyric;
        EXPECT_EQ(m->Highlight_Get().AttachIndex, lyric);
    }
    TrecZvk4SymbolBufferIndex note;
    note.InitializeToBasic(11);
    click(centre(note));
    EXPECT_TRUE(m->Highlight_IsNote());
    EXPECT_EQ(m->Highlight_Get().BasicIndex, 11);
    TrecZvk4SymbolBufferIndex first;
    first.InitializeToBasic(0);
    const QPoint p = centre(first);
    // Note 11 is still highlighted at this point, so an empty highlight can only result from this
    // click 400 pixels below the first symbol.
    click(QPoint(p.x(), p.y() + 400));
    EXPECT_TRUE(m->Highlight_IsEmpty());
}

// Turning to the text page selects the text of what the score page had selected or
// highlighted.
TEST_F(MainWindowTest, TextPageSelectsTheScoresSelectionOrHighlight)
{
    const QString file = FDir.filePath(QStringLiteral("song.zvkabc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/lyric_song.zvkabc"), file));
    TFormZvk4Main* w = Open({file});
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    auto* text = w->findChild<QTextEdit*>(QStringLiteral("ABCTextView"));
    ASSERT_TRUE(pages && text);
    // Returns to the score page after reading, because the selection is carried over only when the
    // page changes; staying on the text page would make the next call read an old one.
    auto selectedOnTextPage = [&]() {
        pages->setCurrentIndex(1);
        const QString s = text->textCursor().selectedText();
        pages->setCurrentIndex(0);
        return s;
    };
    // Standard mode: notes 6 to 8 of the first line, the slur and the half note.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(5, true), true, false);
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(8, true), true, true);
    // Symbols 6, 7 and 8 are selected, and the text takes in the marks written on them: the slur's
    // brackets and the dash.
    EXPECT_EQ(selectedOnTextPage(), QStringLiteral("(3 4) 5-"));
    // Extend mode: the highlighted syllable's token.
    w->SetEditMode(emExtend);
    w->GetSimpleBuffer()->Highlight_SetToAttach(8);
    // The whole token is selected, braces included, although the highlight names a single
    // attachment.
    EXPECT_EQ(selectedOnTextPage(), QStringLiteral("{[花_开_]}"));
    // Layout mode without a highlight: the selection.
    w->SetEditMode(emLayout);
    // The highlight from the extend mode part is removed so that the selection alone decides what
    // the text page shows.
    w->GetSimpleBuffer()->Highlight_Clear();
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(5, true), true, false);
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(6, true), true, true);
    // Only symbol 6 is selected. The opening bracket belongs to it, while the closing one belongs
    // to symbol 7 and is left out.
    EXPECT_EQ(selectedOnTextPage(), QStringLiteral("(3"));
}
