// Real key events on the score panel and the text page, through the main window's key route.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class KeyRouteWindowTest : public TMainWindowFixture
{
protected:
    void TearDown() override
    {
        TFormZvk4Main::TickCountHook = nullptr;
        TFormZvk4Main::KeyCommandHook = nullptr;
        TFormZvk4Main::ChangeNoteToDrumHook = nullptr;
        TZvk4SimpleBuffer::TypedNoteCount = 0;
        TMainWindowFixture::TearDown();
    }

    TFormZvk4Main* OpenVoice(const QStringList& AVoice)
    {
        const QString file = WriteVoiceDoc(AVoice);
        if (file.isEmpty())
            return nullptr;
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        FPages = w->findChild<QTabWidget*>(QStringLiteral("PageControl"));
        FText = w->findChild<QTextEdit*>(QStringLiteral("ABCTextView"));
        TFormZvk4Main::KeyCommandHook = [this](const TrecZvk4KeyCommand& C) { Commands << C.ToText(); };
        TFormZvk4Main::TickCountHook = [this]() { return Now; };
        return w;
    }

    // A press and its release.
    static void Key(QWidget* AWidget, int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier,
                    const QString& AText = QString())
    {
        PressKey(AWidget, AQtKey, AModifiers, AText);
    }

    // The text page with its text editable.
    void ToEditableText(TFormZvk4Main* w)
    {
        FPages->setCurrentIndex(1);
        ASSERT_TRUE(w->GetCompiled());
        Key(FText, Qt::Key_F1);
        ASSERT_FALSE(w->GetCompiled());
        ASSERT_FALSE(FText->isReadOnly());
    }

    QTabWidget* FPages = nullptr;
    QTextEdit* FText = nullptr;
    QStringList Commands;
    qint64 Now = 1000;
};

} // namespace

TEST_F(KeyRouteWindowTest, TwentyCharactersTenMillisecondsApartAllReachTheText)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    ToEditableText(w);
    const int at = int(FText->toPlainText().indexOf(QStringLiteral("1 2 3 4 |")));
    ASSERT_GE(at, 0);
    QTextCursor cursor(FText->document());
    cursor.setPosition(at);
    FText->setTextCursor(cursor);
    Commands.clear();

    const QString typed = QStringLiteral("abcdefghijklmnopqrst");
    for (const QChar c : typed)
    {
        Now += 10;
        Key(FText, Qt::Key_A + (c.unicode() - 'a'), Qt::NoModifier, QString(c));
    }
    EXPECT_TRUE(w->ABCSynRichEdit()->GetLinesText().contains(typed + QStringLiteral("1 2 3 4 |")));
    EXPECT_TRUE(Commands.filter(QStringLiteral("Operation_")).isEmpty()) << Commands.join(QStringLiteral(", ")).toStdString();
}

TEST_F(KeyRouteWindowTest, ChineseOnTheScorePageHintsOncePerBurst)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    int hints = 0;
    TFormZvk4Main::OperationHintHook = [&](TZvk4OperationHintType AType, const QString&)
    {
        hints += AType == ofhtChineseCharEntered;
        return true;
    };
    auto commit = [&](const QString& AText)
    {
        QInputMethodEvent e;
        e.setCommitString(AText);
        QCoreApplication::sendEvent(w->ScorePanel(), &e);
    };
    const QString before = w->ABCSynRichEdit()->GetLinesText();
    commit(QStringLiteral("中文"));
    EXPECT_EQ(hints, 1);
    Now += 50;
    commit(QStringLiteral("字"));
    EXPECT_EQ(hints, 1);
    Now += 150;
    commit(QStringLiteral("字"));
    EXPECT_EQ(hints, 2);
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), before);
}

