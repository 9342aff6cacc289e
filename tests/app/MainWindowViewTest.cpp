// The view commands of the main window: caret and selection setters, panning, scrolling to
// lines, watching a page position, the scale menu, and new documents from section texts.

#include "app/TFormZvk4Main.h"
#include "tests/app/MainWindowFixture.h"

#include "document/TQXABCSynRichEdit.h"
#include "document/TZvk4UndoRedoBuffer.h"
#include "document/ZvkABCDocumentText.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4KeySignature.h"
#include "foundation/TrecZvk4PagePos.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "model/TZvk4SimpleBuffer.h"
#include "ui/TQXScorePanel.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

// Opens documents in a shown main window, runs its view commands and reads the outcome back from
// the selection, the panel geometry, the status bar, the scale menu and the undo buffer. The steps
// inside a test build on each other: the panel's location and scale, the caret and the document
// stay as the previous step left them, so tests either reset them or compare differences.
// Locations come in two forms, a world location of the view and a page index with a position on
// that page, and the geometry converts between them. PrintTo lets gtest show a QString as readable
// text when a comparison fails.
inline void PrintTo(const QString& AText, std::ostream* AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

namespace
{

// The openers return a pointer, and each test checks it for null before use. A fatal gtest
// assertion cannot stand inside a function that returns a value, so the check belongs in the test
// body.
class MainWindowViewTest : public TMainWindowFixture
{
protected:
    // A shown window with a document whose voice section holds the given lines.
    TFormZvk4Main* OpenVoice(const QStringList& AVoice) { return OpenShownVoice(AVoice); }

    // Sixty one-measure lines: a score taller than the view.
    TFormZvk4Main* OpenLongScore()
    {
        // Each "$" ends its line, so every pass of the loop adds a separate line to the score
        // instead of one more measure on the same line.
        QStringList voice;
        for (int i = 0; i < 60; ++i)
            voice << QStringLiteral("1 2 3 4 | $");
        return OpenVoice(voice);
    }

    // Returns the panel's own geometry by reference, so a location or scale set through it changes
    // the window under test.
    static TZvk4ScorePanelGeometry& Geometry(TFormZvk4Main* w) { return w->ScorePanel()->Geometry(); }

    // The index of the checked scale item; -1 when none, -2 when more than one.
    static int CheckedScaleItem(TFormZvk4Main* w)
    {
        // The first checked item stores its index and any further one turns the result into -2,
        // where it stays. With items 1 and 5 checked, found goes -1, 1, -2. A missing action is
        // skipped as if unchecked.
        int found = -1;
        for (int i = 0; i < cViewScaleMenuItemCount; ++i)
            if (w->ViewScaleAction(i) && w->ViewScaleAction(i)->isChecked())
                found = found == -1 ? i : -2;
        return found;
    }
};

// Writes a selection as two carets, each a symbol index and the side of that symbol. "5L-7R"
// starts before symbol 5 and ends after symbol 7; a plain caret has two equal halves, as in
// "3R-3R".
QString SelText(const TrecZvk4Selection& S)
{
    return QStringLiteral("%1%2-%3%4")
        .arg(S.CaretPos_Start.BasicIndex)
        .arg(S.CaretPos_Start.bRight ? QLatin1Char('R') : QLatin1Char('L'))
        .arg(S.CaretPos_End.BasicIndex)
        .arg(S.CaretPos_End.bRight ? QLatin1Char('R') : QLatin1Char('L'));
}

} // namespace

// --- caret and selection ----------------------------------------------------------------------

TEST_F(MainWindowViewTest, CaretAndSelectionSettersCorrectWhatDoesNotFit)
{
    // 0 "1"  1 "2"  2 "3"  3 "|"  4 "$" | 5 "5"  6 "6"  7 "|"
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 | $"), QStringLiteral("5 6 |")});
    ASSERT_NE(w, nullptr);
    // The expected texts below are literal symbol indexes, so the table holds only if the two
    // lines parse into exactly these eight symbols.
    ASSERT_EQ(w->GetSimpleBuffer()->Basic_GetCount(), 8);
    ASSERT_EQ(w->GetSimpleBuffer()->Line_GetCount(), 2);
    struct TCase
    {
        const char* Name;
        // Holds the call back until the loop has put the caret at its starting place.
        std::function<void()> Run;
        const char* Selection;
    };
    const TCase Cases[] = {
        {"caret past the end", [w] { w->SetCaretPos(TrecZvk4CaretPos_Index::Create(99, false)); }, "7R-7R"},
        {"caret inside", [w] { w->SetCaretPos(TrecZvk4CaretPos_Index::Create(2, false)); }, "2L-2L"},
        {"caret from a basic index", [w] { w->SetCaretPosFromBasicIndex(3, true); }, "3R-3R"},
        {"caret to a line start", [w] { w->SetCaretPosToLineStart(1); }, "5L-5L"},
        {"caret to a line that does not exist", [w] { w->SetCaretPosToLineStart(2); }, "1R-1R"},
        {"located caret", [w] { w->LocateCaret(6); }, "6R-6R"},
        {"one line", [w] { w->SetSelectionToLineRange(TQXRange(1, 1)); }, "5L-7R"},
        {"a line range past the end", [w] { w->SetSelectionToLineRange(TQXRange(1, 2)); }, "0L-0L"},
        {"one paragraph", [w] { w->SetSelectionToParagraph(0); }, "0L-4R"},
        {"paragraph range", [w] { w->SetSelectionToParagraphRange(TQXRange(0, 2)); }, "0L-7R"},
        {"paragraph past the end", [w] { w->SetSelectionToParagraph(2); }, "0L-0L"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        // Every case starts from 1R. No other row expects that text, so a command that wrongly
        // does nothing shows up as a failure.
        w->SetCaretPosFromBasicIndex(1, true);
        c.Run();
        EXPECT_EQ(SelText(w->GetSelection()), QString::fromUtf8(c.Selection));
    }

    // The status bar follows a caret set from a basic index.
    w->SetCaretPosFromBasicIndex(6, true);
    EXPECT_TRUE(w->StatusText(3).startsWith(QStringLiteral("第2小节, 第1页,第2行,第2列")));

    // An empty score keeps the caret before symbol 0.
    const QString empty = FDir.filePath(QStringLiteral("empty.zvkabc"));
    {
        // The inner block ends the file's life before LoadFile runs; its destructor closes it and
        // so flushes the written bytes to disk.
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ABC_EncodeFileLines({ABC_StandardFirstLine(), QString(), QStringLiteral(".Voice"), QString()}));
    }
    ASSERT_TRUE(w->LoadFile(empty, QString(), true, false, false));
    ASSERT_TRUE(w->GetSimpleBuffer()->Basic_IsEmpty());
    w->SetCaretPos(TrecZvk4CaretPos_Index::Create(5, true));
    // Both halves of the request are corrected: index 5 becomes 0, and the right side becomes the
    // left, as there is no symbol to stand after.
    EXPECT_EQ(SelText(w->GetSelection()), QStringLiteral("0L-0L"));
}

TEST_F(MainWindowViewTest, LocatingTheCaretNeverScrolls)
{
    TFormZvk4Main* w = OpenLongScore();
    ASSERT_NE(w, nullptr);
    const TGPPointF before = Geometry(w).GetViewLocation_World();
    // The last symbol lies at the bottom of a score taller than the view, so a command that
    // followed the caret would have to scroll here.
    w->LocateCaret(w->GetSimpleBuffer()->Basic_GetLast());
    EXPECT_EQ(w->GetCaretPos().BasicIndex, w->GetSimpleBuffer()->Basic_GetLast());
    EXPECT_EQ(Geometry(w).GetViewLocation_World(), before);
}

TEST_F(MainWindowViewTest, CaretMeterIsTheMeterOfTheMeasureRightOfTheCaret)
{
    // 0..3 notes, 4 "|", 5 "3/4", 6..8 notes, 9 "|".
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 | 3/4 1 2 3 |")});
    ASSERT_NE(w, nullptr);
    // FenZi is the expected upper number of the meter; the lower one is 4 in every case.
    struct TCase
    {
        int Index;
        bool Right;
        int FenZi;
    };
    // The first measure writes no meter and counts as 4/4. Index 5 with the right side stands just
    // after the "3/4" sign, and index 8 with the left side is inside the second measure, so both
    // give 3.
    for (const TCase& c : {TCase{0, false, 4}, TCase{3, false, 4}, TCase{5, true, 3}, TCase{8, false, 3}})
    {
        SCOPED_TRACE(c.Index);
        w->SetCaretPosFromBasicIndex(c.Index, c.Right);
        const TrecZvk4Meter m = w->GetCaretMeter();
        EXPECT_EQ(m.FenZi, c.FenZi);
        EXPECT_EQ(m.FenMu, 4);
    }
}

// --- scale menu -----------------------------------------------------------------------------------

TEST_F(MainWindowViewTest, ScaleMenuChecksTheItemOfTheScaleWithinAHundredth)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    struct TCase
    {
        float Scale;
        int Checked;
    };
    // 1.004 and 0.996 are 0.004 away from 1.0 and still check item 3; 1.02 is 0.02 away and checks
    // nothing. 3.0 lies between item 5 (2.0) and item 6 (5.0), so it gives -1 too.
    const TCase Cases[] = {{1.0f, 3}, {1.004f, 3}, {0.996f, 3}, {1.02f, -1}, {0.25f, 0}, {1.5f, 4}, {5.0f, 6}, {3.0f, -1}};
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Scale);
        ASSERT_TRUE(Geometry(w).SetViewScale(c.Scale));
        // The transform change reports itself; the menu follows without being asked.
        EXPECT_EQ(CheckedScaleItem(w), c.Checked);
    }

    // A scale chosen by level must reach three places: the geometry, the checked menu item and the
    // status text.
    ASSERT_TRUE(w->Operation_SetViewScaleLevel(vslPercent50));
    EXPECT_FLOAT_EQ(Geometry(w).GetViewScale(), 0.5f);
    EXPECT_EQ(CheckedScaleItem(w), 1);
    EXPECT_EQ(w->StatusText(2), QStringLiteral("50.0%"));

    // Choosing an item from the menu.
    w->ViewScaleAction(5)->trigger();
    EXPECT_FLOAT_EQ(Geometry(w).GetViewScale(), 2.0f);
    EXPECT_EQ(CheckedScaleItem(w), 5);
}

