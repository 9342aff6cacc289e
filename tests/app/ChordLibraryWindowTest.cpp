// The chord command of a window with the real pitch dialog: a library chord at the caret note,
// then one of its notes lowered, each one undo step; Cancel changes nothing.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "dialogs/TZvk4FormSelectPitches.h"
#include "tests/support/DialogDriver.h"
#include "ui/TQXSpeedButton.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

// Runs the chord command against its real dialog and checks the voice text and the undo steps
// afterwards. RunDialog starts the command and hands the open dialog to a lambda, which picks menu
// entries through the two helpers and closes it with Enter or Esc; the command's result then comes
// back to the test. The tests share one score, so each stage builds on the text the stage before
// left. PrintTo stands outside the unnamed namespace, beside QString, so that GoogleTest finds it
// by argument type and prints readable text.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

class ChordLibraryWindowTest : public TMainWindowFixture
{
protected:
    // The first chord type under "1级和弦".
    static void ChooseFirstChordOfLevel1(TDialogDriver& ADialog)
    {
        auto* lib = ADialog.Find<QMenu>(QStringLiteral("pmChordLib"));
        // A failed ASSERT leaves this helper but not the lambda that called it, which goes on to
        // press its closing key.
        ASSERT_NE(lib, nullptr);
        for (QAction* a : lib->actions())
            if (a->text() == QStringLiteral("1级和弦") && a->menu())
            {
                a->menu()->actions().first()->trigger();
                return;
            }
        ADD_FAILURE() << "no 1级和弦";
    }

    // Chord-note button AIndex and ACaption in the menu it drops.
    static void ChooseForChordNote(TDialogDriver& ADialog, int AIndex, const QString& ACaption)
    {
        auto* form = ADialog.Form<TZvk4FormSelectPitches>();
        auto* menu = ADialog.Find<QMenu>(QStringLiteral("pmChordNote"));
        ASSERT_TRUE(form && menu);
        ASSERT_LT(AIndex, form->ChordNoteButtons().size());
        // All chord notes share one menu, and AIndex enters through this click alone, so the click
        // has to come before the entry is triggered.
        form->ChordNoteButtons()[AIndex]->click();
        ASSERT_TRUE(menu->isVisible());
        // The entries stay usable after the menu is hidden, so the wanted one can be triggered
        // directly.
        menu->hide();
        for (QAction* a : menu->actions())
            if (a->text() == ACaption)
            {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no menu item " << ACaption.toStdString();
    }
};

} // namespace

TEST_F(ChordLibraryWindowTest, LibraryChordThenOneNoteLowered)
{
    TFormZvk4Main* w = OpenVoice(QStringLiteral("1 2 3 |"));
    ASSERT_NE(w, nullptr);
    w->SetCaretPosFromBasicIndex(1, true);
    const QString start = Text(w);
    const int steps = Steps(w);

    // Cancel after choosing: no change, no undo step.
    EXPECT_FALSE(RunDialog([&] { return w->Operation_SetPitchesOfChord_Caret_WithDialog(); },
                           [](TDialogDriver& ADialog)
                           {
                               ChooseFirstChordOfLevel1(ADialog);
                               ADialog.PressEsc();
                           }));
    EXPECT_EQ(Text(w), start);
    EXPECT_EQ(Steps(w), steps);

    // The major chord on 1 replaces the note 2.
    EXPECT_TRUE(RunDialog([&] { return w->Operation_SetPitchesOfChord_Caret_WithDialog(); },
                          [](TDialogDriver& ADialog)
                          {
                              ChooseFirstChordOfLevel1(ADialog);
                              ADialog.PressEnter();
                          }));
    // The chord takes the place of symbol 1, the note 2, and counts as one symbol itself, so index
    // 1 still addresses it below.
    EXPECT_EQ(Voice(w), QStringLiteral("1 [135] 3 |"));
    EXPECT_EQ(Steps(w), steps + 1);
    const QString chord = Text(w);

    // Its 3 a semitone lower.
    w->SetCaretPosFromBasicIndex(1, true);
    EXPECT_TRUE(RunDialog([&] { return w->Operation_SetPitchesOfChord_Caret_WithDialog(); },
                          [](TDialogDriver& ADialog)
                          {
                              auto* form = ADialog.Form<TZvk4FormSelectPitches>();
                              ASSERT_NE(form, nullptr);
                              // One button for each pitch of 1 3 5; index 1 is therefore the 3,
                              // which becomes b3.
                              EXPECT_EQ(form->ChordNoteButtons().size(), 3);
                              ChooseForChordNote(ADialog, 1, QStringLiteral("降低半音"));
                              ADialog.PressEnter();
                          }));
    EXPECT_EQ(Voice(w), QStringLiteral("1 [1b35] 3 |"));
    EXPECT_EQ(Steps(w), steps + 2);

    w->Operation_Undo();
    // The first undo returns to the plain chord and the second to the start, which shows that the
    // two dialogs were recorded apart.
    EXPECT_EQ(Text(w), chord);
    w->Operation_Undo();
    EXPECT_EQ(Text(w), start);
}
