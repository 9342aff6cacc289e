#include "tests/editing/EditDocFixture.h"

#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "layout/TZvk4ScorePanelGeometry.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4Symbol.h"
#include "symbols/ZvkABCSymbolHeader.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QStringList cThreePages = {"1 2 | 3 4 | $(False,0,1,True)", "5 6 | 7 1' | $(False,0,1,True)", "1 2 | 3 4 |] $"};
const QStringList cOnePage = {"1 2 | 3 4 | 5 6 | 7 1' |]"};

// A text box on a page counted from 0 (the text counts from 1).
QString Memo(int APage, float X, float Y, const char* AText = "m")
{
    return QStringLiteral("Memo@%1,%2,%3 = 50, Memo1, AlignCenter, True, Page, %4")
        .arg(APage + 1)
        .arg(double(X))
        .arg(double(Y))
        .arg(QString::fromUtf8(AText));
}

// The pages one below the other in the view, Gap apart.
void StackPages(const TEditDoc& D, float AGap)
{
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    D->PageRectArray_View.clear();
    for (int i = 0; i < D->GetPagesCount(); ++i)
        D->PageRectArray_View.append(TGPRectF(0.0f, float(i) * (Paper.Height + AGap), Paper.Width, Paper.Height));
}

// The page position and bounds of a page symbol in a recompiled text.
TGPRectF BoundsAfter(const TEditDoc& After, int APageSymbol)
{
    TZvk4Symbol* s = After->PageBuffer_GetSymbol(APageSymbol);
    return s ? s->BoundsWithPos() : TGPRectF();
}

// The text offset in millimetres from a symbol's position to its bounds' centre.
TGPPointF CentreOffset(const TEditDoc& D, int APageSymbol)
{
    const TGPRectF b = D->PageBuffer_GetSymbol(APageSymbol)->Bounds();
    return TGPPointF(b.X + b.Width / 2.0f, b.Y + b.Height / 2.0f);
}

} // namespace