// --- moving the view -----------------------------------------------------------------------------

TEST_F(MainWindowViewTest, MoveScorePansTwoDigitHeightsOrAFifthOfThat)
{
    TFormZvk4Main* w = OpenLongScore();
    ASSERT_NE(w, nullptr);
    const float step = 2.0f * GetNormalDigitSize().Height;
    // With a step of zero every expected shift would be zero, and a command that moved nothing
    // would pass.
    ASSERT_GT(step, 0.0f);
    // At 200 % the page is wider than the view, so both directions have room; the panel keeps
    // the location on its scroll-bar steps (hundredths of a millimetre here).
    ASSERT_TRUE(w->Operation_SetViewScaleLevel(vslPercent200));
    // Starts away from the origin so that the backward moves are not stopped at the edge.
    Geometry(w).SetViewLocation(TGPPointF(40.0f, 100.0f));
    w->ScorePanel()->Redraw(0);
    struct TCase
    {
        // The flags stand in the order of MoveScore's arguments. DX and DY are the expected change
        // of the view's location, not its final value.
        bool Horz, Small, Backward;
        float DX, DY;
    };
    const TCase Cases[] = {
        {false, false, false, 0.0f, step},
        {false, false, true, 0.0f, -step},
        {true, false, false, step, 0.0f},
        {true, true, true, -step / 5.0f, 0.0f},
        {false, true, false, 0.0f, step / 5.0f},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(c.Horz).arg(c.Small).arg(c.Backward).toStdString());
        // Each case goes on from where the last one ended, so only the difference is compared. The
        // tolerance of 0.05 leaves room for both locations being rounded to scroll-bar steps.
        const TGPPointF before = Geometry(w).GetViewLocation_World();
        w->MoveScore(c.Horz, c.Small, c.Backward);
        const TGPPointF after = Geometry(w).GetViewLocation_World();
        EXPECT_NEAR(after.X - before.X, c.DX, 0.05f);
        EXPECT_NEAR(after.Y - before.Y, c.DY, 0.05f);
    }
}

