// 欢乐颂 with its lyrics cleared, a numbered verse and a second one added under it through the
// verse dialog (F8), and the verses broken per line through the Lyrics drop-down, pictured
// from an X screen of the test's own: LyricVerses_TwoVersesBrokenPerLine.png.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "dialogs/TZvk4FormEditLyricVerse.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TZvk4DialogSeam.h"

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Builds a score with two verses, has each broken at the end of a line, and saves a picture of the
// score panel. The work is in a disabled test, which ordinary runs pass over; the enabled test at
// the end starts it by name on an X screen of its own. The dialog and the confirmation are
// answered by static hooks, so no user is needed and TearDown has to reset them.
const QString cStartFolder = QDir::currentPath();

class LyricVersesScreensTest : public TMainWindowDefaultsFixture
{
protected:
    void TearDown() override
    {
        // The answer reads a local string of the test by reference, so it must be gone before
        // another test can open this dialog.
        TZvk4DialogSeam::Clear(QStringLiteral("TZvk4FormEditLyricVerse"));
        TFormZvk4Main::YesNoHook = nullptr;
        TMainWindowDefaultsFixture::TearDown();
    }
};

TEST_F(LyricVersesScreensTest, DISABLED_TwoVersesBrokenPerLineOnScreen)
{
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    // The picture is cut from the screen itself, so a floating window over the score would be in
    // it.
    if (QWidget* palette = w->FloatToolForm())
        palette->hide();
    TFormZvk4Main::YesNoHook = [](const QString&, const QString&) { return true; };
    QAction* clear = w->findChild<QAction*>(QStringLiteral("mnuPopStandard_Cleanup_Section_Lyrics"));
    ASSERT_NE(clear, nullptr);
    clear->trigger();
    // Starting from no verses makes the later counts of 2 and 4 absolute.
    ASSERT_EQ(w->GetSimpleBuffer()->Lyric_GetVerseBufferCount(), 0);

    // Two verses over the first two lines, each with its number.
    QString verse;
    // Registered once for both verses: it reads the text at the moment the dialog is asked for, so
    // addVerse must set it before pressing the key.
    TZvk4DialogSeam::SetAnswer<TrecZvk4FormInfo_EditLyricVerse>(QStringLiteral("TZvk4FormEditLyricVerse"),
                                                               [&verse](TrecZvk4FormInfo_EditLyricVerse& AInfo)
                                                               {
                                                                   AInfo.Value.ABCText_Lyrics = verse;
                                                                   AInfo.Value.VertInfo.bShowVerseNumber = true;
                                                                   return true;
                                                               });
    const auto addVerse = [&](const QString& AText)
    {
        verse = AText;
        // Both verses begin at the first note, which places the second under the first instead of
        // after it.
        w->SetCaretPosFromBasicIndex(0, false);
        QTest::keyClick(w->ScorePanel(), Qt::Key_F8);
    };
    addVerse(QStringLiteral("晨光洒满青青山谷，鸟儿唱着新的歌。星星点亮宁静夜空，月儿照着小河流。"));
    addVerse(QStringLiteral("朋友携手走向远方，心中充满了欢乐。千家万户灯火温暖，笑声飘在大街头。"));
    ASSERT_EQ(w->GetSimpleBuffer()->Lyric_GetVerseBufferCount(), 2);

    // The whole song broken per line from the drop-down.
    ASSERT_TRUE(w->Operation_SelectAll());
    QAction* perLine = w->findChild<QAction*>(QStringLiteral("DropdownMenu_Lyric_BreakLyricVerseEveryLine"));
    ASSERT_NE(perLine, nullptr);
    perLine->trigger();
    // Two verses over two lines each give four pieces.
    EXPECT_EQ(w->GetSimpleBuffer()->Lyric_GetVerseBufferCount(), 4);

    w->SetCaretPosFromBasicIndex(0, false);
    w->Redraw(true);
    // Gives the repaint time to reach the screen before its pixels are read.
    QTest::qWait(400);
    QCoreApplication::processEvents();
    const QImage screen = w->screen()->grabWindow(0).toImage();
    QWidget* score = w->ScorePanel();
    const QRect area(score->mapToGlobal(QPoint(0, 0)), score->size());
    // Cut to the screen's bounds, because QImage::copy fills whatever lies outside the image with
    // blank pixels.
    const QImage shot = screen.copy(area.intersected(screen.rect()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("LyricVerses_TwoVersesBrokenPerLine.png"))));
}

TEST_F(LyricVersesScreensTest, TwoVersesBrokenPerLineOnAnXScreen)
{
    // Goes back to the folder noted at program start, in case an earlier test changed it.
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("LyricVersesScreensTest.DISABLED_TwoVersesBrokenPerLineOnScreen"), 120000);
}

} // namespace
