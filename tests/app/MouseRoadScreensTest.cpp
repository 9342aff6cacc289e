// A person's road with the mouse on 小星星 under an X server of the test's own, the mouse moved
// and pressed by xdotool: a click after a note, a drag across a measure, the extend mode's click
// on a note and its double click (the verse dialog), and a Shift drag of a dynamic. The score
// panel is pictured after each step as MouseRoad_<n>_<step>.png.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/ArtifactsDir.h"
#include "tests/support/DialogScreens.h"
#include "tests/support/XServer.h"

#include "dialogs/TZvk5FormQueryWhenDraggingAttachmentsTooFar.h"
#include "document/ZvkABCDocumentText.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TZvk4FormFloatTool.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

const QString cStartFolder = QDir::currentPath();
const QString cDynamic = QStringLiteral("Dynamic@1,1(0.00,3.50) = 15.00, False, False, False, $FF000000, True");

class MouseRoadScreensTest : public TMainWindowDefaultsFixture
{
protected:
    // 小星星 with a forte under its first note, shown at the screen's top left; null when it does
    // not get there.
    TFormZvk4Main* ShowXiaoXingXing()
    {
        QFile demo(QStringLiteral(SOVERSE_SOURCE_DIR "/resources/demo/小星星.zvkabc"));
        if (!demo.open(QIODevice::ReadOnly))
            return nullptr;
        QStringList lines = ABC_SplitTextToLines(ABC_DecodeFileBytes(demo.readAll()));
        const qsizetype at = lines.indexOf(QStringLiteral(".Attachments"));
        if (at >= 0)
            lines.insert(at + 1, cDynamic);
        else
            lines << QString() << QStringLiteral(".Attachments") << cDynamic << QString();
        const QString file = FDir.filePath(QStringLiteral("小星星.zvkabc"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(lines)) < 0)
            return nullptr;
        f.close();
        TFormZvk4Main* w = Create({file});
        w->move(0, 0);
        w->resize(1200, 800);
        w->show();
        if (!QTest::qWaitForWindowExposed(w) || !QTest::qWaitFor([w] { return w->FirstActivationDone(); }))
            return nullptr;
        if (QWidget* palette = w->FloatToolForm())
            palette->hide();
        return w;
    }

    // The screen point of a device point of the panel.
    static QPoint Screen(TFormZvk4Main* w, const QPoint& ADevice)
    {
        QWidget* box = w->ScorePanel()->PaintBox();
        const qreal ratio = box->devicePixelRatioF();
        return box->mapToGlobal(QPointF(ADevice.x() / ratio, ADevice.y() / ratio)).toPoint();
    }
    static QPoint Centre(const TRect& R) { return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
    static TRect RectOf(TFormZvk4Main* w, TZvk4SymbolBufferType AType, int AIndex)
    {
        TrecZvk4SymbolBufferIndex index;
        index.Initialize(AType, AIndex);
        return w->GetSimpleBuffer()->GetDeviceRectOfSymbol(index);
    }

    // xdotool on this test's display, then the events it caused delivered.
    static void X(const QStringList& AArgs)
    {
        XDoTool(QProcessEnvironment::systemEnvironment(), AArgs);
        QTest::qWait(150);
    }
    static void MoveTo(TFormZvk4Main* w, const QPoint& ADevice)
    {
        const QPoint p = Screen(w, ADevice);
        X({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    }

    // The score panel as the screen shows it, written as MouseRoad_<AName>.png.
    static void Picture(TFormZvk4Main* w, const QString& AName)
    {
        QTest::qWait(200);
        QWidget* score = w->ScorePanel();
        const QImage screen = w->screen()->grabWindow(0).toImage();
        const QImage shot = screen.copy(QRect(score->mapToGlobal(QPoint(0, 0)), score->size()).intersected(screen.rect()));
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("MouseRoad_%1.png").arg(AName))));
    }
};