TEST_F(MainWindowViewTest, MoveScoreToLinesScrollsOnlyWhenTheyAreOutOfView)
{
    TFormZvk4Main* w = OpenLongScore();
    ASSERT_NE(w, nullptr);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    ASSERT_GE(m->Line_GetCount(), 60);
    TZvk4ScorePanelGeometry& g = Geometry(w);
    g.SetViewLocation(TGPPointF(0.0f, 0.0f));
    // Gives a line's top left corner as a page position. The line rectangle alone does not say
    // which page it is on, so the page index is looked up separately.
    const auto lineTopLeft = [m](int ALine)
    {
        const TGPRectF r = m->Line_GetLineRect(ALine);
        return TrecZvk4PagePos::Create(m->GetPageIndexFromLineIndex(ALine), TGPPointF(r.X, r.Y));
    };
    const int far = 30;
    ASSERT_FALSE(g.PagePosIsVisible(lineTopLeft(far)));

    // Bad ranges and lines in view leave the view where it is.
    for (const TQXRange& r : {TQXRange::Invalid(), TQXRange(0, 0), TQXRange(far, 99), TQXRange(0, 1)})
    {
        w->MoveScoreToLineRange(r);
        EXPECT_EQ(g.GetViewLocation_World(), TGPPointF(0.0f, 0.0f)) << r.StartIndex << "+" << r.Length;
    }

    w->MoveScoreToLineRange(TQXRange(far, 1));
    const TGPPointF byLine = g.GetViewLocation_World();
    EXPECT_TRUE(g.PagePosIsVisible(lineTopLeft(far)));
    // The line's corner goes a tenth into the view.
    const TGPPointF corner = g.PagePosToViewPos(lineTopLeft(far));
    // For a view 200 high the corner is expected 20 below the view's top edge. Only the vertical
    // place is checked.
    const TGPSizeF size = g.GetViewSize_World();
    EXPECT_NEAR(corner.Y, g.GetViewLocation_World().Y + size.Height * 0.1f, 0.05f);

    // The same line reached through its first system measure.
    g.SetViewLocation(TGPPointF(0.0f, 0.0f));
    // The view has just gone back to the origin, since a line already in view would not scroll.
    // The line is then turned into its first measure, and that into a system measure index, which
    // may number differently.
    const int measure = m->Line_GetMeasureRange(far).StartIndex;
    const int systemMeasure = m->System_GetSystemMeasureIndexFromMeasureIndex(measure);
    ASSERT_GE(systemMeasure, 0);
    w->MoveScoreToSystemMeasureRange(TQXRange(systemMeasure, 1));
    EXPECT_EQ(g.GetViewLocation_World(), byLine);
}

