/*
 * Checks how a score tells which page a line, paragraph or page symbol is on, along with the
 * document totals and the extra widths taken from the paper margins. The first test lets
 * TStructureDoc build lines and pages from voice text and then adds memos to them. The two tests
 * about lines and paragraphs overwrite the line, paragraph and page records by hand, so the
 * lookups run against known ranges instead of a layout. The last test changes global options and
 * puts them back at its end.
 */
#include "tests/layout/StructureDocFixture.h"

#include "document/ZvkABCSectionPage.h"
#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"

#include <gtest/gtest.h>

namespace {

// Two pages: the first paragraph ends with a page break.
const QStringList cTwoPages = {"1 2 | 3 4 | $(False,0,1,True)", "5 6 | 7 1' |] $"};

// A text box on page APageIndex (0-based) as the ".Page" section and the model would hold it.
int AddMemo(TStructureDoc& D, int APageIndex)
{
    // The section item goes in first, because the symbol's BufferIndex is taken as the last
    // position of Section_Page.Buffer: with two items after the insertion it is 1. The page index
    // is given to the section item alone, so the symbol needs this link to find its page.
    TrecZvk4SectiontItemWithParseInfo_Page Item;
    Item.SetToInvalid();
    Item.Value.Header.InitializeToMemo(TrecZvk4PagePos::Create(APageIndex, TGPPointF(30.0f, 40.0f)));
    D.Doc->Section_Page.AddItem(Item);
    auto s = std::make_unique<TTestBoxSymbol>(sbstMemo, TGPRectF(30.0f, 40.0f, 20.0f, 10.0f));
    s->CalcInfo.SymbolABCTextInfo.aType = spwabtSectionPage;
    s->CalcInfo.SymbolABCTextInfo.BufferIndex = int(D.Doc->Section_Page.Buffer.size()) - 1;
    return D->PageBuffer_AddItem(std::move(s));
}

} // namespace

TEST(PagesTest, PageSymbolsKnowTheirPage)
{
    TStructureDoc D(cTwoPages);
    ASSERT_EQ(D->GetPagesCount(), 2);
    const int OnSecond = AddMemo(D, 1);
    const int Gone = AddMemo(D, 2); // its page no longer exists
    EXPECT_EQ(D->PageBuffer_GetPageIndex(OnSecond), 1);
    // The stored page index comes back as it is, although the document has only pages 0 and 1; the
    // lookup by page does not list this memo under page 2.
    EXPECT_EQ(D->PageBuffer_GetPageIndex(Gone), 2);
    EXPECT_EQ(D->PageBuffer_GetAllPageSymbolsAtPage(1), QList<int>({OnSecond}));
    EXPECT_TRUE(D->PageBuffer_GetAllPageSymbolsAtPage(2).isEmpty());
    EXPECT_TRUE(D->PageBuffer_IsMemo(OnSecond));
    EXPECT_FALSE(D->PageBuffer_IsQRCode(OnSecond));
    // Index 7 names no page symbol. The type and the page index then report none, but the page
    // location falls back to page 0, so a bad index can't be recognised from it.
    EXPECT_EQ(D->PageBuffer_GetSymbolType(7), sbstNone);
    EXPECT_EQ(D->PageBuffer_GetPageIndex(7), -1);
    EXPECT_EQ(D->PageBuffer_GetPageLocation(7).PageIndex, 0);
    EXPECT_FLOAT_EQ(D->PageBuffer_GetPageLocation(OnSecond).PosAtPage.Y, 40.0f);

    TrecZvk4SymbolBufferIndex Index;
    Index.InitializeToPage(OnSecond);
    EXPECT_EQ(D->GetPageIndexFromSymbolBufferIndex(Index), 1);
    Index.InitializeToBasic(D->LineInfoArray[1].BasicIndexRange.StartIndex);
    EXPECT_EQ(D->GetPageIndexFromSymbolBufferIndex(Index), 1);
    Index.SetToInvalid();
    EXPECT_EQ(D->GetPageIndexFromSymbolBufferIndex(Index), -1);
    EXPECT_EQ(D->GetPageIndexFromSymbol(nullptr), -1);

    const TrecZvk4RectAtPage r = D->Page_GetSymbolBounds_RectAtPage(OnSecond);
    EXPECT_EQ(r.PageIndex, 1);
    EXPECT_FLOAT_EQ(r.Rect.X, 30.0f);
    EXPECT_EQ(D->Page_GetSymbolBounds_RectAtPage(-1).PageIndex, -1);
}

