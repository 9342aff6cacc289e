// The palette's Standard page with "锣鼓经收藏夹" open, under an X server of the test's own: the
// demo drum pitches and one added through the palette's menu drawn as notes on their buttons,
// the free slots blank. The picture: FavoriteDrumPitches_Palette.png.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "dialogs/TFormZvk5InputDrumChar.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4GlyphButtonGroup.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

inline void PrintTo(const QStringList& AList, std::ostream* AOut)
{
    *AOut << '[' << AList.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace
{

const QString cStartFolder = QDir::currentPath();

class FavoriteDrumPitchesScreensTest : public TMainWindowDefaultsFixture
{
protected:
    void TearDown() override
    {
        TZvk4DialogSeam::Clear(QStringLiteral("TFormZvk5InputDrumChar"));
        TMainWindowDefaultsFixture::TearDown();
    }
};

// The ink of a button's image: pixels neither transparent nor light.
int Ink(QToolButton* AButton)
{
    const QImage image = AButton->icon().pixmap(AButton->iconSize()).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128)
                ++count;
    return count;
}

TEST_F(FavoriteDrumPitchesScreensTest, DISABLED_PaletteDrumPitchesOnScreen)
{
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    TZvk4FormFloatTool* palette = w->FloatToolForm();
    ASSERT_NE(palette, nullptr);
    w->MenuItem(QStringLiteral("mnuViewPanel_FavoriteDrumPitch"))->trigger();
    palette->move(w->geometry().left() + 700, w->geometry().top() + 120);

    // One more through the palette's "操作" menu, as a user adds one.
    TZvk4DialogSeam::SetAnswer<TrecFormInfo_InputDrumChar>(QStringLiteral("TFormZvk5InputDrumChar"),
                                                           [](TrecFormInfo_InputDrumChar& AInfo)
                                                           {
                                                               AInfo.Value = QStringLiteral("锣");
                                                               return true;
                                                           });
    QAction* add = nullptr;
    for (QAction* action : palette->FavoriteDrumPitchMenu()->actions())
        if (action->text() == QStringLiteral("添加外部锣鼓经…"))
            add = action;
    ASSERT_NE(add, nullptr);
    add->trigger();

    ASSERT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), 0);
    EXPECT_TRUE(palette->Panel(QStringLiteral("锣鼓经收藏夹"))->Expanded());
    TZvk4GlyphButtonGroup* buttons = palette->DrumPitchButtons();
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->ButtonCount(), 36);
    for (int i = 0; i < 36; ++i)
    {
        QToolButton* button = buttons->Button(i);
        ASSERT_NE(button, nullptr);
        // Slots 11 to 13 of the demo hold music-font glyphs that have no outlines yet.
        if (i >= 11 && i <= 13)
            continue;
        if (i <= 16)
            EXPECT_GT(Ink(button), 10) << "slot " << i << " holds a drum pitch";
        else
            EXPECT_EQ(Ink(button), 0) << "slot " << i << " is free";
    }
    EXPECT_EQ(buttons->Button(16)->toolTip(), QStringLiteral("#17: 外部锣鼓经, 锣, "));

    QTest::qWait(400);
    QCoreApplication::processEvents();
    const QImage screen = w->screen()->grabWindow(0).toImage();
    const QImage shot = screen.copy(palette->frameGeometry().intersected(screen.rect()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("FavoriteDrumPitches_Palette.png"))));
}

TEST_F(FavoriteDrumPitchesScreensTest, PaletteDrumPitchesOnAnXScreen)
{
    // The windows of the tests before may have left the working folder in a folder now removed.
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("FavoriteDrumPitchesScreensTest.DISABLED_PaletteDrumPitchesOnScreen"), 120000);
}

} // namespace
