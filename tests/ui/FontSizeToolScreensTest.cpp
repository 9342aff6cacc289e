// The font-size tool and its set-value dialog on an X screen: TFormZvk5AdjustFontSize.png (the
// default sizes, the lock ticked) and TFormAdjustFontSize_SetValue.png (the lyric size); every
// text must fit its control.

#include "tests/support/DialogScreens.h"
#include "ui/TFormAdjustFontSize_SetValue.h"
#include "ui/TFormZvk5AdjustFontSize.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace
{

class FontSizeToolScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(FontSizeToolScreensTest, DISABLED_OnScreen)
{
    LookAtScreen(
        QStringLiteral("TFormZvk5AdjustFontSize"), "TFormZvk5AdjustFontSize", [] { ExecuteAdjustFontSize(); },
        [](QDialog* ADialog)
        {
            if (auto* lock = ADialog->findChild<QCheckBox*>(QStringLiteral("chkLockLines")))
                lock->setChecked(true);
        });
    LookAtScreen(QStringLiteral("TFormAdjustFontSize_SetValue"), "TFormAdjustFontSize_SetValue",
                 []
                 {
                     TrecZvk5FormInfo_AdjustFontSize_SetValue info{1, 3.5f};
                     ExecuteAdjustFontSize_SetValue(info);
                 });
}

TEST_F(FontSizeToolScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("FontSizeToolScreensTest.DISABLED_OnScreen"), 120000);
}
