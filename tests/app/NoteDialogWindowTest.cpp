// The insert-note command with the real note dialog worked by the driver: the note written at
// the caret as one undo step, and Cancel leaving the text and the undo ring as they were.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormEditNote.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "model/TZvk4SimpleBuffer.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TestMusicFont.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace
{

// These tests run the insert-note command against the real dialog: RunDialog starts the command
// and hands a driver to the second lambda, which sets the fields and closes the dialog with Enter
// or Esc. The outcome is judged by the command's result, the voice text and the undo buffer's
// count. The test music font is set up after the base fixture and released only after the base
// TearDown, so it is still there while the base fixture cleans up.
class NoteDialogWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        FFont.emplace();
    }
    void TearDown() override
    {
        TMainWindowFixture::TearDown();
        FFont.reset();
    }

    // The caret right of the basic symbol.
    static void CaretRightOf(TFormZvk4Main* w, int ABasicIndex)
    {
        TrecZvk4Selection s;
        s.InitializeToEmpty(ABasicIndex, true);
        w->SetSelection(s);
    }

    // Optional, so that the font is made in SetUp after the base fixture's own set-up and not when
    // the test object is constructed.
    std::optional<TTestMusicFont> FFont;
};

} // namespace

TEST_F(NoteDialogWindowTest, DigitFiveAndAnEighthInsertedAsOneUndoStep)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 | 5 6 7 1 |"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    CaretRightOf(w, 1);
    const QString before = edit->GetLinesText();
    // The count is taken before the dialog opens, so that setting two fields and confirming can be
    // shown to cost a single step.
    const int steps = w->UndoRedoBuffer()->Count();

    QString shown;
    const bool bDone = RunDialog([&] { return w->Operation_InsertNote_WithDialog(); },
                                 [&](TDialogDriver& d)
                                 {
                                     EXPECT_EQ(d.Caption(), QStringLiteral("插入音符"));
                                     d.SetIndex(QStringLiteral("cbbDigit"), 5);
                                     d.SetIndex(QStringLiteral("cbbDuration"), 7);
                                     // The label must be read while the dialog is open. If it is
                                     // not found, shown stays empty and the comparison with 5_
                                     // below fails.
                                     if (auto* code = d.Find<QLabel>(QStringLiteral("lblABCText")))
                                         shown = code->text();
                                     d.PressEnter();
                                 });
    EXPECT_TRUE(bDone);
    EXPECT_EQ(shown, QStringLiteral("5_"));
    // The caret was right of symbol 1, so the new note becomes symbol 2, written directly before
    // the 3 with no space between them.
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 5_3 4 | 5 6 7 1 |"));
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps + 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(edit->GetLinesText(), before);
}

TEST_F(NoteDialogWindowTest, CancelLeavesTextAndUndoRing)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 4 |"));
    ASSERT_NE(w, nullptr);
    TQXABCSynRichEdit* edit = w->ABCSynRichEdit();
    // One edit before, which the next undo must take back alone.
    CaretRightOf(w, 0);
    ASSERT_TRUE(w->Operation_ChangeNote_Octave(false));
    const QString before = edit->GetLinesText();
    const int steps = w->UndoRedoBuffer()->Count();
    // The count alone could miss a step that was added and then taken back; the redo state is
    // compared as well.
    const bool bCanRedo = w->UndoRedoBuffer()->CanRedo();

    EXPECT_FALSE(RunDialog([&] { return w->Operation_InsertNote_WithDialog(); },
                           [](TDialogDriver& d)
                           {
                               // A digit is chosen first, so Esc has something to discard.
                               d.SetIndex(QStringLiteral("cbbDigit"), 6);
                               d.PressEsc();
                           }));
    EXPECT_EQ(edit->GetLinesText(), before);
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
    EXPECT_EQ(w->UndoRedoBuffer()->CanRedo(), bCanRedo);

    // A single undo must reach the opened text, which shows that the cancelled dialog put nothing
    // on top of the octave change.
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Voice(w), QStringLiteral("1 2 3 4 |"));
}
