// The palette's symbol favourites drawn by the window, under an X server of the test's own: the
// demo favourites on the extend page with "符号收藏夹" open, at both button sizes, pictured from
// the screen into the artifacts folder (FavoriteKeys_<size>.png).

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4GlyphButtonGroup.h"

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

const QString cStartFolder = QDir::currentPath();

class FavoriteKeysScreensTest : public TMainWindowDefaultsFixture
{
protected:
    static void SaveShot(TZvk4FormFloatTool* APalette, const char* AName)
    {
        QTest::qWait(400);
        QCoreApplication::processEvents();
        const QImage screen = APalette->screen()->grabWindow(0).toImage();
        const QImage shot = screen.copy(APalette->frameGeometry().intersected(screen.rect()));
        ASSERT_FALSE(shot.isNull()) << AName;
        EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(AName)))) << AName;
    }

    // Pixels of the button's picture drawn dark or in colour, not in the blue of the key names.
    static int SymbolInk(QToolButton* AButton)
    {
        const QImage image = AButton->icon().pixmap(AButton->iconSize()).toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 128 && (c.value() < 200 || c.saturation() > 100)
                    && !(c.blue() > c.red() + 80 && c.blue() > c.green() + 80))
                    ++count;
            }
        return count;
    }

    // Empty slots blank; marks, texts and dynamics drawn (the extend symbols where the music font
    // has their outlines).
    static void ExpectSymbolsWhereSlotsAreFilled(TFormZvk4Main* w, TZvk4GlyphButtonGroup* AButtons)
    {
        for (int i = 0; i < TZvk4FormFloatTool::cFavoriteCount; ++i)
        {
            const int ink = SymbolInk(AButtons->Button(i));
            if (w->FavoriteKey_ItemIsEmpty(i))
            {
                EXPECT_EQ(ink, 0) << i;
            }
            else if (!w->FavoriteKey_GetABCTextFromItemIndex(i).startsWith(QStringLiteral("Extend@")))
            {
                EXPECT_GT(ink, 3) << i;
            }
        }
    }
};

TEST_F(FavoriteKeysScreensTest, DISABLED_DemoFavouritesOnScreen)
{
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    TZvk4FormFloatTool* palette = w->FloatToolForm();
    ASSERT_NE(palette, nullptr);

    w->FavoriteKey_InitForDemo();
    w->MenuItem(QStringLiteral("mnuViewPanel_FavoriteKeys"))->trigger();
    palette->move(w->geometry().left() + 80, w->geometry().top() + 120);
    QCoreApplication::processEvents();
    ASSERT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), 1);
    EXPECT_TRUE(palette->Panel(QStringLiteral("符号收藏夹"))->Expanded());
    TZvk4GlyphButtonGroup* buttons = palette->FavoriteKeysButtons();
    ASSERT_NE(buttons, nullptr);
    ExpectSymbolsWhereSlotsAreFilled(w, buttons);
    EXPECT_EQ(buttons->Button(0)->iconSize(), QSize(36, 40));
    EXPECT_TRUE(buttons->Button(18)->toolTip().endsWith(QStringLiteral("序号: 19, 对应快捷键: O")));
    SaveShot(palette, "FavoriteKeys_Normal.png");

    w->FavoriteKey_ToggleSmallSizeButton();
    QCoreApplication::processEvents();
    EXPECT_TRUE(palette->SmallSizeButton_ForFavoriteKeys());
    buttons = palette->FavoriteKeysButtons();
    EXPECT_EQ(buttons->Button(0)->iconSize(), QSize(28, 24));
    ExpectSymbolsWhereSlotsAreFilled(w, buttons);
    SaveShot(palette, "FavoriteKeys_Small.png");
}

TEST_F(FavoriteKeysScreensTest, DemoFavouritesOnAnXScreen)
{
    // The windows of the tests before may have left the working folder in a folder now removed.
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("FavoriteKeysScreensTest.DISABLED_DemoFavouritesOnScreen"), 120000);
}

} // namespace