TEST(PagesTest, ParagraphsOfAPage)
{
    // Hand-made structure: paragraph 0 = lines 0..2, paragraph 1 = lines 3..4; pages of lines
    // 0..1 and 2..4.
    TStructureDoc D({"1 |] $"});
    D->LineInfoArray = QList<TrecZvk4LineInfoItem>(5);
    D->ParagraphInfoArray = QList<TrecZvk4ParagraphInfoItem>(2);
    D->ParagraphInfoArray[0].LineIndexRange = TQXRange(0, 3);
    D->ParagraphInfoArray[1].LineIndexRange = TQXRange(3, 2);
    D->PageRangeArray = {TQXRange(0, 2), TQXRange(2, 3)};
    struct TCase
    {
        int Page;
        bool bFull;
        const char* Range;
        int Last;
    };
    const TCase Cases[] = {
        {0, false, "0..0", 0}, {0, true, "empty@0", -1}, {1, false, "0..1", 1}, {1, true, "1..1", 1}, {2, true, "none", -1},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(c.Page * 2 + int(c.bFull));
        EXPECT_EQ(RangeText(D->Page_GetParagraphIndexRange(c.Page, c.bFull)), QString::fromUtf8(c.Range));
        EXPECT_EQ(D->Page_GetLastParagraph(c.Page, c.bFull), c.Last);
    }
    EXPECT_FALSE(D->FirstLineOfParagraph_IsAtSamePage(0, 1));
    D->PageRangeArray = {TQXRange(0, 5)};
    EXPECT_TRUE(D->FirstLineOfParagraph_IsAtSamePage(TQXRange(0, 2)));
}

// Lines find their page and paragraph as the records say (the first one holding the line),
// among paragraphs of one and of many lines and records without lines.
TEST(PagesTest, LinesFindTheirPageAndParagraph)
{
    TStructureDoc D({"1 |] $"});
    D->LineInfoArray = QList<TrecZvk4LineInfoItem>(40);
    const TQXRange Paragraphs[] = {TQXRange(0, 1), TQXRange(1, 7), TQXRange::Invalid(), TQXRange(8, 1),
                                   TQXRange(9, 1), TQXRange(10, 20), TQXRange::Invalid(), TQXRange(30, 1),
                                   TQXRange(31, 8)};
    D->ParagraphInfoArray.clear();
    for (const TQXRange& r : Paragraphs)
    {
        TrecZvk4ParagraphInfoItem p;
        p.LineIndexRange = r;
        D->ParagraphInfoArray.append(p);
    }
    D->PageRangeArray = {TQXRange(0, 9), TQXRange(9, 1), TQXRange(10, 15), TQXRange(25, 14)};
    for (int l = -1; l <= 40; ++l)
    {
        SCOPED_TRACE(l);
        // A plain search from the front gives the expected index, or -1. The loop also tries -1
        // and 40, one step outside the 40 lines at each end.
        const auto First = [l](const QList<TQXRange>& ARanges) {
            for (int i = 0; i < ARanges.size(); ++i)
                if (ARanges[i].IsNonEmpty() && ARanges[i].Include(l))
                    return i;
            return -1;
        };
        EXPECT_EQ(D->GetPageIndexFromLineIndex(l), First(D->PageRangeArray));
        EXPECT_EQ(D->GetParagraphIndexFromLineIndex(l),
                  First(QList<TQXRange>(std::begin(Paragraphs), std::end(Paragraphs))));
    }
}

