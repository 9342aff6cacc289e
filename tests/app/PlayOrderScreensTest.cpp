// The custom play-order dialog over 欢乐颂 under an X server of the test's own, a piece chosen
// and shown on the page behind it, pictured from the screen into the artifacts folder
// (PlayOrder_DialogOverPiece.png); its two small dialogs pictured alone
// (PlayOrder_PieceDialog.png, PlayOrder_RepeatDialog.png).

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "dialogs/TFormComplexPlayOrderDuplicatePieces.h"
#include "dialogs/TFormEditComplexPlayOrderPieceData.h"
#include "symbols/TrecZvk5RepeatRangeArray.h"
#include "ui/TZvk4FormFloatTool.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Pictures the play-order dialog on a live X screen: the window gets an order of four ranges, its
// setup dialog is driven to the second piece, and the screen area under the window is saved. The
// two small dialogs follow, each filled with its own sample record. All of that sits in a test
// whose DISABLED_ prefix keeps it out of an ordinary run, and the enabled test passes its full
// name to the X-screen helper. The start folder is read here, at static initialization, before any
// test can change it.
const QString cStartFolder = QDir::currentPath();

class PlayOrderScreensTest : public TMainWindowDefaultsFixture
{
};

TEST_F(PlayOrderScreensTest, DISABLED_DialogOverAChosenPiece)
{
    TFormZvk4Main* w = ShowHuanLeSong();
    ASSERT_NE(w, nullptr);
    // The floating palette is hidden so that it cannot cover part of the page in the screen grab.
    if (QWidget* palette = w->FloatToolForm())
        palette->hide();
    TrecZvk5RepeatRangeArray order;
    // Ranges are a 0-based start and a length, so (8, 4) is measures 9 to 12. The doubled (0, 8)
    // shows as one row marked 2遍, which is why four ranges give three rows.
    order.RangeArray = {TQXRange(0, 8), TQXRange(0, 8), TQXRange(8, 4), TQXRange(12, 4)};
    ASSERT_TRUE(w->Operation_ComplexOrder_UpdateFromNewValue(order));
    QImage shot;
    QStringList items;
    RunDialog([w] { return w->Operation_ComplexOrder_DetailSetupWithDialog(); },
              [&](TDialogDriver& d)
              {
                  // The dialog at the window's right, the page to its left.
                  QWidget* dialog = d.Widget();
                  dialog->move(w->geometry().right() - dialog->frameGeometry().width() - 10, 120);
                  // Row 1 counts from 0, so this is the piece of measures 9 to 12.
                  d.SetIndex(QStringLiteral("lbPieces"), 1);
                  items = d.Items(QStringLiteral("lbPieces"));
                  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
                  QTest::qWait(400);
                  QCoreApplication::processEvents();
                  // The grab takes the whole screen so that both windows are in it, and the copy
                  // cuts it to the main window's frame, limited to the screen's own rectangle.
                  const QImage screen = w->screen()->grabWindow(0).toImage();
                  shot = screen.copy(w->frameGeometry().intersected(screen.rect()));
                  EXPECT_TRUE(LabelWidthOffenders(dialog).isEmpty())
                      << DescribeLabelWidthOffenders(LabelWidthOffenders(dialog)).toStdString();
                  d.Click(QStringLiteral("btnCancel"));
              });
    EXPECT_EQ(items, (QStringList{QStringLiteral("片段1#：第1小节-->第8小节, 2遍"), QStringLiteral("片段2#：第9小节-->第12小节"),
                                  QStringLiteral("片段3#：第13小节-->第16小节")}));
    // A failed ASSERT in the lambda leaves only the lambda, so the picture can still be null here.
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("PlayOrder_DialogOverPiece.png"))));

    TrecFormInfo_EditComplexPlayOrderPieceData piece;
    piece.MaxDataRange = TQXRange(0, 32);
    piece.PieceData = TQXRange(8, 4);
    piece.RepeatCount = 2;
    LookAtScreen(QStringLiteral("PlayOrder_PieceDialog"), "TFormEditComplexPlayOrderPieceData",
                 [&] { ExecuteEditComplexPlayOrderPieceData(piece, w); });
    TrecFormInfo_ComplexPlayOrderDuplicatePieces run;
    run.MaxPieceRange = TQXRange(0, 3);
    // The second and third of three pieces, counted from 0.
    run.PieceRange = TQXRange(1, 2);
    LookAtScreen(QStringLiteral("PlayOrder_RepeatDialog"), "TFormComplexPlayOrderDuplicatePieces",
                 [&] { ExecuteComplexPlayOrderDuplicatePieces(run, w); });
}

TEST_F(PlayOrderScreensTest, DialogOverAChosenPieceOnAnXScreen)
{
    // Relative paths resolve again as they did at program start.
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("PlayOrderScreensTest.DISABLED_DialogOverAChosenPiece"), 180000);
}

} // namespace
