// A page made by the rest edits: a four-measure rest squeezed between brackets under its
// long-rest mark, and a measure of rests turned into a long-rest mark. The page is written to
// RestMeasuresPage.png in $SOVERSE_ARTIFACTS_DIR (or the working folder) to be looked at; the
// long-rest mark must have ink.

#include "tests/editing/EditedPage.h"

#include <gtest/gtest.h>

namespace
{

constexpr float cDpi = 110.0f;

const auto* const gFonts = ::testing::AddGlobalTestEnvironment(new TProgramFontsEnvironment(cDpi));


} // namespace

TEST(RestMeasuresPagePixelsTest, MultiMeasureRestAndLongRestOnThePage)
{
    TEditDoc D({QStringLiteral("1 2 3 4 | 5 6 7 1' | $"), QStringLiteral("0 0 0 0 | 3 2 1 2 | 3--- |] $")});
    TrecMultiMeasureLongRestData Data;
    Data.SetToDefault();
    Data.bAddYuanKuoHao = true;
    TQXRange Range;
    TZvk4ABCTextReplaceItems Items;
    // The squeezed rests after the first measure.
    ASSERT_TRUE(D->CanInsertMultiMeasureLongRest(5, Data, Range, Items));
    D = RecompiledClean(D, Items);
    // Its count over the squeezed run.
    ASSERT_TRUE(D->LongRest_CanAdd_Range_2(Range, QStringLiteral("4"), Items));
    D = RecompiledClean(D, Items);
    // The long rest over the first measure of the second line.
    const int SecondLine = D->Line_GetFirstBasicIndex(1);
    ASSERT_TRUE(D->LongRest_CanAdd_BasicIndex(SecondLine, QStringLiteral("8"), Items));
    D = RecompiledClean(D, Items);

    QList<TGPRectF> Marks;
    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderEditedPage(D, cDpi, Page, Error,
                                  [&](TZvk4SimpleBuffer& M)
                                  {
                                      int Type = 0;
                                      float Length = 0.0f;
                                      QString Text;
                                      for (int a = 0; a < M.Attach_GetCount(); ++a)
                                          if (M.Attach_IsAttachText_InsideMeasureSymbol(a, Type, Length, Text))
                                              Marks.append(M.Attach_GetSymbol(a)->BoundsWithPos());
                                  }))
        << Error.toStdString();
    EXPECT_FALSE(SavePageForReview(Page, QStringLiteral("RestMeasuresPage.png")).isEmpty());
    ASSERT_EQ(Marks.size(), 2);
    for (const TGPRectF& R : Marks)
        EXPECT_GT(DarkPixelsIn(Page, cDpi, R), 20) << R.X << "," << R.Y;
}
