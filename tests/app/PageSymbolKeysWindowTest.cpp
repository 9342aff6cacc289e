/*
 * Sends arrow keys and Delete to a window in page mode and checks what they do to the highlighted
 * page symbol. OpenPages loads a tune whose text boxes are Memo lines in the ".Page" section,
 * switches to page mode and highlights symbol 0. The tests then compare three things that must
 * stay in step: the symbol's location in the model, the document text and the number of undo
 * steps. A refused key has to leave all three as they were.
 */
#include "app/TFormZvk4Main.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4PagePos.h"
#include "model/TZvk4SimpleBuffer.h"
#include "symbols/TZvk4Symbol.h"
#include "tests/app/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace
{

// Three pages, one column of pages in the view.
class PageSymbolKeysWindowTest : public TMainWindowFixture
{
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // With a single column the pages lie one below the other, so a box moved down past page 0
        // meets the gap and then page 1.
        References_Current().ColumnCount = 1;
    }

    // A text box on a page counted from 0.
    static QString Memo(int APage, float X, float Y, const char* AText)
    {
        // The document counts pages from 1: Memo(0, 20, 30, "a") gives "Memo@1,20,30 = 50, Memo1,
        // AlignCenter, True, Page, a". The gap test searches the text for this exact line, so the
        // format must match what the window holds.
        return QStringLiteral("Memo@%1,%2,%3 = 50, Memo1, AlignCenter, True, Page, %4")
            .arg(APage + 1)
            .arg(double(X))
            .arg(double(Y))
            .arg(QString::fromUtf8(AText));
    }

    // A shown window in page mode on a three-page tune with the text boxes, the first highlighted.
    TFormZvk4Main* OpenPages(const QStringList& AMemos)
    {
        QStringList lines{ABC_StandardFirstLine(), QString(), QStringLiteral(".Title"),
                          QStringLiteral("KeyAndMeters = {1=C,4/4}"), QString(), QStringLiteral(".Voice"),
                          QStringLiteral("1 2 | 3 4 | $(False,0,1,True)"), QStringLiteral("5 6 | 7 1' | $(False,0,1,True)"),
                          QStringLiteral("1 2 | 3 4 |] $"), QString(), QStringLiteral(".Words"), QString(),
                          QStringLiteral(".Page")};
        lines << AMemos << QString();
        TFormZvk4Main* w = OpenLines(QStringLiteral("pages.zvkabc"), lines);
        if (!w)
            return nullptr;
        w->Operation_SetEditMode(emPage);
        Highlight(w, 0);
        return w;
    }

    // The index follows the order of the Memo lines, counted from 0 over the whole document and
    // not per page.
    static void Highlight(TFormZvk4Main* w, int APageSymbol)
    {
        TrecZvk4Highlight h;
        h.InitializeToPage(APageSymbol);
        w->SetHighlight(h);
        w->Redraw_Fast(false);
    }

    static TrecZvk4PagePos Location(TFormZvk4Main* w, int APageSymbol)
    {
        return w->GetSimpleBuffer()->PageBuffer_GetPageLocation(APageSymbol);
    }

};

// Each key starts from where the one before left the box. A plain arrow moves it 0.5 mm and Shift
// makes that 2.5 mm: Y goes 30 to 29.5, X 20 to 17.5, Y 29.5 to 32, then X 17.5 to 18.
TEST_F(PageSymbolKeysWindowTest, ArrowKeysNudgeTheHighlightedTextBoxOneUndoStepEach)
{
    TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a"), Memo(0, 20, 80, "b")});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetSimpleBuffer()->GetPagesCount(), 3);
    const QString original = Text(w);
    struct TrecCase
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TGPPointF Expected;
    };
    const TrecCase cases[] = {
        {Qt::Key_Up, Qt::NoModifier, {20.0f, 29.5f}},      {Qt::Key_Left, Qt::ShiftModifier, {17.5f, 29.5f}},
        {Qt::Key_Down, Qt::ShiftModifier, {17.5f, 32.0f}}, {Qt::Key_Right, Qt::NoModifier, {18.0f, 32.0f}},
    };
    // Holds the text before the first key and after each one, five entries for four keys. The undo
    // loop therefore starts at size - 2, the text before the last key, and ends at the original.
    QStringList texts{original};
    for (const TrecCase& c : cases)
    {
        const int before = Steps(w);
        Key(w, c.Key, c.Modifiers);
        const TrecZvk4PagePos pos = Location(w, 0);
        EXPECT_EQ(pos.PageIndex, 0);
        EXPECT_NEAR(pos.PosAtPage.X, c.Expected.X, 0.01f) << c.Key;
        EXPECT_NEAR(pos.PosAtPage.Y, c.Expected.Y, 0.01f) << c.Key;
        EXPECT_EQ(Steps(w), before + 1) << c.Key;
        // The highlight stays on the box; the other box does not move.
        EXPECT_EQ(w->GetSimpleBuffer()->Highlight_GetPageSymbolIndex(), 0);
        EXPECT_NEAR(Location(w, 1).PosAtPage.Y, 80.0f, 0.01f);
        texts << Text(w);
    }
    // Each undo takes back one key.
    for (int i = int(texts.size()) - 2; i >= 0; --i)
    {
        ASSERT_TRUE(w->Operation_Undo());
        EXPECT_EQ(Text(w), texts[i]) << i;
    }
    EXPECT_EQ(Text(w), original);

    // Nothing highlighted: the keys change nothing.
    TrecZvk4Highlight none;
    none.Clear();
    w->SetHighlight(none);
    const int before = Steps(w);
    Key(w, Qt::Key_Up);
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(Steps(w), before);
}

