// The colour dialogs on an X screen in the states their default records do not show: the
// named-colour picker on a dark background with a colour framed, and the multi-colour dialog made
// small. Each window is written as <FormName>_<State>.png and every text checked to fit.

#include "dialogs/TFormSelectColor.h"
#include "dialogs/TFormSetColorForHighlightedMode.h"
#include "tests/support/DialogScreens.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

class ColourDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(ColourDialogsScreensTest, DISABLED_OnScreen)
{
    ASSERT_NO_FATAL_FAILURE(LookAtScreen(QStringLiteral("TFormSelectColor_Dark"), "TFormSelectColor",
                                         []
                                         {
                                             TrecZvk4FormInfo_SelectColor info;
                                             info.Color_BackGnd = 0xFF1E1E1E;
                                             info.Color_Selected = 0xFFFFD700; // Gold
                                             ExecuteSelectColorByRecord(info);
                                         }));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen(QStringLiteral("TFormSetColorForHighlightedMode_Small"),
                                         "TFormSetColorForHighlightedMode",
                                         []
                                         {
                                             TrecZvk4ApplicationOptions_Page_Color info;
                                             info.HighlightedMode_ColorGroupIndex = 2;
                                             ExecuteSetColorForHilighlightedMode(info);
                                         },
                                         [](QDialog* ADialog)
                                         {
                                             if (auto* size = ADialog->findChild<QPushButton*>(QStringLiteral("btnSize")))
                                                 size->click();
                                         }));
}

TEST_F(ColourDialogsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("ColourDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
