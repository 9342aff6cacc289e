// 欢乐颂 with bar numbers, melody lines and beat drawings added over the whole score through the
// menus' batch items, pictured from an X screen of the test's own: BatchMarks_Page.png.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "dialogs/TFormAddBeatDrawing.h"
#include "dialogs/TFormAddMelodyLines.h"
#include "dialogs/TZvk4FormAddBarNumber.h"
#include "document/TQXABCSynRichEdit.h"
#include "document/ZvkABCSectionAttachments.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"
#include "ui/TZvk4DialogSeam.h"
#include "ui/TZvk4FormFloatTool.h"

#include <QAction>
#include <QDockWidget>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Adds marks to a whole score by triggering menu items and keeps a picture of the result. The
// disabled test does the work: it stores the dialog answers in TZvk4DialogSeam before it triggers
// the commands, counts the attachments by the start of their text, and saves the score panel's
// part of the screen. An ordinary run skips it because of its DISABLED_ prefix, and the enabled
// test passes its name to ExpectPassesOnAnXScreen. The folder is read here during static
// initialisation, before a test can change it.
const QString cStartFolder = QDir::currentPath();

class BatchMarksScreensTest : public TMainWindowDefaultsFixture
{
protected:
    // The answers are stored through static calls, so without the clearing they could reach the
    // next test.
    void TearDown() override
    {
        TZvk4DialogSeam::ClearAll();
        TMainWindowDefaultsFixture::TearDown();
    }

    // Tells the kinds of mark apart by how their text starts, with case taken into account. Line
    // numbers start with {bny: just as bar numbers do, so the count fits the bar numbers here
    // because the test adds no line numbers.
    static int CountTexts(const TZvk4SimpleBuffer* M, const QString& APrefix)
    {
        int n = 0;
        for (int a = 0; a < M->Attach_GetCount(); ++a)
        {
            const TrecZvk4SectionItem_Attachments* item = M->Attachments_GetItemPtr_FromAttachIndex(a);
            if (item && M->Attach_IsAttachText(a) && item->Text.Text_ABC.startsWith(APrefix))
                ++n;
        }
        return n;
    }
};

TEST_F(BatchMarksScreensTest, DISABLED_BarNumbersMelodyLinesAndBeatDrawingsOnScreen)
{
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_GT(model->Line_GetCount(), 1);

    TrecFormInfo_AddBarNumber bars;
    bars.SetToDefault();
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TZvk4FormAddBarNumber"), bars, true);
    TrecFormInfo_AddMelodyLines melody;
    melody.SetToDefault();
    melody.Value.GapY_mm = 2.0f;
    melody.Value.Height_mm = 5.0f;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddMelodyLines"), melody, true);
    TrecFormInfo_AddBeatDrawing beats;
    beats.SetToDefault();
    beats.Action = cBeatDrawingActionOK;
    TZvk4DialogSeam::SetAnswer(QStringLiteral("TFormAddBeatDrawing"), beats, true);

    // The bar numbers want a selection: the whole score.
    w->SetSelectionFromBasicIndexRange(TQXRange::Create2(0, model->Basic_GetLast()));
    QAction* barItem = w->MenuItem(QStringLiteral("DropdownMenu_Text_AddBarNumber_Selection"));
    ASSERT_NE(barItem, nullptr);
    barItem->trigger();
    // The song is for two parts: the numbers stand over the upper part's lines only.
    const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    int upperLines = 0;
    // Adds 1 for a line that is not empty and whose first measure has a bar number. A negative
    // result means there is none, which leaves out the lower part's lines.
    for (int l = 0; l < m->Line_GetCount(); ++l)
        upperLines += !m->Line_IsEmpty(l) && m->GetBarNumberWithLongRestFromMeasureIndex(
                                                 m->Line_GetMeasureRange(l).StartIndex) >= 0;
    EXPECT_GT(upperLines, 0);
    EXPECT_LT(upperLines, m->Line_GetCount() - 1);
    EXPECT_EQ(CountTexts(m, QStringLiteral("{bny:")), upperLines);

    w->MenuItem(QStringLiteral("mnuAddMelodyLines"))->trigger();
    w->MenuItem(QStringLiteral("mnuAddBeatDrawing"))->trigger();
    EXPECT_GT(CountTexts(w->GetSimpleBuffer(), QStringLiteral("{xlx:")), 0);
    EXPECT_GT(CountTexts(w->GetSimpleBuffer(), QStringLiteral("{hpf:")), 0);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

    // The score alone: the palette and the panel out of the way, the caret at the start.
    if (w->FloatToolForm())
        w->FloatToolForm()->hide();
    if (w->OperationPanel())
        w->OperationPanel()->hide();
    w->SetCaretPosFromBasicIndex(0, true);
    w->Redraw(false);
    // Gives the window system time to show the score redrawn and the tools gone, since grabWindow
    // takes what is on the screen and not what the widgets hold.
    QTest::qWait(400);
    QCoreApplication::processEvents();
    const QImage screen = w->screen()->grabWindow(0).toImage();
    QWidget* score = w->ScorePanel();
    const QRect scoreAt(score->mapToGlobal(QPoint(0, 0)), score->size());
    // The panel is cut out of the screen's picture by its global position. Clipping to the screen
    // first avoids the blank margins that copy would add for an area beyond the picture.
    const QImage shot = screen.copy(scoreAt.intersected(screen.rect()));
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("BatchMarks_Page.png"))));
}

TEST_F(BatchMarksScreensTest, BatchMarksOnAnXScreen)
{
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("BatchMarksScreensTest.DISABLED_BarNumbersMelodyLinesAndBeatDrawingsOnScreen"),
                            120000);
}

} // namespace
