// The title-block editor on an X screen after "示范填写": the window written as
// TZvk4FormEditTitleBlock.png and its preview as TZvk4FormEditTitleBlock_Preview.png, every
// label, button and group title checked to be as wide as its text.

#include "dialogs/TZvk4FormEditTitleBlock.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogLabelWidths.h"
#include "tests/support/TestMusicFont.h"
#include "tests/support/XServer.h"
#include "ui/TQXImageBox.h"
#include "ui/TZvk4DialogSeam.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace
{

class TitleBlockScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocOptions_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
        TZvk4DialogSeam::ClearAll();
        FFont.emplace();
    }
    void TearDown() override { FFont.reset(); }

private:
    std::optional<TTestMusicFont> FFont;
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
    QImage shot;
    QImage preview;
    QList<QRect> items;
    QList<TLabelWidthOffender> offenders;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* form = dynamic_cast<TZvk4FormEditTitleBlock*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible())
            return;
        watch.stop();
        form->findChild<QPushButton*>(QStringLiteral("btnDemo"))->click();
        if (QTest::qWaitForWindowExposed(form))
        {
            QTest::qWait(150);
            shot = form->screen()->grabWindow(form->winId()).toImage();
        }
        preview = form->findChild<TQXImageBox*>(QStringLiteral("imgPreview"))->Picture().copy();
        items = form->BoundsArray_Items_Scaled_Device();
        offenders = LabelWidthOffenders(form);
        form->reject();
    });
    watch.start();
    TrecZvk4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    info.EditType = setChange;
    bool bFonts = false;
    ExecuteEditTitleBlock(info, bFonts, false, -1);
    watch.stop();

    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("TZvk4FormEditTitleBlock.png"))));
    EXPECT_TRUE(preview.save(QDir(ArtifactsDir()).filePath(QStringLiteral("TZvk4FormEditTitleBlock_Preview.png"))));
    EXPECT_TRUE(offenders.isEmpty()) << DescribeLabelWidthOffenders(offenders).toStdString();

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
    const TrecXScreenRun run =
        RunDisabledTestOnXScreen(QStringLiteral("TitleBlockScreensTest.DISABLED_OnScreen"), ArtifactsDir(), 120000);
    ASSERT_TRUE(run.bServerUp) << run.Output.toStdString();
    EXPECT_TRUE(run.bPassed) << run.Output.toStdString();
}
