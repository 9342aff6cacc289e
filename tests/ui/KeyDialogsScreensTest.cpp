// The key-change, transposition, staff-to-jianpu and accidental dialogs on an X screen, each
// filled from a record: the window written as <FormName>.png and every text checked to fit its
// control.

#include "dialogs/TFormAddOrRemoveAccidental.h"
#include "dialogs/TFormZvk5StaffToJP.h"
#include "dialogs/TZvk4FormAddKeyChange.h"
#include "dialogs/TZvk4FormSetupRewriteAccidentalAttr.h"
#include "dialogs/TZvk4FormTranspose.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// The record is a local, so it lives just as long as the call that opens the dialog with it. The
// other Show functions follow the same pattern.
void ShowKeyChangeWithRemark()
{
    TrecZvk4FormInfo_AddKeyChange info;
    info.NewKey = 15; // bB
    info.OctaveShift = -1;
    info.bIncludeNoteRemark = true;
    info.PrevNote_Digit = 4; // 5 before
    info.NextNote_Digit = 5; // = 6 after
    info.NextNote_Accidental = 2;
    ExecuteAddKeyChange(info, nullptr);
}

void ShowTransposeFromEFlat()
{
    TrecZvk4FormInfo_Transpose info;
    info.OldKey = 3;
    info.Offset = 3;
    info.bUseFlat = true;
    ExecuteTranspose(info, nullptr, nullptr);
}

void ShowStaffToJPThreeFlats()
{
    TrecFormInfo_StaffToJP info;
    // A negative count stands for flats, so -3 gives the three flats of the function's name.
    info.SharpCount = -3;
    info.bConvertToShouDiao = true;
    ExecuteStaffToJP(info, nullptr);
}

void ShowRewriteAccidentalsAuto()
{
    TrecZvk4RewriteAccidentAttr info;
    info.InitializeToAuto();
    ExecuteSetupRewriteAccidentalAttr(info, nullptr);
}

void ShowAccidentalsSharpFourToPlain()
{
    TrecAddOrRemoveAccident info;
    // The defaults go in before the two cells are set, so that they do not write over them.
    info.SetToDefault();
    TrecAddOrRemoveAccidentDataItem cell;
    cell.Initialize(true, ssNone);
    info.SetItem(ssSharp, Digit4, cell);
    cell.Initialize(true, ssNatural);
    info.SetItem(ssFlat, Digit7, cell);
    ExecuteAddOrRemoveAccidental(info, nullptr);
}

// Adds nothing to its base. Its name is the first half of the test name that ShownOnAnXScreen
// passes on as a string, so renaming it means changing that string too.
class KeyDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(KeyDialogsScreensTest, DISABLED_OnScreen)
{
    const std::pair<const char*, std::function<void()>> Cases[] = {
        {"TZvk4FormAddKeyChange", ShowKeyChangeWithRemark},
        {"TZvk4FormTranspose", ShowTransposeFromEFlat},
        {"TFormZvk5StaffToJP", ShowStaffToJPThreeFlats},
        {"TZvk4FormSetupRewriteAccidentalAttr", ShowRewriteAccidentalsAuto},
        {"TFormAddOrRemoveAccidental", ShowAccidentalsSharpFourToPlain},
    };
    // A fatal failure inside LookAtScreen would by itself only leave that function.
    // ASSERT_NO_FATAL_FAILURE makes it end the test, so the dialogs after a failed one are not
    // opened.
    for (const auto& [form, open] : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(form), form, open));
}

// GoogleTest skips a test with the DISABLED_ prefix in an ordinary run.
TEST_F(KeyDialogsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("KeyDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
