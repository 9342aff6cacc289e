// The drum dialog in both modes and the lyric lock dialog on an X screen, each filled from a
// record: the window written as DrumDialog_<case>.png and every text checked to fit its control.

#include "dialogs/TZvk4FormChangeNoteToDrum.h"
#include "dialogs/TZvk5FormSelectLyricLockMode.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// 3/4 selected from its second beat, converted by "仓台", a skip and "乙".
void ShowConvert()
{
    TrecZvk4FormInfo_ChangeNoteToDrum info;
    info.ABCText_Voice = QStringLiteral("6_ 5_ 3 | 1_ 2_ 3 5_ 6_ |");
    info.NoteOffset_FullBeat = 0;
    info.InitMeter_FullBeat = TrecZvk4Meter::Create(3, 4);
    info.InitBeatPos_8thCount_FullBeat = 2;
    info.Value = QStringLiteral("仓台/乙");
    ExecuteChangeNoteToDrum(info, nullptr);
}

void ShowInsert()
{
    TrecZvk4FormInfo_ChangeNoteToDrum info;
    info.bInsertChar = true;
    info.Value = QStringLiteral("仓 台 {Am} ③ 0 X");
    ExecuteChangeNoteToDrum(info, nullptr);
}

void ShowLyricLock()
{
    TrecZvk4FormInfo_SelectLyricLockMode info;
    info.Value = llmYes;
    ExecuteSelectLyricLockMode(info);
}

class DrumDialogScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(DrumDialogScreensTest, DISABLED_OnScreen)
{
    struct TCase
    {
        const char* Name;
        const char* Form;
        std::function<void()> Open;
    };
    const TCase Cases[] = {
        {"DrumDialog_Convert", "TZvk4FormChangeNoteToDrum", ShowConvert},
        {"DrumDialog_Insert", "TZvk4FormChangeNoteToDrum", ShowInsert},
        {"DrumDialog_LyricLock", "TZvk5FormSelectLyricLockMode", ShowLyricLock},
    };
    for (const TCase& c : Cases)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QString::fromLatin1(c.Name), c.Form, c.Open));
}

TEST_F(DrumDialogScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("DrumDialogScreensTest.DISABLED_OnScreen"), 120000);
}