TEST_F(KeyRouteWindowTest, F1TogglesTheEditModeOnTheScoreAndTheCompiledViewOnTheText)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    TQXScorePanel* panel = w->ScorePanel();
    const int compiles = w->CompileCount();
    const bool compiled = w->GetCompiled();
    Key(panel, Qt::Key_F1);
    EXPECT_EQ(w->EditMode(), emExtend);
    EXPECT_EQ(w->GetCompiled(), compiled);
    Key(panel, Qt::Key_F1);
    EXPECT_EQ(w->EditMode(), emStandard);
    Key(panel, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(w->EditMode(), emPage);
    EXPECT_EQ(w->CompileCount(), compiles);

    FPages->setCurrentIndex(1);
    const QString text = FText->toPlainText();
    ASSERT_TRUE(w->GetCompiled());
    Key(FText, Qt::Key_F1);
    EXPECT_FALSE(w->GetCompiled());
    EXPECT_EQ(w->EditMode(), emPage);
    EXPECT_EQ(FText->toPlainText(), text);
    // No window shortcut takes F1 or Ctrl+Y any more; redo is Ctrl+Shift+Z.
    for (QAction* action : w->actions())
    {
        EXPECT_NE(action->shortcut(), QKeySequence(Qt::Key_F1)) << action->objectName().toStdString();
        EXPECT_NE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y)) << action->objectName().toStdString();
    }
    EXPECT_EQ(w->ActionRedo()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

TEST_F(KeyRouteWindowTest, CtrlYConvertsToDrumsAndCtrlShiftZRedoes)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    const QString before = edit->GetLinesText();
    const int at = int(before.indexOf(QStringLiteral("1 2 3 4")));
    TZvk4ABCTextReplaceItems items;
    TrecZvk4ABCTextReplaceItem item;
    item.InitializeForReplace(TQXRange(at, 1), QStringLiteral("5"));
    items << item;
    ASSERT_TRUE(w->ApplyReplaceItems(items, nullptr, nullptr, false));
    const QString changed = edit->GetLinesText();

    TQXScorePanel* panel = w->ScorePanel();
    Key(panel, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->GetLinesText(), before);
    Commands.clear();
    // The drum dialog is cancelled.
    int drumDialogs = 0;
    TFormZvk4Main::ChangeNoteToDrumHook = [&drumDialogs](TrecZvk4FormInfo_ChangeNoteToDrum&)
    {
        ++drumDialogs;
        return false;
    };
    Key(panel, Qt::Key_Y, Qt::ControlModifier);
    TFormZvk4Main::ChangeNoteToDrumHook = nullptr;
    EXPECT_EQ(drumDialogs, 1);
    EXPECT_EQ(edit->GetLinesText(), before);
    EXPECT_TRUE(Commands.contains(QStringLiteral("Operation_ChangeToToDrum_CaretOrSelection")));
    Key(panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->GetLinesText(), changed);

    // On the text page Ctrl+Y goes to the text editor untouched.
    FPages->setCurrentIndex(1);
    Commands.clear();
    const QString text = FText->toPlainText();
    Key(FText, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FText->toPlainText(), text);
    EXPECT_TRUE(Commands.filter(QStringLiteral("Operation_")).isEmpty()) << Commands.join(QStringLiteral(", ")).toStdString();
}

TEST_F(KeyRouteWindowTest, CtrlASelectsTheWholeScoreWithoutACompile)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_TRUE(model->Selection_IsEmpty());
    const int compiles = w->CompileCount();
    Key(w->ScorePanel(), Qt::Key_A, Qt::ControlModifier);
    const TQXRange all = model->GetSelectionForAll().GetBasicIndexRange();
    EXPECT_EQ(all.StartIndex, 0);
    EXPECT_GE(all.Length, 10);
    EXPECT_EQ(model->Selection_GetBasicRange().StartIndex, all.StartIndex);
    EXPECT_EQ(model->Selection_GetBasicRange().Length, all.Length);
    EXPECT_EQ(w->CompileCount(), compiles);

    // In the extend and page modes it does nothing.
    w->SetSelectionToEmpty();
    for (const TZvk4EditMode mode : {emExtend, emPage})
    {
        w->Operation_SetEditMode(mode);
        EXPECT_FALSE(w->Operation_SelectAll());
        EXPECT_TRUE(w->GetSimpleBuffer()->Selection_IsEmpty());
    }
    w->Operation_SetEditMode(emLayout);
    EXPECT_TRUE(w->Operation_SelectAll());
    EXPECT_FALSE(w->GetSimpleBuffer()->Selection_IsEmpty());
}

TEST_F(KeyRouteWindowTest, IThenFiveOnANoteAsksForAGracePitch)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 | 3 4 |")});
    TQXScorePanel* panel = w->ScorePanel();
    w->SetCaretPosFromBasicIndex(1, true); // after the note 2
    Key(panel, Qt::Key_I);
    EXPECT_EQ(w->QuickStatus(), gsGrace);
    Key(panel, Qt::Key_5);
    EXPECT_TRUE(Commands.contains(QStringLiteral("Operation_ChangeNote_AddOrRemoveGracePitch(5)")));
    EXPECT_EQ(w->QuickStatus(), qsNormal);

    w->SetCaretPosFromBasicIndex(2, true); // after the barline
    Key(panel, Qt::Key_I);
    EXPECT_EQ(w->QuickStatus(), qsNormal);
}

