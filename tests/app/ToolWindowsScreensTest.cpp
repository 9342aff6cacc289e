// The window on 欢乐颂 under an X server of the test's own: the operation panel on the left with the
// palette on its standard page, then the panel on the right on its health page with the palette on
// its symbol favourites, pictured into the artifacts folder from the screen (the palette is a
// window of its own). Each picture: ToolWindows_<case>.png.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "tests/support/XServer.h"

#include "ui/TQXScorePanel.h"
#include "ui/TZvk4CategoryPanel.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4FormOperatingInstruction.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

const QString cStartFolder = QDir::currentPath();

class ToolWindowsScreensTest : public TMainWindowDefaultsFixture
{
protected:
    // The screen part that holds the window and the palette.
    static QImage Shot(TFormZvk4Main* w)
    {
        QTest::qWait(400);
        QCoreApplication::processEvents();
        const QImage screen = w->screen()->grabWindow(0).toImage();
        QRect area = w->frameGeometry();
        if (w->FloatToolForm() && w->FloatToolForm()->isVisible())
            area = area.united(w->FloatToolForm()->frameGeometry());
        return screen.copy(area.intersected(screen.rect()));
    }

    static void Save(const QImage& AImage, const char* AName)
    {
        ASSERT_FALSE(AImage.isNull()) << AName;
        EXPECT_TRUE(AImage.save(QDir(ArtifactsDir()).filePath(QString::fromLatin1(AName)))) << AName;
    }
};

TEST_F(ToolWindowsScreensTest, DISABLED_PanelAndPaletteOnScreen)
{
    // Shown first, activated by the showing, as the program starts.
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    TZvk4FormFloatTool* palette = w->FloatToolForm();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    QDockWidget* panel = w->OperationPanel();
    ASSERT_NE(panel, nullptr);
    QWidget* score = w->ScorePanel();

    // The panel on the left of the score, its instructions open; the score keeps most of the width.
    Save(Shot(w), "ToolWindows_PanelLeft.png");
    const QRect panelAt(panel->mapTo(w, QPoint(0, 0)), panel->size());
    const QRect scoreAt(score->mapTo(w, QPoint(0, 0)), score->size());
    EXPECT_LE(panelAt.left(), 2);
    EXPECT_LE(panelAt.right(), scoreAt.left());
    EXPECT_GE(scoreAt.width(), 700);
    EXPECT_LE(panelAt.width(), 480);
    EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), 0);
    EXPECT_GT(w->OperatingInstructionForm()->height(), 300) << "the open page takes the panel's height";

    // On the right, the health page open; the palette on its symbol favourites, moved off the
    // panel as a user would.
    w->OperationPanel_MoveToAnotherSide();
    palette->move(w->geometry().left() + 60, w->geometry().top() + 150);
    w->OperationPanel_ToggleToHealthCheckup();
    w->MenuItem(QStringLiteral("mnuViewPanel_FavoriteKeys"))->trigger();
    QCoreApplication::processEvents();
    Save(Shot(w), "ToolWindows_PanelRight_Favourites.png");
    const QRect rightAt(panel->mapTo(w, QPoint(0, 0)), panel->size());
    const QRect scoreNow(score->mapTo(w, QPoint(0, 0)), score->size());
    EXPECT_GE(rightAt.left(), scoreNow.right());
    EXPECT_GE(rightAt.right(), w->width() - 3);
    EXPECT_EQ(scoreNow.width(), scoreAt.width()) << "the side changes, not the room";
    EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), 1);
    EXPECT_TRUE(palette->Panel(QStringLiteral("符号收藏夹"))->Expanded());
    EXPECT_FALSE(w->OperationPanel_CategoryPanel_OperatingInstruction()->Expanded());
    EXPECT_FALSE(w->OperationPanel_CategoryPanel_VirtualKB()->Expanded());

    // The keyboard page folds the health page; the palette on the drum-pitch favourites.
    w->OperationPanel_ToggleToVirtualKB();
    w->MenuItem(QStringLiteral("mnuViewPanel_FavoriteDrumPitch"))->trigger();
    QCoreApplication::processEvents();
    Save(Shot(w), "ToolWindows_PanelRight_Keyboard.png");
    EXPECT_EQ(palette->PageControlEditMode()->currentIndex(), 0);
    EXPECT_FALSE(w->OperationPanel_CategoryPanel_HealthCheckup()->Expanded());
    EXPECT_EQ(score->width(), scoreAt.width()) << "every page keeps the panel's width";
}

TEST_F(ToolWindowsScreensTest, PanelAndPaletteOnAnXScreen)
{
    // The windows of the tests before left the working folder in a folder now removed.
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("ToolWindowsScreensTest.DISABLED_PanelAndPaletteOnScreen"), 120000);
}

} // namespace