TEST_F(MainWindowViewTest, WatchCentresAPagePositionAtAScale)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    TZvk4ScorePanelGeometry& g = Geometry(w);
    const TrecZvk4PagePos target = TrecZvk4PagePos::Create(0, TGPPointF(100.0f, 150.0f));
    // A point at fractions of the view's size.
    const auto viewAt = [&g](float fx, float fy)
    {
        // Reads the view's location and size on every call, so the same helper stays right after
        // each move or change of scale.
        const TGPPointF l = g.GetViewLocation_World();
        const TGPSizeF s = g.GetViewSize_World();
        return g.ViewPosToPagePos(TGPPointF(l.X + s.Width * fx, l.Y + s.Height * fy));
    };

    ASSERT_TRUE(w->Operation_Watch(target, vslPercent200));
    EXPECT_FLOAT_EQ(g.GetViewScale(), 2.0f);
    EXPECT_EQ(CheckedScaleItem(w), 5);
    EXPECT_EQ(w->StatusText(2), QStringLiteral("200.0%"));
    TrecZvk4PagePos seen = viewAt(0.5f, 0.5f);
    EXPECT_EQ(seen.PageIndex, 0);
    EXPECT_NEAR(seen.PosAtPage.X, 100.0f, 0.05f);
    EXPECT_NEAR(seen.PosAtPage.Y, 150.0f, 0.05f);
    // The page fills the view, so a new page symbol goes to the middle of the paint box.
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    m->InternalStatus.CurrPageIndexForPageMode = 0;
    const TGPRectF box = g.GetWorldRect_PaintBox();
    // An empty box would have no real middle to compare the new symbol's place with.
    ASSERT_FALSE(box.IsEmptyArea());
    const TrecZvk4PagePos middle =
        g.ViewPosToPagePos(TGPPointF(box.X + box.Width / 2.0f, box.Y + box.Height / 2.0f));
    const TGPPointF newSymbol = m->PageMode_GetNewSymbolPos();
    EXPECT_NEAR(newSymbol.X, middle.PosAtPage.X, 0.01f);
    EXPECT_NEAR(newSymbol.Y, middle.PosAtPage.Y, 0.01f);

    const TrecZvk4PagePos other = TrecZvk4PagePos::Create(0, TGPPointF(110.0f, 200.0f));
    // No scale is given here, so the 200 % set by the first watch must remain while the centre
    // moves.
    ASSERT_TRUE(w->Operation_Watch(other));
    EXPECT_FLOAT_EQ(g.GetViewScale(), 2.0f);
    seen = viewAt(0.5f, 0.5f);
    EXPECT_NEAR(seen.PosAtPage.X, 110.0f, 0.05f);
    EXPECT_NEAR(seen.PosAtPage.Y, 200.0f, 0.05f);

    // Puts the target three tenths across and three tenths down the view instead of in its centre,
    // hence the matching fractions in the check.
    ASSERT_TRUE(w->Operation_Watch_MoveToAnyPos(target, 0.3f, 0.3f));
    seen = viewAt(0.3f, 0.3f);
    EXPECT_NEAR(seen.PosAtPage.X, 100.0f, 0.05f);
    EXPECT_NEAR(seen.PosAtPage.Y, 150.0f, 0.05f);

    // A page that is not shown moves nothing.
    const TGPPointF before = g.GetViewLocation_World();
    w->Operation_Watch(TrecZvk4PagePos::Create(7, TGPPointF(10.0f, 10.0f)));
    EXPECT_EQ(g.GetViewLocation_World(), before);
}

