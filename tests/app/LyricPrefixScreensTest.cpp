// 欢乐颂 under an X server of the test's own: the prefix menu popped up at the first lyric by Q
// in the extend mode (LyricPrefix_Menu.png), then "(合)" chosen from it (LyricPrefix_He.png, the
// line's start enlarged in LyricPrefix_He_Detail.png).

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4FormFloatTool.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QString cStartFolder = QDir::currentPath();

class LyricPrefixScreensTest : public TMainWindowDefaultsFixture
{
protected:
    static QImage Grab(QWidget* AWidget, const QRect& AArea)
    {
        const QImage screen = AWidget->screen()->grabWindow(0).toImage();
        return screen.copy(AArea.intersected(screen.rect()));
    }
};

TEST_F(LyricPrefixScreensTest, DISABLED_PrefixMenuOnScreen)
{
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    if (QWidget* palette = w->FloatToolForm())
        palette->hide();
    // The first line in view, the page's left margin with it (the prefix stands left of the lyric).
    w->SetCaretPosFromBasicIndex(0, false);
    w->Redraw(true);

    ASSERT_TRUE(w->Operation_SetEditMode(emExtend));
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    const int first = model->Lyric_GetAttachIndexRangeFromVerseBufferIndex(0).StartIndex;
    TrecZvk4Highlight highlight;
    highlight.InitializeToAttach(first);
    w->SetHighlight(highlight);
    w->Redraw_Fast(false);
    w->ScorePanel()->setFocus();
    QTest::keyClick(w->ScorePanel(), Qt::Key_Q);

    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&menu]
        {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                    menu = m;
            return menu != nullptr;
        },
        3000));
    QTest::qWait(400);
    // The menu hangs from the lyric's bottom-right corner, over the score.
    const QRect panel(w->ScorePanel()->mapToGlobal(QPoint(0, 0)), w->ScorePanel()->size());
    EXPECT_TRUE(panel.contains(menu->geometry().topLeft()));
    const QImage menuShot = Grab(w, panel.united(menu->geometry()));
    ASSERT_FALSE(menuShot.isNull());
    EXPECT_TRUE(menuShot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("LyricPrefix_Menu.png"))));

    QAction* he = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("(合)"))
            he = action;
    ASSERT_NE(he, nullptr);
    const QPoint corner = menu->geometry().topLeft();
    he->trigger();
    menu->hide();
    EXPECT_EQ(w->GetSimpleBuffer()->Lyric_GetPureLyricData(first).GetPrefixText(), QStringLiteral("(合)"));
    // Without the highlight, as it prints.
    TrecZvk4Highlight none;
    none.Clear();
    w->SetHighlight(none);
    w->Redraw_Fast(false);
    QTest::qWait(400);
    QCoreApplication::processEvents();
    const QImage shot = Grab(w, panel);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("LyricPrefix_He.png"))));
    // The first line's start twice as large.
    const QImage detail = Grab(w, QRect(corner - QPoint(120, 90), QSize(420, 130)).intersected(panel));
    ASSERT_FALSE(detail.isNull());
    EXPECT_TRUE(detail.scaled(detail.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .save(QDir(ArtifactsDir()).filePath(QStringLiteral("LyricPrefix_He_Detail.png"))));
}

TEST_F(LyricPrefixScreensTest, PrefixMenuOnAnXScreen)
{
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("LyricPrefixScreensTest.DISABLED_PrefixMenuOnScreen"), 120000);
}

} // namespace
