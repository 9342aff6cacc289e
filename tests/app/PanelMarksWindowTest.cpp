// The window answers the panel's requests for the marks drawn over the pages: the link of a
// highlighted attachment to its note, the "*" marks of the whole model in view coordinates.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXGDIPlusPaintBox.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace
{

// Opens a small document and looks for the marks by colour in the panel's own picture. Each test
// counts pixels in a small area first without the mark and then with it; the zero before is what
// ties the later pixels to the mark.
class PanelMarksWindowTest : public TMainWindowFixture
{
protected:
    TFormZvk4Main* Open()
    {
        // The {C:1.500} on the second note makes it the locked symbol, index 1 in the model. The
        // attachment at 1,1 belongs to the first note, index 0, and its offset sets it apart from
        // that note so that a link has room to show.
        const QStringList Lines{ABC_StandardFirstLine(),
                                QString(),
                                QStringLiteral(".Title"),
                                QStringLiteral("Title = T"),
                                QStringLiteral("KeyAndMeters = {1=C,4/4}"),
                                QString(),
                                QStringLiteral(".Voice"),
                                QStringLiteral("1 2{C:1.500} 3 4 | 5 6 7 1 |]"),
                                QString(),
                                QStringLiteral(".Words"),
                                QString(),
                                QStringLiteral(".Attachments"),
                                QStringLiteral("Often@1,1(3.00,-6.00) = Force-mf, {}, [], $FF000000, True"),
                                QString()};
        QFile f(FDir.filePath(QStringLiteral("marks.zvkabc")));
        if (!f.open(QIODevice::WriteOnly) || f.write(ABC_EncodeFileLines(Lines)) < 0)
            return nullptr;
        // Closing writes out what QFile still buffers, so the window reads the whole file.
        f.close();
        TFormZvk4Main* w = Create({f.fileName()});
        w->FormActivate();
        w->show();
        QApplication::processEvents();
        // The first line in view.
        w->ScorePanel()->Geometry().SetViewLocation(TGPPointF(0.0f, 0.0f));
        // The picture has to be drawn again after the view moved, or its pixels would not match
        // the positions the geometry now returns.
        w->Redraw(false);
        return w;
    }

    // Pixels of the panel's picture within the device rectangle that pass the test.
    template <typename TTest>
    static int CountIn(TFormZvk4Main* w, const TGPPoint& A, const TGPPoint& B, TTest ATest)
    {
        const QImage* image = w->ScorePanel()->PaintBox()->MemBitmap();
        int n = 0;
        // The corners may come in either order and both edges count: Y values of 30 and 12 scan
        // rows 12 to 30. The range is cut to the picture, so a rectangle wholly outside it gives
        // 0.
        for (int y = std::max(0, std::min(A.Y, B.Y)); y <= std::min(image->height() - 1, std::max(A.Y, B.Y)); ++y)
            for (int x = std::max(0, std::min(A.X, B.X)); x <= std::min(image->width() - 1, std::max(A.X, B.X)); ++x)
                n += ATest(image->pixelColor(x, y)) ? 1 : 0;
        return n;
    }

    // The weaker of red and blue must exceed green by more than 40: (160, 80, 200) gives 80 and
    // passes, while greys and black give 0.
    static bool IsPurple(const QColor& c) { return std::min(c.red(), c.blue()) - c.green() > 40; }
    // Blue must exceed the stronger of red and green by more than 50, so the purple (160, 80, 200)
    // gives only 40 and is not taken for blue.
    static bool IsBlue(const QColor& c) { return c.blue() - std::max(c.red(), c.green()) > 50; }
};

TEST_F(PanelMarksWindowTest, AHighlightedAttachmentIsLinkedToItsNote)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Attach_GetCount(), 1);
    ASSERT_EQ(m->Attach_GetBasicIndex(0), 0);
    const TZvk4ScorePanelGeometry& geometry = w->ScorePanel()->Geometry();
    const TGPPointF note = m->Basic_GetSymbol(0)->Pos();
    const TGPPointF mark = m->Attach_GetSymbol(0)->Pos();
    // The sampled square reaches 1 mm to each side of the middle, so with more than 2 mm between
    // them both positions fall outside it.
    ASSERT_GT(mark.X - note.X, 2.0f);
    // Half way along the link, clear of both symbols.
    const TGPPointF mid((note.X + mark.X) / 2.0f, (note.Y + mark.Y) / 2.0f);
    const TGPPoint a = geometry.PagePosToDevicePos(TrecZvk4PagePos::Create(0, TGPPointF(mid.X - 1.0f, mid.Y - 1.0f)));
    const TGPPoint b = geometry.PagePosToDevicePos(TrecZvk4PagePos::Create(0, TGPPointF(mid.X + 1.0f, mid.Y + 1.0f)));

    EXPECT_EQ(CountIn(w, a, b, IsPurple), 0);
    m->Highlight_SetToAttach(0);
    // Drawing the panel is enough here, since only the highlight changed and the positions
    // computed above still hold.
    w->ScorePanel()->Draw();
    EXPECT_GT(CountIn(w, a, b, IsPurple), 0);
}

TEST_F(PanelMarksWindowTest, TheLockedMarksOfTheWholeModelAreDrawnOnRequest)
{
    TFormZvk4Main* w = Open();
    ASSERT_NE(w, nullptr);
    // Not drawn with the lines: only the request draws them.
    References_Current().AuxInfo.AWCeofLockedMarker_bDraw = false;
    w->Redraw(false);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Basic_GetSymbol(1)->AWCoefIsLocked());
    const TGPRectF locked = m->Basic_GetSymbol(1)->BoundsWithPos();
    const TZvk4ScorePanelGeometry& geometry = w->ScorePanel()->Geometry();
    // The strip starts at the locked note's right edge and spans its top: an edge at 30 and a top
    // at 50 give X 30 to 31.5 and Y 49 to 51.
    const TGPPoint a =
        geometry.PagePosToDevicePos(TrecZvk4PagePos::Create(0, TGPPointF(locked.GetRight(), locked.Y - 1.0f)));
    const TGPPoint b =
        geometry.PagePosToDevicePos(TrecZvk4PagePos::Create(0, TGPPointF(locked.GetRight() + 1.5f, locked.Y + 1.0f)));
    EXPECT_EQ(CountIn(w, a, b, IsBlue), 0);

    // Must be in place before the handler is called, so that the marks go into the picture CountIn
    // reads. No redraw may follow the request, because with the setting off it would leave the
    // marks out.
    TZvk4DestGraphicsGuard dest(w->ScorePanel()->GetMemGraphics());
    TrecZvk4ScorePanelEventInfo info;
    info.aType = spetRequestDrawAWCoefLockedIndicator;
    w->ScorePanelEventHandler(w->ScorePanel(), &info);
    EXPECT_GT(CountIn(w, a, b, IsBlue), 0);
}

} // namespace
