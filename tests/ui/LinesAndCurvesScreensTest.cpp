// The lines-and-curves editor on an X screen with a Bézier chain of two segments ending in an
// arrow, its nodes shown and the middle one current: the window written as
// TZvk5FormEditLinesAndCurves.png and every text checked to fit its control.

#include "dialogs/TZvk5FormEditLinesAndCurves.h"
#include "tests/support/DialogScreens.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

class LinesAndCurvesScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(LinesAndCurvesScreensTest, DISABLED_OnScreen)
{
    LookAtScreen(
        QStringLiteral("TZvk5FormEditLinesAndCurves"), "TZvk5FormEditLinesAndCurves",
        []
        {
            TrecZvk5FormInfo_EditLinesAndCurves info;
            info.InitializeFromABCText(
                QStringLiteral("{lac:-14.00,2.00,-10.00,-8.00,-4.00,-8.00,0.00,0.00,4.00,8.00,10.00,8.00,14.00,-2.00,"
                               "True,False,False,True,False,True}"));
            ExecuteEditLinesAndCurves(info);
        },
        [](QDialog* ADialog)
        {
            auto* next = ADialog->findChild<QPushButton*>(QStringLiteral("btnNext"));
            ASSERT_NE(next, nullptr);
            for (int i = 0; i < 3; ++i)
                next->click();
        });
}

TEST_F(LinesAndCurvesScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("LinesAndCurvesScreensTest.DISABLED_OnScreen"), 120000);
}
