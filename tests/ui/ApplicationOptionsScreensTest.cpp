// The program options dialog on an X screen, one picture per tab, filled with a record a user
// might have: a scheme's colours, a page number and free images switched on, scales changed.

#include "dialogs/TZvk4FormEditApplicationOptions.h"
#include "tests/support/DialogScreens.h"

#include <gtest/gtest.h>

namespace
{

class ApplicationOptionsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(ApplicationOptionsScreensTest, DISABLED_OnScreen)
{
    for (int tab = 0; tab < 9; ++tab)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QStringLiteral("TZvk4FormEditApplicationOptions_Tab%1").arg(tab),
                                             "TZvk4FormEditApplicationOptions",
                                             [tab]
                                             {
                                                 TrecZvk4ApplicationOptions options;
                                                 TrecZvk4ApplicationOptions_Page_Color& c = options.Page.Color;
                                                 c.Color_BackGnd_NonHighlightedMode = 0xFFFFFBF0; // "Cream"
                                                 c.Color_SongName_NonHighlightedMode = 0xFF000080;
                                                 c.Color_TitleBlockOther_NonHighlightedMode = 0xFF808080;
                                                 c.Color_Lyrics_NonHighlightedMode = 0xFF008080;
                                                 options.Page.HeadAndFoot.bEnable = true;
                                                 options.Page.AnyImages.bEnable = true;
                                                 options.General.ScaleForPureNote = 1.15f;
                                                 options.General.GapForTitleBlock = 2.5f;
                                                 options.General.ChordNameBkColor_bEnable = true;
                                                 ExecuteEditApplicationOptions(options, tab);
                                             }));
}

TEST_F(ApplicationOptionsScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("ApplicationOptionsScreensTest.DISABLED_OnScreen"), 120000);
}
