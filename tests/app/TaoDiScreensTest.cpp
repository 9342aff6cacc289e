// A melody with its ocarina fingerings under an X server of the test's own, pictured from the
// screen into the artifacts folder: TaoDi_FingeredMelody.png.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "ui/TQXScorePanel.h"
#include "ui/TZvk4FormFloatTool.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QString cStartFolder = QDir::currentPath();

class TaoDiScreensTest : public TMainWindowDefaultsFixture
{
};

TEST_F(TaoDiScreensTest, DISABLED_FingeredMelodyOnScreen)
{
    const QString file = WriteVoiceDoc({QStringLiteral("3 3 4 5 | 5 4 3 2 | 1 1 2 3 | 3. 2_ 2- |")},
                                       QStringLiteral("melody.zvkabc"));
    ASSERT_FALSE(file.isEmpty());
    TFormZvk4Main* w = Create({file});
    w->move(0, 0);
    w->resize(1200, 800);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->FirstActivationDone(); }));
    if (QWidget* palette = w->FloatToolForm())
        palette->hide();
    ASSERT_TRUE(w->Operation_TaoDi_Add_FromSelection_Auto(tds12Holes, tdfC1));
    // Twice the size, the first line in view, as one checks the holes.
    w->Operation_ZoomAtScorePanelCenter(2.0f);
    w->SetCaretPosFromBasicIndex(0, false);
    w->Redraw(true);
    QTest::qWait(400);
    QCoreApplication::processEvents();
    const QImage screen = w->screen()->grabWindow(0).toImage();
    QWidget* score = w->ScorePanel();
    const QRect area(score->mapToGlobal(QPoint(0, 0)), score->size());
    const QImage shot = screen.copy(area.intersected(screen.rect()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("TaoDi_FingeredMelody.png"))));
}

TEST_F(TaoDiScreensTest, FingeredMelodyOnAnXScreen)
{
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("TaoDiScreensTest.DISABLED_FingeredMelodyOnScreen"), 120000);
}

} // namespace