// A nudge moves the text box by 0.5 or 2.5 mm; one whose centre would land on another page of the
// view is refused, one into the gap between pages or below the last page is accepted.
TEST(PageSymbolMovesTest, NudgesStayOnTheirPage)
{
    const float PaperHeight = DocOptions_Current().Param_Paper.Height;
    // Centres 1 mm above the bottom of pages 0 and 2.
    const TEditDoc Probe(cThreePages, {}, {Memo(0, 20, 30)});
    const float CentreY = CentreOffset(Probe, 0).Y;
    const float NearBottom = PaperHeight - 1.0f - CentreY;
    struct TCase
    {
        const char* Name;
        int Page;
        float Y;
        float Gap;
        TZvk4InlineChangeAction Action;
        bool bAccepted;
        TGPPointF Moved;
    };
    const TCase Cases[] = {
        {"small up", 0, 30.0f, 10.0f, aticaMoveUp_Small, true, {20.0f, 29.5f}},
        {"large left", 0, 30.0f, 10.0f, aticaMoveLeft_Large, true, {17.5f, 30.0f}},
        {"small right", 0, 30.0f, 10.0f, aticaMoveRight_Small, true, {20.5f, 30.0f}},
        {"small down near the bottom", 0, NearBottom, 1.0f, aticaMoveDown_Small, true, {20.0f, NearBottom + 0.5f}},
        {"large down onto the next page", 0, NearBottom, 1.0f, aticaMoveDown_Large, false, {}},
        {"large down into the gap", 0, NearBottom, 10.0f, aticaMoveDown_Large, true, {20.0f, NearBottom + 2.5f}},
        {"large down below the last page", 2, NearBottom, 1.0f, aticaMoveDown_Large, true, {20.0f, NearBottom + 2.5f}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(cThreePages, {}, {Memo(1, 5, 5), Memo(c.Page, 20, c.Y)});
        ASSERT_EQ(D->GetPagesCount(), 3);
        StackPages(D, c.Gap);
        TrecZvk4ABCTextReplaceItem Item;
        D->Highlight_SetToPage(1);
        ASSERT_EQ(D->CanInlineEditPageSymbol_Highlight(c.Action, Item), c.bAccepted);
        if (!c.bAccepted)
        {
            EXPECT_TRUE(Item.IsInvalid());
            continue;
        }
        const TEditDoc After = D.AppliedDoc({Item});
        ASSERT_EQ(After->PageBuffer_GetCount(), 2);
        EXPECT_EQ(After.Text().left(After.Text().indexOf(QStringLiteral(".Page\r"))),
                  D.Text().left(D.Text().indexOf(QStringLiteral(".Page\r"))));
        const TrecZvk4PagePos Pos = After->PageBuffer_GetPageLocation(1);
        EXPECT_EQ(Pos.PageIndex, c.Page);
        EXPECT_NEAR(Pos.PosAtPage.X, c.Moved.X, 0.01f);
        EXPECT_NEAR(Pos.PosAtPage.Y, c.Moved.Y, 0.01f);
        EXPECT_EQ(After->GetSectionItemPtr_Page(1)->Memo.ToABCText(), D->GetSectionItemPtr_Page(1)->Memo.ToABCText());
    }
    // Nothing highlighted, or a bad index.
    const TEditDoc D(cThreePages, {}, {Memo(0, 20, 30)});
    TrecZvk4ABCTextReplaceItem Item;
    EXPECT_FALSE(D->CanInlineEditPageSymbol_Highlight(aticaMoveUp_Small, Item));
    EXPECT_FALSE(D->CanInlineEditPageSymbol(1, aticaMoveUp_Small, Item));
    EXPECT_TRUE(Item.IsInvalid());
}

// The highlight steps through the text boxes of one page in buffer order and wraps; other
// pages' boxes are skipped.
TEST(PageSymbolMovesTest, HighlightCyclesThroughThePage)
{
    const TEditDoc D(cThreePages, {},
                     {Memo(0, 10, 10, "a"), Memo(1, 10, 10, "x"), Memo(0, 10, 50, "b"), Memo(0, 10, 90, "c")});
    D->InternalStatus.CurrPageIndexForPageMode = 0;
    D->Highlight_Clear();
    QList<int> Steps;
    for (int i = 0; i < 4; ++i)
    {
        TrecZvk4Highlight Next;
        ASSERT_TRUE(D->CanToggleHighlight_PageSymbol(Next));
        Steps.append(Next.PageSymbolIndex);
        D->Highlight_Set(Next);
    }
    EXPECT_EQ(Steps, QList<int>({0, 2, 3, 0}));

    // The page mode on page 1 starts at its only box, which steps onto itself.
    D->Highlight_Clear();
    D->InternalStatus.CurrPageIndexForPageMode = 1;
    TrecZvk4Highlight Next;
    ASSERT_TRUE(D->CanToggleHighlight_PageSymbol(Next));
    EXPECT_EQ(Next.PageSymbolIndex, 1);
    D->Highlight_Set(Next);
    ASSERT_TRUE(D->CanToggleHighlight_PageSymbol(Next));
    EXPECT_EQ(Next.PageSymbolIndex, 1);

    // A page without boxes, and a note highlighted.
    D->Highlight_Clear();
    D->InternalStatus.CurrPageIndexForPageMode = 2;
    EXPECT_FALSE(D->CanToggleHighlight_PageSymbol(Next));
    D->Highlight_SetToBasic(0);
    EXPECT_FALSE(D->CanToggleHighlight_PageSymbol(Next));
}

// A symbol lies outside its page when its centre is off the paper, margins included: a box in a
// margin stays, one off the paper moves to 1 mm from the corner or is cleaned up.
TEST(PageSymbolMovesTest, SymbolsOffThePaperMoveToTheCornerOrGo)
{
    const TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    ASSERT_GT(Paper.MarginLeft, 4.0f);
    const TEditDoc Probe(cOnePage, {}, {Memo(0, 20, 30)});
    const TGPPointF Centre = CentreOffset(Probe, 0);
    struct TCase
    {
        const char* Name;
        float X;
        float Y;
        bool bOut;
    };
    const TCase Cases[] = {
        {"in the left margin", 2.0f - Centre.X, 40.0f, false},
        {"centre on the paper's top edge", 40.0f, -Centre.Y, false},
        {"centre left of the paper", -1.0f - Centre.X, 40.0f, true},
        {"below the paper", 40.0f, Paper.Height + 10.0f, true},
        {"right of the paper", Paper.Width + 5.0f, 40.0f, true},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(cOnePage, {}, {Memo(0, 50, 50, "keep"), Memo(0, c.X, c.Y, "test")});
        TZvk4ABCTextReplaceItems Moves;
        int Moved = -1;
        EXPECT_EQ(D->CanMoveAllSymbolOutOfPageToPageLeftTop(Moves, Moved), c.bOut);
        EXPECT_EQ(Moved, c.bOut ? 1 : 0);
        TZvk4ABCTextReplaceItems Cleanup;
        int Deleted = -1;
        EXPECT_EQ(D->CanCleanupOutOfPage_All(Cleanup, Deleted), c.bOut);
        EXPECT_EQ(Deleted, c.bOut ? 1 : 0);
        if (!c.bOut)
        {
            EXPECT_TRUE(Moves.isEmpty());
            EXPECT_TRUE(Cleanup.isEmpty());
            continue;
        }
        const TEditDoc AfterMove = D.AppliedDoc(Moves);
        ASSERT_EQ(AfterMove->PageBuffer_GetCount(), 2);
        const TGPRectF b = BoundsAfter(AfterMove, 1);
        EXPECT_NEAR(b.X, 1.0f, 0.01f);
        EXPECT_NEAR(b.Y, 1.0f, 0.01f);
        EXPECT_EQ(AfterMove->GetSectionItemPtr_Page(1)->Memo.ToABCText(), D->GetSectionItemPtr_Page(1)->Memo.ToABCText());
        TZvk4ABCTextReplaceItems Again;
        int None = -1;
        EXPECT_FALSE(AfterMove->CanMoveAllSymbolOutOfPageToPageLeftTop(Again, None));

        const TEditDoc AfterCleanup = D.AppliedDoc(Cleanup);
        ASSERT_EQ(AfterCleanup->PageBuffer_GetCount(), 1);
        EXPECT_EQ(AfterCleanup->GetSectionItemPtr_Page(0)->Memo.ToABCText(), D->GetSectionItemPtr_Page(0)->Memo.ToABCText());
    }
}

// An attachment far above the paper moves near the paper's top-left corner, or is deleted; the
// attachments on the paper stay.
TEST(PageSymbolMovesTest, AttachmentsOffThePaper)
{
    const QString Stays = QStringLiteral("Text@1,2(0.00,-2.50) = Default, rit.");
    const QString Off = QStringLiteral("Text@1,3(0.00,-400.00) = Default, far");
    const TEditDoc D(cOnePage, {Stays, Off});
    ASSERT_EQ(D->Attach_GetCount(), 2);
    TZvk4ABCTextReplaceItems Moves;
    int Moved = 0;
    ASSERT_TRUE(D->CanMoveAllSymbolOutOfPageToPageLeftTop(Moves, Moved));
    EXPECT_EQ(Moved, 1);
    const TEditDoc AfterMove = D.AppliedDoc(Moves);
    ASSERT_EQ(AfterMove->Attach_GetCount(), 2);
    EXPECT_TRUE(AfterMove.Text().contains(Stays));
    bool bFound = false;
    for (int i = 0; i < AfterMove->Attach_GetCount(); ++i)
    {
        const TrecZvk4RectAtPage r = AfterMove->Attach_GetSymbolBounds_RectAtPage(i);
        const TGPPointF c(r.Rect.X + r.Rect.Width / 2.0f, r.Rect.Y + r.Rect.Height / 2.0f);
        EXPECT_FALSE(TZvk4SimpleBuffer::PageSymbol_CentreIsOffPaper(r.Rect)) << i;
        if (c.X < 5.0f && c.Y < 5.0f)
            bFound = true;
    }
    EXPECT_TRUE(bFound);

    TZvk4ABCTextReplaceItems Cleanup;
    int Deleted = 0;
    ASSERT_TRUE(D->CanCleanupOutOfPage_Attachments(Cleanup, Deleted));
    EXPECT_EQ(Deleted, 1);
    const TEditDoc AfterCleanup = D.AppliedDoc(Cleanup);
    EXPECT_EQ(AfterCleanup->Attach_GetCount(), 1);
    EXPECT_TRUE(AfterCleanup.Text().contains(Stays));
    EXPECT_FALSE(AfterCleanup.Text().contains(QStringLiteral("far")));
}

// A three-page document becomes one page three papers tall, without its page breaks.
TEST(PageSymbolMovesTest, ConvertingToOnePage)
{
    const float PaperHeight = DocOptions_Current().Param_Paper.Height;
    const TEditDoc D(cThreePages);
    ASSERT_EQ(D->GetPagesCount(), 3);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->CanConvertToSinglePage(Items));
    const QString Text = D.Applied(Items);
    EXPECT_FALSE(Text.contains(QStringLiteral("True)")));
    const TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_TRUE(After.VoiceIsClean());
    EXPECT_EQ(After->GetPagesCount(), 1);
    EXPECT_FLOAT_EQ(DocOptions_Current().Param_Paper.Height, 3.0f * PaperHeight);
    for (int p = 0; p < After->Paragraph_GetCount(); ++p)
        EXPECT_FALSE(After->Paragraph_GetPageBreak(p)) << p;
    EXPECT_FALSE(After->CanConvertToSinglePage(Items));
    EXPECT_TRUE(Items.isEmpty());
    EXPECT_FALSE(After->CanDeleteAllPageBreaks(Items));

    // One break removed alone; asking again for what it has gives nothing.
    ASSERT_TRUE(D->CanChangeParagraphOptions_PageBreak_2(0, false, Items));
    EXPECT_EQ(TEditDoc::FromText(D.Applied(Items))->GetPagesCount(), 2);
    EXPECT_FALSE(D->CanChangeParagraphOptions_PageBreak_2(0, true, Items));
    EXPECT_FALSE(D->CanChangeParagraphOptions_PageBreak_2(-1, false, Items));
    EXPECT_TRUE(Items.isEmpty());
    // Restore the default paper for the suites after this one.
    const TEditDoc Reset(cOnePage);
}

