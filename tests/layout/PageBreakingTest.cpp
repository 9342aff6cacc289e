#include "tests/layout/StructureDocFixture.h"

#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

namespace {

const QString cLine = QStringLiteral("1 2 | 3 4 | $");

float Top(const TZvk4SimpleBuffer& M, int ALine)
{
    return M.LineInfoArray[ALine].GetBoundsTop();
}

float Bottom(const TZvk4SimpleBuffer& M, int ALine)
{
    return M.LineInfoArray[ALine].GetBoundsBottom();
}

} // namespace

// Lines are about 6.3 mm high with 6 mm between them; a layout height of 20 mm holds two.
TEST(PageBreakingTest, PagesOfLines)
{
    const QString Short = QStringLiteral("Paper = 210, 60, 20, 20, 20, 20");
    struct TCase
    {
        const char* Name;
        QStringList Voice;
        QStringList Options;
        const char* Pages;
    };
    const TCase Cases[] = {
        {"one page", {cLine, cLine, cLine}, {}, "0..2"},
        {"overflow", {cLine, cLine, cLine, cLine, cLine}, {Short}, "0..1 2..3 4..4"},
        {"forced break", {cLine, QStringLiteral("1 2 | $(False,0,1,True)"), cLine, cLine}, {}, "0..1 2..3"},
        // A page break on a line that overflows: the line moves on and ends the next page.
        {"overflow at a forced break",
         {cLine, cLine, QStringLiteral("1 2 | $(False,0,1,True)"), cLine, cLine},
         {Short},
         "0..1 2..2 3..4"},
        {"line taller than the page", {cLine, cLine}, {QStringLiteral("Paper = 210, 44, 20, 20, 20, 20")}, "0..0 1..1"},
        {"no lines", {""}, {}, ""},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc D(c.Voice, c.Options);
        ASSERT_FALSE(D->BuildFailed());
        EXPECT_EQ(JoinRanges(D->PageRangeArray), QString::fromUtf8(c.Pages));
        EXPECT_EQ(JoinRanges(D->PageInfoArray, [](const auto& p) { return p.LineIndexRange; }), QString::fromUtf8(c.Pages));
        const float MarginTop = DocOptions_Current().Param_Paper.MarginTop;
        for (int p = 0; p < D->PageRangeArray.size(); ++p)
        {
            const TQXRange Lines = D->PageRangeArray[p];
            // The first page starts below the title room, every other one at the top margin.
            EXPECT_NEAR(Top(*D, Lines.StartIndex), p == 0 ? D->FirstLineTop_Min : MarginTop, 0.01f) << "page " << p;
            for (int l = Lines.StartIndex; l <= Lines.GetEndIndex(); ++l)
            {
                EXPECT_EQ(D->GetPageIndexFromLineIndex(l), p);
                // Symbols moved with their line.
                const TZvk4Symbol* s = D->Basic_GetSymbol(D->LineInfoArray[l].BasicIndexRange.StartIndex);
                EXPECT_NEAR(s->Pos().Y, D->LineInfoArray[l].BaselineY, 0.01f) << "line " << l;
            }
        }
    }
    TStructureDoc Empty({""});
    EXPECT_EQ(Empty->GetPagesCount(), 1);
    EXPECT_TRUE(Empty->Page_CheckIndex(0));
    EXPECT_EQ(RangeText(Empty->Page_GetLineIndexRange(0)), QStringLiteral("none"));
}

TEST(PageBreakingTest, PageInfoRangesAndBounds)
{
    TStructureDoc D({cLine, QStringLiteral("$"), QStringLiteral("5 6 | $(False,0,1,True)"), QStringLiteral("7 1' |] $")});
    ASSERT_EQ(JoinRanges(D->PageRangeArray), QStringLiteral("0..2 3..3"));
    const TrecZvk4PageInfoItem& First = D->PageInfoArray[0];
    EXPECT_EQ(RangeText(First.MeasureIndexRange), QStringLiteral("0..2"));
    EXPECT_EQ(RangeText(First.BasicIndexRange), RangeText(TQXRange::Create2(0, D->LineInfoArray[2].BasicIndexRange.GetEndIndex())));
    EXPECT_NEAR(First.Bounds.Layout.Y, Top(*D, 0), 0.01f);
    EXPECT_NEAR(First.Bounds.Layout.GetBottom(), Bottom(*D, 2), 0.01f);
    EXPECT_EQ(RangeText(D->GetBasicIndexRangeFromPageIndex(1)), RangeText(D->LineInfoArray[3].BasicIndexRange));
    EXPECT_EQ(D->GetPageIndexFromMeasureIndex(3), 1);
    EXPECT_EQ(D->GetPageIndexFromBasicIndex(D->LineInfoArray[1].BasicIndexRange.StartIndex), 0);
    EXPECT_TRUE(D->IsSamePage(0, 2));
    EXPECT_FALSE(D->IsSamePage(2, 3));
    EXPECT_FALSE(D->IsSamePage(0, 9));
}

