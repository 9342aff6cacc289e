// A page made by the volta and special-arc edits: two endings written into barlines, a special
// arc given a tuplet number and lengthened, a special volta stepped. The page is written to
// VoltasPage.png in $SOVERSE_ARTIFACTS_DIR (or the working folder) to be looked at; every
// bracket and arc must have ink where the model places it.

#include "tests/editing/EditedPage.h"

#include "symbols/TrecZvk4FangZiTextInfo.h"

#include <gtest/gtest.h>

namespace
{

constexpr float cDpi = 110.0f;

const auto* const gFonts = ::testing::AddGlobalTestEnvironment(new TProgramFontsEnvironment(cDpi));


TEditDoc Edited(const TEditDoc& D, const TZvk4ABCTextReplaceItems& AItems)
{
    return RecompiledClean(D, AItems);
}

} // namespace

TEST(VoltasPagePixelsTest, EndingsAndSpecialArcsOnThePage)
{
    TEditDoc D({QStringLiteral("1 2 3 4 | 5 6 7 1' | 2' 1' 7 6 | 5 6 5 3 :| 5 6 7 1' |] $"),
                QStringLiteral("3 4 5 6 | 5 4 3 2 | 1 2 3 4 | 1 2 1 7, |] $")},
               {QStringLiteral("Arc@1,1(0.00,-1.60) = Full,0,8.00,8.00,0,False,0,False,$FF000000,True"),
                QStringLiteral("FangZi@6,1(0.00,-2.89) = Full,40.00,1.,False,False,$FF000000,True")});
    TZvk4ABCTextReplaceItems Items;
    int Code = -1;
    TrecZvk4FangZiTextInfo Info;
    ASSERT_TRUE(D->CanAddFangZi_FromStartMeasure(3, Info, Items, Code));
    D = Edited(D, Items);
    Info.RealText = QStringLiteral("2.");
    ASSERT_TRUE(D->CanAddFangZi_FromStartMeasure(4, Info, Items, Code));
    D = Edited(D, Items);
    ASSERT_EQ(D->FangZiInfoArray.size(), 2);

    TrecZvk4ABCTextReplaceItem Item;
    ASSERT_TRUE(D->CanChangeAttachArc_TupletNumber(0, 3, Item));
    D = Edited(D, {Item});
    TrecZvk4SymbolResizeInfo Resize;
    Resize.Initialize(srtToRight, 6.0f);
    ASSERT_TRUE(D->CanResizeAttachmentsSymbol(0, Resize, Items));
    D = Edited(D, Items);
    ASSERT_TRUE(D->CanInlineEditAttachFangZi(1, aticaMoveUp_Large, Item));
    D = Edited(D, {Item});

    QList<TGPRectF> Marks;
    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderEditedPage(D, cDpi, Page, Error,
                                  [&](TZvk4SimpleBuffer& M)
                                  {
                                      for (int a = 0; a < M.Attach_GetCount(); ++a)
                                          if (M.Attach_IsFangZi(a) || M.Attach_IsAttachFangZi(a) ||
                                              M.Attach_IsAttachArc(a))
                                              Marks.append(M.Attach_GetSymbol(a)->BoundsWithPos());
                                  }))
        << Error.toStdString();
    EXPECT_FALSE(SavePageForReview(Page, QStringLiteral("VoltasPage.png")).isEmpty());
    // Two endings, the special volta and the special arc.
    ASSERT_EQ(Marks.size(), 4);
    for (const TGPRectF& R : Marks)
        EXPECT_GT(DarkPixelsIn(Page, cDpi, R, 0.5f), 20) << R.X << "," << R.Y << " " << R.Width << "x" << R.Height;
}

// A second ending left open runs over four lines: its first part on the first line, its last
// part on the fourth, and on the two lines between a plain rule at the bracket's height over the
// whole line, without hooks. The page is written to OpenSecondEndingPage.png.
TEST(VoltasPagePixelsTest, OpenEndingRulesTheLinesBetweenItsParts)
{
    struct TRule
    {
        float y, x0, x1, Hook;
    };
    QList<TRule> Rules;
    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(
        QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/open_second_ending.zvkabc"), 0, cDpi, Page, Error, false,
        [&](TZvk4SimpleBuffer& M)
        {
            ASSERT_EQ(M.FangZiInfoArray.size(), 2);
            const TrecZvk4FangZiInfoItem& Second = M.FangZiInfoArray[1];
            TZvk4Symbol* Left = M.Attach_GetSymbol(Second.AttachIndex_Left);
            const TGPRectF Box = Left->BoundsWithPos();
            const float Height = Box.Y - M.Basic_GetSymbol(Second.BasicIndexRange_Full.StartIndex)->Pos().Y;
            ASSERT_EQ(M.Basic_GetLineIndex(Second.BasicIndexRange_Full.GetEndIndex()), 3);
            for (const int l : {1, 2})
            {
                TZvk4Symbol* First = M.Basic_GetSymbol(M.Line_GetFirstBasicIndex(l));
                TZvk4Symbol* Last = M.Basic_GetSymbol(M.Line_GetLastBasicIndexExcludeReturn(l));
                Rules.append({First->Pos().Y + Height, First->BoundsWithPos().X, Last->Pos().X, Box.Height});
            }
        }))
        << Error.toStdString();
    EXPECT_FALSE(SavePageForReview(Page, QStringLiteral("OpenSecondEndingPage.png")).isEmpty());
    ASSERT_EQ(Rules.size(), 2);
    const float Px = 25.4f / cDpi;
    for (const TRule& R : Rules)
    {
        SCOPED_TRACE(R.y);
        // Ink in nearly every column of the rule's row ...
        const int Columns = int((R.x1 - R.x0) / Px);
        EXPECT_GT(DarkPixelsIn(Page, cDpi, TGPRectF(R.x0, R.y - Px, R.x1 - R.x0, 2.0f * Px)), Columns * 9 / 10);
        // ... and nothing hanging from either end above the line's symbols.
        for (const float x : {R.x0, R.x1})
            EXPECT_EQ(DarkPixelsIn(Page, cDpi, TGPRectF(x - 2.0f * Px, R.y + 3.0f * Px, 4.0f * Px, R.Hook - 4.0f * Px)),
                      0);
    }
}