// Clearing the title block leaves the section's header line; without the section there is
// nothing to clear.
TEST(PageSymbolMovesTest, ClearingTheTitleBlock)
{
    const TEditDoc D(cOnePage);
    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanDeleteTitleBlock(Item));
    const QString Text = D.Applied({Item});
    EXPECT_EQ(Text, QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\r\r.Voice\r1 2 | 3 4 | 5 6 | 7 1' |]\r\r.Words\r\r"
                                   ".Attachments\r\r\r.Page\r\r"));
    const TEditDoc After = TEditDoc::FromText(Text);
    EXPECT_TRUE(After.VoiceIsClean());
    EXPECT_EQ(After->Basic_GetCount(), D->Basic_GetCount());

    const TEditDoc NoTitle = TEditDoc::FromText(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Voice\r1 2 3 |]\r"));
    EXPECT_FALSE(NoTitle->CanDeleteTitleBlock(Item));
    EXPECT_TRUE(Item.IsInvalid());
}

// Moving, copying and deleting through the highlight.
TEST(PageSymbolMovesTest, MoveCopyAndDeleteAPageSymbol)
{
    const TEditDoc D(cThreePages, {}, {Memo(0, 20, 30, "a"), Memo(2, 40, 60, "b")});
    TrecZvk4ABCTextReplaceItem Item;
    const TrecZvk4PagePos Target = TrecZvk4PagePos::Create(1, TGPPointF(70.0f, 80.0f));
    ASSERT_TRUE(D->CanChangePageSymbolLocation(0, Target, Item));
    TEditDoc After = D.AppliedDoc({Item});
    ASSERT_EQ(After->PageBuffer_GetCount(), 2);
    EXPECT_EQ(After->PageBuffer_GetPageIndex(0), 1);
    EXPECT_FLOAT_EQ(After->PageBuffer_GetPageLocation(0).PosAtPage.X, 70.0f);
    EXPECT_EQ(After->GetSectionItemPtr_Page(0)->Memo.ToABCText().endsWith(QStringLiteral(", a")), true);

    TrecZvk4Highlight NewHighlight;
    EXPECT_FALSE(D->CanDuplicatePageSymbol_Highlight(Target, Item, NewHighlight));
    D->Highlight_SetToPage(1);
    ASSERT_TRUE(D->CanDuplicatePageSymbol_Highlight(Target, Item, NewHighlight));
    EXPECT_EQ(NewHighlight.PageSymbolIndex, 2);
    After = D.AppliedDoc({Item});
    ASSERT_EQ(After->PageBuffer_GetCount(), 3);
    EXPECT_EQ(After->GetSectionItemPtr_Page(2)->Memo.ToABCText().endsWith(QStringLiteral(", b")), true);
    EXPECT_EQ(After->PageBuffer_GetPageIndex(2), 1);
    EXPECT_EQ(After->PageBuffer_GetPageIndex(1), 2);

    ASSERT_TRUE(D->CanDeletePageSymbol_Highlight(Item, NewHighlight));
    EXPECT_TRUE(NewHighlight.IsEmpty());
    After = D.AppliedDoc({Item});
    ASSERT_EQ(After->PageBuffer_GetCount(), 1);
    EXPECT_EQ(After->GetSectionItemPtr_Page(0)->Memo.ToABCText().endsWith(QStringLiteral(", a")), true);
    D->Highlight_SetToBasic(0);
    EXPECT_FALSE(D->CanDeletePageSymbol_Highlight(Item, NewHighlight));
    EXPECT_FALSE(D->CanChangePageSymbolPos(2, Target, Item));
}

