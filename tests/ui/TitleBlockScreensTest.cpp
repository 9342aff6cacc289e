// The title-block editor on an X screen after "示范填写": the window written as
// TZvk4FormEditTitleBlock.png and its preview as TZvk4FormEditTitleBlock_Preview.png, every
// label, button and group title checked to be as wide as its text.

#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "tests/support/DialogScreens.h"
#include "ui/TQXImageBox.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

class TitleBlockScreensTest : public TDialogScreensTest
{
};

// The share of dark pixels in the rectangle.
double Ink(const QImage& AImage, const QRect& ARect)
{
    int dark = 0;
    int all = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x, ++all)
            dark += qGray(AImage.pixel(x, y)) < 128;
    return all ? double(dark) / all : 0.0;
}

} // namespace

// Run by ShownOnAnXScreen on an X server.
TEST_F(TitleBlockScreensTest, DISABLED_OnScreen)
{
    QImage preview;
    QList<QRect> items;
    const TDialogScreen screen = OpenAndLook(
        [] {
            TrecZvk4FormInfo_EditTitleBlock info;
            info.SetToDefault();
            info.EditType = setChange;
            bool bFonts = false;
            ExecuteEditTitleBlock(info, bFonts, false, -1);
        },
        [](QDialog* ADialog) { ADialog->findChild<QPushButton*>(QStringLiteral("btnDemo"))->click(); },
        [&](QDialog* ADialog) {
            preview = ADialog->findChild<TQXImageBox*>(QStringLiteral("imgPreview"))->Picture().copy();
            if (auto* form = dynamic_cast<TZvk4FormEditTitleBlock*>(ADialog))
                items = form->BoundsArray_Items_Scaled_Device();
        });

    EXPECT_EQ(screen.Form.toStdString(), "TZvk4FormEditTitleBlock");
    ASSERT_NO_FATAL_FAILURE(SaveDialogScreen(screen, QStringLiteral("TZvk4FormEditTitleBlock")));
    EXPECT_TRUE(preview.save(QDir(ArtifactsDir()).filePath(QStringLiteral("TZvk4FormEditTitleBlock_Preview.png"))));

    // A score's head: the intro and the title centred, the title the largest, the key and
    // meters at the left and the credits at the right of one band, the expression under the key.
    ASSERT_EQ(items.size(), cZvk4TitleTextItemCount);
    const int middle = preview.width() / 2;
    EXPECT_NEAR(items[tbitTitle].center().x(), middle, 8);
    EXPECT_NEAR(items[tbitSubTitle].center().x(), middle, 8);
    EXPECT_TRUE(items[tbitSubTitle2].isEmpty());
    EXPECT_GT(items[tbitTitle].height(), items[tbitSubTitle].height());
    EXPECT_LT(items[tbitKeyAndMeters].right(), middle);
    EXPECT_GT(items[tbitWordsByAndMusicBy].left(), middle);
    EXPECT_GT(items[tbitExpression].top(), items[tbitKeyAndMeters].top());
    for (const int row : {0, 1, 2, 4, 5, 6})
    {
        EXPECT_TRUE(QRect(QPoint(), preview.size()).contains(items[row])) << row;
        EXPECT_GT(Ink(preview, items[row]), 0.03) << row;
    }
}

TEST_F(TitleBlockScreensTest, ShownOnAnXScreen)
{
    ExpectPassesOnAnXScreen(QStringLiteral("TitleBlockScreensTest.DISABLED_OnScreen"), 120000);
}