TEST(PagesTest, DocumentStatistics)
{
    TStructureDoc D({"1 2 | 3 4 | $", "5 6 |] $"});
    AddBrace(*D, 0, 0, 1);
    for (TZvk4SymbolType t : {sbstAttachExtend, sbstAttachExtend, sbstAttachLyric})
        D->AttachBuffer.push_back(std::make_unique<TTestBoxSymbol>(t, TGPRectF(0.0f, 0.0f, 1.0f, 1.0f)));
    AddMemo(D, 0);
    TZvk4DocInfo Info;
    D->GetDocInfo(Info);
    EXPECT_EQ(Info.PageCount, 1);
    EXPECT_EQ(Info.LineCount, 2);
    EXPECT_EQ(Info.MeasureCount, 3);
    EXPECT_EQ(Info.BasicSymbolCount_Note, 6);
    EXPECT_EQ(Info.BasicSymbolCount_Barline, 3);
    EXPECT_EQ(Info.BasicSymbolCount_Return, 2);
    // Seven symbols from the first line and four from the second make 11; with 4 attached symbols
    // and one memo the total is 16.
    EXPECT_EQ(Info.SymbolCount_Basic, 11);
    // The brace, two extend symbols and the attached lyric. The lyric is in this total but not
    // among the 3 attachments below.
    EXPECT_EQ(Info.SymbolCount_Attach, 4);
    EXPECT_EQ(Info.SymbolCount_Total, 16);
    // Attached lyrics count nowhere; extend symbols count as the extended kind.
    EXPECT_EQ(Info.AttachmentsSymbolCount_Lyric, 2);
    EXPECT_EQ(Info.AttachmentsSymbolCount_Brace, 1);
    EXPECT_EQ(Info.AttachSymbolCount_Attachments, 3);
    EXPECT_EQ(Info.AttachSymbolCount_Lyric, 0);
    EXPECT_EQ(Info.PageSymbolCount_Memo, 1);
    // The brace was placed after the build: the systems still count one part.
    EXPECT_EQ(Info.System_PartCount, 1);
    EXPECT_EQ(Info.System_LineCount, 2);
}

TEST(PagesTest, ExtraWidthOfTheRecordingArea)
{
    TStructureDoc D({"1 |] $"});
    TrecZvk4DocOptionsParam_Paper& Paper = DocOptions_Current().Param_Paper;
    const TrecZvk4DocOptionsParam_Paper OldPaper = Paper;
    std::int32_t& Mode = ApplicationOptions_Current().Play.AdvancedOptions.aRecord.Others.ModeForMinimizeRecordAreaX;
    const std::int32_t OldMode = Mode;
    Paper.MarginLeft = 20.0f;
    Paper.MarginRight = 10.0f;
    struct TCase
    {
        int Mode;
        float Left, Right;
    };
    // Mode 1 gives 2 on both sides whatever the margins, mode 2 converts half of each margin and
    // mode 3 the whole. With margins of 20 and 10, mode 2 therefore converts 10 and 5.
    const TCase Cases[] = {
        {0, 0.0f, 0.0f}, {1, 2.0f, 2.0f}, {2, WorldToCoef_X(10.0f), WorldToCoef_X(5.0f)}, {3, WorldToCoef_X(20.0f), WorldToCoef_X(10.0f)},
    };
    for (const TCase& c : Cases)
    {
        Mode = c.Mode;
        // The -1 start values show that both outputs are written in mode 0 too, where 0 is
        // expected.
        float Left = -1.0f;
        float Right = -1.0f;
        D->GetParam_For_GetTotalLineRect_ExtraCoefX(Left, Right);
        EXPECT_FLOAT_EQ(Left, c.Left) << c.Mode;
        EXPECT_FLOAT_EQ(Right, c.Right) << c.Mode;
    }
    Mode = OldMode;
    Paper = OldPaper;
}