// The offset between two pages of the view, the n-th non-empty line and note-bounded ranges.
TEST(PageSymbolMovesTest, PageAndRangeQueries)
{
    const TEditDoc D({"1 2 | 3 4 | $", "$", "5 6 | 7 1' | $", "0 2 | 3 4 |]"});
    StackPages(D, 10.0f);
    D->PageRectArray_View.append(TGPRectF(220.0f, 5.0f, 210.0f, 297.0f));
    const int Last = int(D->PageRectArray_View.size()) - 1;
    EXPECT_EQ(D->GetPageRectOffset(0, Last), TGPPointF(220.0f, 5.0f));
    EXPECT_EQ(D->GetPageRectOffset(Last, 0), TGPPointF(-220.0f, -5.0f));
    EXPECT_EQ(D->GetPageRectOffset(-1, 0), TGPPointF(0.0f, 0.0f));
    EXPECT_EQ(D->GetPageRectOffset(0, Last + 1), TGPPointF(0.0f, 0.0f));

    ASSERT_EQ(D->Line_GetCount(), 4);
    ASSERT_TRUE(D->Line_IsEmpty(1));
    struct TLineCase
    {
        int From;
        int Offset;
        int Line;
    };
    const TLineCase Lines[] = {{0, 1, 0}, {0, 2, 2}, {1, 1, 2}, {0, 3, 3}, {0, 4, -1}, {0, 0, -1}, {-1, 1, -1}, {4, 1, -1}};
    for (const TLineCase& c : Lines)
        EXPECT_EQ(D->_FindNextNonEmpty_WithOffset(c.From, c.Offset), c.Line) << c.From << "," << c.Offset;

    // 1 2 | 3 4 | $ $ 5 6 ...: notes at 0, 1, 3; a barline at 2.
    EXPECT_TRUE(D->_FirstAndLastAreBothNote(TQXRange(0, 2)));
    EXPECT_TRUE(D->_FirstAndLastAreBothNote(TQXRange(1, 3)));
    EXPECT_FALSE(D->_FirstAndLastAreBothNote(TQXRange(0, 3)));
    EXPECT_FALSE(D->_FirstAndLastAreBothNote(TQXRange(0, 0)));
    EXPECT_FALSE(D->_FirstAndLastAreBothNote(TQXRange(D->Basic_GetCount() - 1, 2)));
}

