// The hide, note style and colour, and external drum character dialogs on an X screen, each
// filled from a record: the window written as <FormName>.png and every text checked to fit its
// control.

#include "dialogs/TFormZvk5InputDrumChar.h"
#include "dialogs/TZvk4FormEditHideLevel.h"
#include "dialogs/TZvk5FormSetNoteStyleAndColorFromSelection.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// "仅保留时值": the preview keeps underlines, dots, lines, graces, arcs and ornaments.
void ShowDurationKept()
{
    TrecZvk4FormInfo_HideLevel info;
    info.Value.FromInteger(7);
    ExecuteEditHideLevelForSelection(info, nullptr);
}

void ShowItalicZipInRed()
{
    TrecZvk5FormInfo_SetNoteStyleAndColorFromSelection info;
    info.bForceUseSubStyle = true;
    info.SubStyleToForceUse = nssItalicZip;
    info.bAutoColor = false;
    info.Color = 0xFFFF0000u;
    ExecuteSetNoteStyleAndColorFromSelection(info, false, nullptr);
}

void ShowDrumChar()
{
    TrecFormInfo_InputDrumChar info;
    info.Value = QStringLiteral("仓");
    ExecuteInputDrumChar(info, nullptr);
}

class NoteDisplayScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(NoteDisplayScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormEditHideLevel", ShowDurationKept},
        {"TZvk5FormSetNoteStyleAndColorFromSelection", ShowItalicZipInRed},
        {"TFormZvk5InputDrumChar", ShowDrumChar},
    };
    for (const auto& [form, open] : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(form), form, open));
}

TEST_F(NoteDisplayScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("NoteDisplayScreensTest.DISABLED_OnScreen"), 120000);
}
