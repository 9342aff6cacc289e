// The note, advanced note and articulation dialogs on an X screen, each filled from a small
// fixture: its window written as NoteDialogs_<case>.png and every label, button and group title
// checked to be as wide as its text.

#include "dialogs/TZvk4FormEditArticulation.h"
#include "dialogs/TZvk4FormEditNote.h"
#include "dialogs/TZvk4FormEditNote_Advanced.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

void OpenNote(const char* ACode)
{
    TrecZvk4FormInfo_EditNote info;
    info.EditType = setChange;
    info.Value.ABCText = QString::fromUtf8(ACode);
    ExecuteEditNote(info, nullptr);
}

class NoteDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(NoteDialogsScreensTest, DISABLED_OnScreen)
{
    const struct
    {
        const char* Name;
        const char* Form;
        std::function<void()> Open;
    } Cases[] = {
        {"Note", "TZvk4FormEditNote", [] { OpenNote("({34}b6d_.)"); }},
        {"Drum", "TZvk4FormEditNote", [] { OpenNote("X台-"); }},
        {"Chord", "TZvk4FormEditNote", [] { OpenNote("[135]_"); }},
        {"Advanced", "TZvk4FormEditNote_Advanced",
         [] {
             TrecZvk4FormInfo_EditNote_Advanced info;
             info.ABCText = QStringLiteral("{34}5-");
             ExecuteEditNote_Advanced(info, nullptr);
         }},
        {"Articulation", "TZvk4FormEditArticulation",
         [] {
             TrecZvk4FormInfo_EditArticulation info;
             info.SetToDefault();
             info.EditType = setChange;
             info.Value.Articulation = mfsaChanYin;
             ExecuteEditArticulation(info, nullptr);
         }},
    };
    for (const auto& c : Cases)
        ASSERT_NO_FATAL_FAILURE(
            LookAtScreen(QStringLiteral("NoteDialogs_") + QString::fromLatin1(c.Name), c.Form, c.Open));
}

TEST_F(NoteDialogsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("NoteDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