// A symbol drawn as a screen rectangle goes where the rectangle's top-left corner was, on the page
// under its centre; a centre on no page gives the corner's own page position.
TEST(PageSymbolMovesTest, NewSymbolPlaceFromADrawnRectangle)
{
    const TEditDoc D(cThreePages);
    const int SavedColumns = References_Current().ColumnCount;
    References_Current().ColumnCount = 0;
    // One device pixel per millimetre at scale 1.
    QImage Image(8, 8, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics Graphics(&Image, 25.4f, 25.4f);
    Graphics.SetPageUnit(UnitMillimeter);
    Graphics.SetPageScale(1.0f);
    TZvk4ScorePanelGeometry G;
    G.SetMemGraphics(&Graphics);
    G.OnQueryKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    G.SetViewSize_Pixel(QSize(500, 400));
    G.SetPageCount(D->GetPagesCount());
    ASSERT_TRUE(G.GetCalcInfoAndUpdateHMI());
    D->ScorePanel = &G;
    D->PageRectArray_View = QList<TGPRectF>(G.CalcInfo.PageRectArray.begin(), G.CalcInfo.PageRectArray.end());

    const TGPPoint PageCorner = G.PagePosToDevicePos(TrecZvk4PagePos::Create(0, TGPPointF(0.0f, 0.0f)));
    // Inside the first page; and hanging over its left edge, the centre still on the page.
    for (const int Left : {30, -10})
    {
        SCOPED_TRACE(Left);
        const TRect R(PageCorner.X + Left, PageCorner.Y + 40, PageCorner.X + Left + 60, PageCorner.Y + 60);
        const TrecZvk4PagePos Pos = D->GetNewPagePos_ForPageSymbol(R);
        EXPECT_EQ(Pos.PageIndex, 0);
        EXPECT_NEAR(Pos.PosAtPage.X, float(Left), 0.6f);
        EXPECT_NEAR(Pos.PosAtPage.Y, 40.0f, 0.6f);
    }
    // Far left of every page.
    const TRect Off(PageCorner.X - 500, PageCorner.Y + 40, PageCorner.X - 440, PageCorner.Y + 60);
    const TrecZvk4PagePos Corner = G.DevicePosToPagePos(TGPPoint(Off.Left, Off.Top));
    const TrecZvk4PagePos Pos = D->GetNewPagePos_ForPageSymbol(Off);
    EXPECT_EQ(Pos.PageIndex, Corner.PageIndex);
    EXPECT_NEAR(Pos.PosAtPage.X, Corner.PosAtPage.X, 0.6f);

    D->ScorePanel = nullptr;
    G.SetMemGraphics(nullptr);
    References_Current().ColumnCount = SavedColumns;
}
