#include "tests/editing/EditDocFixture.h"

#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"

#include <gtest/gtest.h>

namespace {

// Three pages; without the second page break the score keeps two.
const QStringList cThreePages = {"1 2 | 3 4 | $(False,0,1,True)", "5 6 | 7 1' | $(False,0,1,True)", "1 2 | 3 4 |] $"};
const QStringList cTwoPages = {"1 2 | 3 4 | $(False,0,1,True)", "5 6 | 7 1' | $", "1 2 | 3 4 |] $"};

const QString cMemoOnPage2 = QStringLiteral("Memo@2,20,30 = 50, Memo1, AlignCenter, True, Page, two");
const QString cMemoOnPage3 = QStringLiteral("Memo@3,20,30 = 50, Memo1, AlignCenter, True, Page, three");

// The ".Page" section of a text, up to its end.
QString PageSection(const QString& AText)
{
    const int At = AText.indexOf(QStringLiteral(".Page\r"));
    return At < 0 ? QString() : AText.mid(At);
}

QString PageSectionOf(const QStringList& AItems)
{
    return QStringLiteral(".Page\r") + AItems.join(QLatin1Char('\r')) + QLatin1Char('\r');
}

} // namespace

TEST(PageSymbolEditsTest, DeletingAPageSymbolRemovesItsItemText)
{
    const TEditDoc D(cTwoPages, {}, {cMemoOnPage2, cMemoOnPage3});
    ASSERT_EQ(D->PageBuffer_GetCount(), 2);
    const TrecZvk4SectiontItemWithParseInfo_Page* Item = D->GetSectionItemPtr_Page_WithParseInfo(1);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->Value.Header.Location.PageIndex, 2);
    EXPECT_EQ(D->GetSectionItemPtr_Page(1), &Item->Value);

    TrecZvk4ABCTextReplaceItem Deletion;
    ASSERT_TRUE(D->CanDeletePageSymbol(0, Deletion));
    EXPECT_TRUE(Deletion.NewText.isEmpty());
    EXPECT_EQ(D.Doc->GetABCTextFromRange(Deletion.TextRange), cMemoOnPage2);

    for (int Bad : {-1, 2})
    {
        SCOPED_TRACE(Bad);
        EXPECT_FALSE(D->CanDeletePageSymbol(Bad, Deletion));
        EXPECT_TRUE(Deletion.IsInvalid());
        EXPECT_EQ(D->GetSectionItemPtr_Page_WithParseInfo(Bad), nullptr);
        EXPECT_EQ(D->GetSectionItemPtr_Page(Bad), nullptr);
    }
}

// Page symbols of pages that no longer exist lose their items, with their lines, and blank
// lines of the section go; what stays is the ".Page" section the table gives.
TEST(PageSymbolEditsTest, CleanUpDeletesTheItemsOfMissingPages)
{
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        QStringList PageItems;
        bool bChanged;
        QStringList Remaining;
    };
    const TCase Cases[] = {
        {"every page still there", cThreePages, {cMemoOnPage2, cMemoOnPage3}, false, {cMemoOnPage2, cMemoOnPage3}},
        {"shrunk to two pages", cTwoPages, {cMemoOnPage2, cMemoOnPage3}, true, {cMemoOnPage2}},
        {"the lost item first", cTwoPages, {cMemoOnPage3, cMemoOnPage2}, true, {cMemoOnPage2}},
        {"a blank line between them", cTwoPages, {cMemoOnPage2, QString(), cMemoOnPage3}, true, {cMemoOnPage2}},
        {"only a blank line", cThreePages, {cMemoOnPage2, QStringLiteral("  "), cMemoOnPage3}, true,
         {cMemoOnPage2, cMemoOnPage3}},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        const TEditDoc D(c.Voice, {}, c.PageItems);
        ASSERT_EQ(D->GetPagesCount(), c.Voice == cThreePages ? 3 : 2);
        TZvk4ABCTextReplaceItems Items;
        EXPECT_EQ(D->PageBuffer_CleanUpInvalidSectionItem(Items), c.bChanged);
        EXPECT_EQ(!Items.isEmpty(), c.bChanged);
        const QString Text = D.Applied(Items);
        EXPECT_EQ(PageSection(Text), PageSectionOf(c.Remaining));
        // Nothing outside the section moves, and the result rebuilds with the items left.
        EXPECT_EQ(Text.left(Text.indexOf(QStringLiteral(".Page\r"))), D.Text().left(D.Text().indexOf(QStringLiteral(".Page\r"))));
        const TEditDoc After = TEditDoc::FromText(Text);
        EXPECT_EQ(After->PageBuffer_GetCount(), c.Remaining.size());
        TZvk4ABCTextReplaceItems Again;
        EXPECT_FALSE(After->PageBuffer_CleanUpInvalidSectionItem(Again));
    }
}

// The page mode's page is the one at the centre of the view; a centre in the gap below a page
// finds that page one gap up and left; a centre on no page gives page 0 at the paper's centre.
TEST(PageSymbolEditsTest, PageAtTheCentreOfTheView)
{
    const TEditDoc D(cThreePages);
    ASSERT_EQ(D->GetPagesCount(), 3);
    const TrecZvk4References& refs = References_Current();
    const float gap = refs.PageGapY;
    D->PageRectArray_View = {TGPRectF(0.0f, 0.0f, 210.0f, 297.0f), TGPRectF(0.0f, 297.0f + gap, 210.0f, 297.0f),
                             TGPRectF(0.0f, 2.0f * (297.0f + gap), 210.0f, 297.0f)};
    struct TCase
    {
        const char* Name;
        TGPRectF View;
        int Page;
    };
    const TCase cases[] = {
        {"the second page", TGPRectF(0.0f, 400.0f, 210.0f, 200.0f), 1},
        {"the third page", TGPRectF(0.0f, 700.0f, 210.0f, 200.0f), 2},
        {"the gap below the first page", TGPRectF(0.0f, 197.0f + gap / 2.0f, 210.0f, 200.0f), 0},
    };
    for (const TCase& c : cases)
    {
        D->ScoreArea = c.View;
        EXPECT_EQ(D->PageMode_GetPagePosOfScoreCenter().PageIndex, c.Page) << c.Name;
    }
    D->ScoreArea = TGPRectF(2000.0f, 2000.0f, 100.0f, 100.0f);
    const TrecZvk4PagePos none = D->PageMode_GetPagePosOfScoreCenter();
    const TrecZvk4DocOptionsParam_Paper& paper = DocOptions_Current().Param_Paper;
    EXPECT_EQ(none.PageIndex, 0);
    EXPECT_FLOAT_EQ(none.PosAtPage.X, paper.Width / 2.0f);
    EXPECT_FLOAT_EQ(none.PosAtPage.Y, paper.Height / 2.0f);
}
