// The caret and the selection as the score panel shows them: the window takes both from the
// model, so the caret stands beside its note as tall as the barlines and the selection covers
// the selected notes, and a highlight does not outlive a redraw in the standard mode.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4RectAtPage.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace
{

// Opens small scores in a real main window and compares the caret and selection the panel reports
// with the device rectangles the model gives for the same symbols. OpenVoice writes the document,
// shows it and brings the first line into view, DeviceRect supplies the reference rectangles, and
// the tests then move the caret or set a highlight through the window and read the result back.
// Device rectangles depend on the view location, so they are taken after OpenVoice has set it.
class CaretOnScreenTest : public TMainWindowFixture
{
protected:
    TFormZvk4Main* OpenVoice(const QStringList& AVoice)
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice")};
        // Each entry of AVoice becomes one line of the score; an empty list leaves the voice
        // section without symbols.
        lines << AVoice << QString() << QStringLiteral(".Words") << QString();
        const QString file = FDir.filePath(QStringLiteral("doc.zvkabc"));
        QFile f(file);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(ABC_EncodeFileLines(lines)) > 0);
        f.close();
        TFormZvk4Main* w = Create({file});
        w->FormActivate();
        w->show();
        QApplication::processEvents();
        w->Redraw(false);
        // The first line in view.
        w->ScorePanel()->Geometry().SetViewLocation(TGPPointF(0.0f, 0.0f));
        // The view location changed after the first redraw, so a second one is needed before
        // positions are read.
        w->Redraw_Fast(false);
        return w;
    }

    static TRect DeviceRect(TFormZvk4Main* w, int AIndex)
    {
        TrecZvk4SymbolBufferIndex s;
        s.InitializeToBasic(AIndex);
        return w->GetSimpleBuffer()->GetDeviceRectOfSymbol(s);
    }
};

TEST_F(CaretOnScreenTest, CaretStandsBesideItsNoteAsTallAsTheBarline)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("3 4 5 6 | 7 1 2 3 |")});
    TQXScorePanel* panel = w->ScorePanel();
    const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_TRUE(m->Basic_IsBarline(4));
    const TRect barline = DeviceRect(w, 4);
    // Guards the comparisons below: beside a barline of almost no height, a flat caret would pass
    // the tolerance of 2.
    ASSERT_GT(barline.Height(), 10);

    // After the fourth note: in the gap between the note and the barline.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(3, true), false, false);
    EXPECT_TRUE(panel->ShowCaret());
    TRect caret = panel->GetCaretRect_Device();
    EXPECT_GE(caret.Left, DeviceRect(w, 3).Right - 1);
    EXPECT_LE(caret.Right, barline.Left + 1);
    EXPECT_NEAR(caret.Top, barline.Top, 2);
    EXPECT_NEAR(caret.Bottom, barline.Bottom, 2);

    // Before the first note of the second line: at its left edge, on that line.
    const int first = m->Line_GetFirstBasicIndex(1);
    // With false the caret stands before the symbol; true above put it after.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(first, false), false, false);
    caret = panel->GetCaretRect_Device();
    const TRect note = DeviceRect(w, first);
    EXPECT_NEAR((caret.Left + caret.Right) / 2, note.Left, 2);
    EXPECT_LT(caret.Top, note.Top);
    EXPECT_GT(caret.Bottom, note.Bottom);
    // Starting below the end of the first line's barline places the caret on the second line.
    EXPECT_GT(caret.Top, barline.Bottom);
}

TEST_F(CaretOnScreenTest, AnEmptyScoreShowsTheCaretAtTheFirstLine)
{
    TFormZvk4Main* w = OpenVoice({});
    ASSERT_TRUE(w->GetSimpleBuffer()->Basic_IsEmpty());
    EXPECT_TRUE(w->ScorePanel()->ShowCaret());
    const TrecZvk4CaretPos_PtAndSize caret = w->ScorePanel()->CaretPos_PtAndSize();
    EXPECT_EQ(caret.PtLT.PageIndex, 0);
    EXPECT_GT(caret.Height, 0.0f);
}

TEST_F(CaretOnScreenTest, SelectionCoversTheSelectedNotesAndHidesTheCaret)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 | $"), QStringLiteral("3 4 5 6 | 7 1 2 3 |")});
    TQXScorePanel* panel = w->ScorePanel();
    const TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    // The second note of the second line, so the selection runs across the line end.
    const int last = m->Line_GetFirstBasicIndex(1) + 1;
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(5, false), false, false);
    // The last argument true extends from the caret set just before, so symbols 5 to last become
    // selected.
    w->SetupCaretPos(TrecZvk4CaretPos_Index::Create(last, true), false, true);
    EXPECT_FALSE(panel->ShowCaret());

    const QList<TrecZvk4RectAtPage> rects = panel->SelectionRectArray();
    ASSERT_EQ(rects.size(), 2);
    const TRect firstLine = panel->Geometry().PageRectToDeviceRect(rects[0]);
    const TRect secondLine = panel->Geometry().PageRectToDeviceRect(rects[1]);
    for (int i = 5; i <= last; ++i)
    {
        const TRect ink = DeviceRect(w, i);
        // Each symbol is checked against the rectangle of its own line, with one device unit of
        // slack on three sides.
        const TRect& r = m->GetLineIndexFromBasicIndex(i) == 0 ? firstLine : secondLine;
        EXPECT_TRUE(ink.Left >= r.Left && ink.Right <= r.Right + 1 && ink.Top >= r.Top - 1 && ink.Bottom <= r.Bottom + 1)
            << i;
    }
    // The notes before and after it stay outside.
    EXPECT_LE(firstLine.Left, DeviceRect(w, 5).Left);
    // Symbol 4 is the barline, so the left edge has to fall in the gap between it and note 5.
    EXPECT_GE(firstLine.Left, DeviceRect(w, 4).Right);
    EXPECT_LE(secondLine.Right, DeviceRect(w, last + 1).Left);
}

TEST_F(CaretOnScreenTest, HighlightGoesAtTheNextRedrawUnlessWithinSymbolEditingHoldsIt)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 5 6 7 1 |")});
    TrecZvk4Highlight h;
    h.InitializeToBasic(2);
    struct TCase
    {
        const char* Name;
        TZvk4EditMode Mode;
        bool WithinSymbol;
        bool Kept;
    };
    for (const TCase& c : {TCase{"standard", emStandard, false, false}, TCase{"within-symbol", emStandard, true, true},
                           TCase{"extend", emExtend, false, true}})
    {
        w->SetEditMode(c.Mode);
        TrecZvk4WithinSymbolEditStatusInfo info;
        info.bEnable = c.WithinSymbol;
        w->GetSimpleBuffer()->InternalStatus.WithinSymbolEditStatusInfo = info;
        // Set after the mode and the status, so the redraw that follows is what decides whether
        // the highlight stays.
        w->SetHighlight(h);
        w->Redraw_Fast(false);
        // A cleared highlight has the index -1; a kept one still names symbol 2, the third note.
        EXPECT_EQ(w->GetHighlight().BasicIndex, c.Kept ? 2 : -1) << c.Name;
    }
    w->GetSimpleBuffer()->InternalStatus.WithinSymbolEditStatusInfo = TrecZvk4WithinSymbolEditStatusInfo();
}

} // namespace