TEST_F(MouseRoadScreensTest, DISABLED_ClicksDragsAndADoubleClickOnScreen)
{
    TFormZvk4Main* w = ShowXiaoXingXing();
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    // The notes of the first two measures (the song starts with a repeat barline).
    QList<int> notes, barlines;
    for (int b = 0; b < model->Basic_GetCount() && barlines.size() < 3; ++b)
    {
        if (model->Basic_IsNote(b) && barlines.size() >= 1)
            notes << b;
        if (model->Basic_IsBarline(b))
            barlines << b;
    }
    ASSERT_EQ(barlines.size(), 3);
    ASSERT_GE(notes.size(), 6);

    // A click on the right half of the third note: the caret after it.
    TRect r = RectOf(w, sbtBasic, notes[2]);
    MoveTo(w, QPoint(r.Right - 1, (r.Top + r.Bottom) / 2));
    X({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(model->Selection_Get().CaretPos_End.BasicIndex, notes[2]);
    EXPECT_TRUE(model->Selection_Get().CaretPos_End.bRight);
    Picture(w, QStringLiteral("1_CaretAfterTheThirdNote"));

    // Pressed before the second measure's first note, dragged past its last: the measure selected.
    const int firstOf2 = barlines[1] + 1, lastOf2 = barlines[2] - 1;
    const TRect first = RectOf(w, sbtBasic, firstOf2);
    const TRect last = RectOf(w, sbtBasic, lastOf2);
    MoveTo(w, QPoint(first.Left + 1, (first.Top + first.Bottom) / 2));
    X({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 4; ++step)
        MoveTo(w, QPoint(first.Left + (last.Right - 1 - first.Left) * step / 4, (first.Top + first.Bottom) / 2));
    X({QStringLiteral("mouseup"), QStringLiteral("1")});
    model = w->GetSimpleBuffer();
    EXPECT_EQ(model->Selection_Get().GetBasicIndexRange().StartIndex, firstOf2);
    EXPECT_EQ(model->Selection_Get().GetBasicIndexRange().Length, lastOf2 - firstOf2 + 1);
    Picture(w, QStringLiteral("2_MeasureSelected"));

    // The extend mode: a click on the second measure's first note highlights it.
    w->SetEditMode(emExtend);
    QTest::qWait(300);
    const QPoint note = Centre(RectOf(w, sbtBasic, firstOf2));
    MoveTo(w, note);
    X({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(w->GetSimpleBuffer()->Highlight_Get().BasicIndex, firstOf2);
    Picture(w, QStringLiteral("3_ExtendModeNoteHighlighted"));

    // Its double click opens the verse dialog for a verse from it.
    QTest::qWait(600);
    const TDialogScreen dialog = OpenAndLook([] {
        X({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
           QStringLiteral("60"), QStringLiteral("1")});
        QTest::qWait(1500);
    });
    EXPECT_EQ(dialog.Form, QStringLiteral("TZvk4FormEditLyricVerse"));
    ASSERT_FALSE(dialog.Shot.isNull());
    EXPECT_TRUE(dialog.Shot.save(QDir(ArtifactsDir()).filePath(QStringLiteral("MouseRoad_4_VerseDialog.png"))));

    // The forte dragged with Shift: pictured halfway, and after the release.
    model = w->GetSimpleBuffer();
    const int dynamic = model->Attachments_GetAttachIndexFromAttachmentsIndex(model->Attachments_GetCount() - 1);
    ASSERT_TRUE(model->Attach_IsAttachDynamic(dynamic));
    const QPoint from = Centre(RectOf(w, sbtAttach, dynamic));
    MoveTo(w, from);
    X({QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(600);
    // Should the release find it too far from its note, it stays on that note.
    int askedTooFar = 0;
    TZvk4DialogSeam::SetAnswer<TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar>(
        QStringLiteral("TZvk5FormQueryWhenDraggingAttachmentsTooFar"),
        [&](TrecZvk5FormInfo_QueryWhenDraggingAttachmentsTooFar& AInfo) {
            ++askedTooFar;
            AInfo.Value = 1;
            return true;
        });
    const TRect before = RectOf(w, sbtAttach, dynamic);
    X({QStringLiteral("keydown"), QStringLiteral("shift")});
    X({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int step = 1; step <= 3; ++step)
        MoveTo(w, from + QPoint(12 * step, 4 * step));
    EXPECT_TRUE(w->ScorePanel()->HasDragGhost());
    Picture(w, QStringLiteral("5_DynamicDraggedWithShift"));
    X({QStringLiteral("mouseup"), QStringLiteral("1")});
    X({QStringLiteral("keyup"), QStringLiteral("shift")});
    TZvk4DialogSeam::Clear(QStringLiteral("TZvk5FormQueryWhenDraggingAttachmentsTooFar"));
    EXPECT_FALSE(w->ScorePanel()->HasDragGhost());
    // Shift keeps the longer axis only: moved right, not down.
    const TRect after = RectOf(w, sbtAttach, dynamic);
    EXPECT_GT(after.Left, before.Left + 20);
    EXPECT_NEAR(after.Top, before.Top, 1);
    Picture(w, QStringLiteral("6_DynamicReleased"));
}

TEST_F(MouseRoadScreensTest, ClicksDragsAndADoubleClickOnAnXScreen)
{
    ASSERT_TRUE(QDir::setCurrent(cStartFolder));
    ExpectPassesOnAnXScreen(QStringLiteral("MouseRoadScreensTest.DISABLED_ClicksDragsAndADoubleClickOnScreen"), 180000);
}

} // namespace
