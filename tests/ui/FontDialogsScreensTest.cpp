// The font dialogs on an X screen, filled as a musician meets them: each tab of the text-font
// dialog, the note-font dialog with its face list, and the font chooser with a zoomed sample.

#include "dialogs/TFormSelectGDIPlusFont.h"
#include "dialogs/TZvk4FormEditNoteFonts.h"
#include "dialogs/TZvk4FormEditTextFonts.h"
#include "foundation/TQXGDIPlusFont.h"
#include "tests/support/DialogScreens.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace
{

// Opens each font dialog on prepared settings and hands it to LookAtScreen, which gets a name for
// the screen, the dialog's class name, a function that opens the dialog and, for the font chooser,
// one more that sets its controls. The fixture adds nothing to TDialogScreensTest. The work is
// split over two tests: gtest skips the DISABLED_ one in an ordinary run, and ShownOnAnXScreen
// asks for it by name.
class FontDialogsScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(FontDialogsScreensTest, DISABLED_OnScreen)
{
    // Each pass opens a new dialog on its own tab through InitPageIndex and puts the number in the
    // screen's name, so tab 2 gives TZvk4FormEditTextFonts_Tab2. A fatal failure in one screen
    // ends the test there.
    for (int tab = 0; tab < 6; ++tab)
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QStringLiteral("TZvk4FormEditTextFonts_Tab%1").arg(tab),
                                             "TZvk4FormEditTextFonts",
                                             [tab]
                                             {
                                                 TrecZvk4FormInfo_EditTextFonts info;
                                                 info.Value.SetToDefault_Init();
                                                 info.InitPageIndex = tab;
                                                 ExecuteEditOptions_TextFonts(info);
                                             }));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen(QStringLiteral("TZvk4FormEditNoteFonts_Faces"), "TZvk4FormEditNoteFonts",
                                         []
                                         {
                                             TrecZvk4FormInfo_EditNoteFonts info;
                                             info.Value.Face = dfFace1;
                                             info.Value.Height = 3.5f;
                                             ExecuteEditOptions_NoteFonts(info);
                                         }));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen(
        QStringLiteral("TFormSelectGDIPlusFont_Zoomed"), "TFormSelectGDIPlusFont",
        []
        {
            bool bName = false;
            bool bStyle = false;
            TrecFormInfo_SelectGDIPlusFont info;
            info.OldGPFont = TQXGDIPlusFont::CreateFont_Detail(QStringLiteral("DejaVu Serif"), 5.0f, TGPFontStyle(1 + 4),
                                                               UnitMillimeter, false, bName, bStyle);
            ExecuteSelectGDIPlusFont(info);
        },
        [](QDialog* ADialog)
        {
            ADialog->findChild<QComboBox*>(QStringLiteral("cbSampleText"))->setCurrentIndex(5);
            // click() toggles the box and emits clicked() as a user's press does; setChecked()
            // would not emit it.
            ADialog->findChild<QCheckBox*>(QStringLiteral("cbZoom"))->click();
        }));
}

TEST_F(FontDialogsScreensTest, ShownOnAnXScreen)
{
    // The string must stay equal to the suite and test name above, so rename both together.
    ExpectPassesOnAnXScreen(QStringLiteral("FontDialogsScreensTest.DISABLED_OnScreen"), 120000);
}
