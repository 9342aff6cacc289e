// The special-text catalogue on an X screen, once per page with a sample a musician would pick
// there and its preview: TFormZvk4GetABCTextOfAttachText_Page01.png .. _Page12.png; every text must
// fit its control.

#include "dialogs/TFormZvk4GetABCTextOfAttachText.h"
#include "tests/support/DialogScreens.h"
#include "ui/TQXRadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

class AttachTextCatalogScreensTest : public TDialogScreensTest
{
};

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(AttachTextCatalogScreensTest, DISABLED_OnScreen)
{
    // The sample shown on each page.
    const int Samples[cAttachTextCatalogPageCount] = {0, 9, 4, 5, 13, 5, 7, 11, 1, 5, 0, 13};
    for (int page = 0; page < cAttachTextCatalogPageCount; ++page)
    {
        const int sample = Samples[page];
        LookAtScreen(
            QStringLiteral("TFormZvk4GetABCTextOfAttachText_Page%1").arg(page + 1, 2, 10, QLatin1Char('0')),
            "TFormZvk4GetABCTextOfAttachText",
            [page]
            {
                TrecZvk4FormInfo_GetABCTextOfAttachText info;
                // The first page as the main window opens it, with its remark.
                if (page == 0)
                    info.SetToDefaultForExternalUsage();
                else
                    info.SetToDefaultForInternalUsage();
                info.InitPageIndex = page;
                ExecuteEditAttachText_GetABCText(info);
            },
            [page, sample](QDialog* ADialog)
            {
                auto* form = dynamic_cast<TFormZvk4GetABCTextOfAttachText*>(ADialog);
                ASSERT_NE(form, nullptr);
                if (page == atcpComplexPlay)
                {
                    form->cbbComplexPlay->setCurrentIndex(sample);
                    emit form->cbbComplexPlay->activated(sample);
                }
                else
                    form->RadioGroups[std::size_t(page)]->Button(sample)->click();
                EXPECT_EQ(form->ledFinalText->text(), AttachTextCatalog_Text(page, sample));
            });
    }
}

TEST_F(AttachTextCatalogScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("AttachTextCatalogScreensTest.DISABLED_OnScreen"), 180000);
}
