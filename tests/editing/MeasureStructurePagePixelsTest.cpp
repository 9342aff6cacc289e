// One page made by the measure-structure edits as a musician meets them together: a slur
// carried across a line end, a tuplet typed as three eighths, a first and second ending over a
// four-dot end repeat, a measure of rests turned into a long rest and a multi-measure rest
// squeezed under its count. The page is written to MeasureStructurePage.png in
// $SOVERSE_ARTIFACTS_DIR (or the working folder) to be looked at; every mark must have ink,
// and the counts of both rests stand above their bars.

#include "tests/editing/EditDocFixture.h"
#include "tests/tools/render_page.h"
#include "symbols/TrecZvk4FangZiTextInfo.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

constexpr float cDpi = 150.0f;

// As in the program, the music font and the default fonts are set and every score is built on
// a measuring destination: symbol paths are cached by their text.
class TProgramFonts : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FFont = std::make_unique<TZvk4MusicFont>();
        gZvk4MusicFont = FFont.get();
        FontUsage_SetAllToDefault();
        FProbe = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        FGraphics = std::make_unique<IGPGraphics>(&FProbe, cDpi, cDpi);
        FDest = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get(), true);
    }
    void TearDown() override
    {
        FDest.reset();
        FGraphics.reset();
        gZvk4MusicFont = nullptr;
        FFont.reset();
    }

private:
    std::unique_ptr<TZvk4MusicFont> FFont;
    QImage FProbe;
    std::unique_ptr<IGPGraphics> FGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FDest;
};

const auto* const gFonts = ::testing::AddGlobalTestEnvironment(new TProgramFonts);

int Px(float AMM)
{
    return int(AMM * cDpi / 25.4f);
}

// Dark pixels inside R (millimetres) and the topmost row holding one, -1 when none.
int DarkPixelsIn(const QImage& AImage, const TGPRectF& R, int* ATopRow = nullptr)
{
    int Count = 0;
    int Top = -1;
    for (int y = std::max(0, Px(R.Y)); y <= std::min(AImage.height() - 1, Px(R.GetBottom())); ++y)
        for (int x = std::max(0, Px(R.X)); x <= std::min(AImage.width() - 1, Px(R.GetRight())); ++x)
            if (qGray(AImage.pixel(x, y)) < 128)
            {
                ++Count;
                if (Top < 0)
                    Top = y;
            }
    if (ATopRow)
        *ATopRow = Top;
    return Count;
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

    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString File = Dir.filePath(QStringLiteral("measures.zvkabc"));
    ASSERT_TRUE(ABC_SaveDocumentFile(File, D.Text()));
    QList<TGPRectF> Marks;
    QList<TGPRectF> Rests;
    QList<float> RestBarTops;
    TGPRectF Glyph;
    TGPRectF Barline;
    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderPageToImage(File, 0, cDpi, Page, Error, false,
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
    const QByteArray Out = qgetenv("SOVERSE_ARTIFACTS_DIR");
    const QString Path = QDir(Out.isEmpty() ? QDir::currentPath() : QString::fromLocal8Bit(Out))
                             .filePath(QStringLiteral("MeasureStructurePage.png"));
    EXPECT_TRUE(Page.save(Path)) << Path.toStdString();
    std::printf("%s\n", Path.toLocal8Bit().constData());

    EXPECT_EQ(Marks.size(), 3); // two endings and the repeat glyph
    for (const TGPRectF& R : Marks)
        EXPECT_GT(DarkPixelsIn(Page, R), 20) << R.X << "," << R.Y;
    // The four-dot sign stands where its hidden barline would: as tall, not hanging below.
    EXPECT_NEAR(Glyph.Y, Barline.Y, 0.2f);
    EXPECT_NEAR(Glyph.GetBottom(), Barline.GetBottom(), 0.2f);
    ASSERT_EQ(Rests.size(), 2);
    for (int k = 0; k < Rests.size(); ++k)
    {
        int Top = -1;
        EXPECT_GT(DarkPixelsIn(Page, Rests[k], &Top), 20) << Rests[k].X << "," << Rests[k].Y;
        // The count's ink starts above the bar.
        EXPECT_LT(Top, Px(RestBarTops[k]) - 2) << k;
    }
}
