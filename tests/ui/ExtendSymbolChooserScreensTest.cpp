// The extended-symbol chooser on an X screen, once per group of glyphs, with the group's first
// drawn glyph clicked into the field and the preview: <FormName>_<group>.png, every text checked to
// fit its control.

#include "dialogs/TFormZvk4GetABCTextOfAttachExtend.h"
#include "tests/support/DialogScreens.h"
#include "ui/TZvk4ExtendSymbols.h"
#include "ui/TZvk4PageControlCoreSymbol.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace
{

class ExtendSymbolChooserScreensTest : public TDialogScreensTest
{
};

bool HasInk(const QImage& AImage)
{
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (qAlpha(AImage.pixel(x, y)) > 128 && qGray(AImage.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(ExtendSymbolChooserScreensTest, DISABLED_OnScreen)
{
    for (int group = 0; group < cZvk4ExtendSymbolGroupCount; ++group)
    {
        const auto open = [group]
        {
            TrecZvk4FormInfo_GetABCTextOfAttachExtend info;
            info.SetToDefaultForExternalUsage();
            info.InitPageIndex = group;
            ExecuteEditAttachExtend_GetABCText(info);
        };
        const auto click = [group](QDialog* ADialog)
        {
            auto* pages = ADialog->findChild<TZvk4PageControlCoreSymbol*>(QStringLiteral("PageControlCoreSymbol"));
            ASSERT_NE(pages, nullptr);
            EXPECT_EQ(pages->currentIndex(), group);
            EXPECT_EQ(pages->currentWidget(), pages->widget(group));
            // The first glyph the font draws (blank buttons are glyphs it lacks).
            int first = 0;
            for (int i = 0; i < group; ++i)
                first += pages->ButtonCount(i);
            int inked = 0;
            for (int i = 0; i < pages->ButtonCount(group); ++i)
                if (HasInk(pages->ImageList().at(first + i).toImage()))
                {
                    inked = i;
                    break;
                }
            pages->Button(group, inked)->click();
        };
        ASSERT_NO_FATAL_FAILURE(LookAtScreen(QStringLiteral("TFormZvk4GetABCTextOfAttachExtend_%1").arg(group),
                                             "TFormZvk4GetABCTextOfAttachExtend", open, click));
    }
}

TEST_F(ExtendSymbolChooserScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("ExtendSymbolChooserScreensTest.DISABLED_OnScreen"), 180000);
}
