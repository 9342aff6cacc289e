// One page made by the measure-structure edits as a musician meets them together: a slur
// carried across a line end, a tuplet typed as three eighths, a first and second ending over a
// four-dot end repeat, a measure of rests turned into a long rest and a multi-measure rest
// squeezed under its count. The page is written to MeasureStructurePage.png in
// $SOVERSE_ARTIFACTS_DIR (or the working folder) to be looked at; every mark must have ink,
// and the counts of both rests stand above their bars.

#include "tests/editing/EditedPage.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"

#include <gtest/gtest.h>

namespace
{

constexpr float cDpi = 150.0f;

const auto* const gFonts = ::testing::AddGlobalTestEnvironment(new TProgramFontsEnvironment(cDpi));

int Px(float AMM)
{
    return int(AMM * cDpi / 25.4f);
}

} // namespace

TEST(MeasureStructurePagePixelsTest, SlurTupletVoltasRepeatAndRestsOnOnePage)
{
    TEditDoc D({QStringLiteral("1 2 3 4 | 5 6 7 1' | 2' 1' 7 6 | 5 (6 7) 1' | $"),
                QStringLiteral("2' 1' 7 6 | {(3}5_ 6_ 7_) 1' 2' | 3' 2' 1' 7 | 1'--- || 5 6 5 3 | $"),
                QStringLiteral("0 0 0 0 | 5 6 7 1' | 2' 1' 7 6 |] $")});
    TZvk4ABCTextReplaceItems Items;

    // The slur from the last measure of the first line reaches over the line end.
    const int Six = D->Measure_GetRightBarline(2) + 2;
    for (int Step = 0; Step < 2; ++Step)
    {
        ASSERT_TRUE(D->CanExtendArc_FromBasicIndex(Six, true, false, Items)) << Step;
        D = RecompiledClean(D, Items);
    }

    // The third measure of the second line ends in a four-dot end repeat with two endings.
    ASSERT_TRUE(D->CanChangeBarline_WithMultiDotsRepeat(D->Measure_GetRightBarline(6), blsNormal, true, false, 4,
                                                         Items));
    D = RecompiledClean(D, Items);
    int Code = -1;
    TrecZvk4FangZiTextInfo Info;
    ASSERT_TRUE(D->CanAddFangZi_FromStartMeasure(6, Info, Items, Code)) << Code;
    D = RecompiledClean(D, Items);
    Info.RealText = QStringLiteral("2.");
    ASSERT_TRUE(D->CanAddFangZi_FromStartMeasure(7, Info, Items, Code)) << Code;
    D = RecompiledClean(D, Items);

    // The rests of the last line: a long rest of eight, then four measures squeezed.
    ASSERT_TRUE(D->LongRest_CanAdd_BasicIndex(D->Line_GetFirstBasicIndex(2), QStringLiteral("8"), Items));
    D = RecompiledClean(D, Items);
    TrecMultiMeasureLongRestData Data;
    Data.SetToDefault();
    Data.bAddYuanKuoHao = true;
    TQXRange Range;
    ASSERT_TRUE(D->CanInsertMultiMeasureLongRest(D->Measure_GetRightBarline(9), Data, Range, Items));
    D = RecompiledClean(D, Items);
    ASSERT_TRUE(D->LongRest_CanAdd_Range_2(Range, QStringLiteral("4"), Items));
    D = RecompiledClean(D, Items);
    ASSERT_EQ(D->FangZiInfoArray.size(), 2);

    QList<TGPRectF> Marks;
    QList<TGPRectF> Rests;
    QList<float> RestBarTops;
    TGPRectF Glyph;
    TGPRectF Barline;
    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderEditedPage(D, cDpi, Page, Error,
                                  [&](TZvk4SimpleBuffer& M)
                                  {
                                      int Type = 0;
                                      float Length = 0.0f;
                                      QString Text;
                                      for (int a = 0; a < M.Attach_GetCount(); ++a)
                                      {
                                          const TGPRectF R = M.Attach_GetSymbol(a)->BoundsWithPos();
                                          if (M.Attach_IsAttachText_InsideMeasureSymbol(a, Type, Length, Text))
                                          {
                                              Rests.append(R);
                                              // The bar is one digit tall around the anchor's line.
                                              RestBarTops.append(M.Attach_GetSymbol(a)->Pos().Y -
                                                                 0.5f * DocOptions_Current().GetNormalStyleDigitSize().Height);
                                          }
                                          else if (M.Attach_IsFangZi(a) || M.Attach_IsAttachExtend(a))
                                              Marks.append(R);
                                          if (M.Attach_IsAttachExtend(a))
                                          {
                                              Glyph = R;
                                              Barline = M.Basic_GetSymbol(M.Attach_GetBasicIndex(a))->BoundsWithPos();
                                          }
                                      }
                                  }))
        << Error.toStdString();
    EXPECT_FALSE(SavePageForReview(Page, QStringLiteral("MeasureStructurePage.png")).isEmpty());

    EXPECT_EQ(Marks.size(), 3); // two endings and the repeat glyph
    for (const TGPRectF& R : Marks)
        EXPECT_GT(DarkPixelsIn(Page, cDpi, R), 20) << R.X << "," << R.Y;
    // The four-dot sign stands where its hidden barline would: as tall, not hanging below.
    EXPECT_NEAR(Glyph.Y, Barline.Y, 0.2f);
    EXPECT_NEAR(Glyph.GetBottom(), Barline.GetBottom(), 0.2f);
    ASSERT_EQ(Rests.size(), 2);
    for (int k = 0; k < Rests.size(); ++k)
    {
        int Top = -1;
        EXPECT_GT(DarkPixelsIn(Page, cDpi, Rests[k], 0.0f, &Top), 20) << Rests[k].X << "," << Rests[k].Y;
        // The count's ink starts above the bar.
        EXPECT_LT(Top, Px(RestBarTops[k]) - 2) << k;
    }
}