// --- documents from section texts ------------------------------------------------------------

TEST_F(MainWindowViewTest, SetupPaperWritesThePaperWithAnUndoStepWhenAsked)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    // A copy taken before the change; DocOptions_Current() itself gives the new paper afterwards.
    const TrecZvk4DocOptionsParam_Paper original = DocOptions_Current().Param_Paper;
    TrecZvk4DocOptionsParam_Paper paper;
    paper.Initialize(150.0f, 200.0f, 12.0f, 13.0f, 14.0f, 15.0f);

    ASSERT_TRUE(w->_Operation_SetupPaper(paper, true, true));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 150.0f);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Height, 200.0f);
    EXPECT_TRUE(w->ABCSynRichEdit()->GetLinesText().contains(QStringLiteral(".Options")));
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, original.Width);

    // Without the undo step the paper changes all the same; undo then goes past it.
    const int steps = w->UndoRedoBuffer()->Count();
    ASSERT_TRUE(w->_Operation_SetupPaper(paper, false, false));
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 150.0f);
    // An unchanged count shows that the second change of paper was not recorded as a step.
    EXPECT_EQ(w->UndoRedoBuffer()->Count(), steps);
}

TEST_F(MainWindowViewTest, NewDocumentFromSectionTextsKeepsThePaperAndIsUntitledAndModified)
{
    TFormZvk4Main* w = OpenVoice({QStringLiteral("1 2 3 4 |")});
    ASSERT_NE(w, nullptr);
    const QString opened = w->FileNameOpened();
    ASSERT_FALSE(opened.isEmpty());
    TrecZvk4DocOptionsParam_Paper paper;
    paper.Initialize(150.0f, 200.0f, 12.0f, 13.0f, 14.0f, 15.0f);
    // Changes the document so that replacing it raises the save question, and gives it a paper the
    // new document can be seen to inherit.
    ASSERT_TRUE(w->_Operation_SetupPaper(paper, false, true));
    const QString text = w->ABCSynRichEdit()->GetLinesText();

    TrecZvk4KeySignature key;
    key.SetToDefault();
    key.MainKey = 4; // G
    const TrecZvk4Meter meter = TrecZvk4Meter::Create(3, 4);
    int asked = 0;
    int answer = 2;
    // The hook holds asked and answer by reference, so assigning answer later changes the reply
    // without installing another hook. A reply of 2 stops the command and 7 lets it go on.
    TFormZvk4Main::QuerySaveHook = [&]()
    {
        ++asked;
        return answer;
    };

    // The modified document is kept when the save question is cancelled.
    EXPECT_FALSE(w->Operation_CreateNewDoc_FromTitleAndABCText_2(QStringLiteral("新歌"), key, meter, 90.0f,
                                                                  QStringLiteral("5 6 5 |"), QStringLiteral("a b c")));
    EXPECT_EQ(asked, 1);
    // After a refusal the text, including the changed paper, and the file name must both be as
    // before.
    EXPECT_EQ(w->ABCSynRichEdit()->GetLinesText(), text);
    EXPECT_EQ(w->FileNameOpened(), opened);

    answer = 7;
    ASSERT_TRUE(w->Operation_CreateNewDoc_FromTitleAndABCText_2(QStringLiteral("新歌"), key, meter, 90.0f,
                                                                 QStringLiteral("5 6 5 |"), QStringLiteral("a b c")));
    // The counter was not reset, so 2 means the question came exactly once more.
    EXPECT_EQ(asked, 2);
    TZvk4SimpleBuffer* m = w->GetSimpleBuffer();
    EXPECT_TRUE(w->FileNameOpened().isEmpty());
    EXPECT_TRUE(w->ABCSynRichEdit()->MyModified);
    EXPECT_EQ(m->GetTitleText(true, true), QStringLiteral("新歌"));
    EXPECT_EQ(m->GetFirstMeterFromTitleBlock().FenZi, 3);
    // The range covers the whole buffer; "5 6 5 |" holds three notes and one measure.
    EXPECT_EQ(m->GetNoteCount(TQXRange(0, m->Basic_GetCount())), 3);
    EXPECT_EQ(m->Measure_GetCount(), 1);
    EXPECT_EQ(w->EditMode(), emStandard);
    EXPECT_EQ(SelText(w->GetSelection()), QStringLiteral("0L-0L"));
    // The paper of the replaced document, written with its own undo step.
    EXPECT_EQ(DocOptions_Current().Param_Paper.Width, 150.0f);
    EXPECT_EQ(DocOptions_Current().Param_Paper.Height, 200.0f);
    // One undo takes back only the paper. The three notes stay and nothing is left to undo, so
    // neither the creation of the document nor the replaced document's history can be undone.
    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_NE(DocOptions_Current().Param_Paper.Width, 150.0f);
    EXPECT_EQ(w->GetSimpleBuffer()->GetNoteCount(TQXRange(0, w->GetSimpleBuffer()->Basic_GetCount())), 3);
    EXPECT_FALSE(w->UndoRedoBuffer()->CanUndo());
}