// The box's centre 1 mm above the bottom of page 0; a large step down lands 1.5 mm below it,
// on page 1 when the pages are 1 mm apart, in the gap when they are 10 mm apart.
TEST_F(PageSymbolKeysWindowTest, ANudgeOntoTheNextPageIsRefusedOneIntoTheGapIsAccepted)
{
    TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a")});
    ASSERT_NE(w, nullptr);
    const TGPRectF b = w->GetSimpleBuffer()->PageBuffer_GetSymbol(0)->Bounds();
    // Bounds are relative to the box's position, so the centre offset is taken off. On paper 297
    // mm high, bounds from 0 with a height of 8 give y = 292 and a centre at 296.
    const float y = DocOptions_Current().Param_Paper.Height - 1.0f - (b.Y + b.Height / 2.0f);
    const QString nearBottom = Text(w).replace(Memo(0, 20, 30, "a"), Memo(0, 20, y, "a"));
    // Fails if the Memo line was not found in the text, as the box would then still be far from
    // the page's bottom.
    ASSERT_NE(nearBottom, Text(w));
    w->ABCSynRichEdit()->SetLinesText(nearBottom);
    w->Redraw(false);
    w->UndoRedo_AddItem();
    Highlight(w, 0);
    ASSERT_NEAR(Location(w, 0).PosAtPage.Y, y, 0.01f);

    struct TrecCase
    {
        float Gap;
        bool bAccepted;
    };
    // The refused case has to come first: it leaves the box at y, where the second case starts.
    // After an accepted move the box would be 2.5 mm lower and the expected values would not hold.
    for (const TrecCase c : {TrecCase{1.0f, false}, TrecCase{10.0f, true}})
    {
        References_Current().PageGapY = c.Gap;
        w->Redraw(false);
        const QList<TGPRectF>& pages = w->GetSimpleBuffer()->PageRectArray_View;
        ASSERT_GE(pages.size(), 2);
        // The gap is measured on the laid-out pages, which shows that the redraw applied the new
        // setting before the key is sent.
        ASSERT_NEAR(pages[1].Y - pages[0].GetBottom(), c.Gap, 0.01f);
        const int before = Steps(w);
        Key(w, Qt::Key_Down, Qt::ShiftModifier);
        const TrecZvk4PagePos pos = Location(w, 0);
        // The page index stays 0 even when the move is accepted, so a box in the gap keeps
        // belonging to page 0 with its centre beyond the paper's height.
        EXPECT_EQ(pos.PageIndex, 0) << c.Gap;
        EXPECT_NEAR(pos.PosAtPage.Y, c.bAccepted ? y + 2.5f : y, 0.01f) << c.Gap;
        EXPECT_EQ(Steps(w), before + (c.bAccepted ? 1 : 0)) << c.Gap;
        EXPECT_EQ(Text(w) == nearBottom, !c.bAccepted) << c.Gap;
    }
}

TEST_F(PageSymbolKeysWindowTest, DeleteRemovesTheHighlightedPageSymbolAndUndoBringsItBack)
{
    TFormZvk4Main* w = OpenPages({Memo(0, 20, 30, "a"), Memo(1, 20, 30, "b")});
    ASSERT_NE(w, nullptr);
    const QString original = Text(w);
    // The second box is highlighted, so deleting simply the first symbol would fail the checks
    // below.
    Highlight(w, 1);
    const int before = Steps(w);
    Key(w, Qt::Key_Delete);
    const TZvk4SimpleBuffer* model = w->GetSimpleBuffer();
    ASSERT_EQ(model->PageBuffer_GetCount(), 1);
    EXPECT_EQ(Location(w, 0).PageIndex, 0);
    EXPECT_FALSE(model->Highlight_IsPage());
    EXPECT_FALSE(Text(w).contains(QStringLiteral("Page, b")));
    EXPECT_TRUE(Text(w).contains(QStringLiteral("Page, a")));
    EXPECT_EQ(Steps(w), before + 1);

    // Nothing highlighted now: Delete does nothing.
    const QString after = Text(w);
    Key(w, Qt::Key_Delete);
    EXPECT_EQ(Text(w), after);

    ASSERT_TRUE(w->Operation_Undo());
    EXPECT_EQ(Text(w), original);
    EXPECT_EQ(w->GetSimpleBuffer()->PageBuffer_GetCount(), 2);

    // Outside the page mode the command refuses.
    w->Operation_SetEditMode(emStandard);
    TrecZvk4Highlight h;
    h.InitializeToPage(0);
    w->SetHighlight(h);
    // Shows that a page symbol really is highlighted in standard mode, so the refusal below comes
    // from the mode and not from a missing highlight.
    ASSERT_TRUE(w->GetSimpleBuffer()->Highlight_IsPage());
    EXPECT_FALSE(w->Operation_Delete_PageMode());
    EXPECT_EQ(Text(w), original);
}

} // namespace