// A page that its last whole paragraph justifies vertically spreads its lines until their
// height doubles (the default fit factor 2.0); without the page break nothing moves.
TEST(PageBreakingTest, VerticalJustification)
{
    struct TCase
    {
        const char* Name;
        const char* LastReturn;
        bool bSpread;
    };
    const TCase Cases[] = {
        {"justified page", "$(False,0,1,True,True)", true},
        {"justify without page break", "$(False,0,1,False,True)", false},
        {"page break without justify", "$(False,0,1,True,False)", false},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        TStructureDoc Plain({cLine, cLine, QStringLiteral("5 6 | $"), cLine});
        TStructureDoc D({cLine, cLine, QStringLiteral("5 6 | ") + QString::fromUtf8(c.LastReturn), cLine});
        const float Used = Bottom(*Plain, 2) - Top(*Plain, 0);
        const float Factor = c.bSpread ? DocOptions_Current().Param_FitFactor.MaxFactorForFitHeight : 1.0f;
        EXPECT_NEAR(Bottom(*D, 2) - Top(*D, 0), Used * Factor, 0.01f);
        // Without a title block the first line stays; the others move evenly.
        EXPECT_NEAR(Top(*D, 0), Top(*Plain, 0), 0.01f);
        EXPECT_NEAR(Top(*D, 1) - Top(*Plain, 1), (Used * (Factor - 1.0f)) / 2.0f, 0.01f);
    }
}

TEST(PageBreakingTest, FullParagraphsOfAPage)
{
    // Lines 0..3 are one paragraph broken by width; the pages hold two lines each.
    TStructureDoc D({"1 2 3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 | 5 5 5 5 | 6 6 6 6 | 7 7 7 7 | 1 1 1 1 | $", cLine},
                    {QStringLiteral("Paper = 80, 60, 10, 10, 20, 20")});
    ASSERT_EQ(D->Paragraph_GetCount(), 2);
    const TQXRange Long = D->Paragraph_GetLineIndexRange(0);
    ASSERT_GE(Long.Length, 3);
    const int PageInside = D->GetPageIndexFromLineIndex(Long.StartIndex + 2);
    ASSERT_GT(PageInside, 0);
    // The page inside the long paragraph holds no whole paragraph.
    EXPECT_EQ(RangeText(D->Page_GetParagraphIndexRange(0, false)), QStringLiteral("0..0"));
    EXPECT_EQ(D->Page_GetLastParagraph(0, true), -1);
    const int LastPage = D->GetPagesCount() - 1;
    EXPECT_EQ(D->Page_GetLastParagraph(LastPage, true), 1);
    EXPECT_FALSE(D->FirstLineOfParagraph_IsAtSamePage(0, 1));
}

// The parts of a braced system share a page: a page that holds three lines ends before the
// second system rather than between its parts. Unbraced, the same lines fill every page.
TEST(PageBreakingTest, BracedSystemsStayOnOnePage)
{
    const QString Paper = QStringLiteral("Paper = 210, 80, 20, 20, 20, 20");
    for (const bool bBraced : {true, false})
    {
        SCOPED_TRACE(bBraced);
        QString Text = QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Options\r") + Paper +
                       QStringLiteral("\r\r.Title\rKeyAndMeters = {1=C,4/4}\r\r.Voice\r");
        QString Braces;
        for (int s = 0; s < 5; ++s)
        {
            Text += QStringLiteral("1 2 3 4 | $\r5, 6, 7, 1 | $\r");
            if (bBraced)
                Braces += QStringLiteral("Brace@%1,1(-1.50,-0.50) = ZhiKuoHao, Right, 15.0, []\r").arg(2 * s + 1);
        }
        Text += QStringLiteral("\r.Words\r\r.Attachments\r") + Braces + QStringLiteral("\r.Page\r");
        TZvk4ABCBuffer Doc(Text);
        TZvk4SimpleBuffer M(&Doc);
        ASSERT_FALSE(M.BuildFailed());
        EXPECT_EQ(JoinRanges(M.PageRangeArray), bBraced ? QStringLiteral("0..1 2..3 4..5 6..7 8..9")
                                                        : QStringLiteral("0..2 3..5 6..8 9..9"));
        if (bBraced)
        {
            EXPECT_EQ(M.SystemLineRangeArray.size(), 5);
            for (const TQXRange& S : M.SystemLineRangeArray)
                EXPECT_EQ(M.GetPageIndexFromLineIndex(S.StartIndex), M.GetPageIndexFromLineIndex(S.GetEndIndex()));
        }
    }
}