TEST_F(KeyRouteWindowTest, CapsLockAndSpaceWithTheTabOptionResetTheTypedNoteCount)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    TZvk4SimpleBuffer::TypedNoteCount = 3;
    Key(w->ScorePanel(), Qt::Key_CapsLock);
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);

    TZvk4SimpleBuffer::TypedNoteCount = 2;
    Key(w->ScorePanel(), Qt::Key_Space);
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 2) << "Space opens the grouping pop-up";
    ApplicationOptions_Current().General.KeyDefine.bToggleDVGroupIsTAB = true;
    Key(w->ScorePanel(), Qt::Key_Space);
    EXPECT_EQ(TZvk4SimpleBuffer::TypedNoteCount, 0);
    QApplication::processEvents(); // the posted pop-up requests run and do nothing yet
}

TEST_F(KeyRouteWindowTest, CtrlSlashCommentsTheSelectedLinesOfTheUncompiledText)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |"), QStringLiteral("5 6 7 1 |"), QStringLiteral("2 2 2 2 |")});
    ToEditableText(w);
    QTextDocument* doc = FText->document();
    const int first = int(FText->toPlainText().indexOf(QStringLiteral("1 2 3 4 |")));
    const int second = int(FText->toPlainText().indexOf(QStringLiteral("5 6 7 1 |")));
    ASSERT_TRUE(first >= 0 && second > first);
    // From inside the first line to the start of the third: two lines.
    QTextCursor cursor(doc);
    cursor.setPosition(first + 2);
    cursor.setPosition(doc->findBlock(second).next().position(), QTextCursor::KeepAnchor);
    FText->setTextCursor(cursor);
    const int line = doc->findBlock(first).blockNumber();
    auto lineText = [&](int AOffset) { return doc->findBlockByNumber(line + AOffset).text(); };

    w->ABCSynRichEdit()->MyUpdateModifiedStatus(false);
    Key(FText, Qt::Key_Slash, Qt::ControlModifier, QStringLiteral("/"));
    EXPECT_EQ(lineText(0), QStringLiteral("//1 2 3 4 |"));
    EXPECT_EQ(lineText(1), QStringLiteral("//5 6 7 1 |"));
    EXPECT_EQ(lineText(2), QStringLiteral("2 2 2 2 |"));
    EXPECT_TRUE(w->ABCSynRichEdit()->MyModified);
    Key(FText, Qt::Key_Slash, Qt::ControlModifier, QStringLiteral("/"));
    EXPECT_EQ(lineText(0), QStringLiteral("1 2 3 4 |"));
    EXPECT_EQ(lineText(1), QStringLiteral("5 6 7 1 |"));

    // Only one of them commented: both get the marks.
    w->ABCSynRichEdit()->InsertDoubleSlashToLineStart(line + 1);
    Key(FText, Qt::Key_Slash, Qt::ControlModifier, QStringLiteral("/"));
    EXPECT_EQ(lineText(0), QStringLiteral("//1 2 3 4 |"));
    EXPECT_EQ(lineText(1), QStringLiteral("////5 6 7 1 |"));
}

TEST_F(KeyRouteWindowTest, CtrlTabSwitchesThePagesBothWays)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    Key(w->ScorePanel(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(w->PageControlIsABCText());
    Key(FText, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(w->PageControlIsScore());
}

// Arrow keys, Home and End move the caret, Shift extends the selection, and none of them
// compiles the document.
TEST_F(KeyRouteWindowTest, CaretKeysMoveAndSelectWithoutCompiling)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | $"), QStringLiteral("5 6 7 1 |")});
    QWidget* Panel = w->ScorePanel();
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(0, false), false, false);
    const int Compiles = w->CompileCount();
    Key(Panel, Qt::Key_Right);
    Key(Panel, Qt::Key_Right);
    EXPECT_TRUE(w->GetCaretPos().EqualWith(TrecZvk4CaretPos_Index::Create(1, true)));
    Key(Panel, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(w->GetSelection().GetBasicIndexRange(), TQXRange(2, 1));
    Key(Panel, Qt::Key_End);
    EXPECT_TRUE(w->GetSelection().IsEmpty());
    Key(Panel, Qt::Key_Down);
    EXPECT_EQ(w->GetSimpleBuffer()->GetLineIndexOfCaret(), 1);
    Key(Panel, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(w->GetCaretPos().EqualWith(TrecZvk4CaretPos_Index::Create(0, false)));
    Key(Panel, Qt::Key_Left); // nowhere to go
    EXPECT_TRUE(w->GetCaretPos().EqualWith(TrecZvk4CaretPos_Index::Create(0, false)));
    EXPECT_EQ(w->CompileCount(), Compiles);
}
