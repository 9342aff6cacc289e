/*
 * Drives the insert-text command of the main window through its real dialog and compares the whole
 * document text and the undo count before and after. OpenDoc loads a small song, and the caret is
 * set before the command runs. RunDialog takes two callbacks, one that starts the command and one
 * that works the open dialog, and gives back the command's result. A test reads the text and the
 * step count first, because later checks compare against them.
 */
#include "app/TFormZvk4Main.h"
#include "dialogs/TZvk4FormEditText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DialogDriver.h"

#include <gtest/gtest.h>

namespace
{

const QStringList cDoc = {QStringLiteral(".Options"),
                          QString(),
                          QStringLiteral(".Fonts"),
                          QString(),
                          QStringLiteral(".Title"),
                          QStringLiteral("Title = 送别"),
                          QString(),
                          QStringLiteral(".Voice"),
                          QStringLiteral("5 3_ 5_ 1'- | 6 1'_ 6_ 5- |] $"),
                          QString(),
                          QStringLiteral(".Words"),
                          QString()};

class TextDialogWindowTest : public TMainWindowFixture
{
protected:
    TFormZvk4Main* OpenDoc()
    {
        return OpenLines(QStringLiteral("text.zvkabc"), QStringList{ABC_StandardFirstLine()} + cDoc);
    }
};

} // namespace

// The text typed with a blank and a quote goes into the voice escaped, as one undo step.
TEST_F(TextDialogWindowTest, InsertsATextWithABlankAndAQuote)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    // Index 3 counts from zero, so it is the fourth note, 1'-, and the expected voice below has
    // the new text right behind it.
    w->SetCaretPos(TrecZvk4CaretPos_Index::Create(3, true));
    const QString before = Text(w);
    const int steps = Steps(w);
    EXPECT_TRUE(RunDialog([&] { return w->Operation_InsertText_WithDialog(); },
                          [&](TDialogDriver& d)
                          {
                              EXPECT_EQ(d.Caption(), QStringLiteral("插入标准文字"));
                              EXPECT_EQ(d.Text(QStringLiteral("btnedText")), QString());
                              d.SetText(QStringLiteral("btnedText"), QStringLiteral("渐慢 \"rit.\""));
                              d.PressEnter();
                          }));
    // The typed blank comes out as \s and each typed quote as \x0022, so the only bare quotes left
    // are the two that enclose the text.
    EXPECT_EQ(Voice(w), QStringLiteral("5 3_ 5_ 1'- \"渐慢\\s\\x0022rit.\\x0022\" | 6 1'_ 6_ 5- |] $"));
    EXPECT_EQ(Steps(w), steps + 1);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), before);
}

// Esc, 取消, and OK on an empty field leave the text and the undo ring as they were.
TEST_F(TextDialogWindowTest, CancelOrAnEmptyFieldChangesNothing)
{
    TFormZvk4Main* w = OpenDoc();
    ASSERT_NE(w, nullptr);
    w->SetCaretPos(TrecZvk4CaretPos_Index::Create(1, true));
    const QString before = Text(w);
    const int steps = Steps(w);
    for (const int how : {0, 1, 2})
    {
        SCOPED_TRACE(how);
        EXPECT_FALSE(RunDialog([&] { return w->Operation_InsertText_WithDialog(); },
                               [how](TDialogDriver& d)
                               {
                                   // Ways 0 and 1 type a text that could be inserted, so only the
                                   // cancelling can explain an unchanged document; way 2 empties
                                   // the field and confirms with Enter.
                                   d.SetText(QStringLiteral("btnedText"),
                                             how == 2 ? QString() : QStringLiteral("不要 \"这个\""));
                                   if (how == 0)
                                       d.PressEsc();
                                   else if (how == 1)
                                       d.Click(QStringLiteral("btnCancel"));
                                   else
                                       d.PressEnter();
                               }));
        EXPECT_EQ(Text(w), before);
        EXPECT_EQ(Steps(w), steps);
    }
}
