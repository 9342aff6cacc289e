/*
 * Checks where the title block is placed above a score and that blank title texts produce none.
 * The fixture supplies a millimetre graphics for measuring text, each test wraps its title lines
 * in a minimal document, and building the buffer from that document does the layout. The tests
 * then read the resulting bounds and the lowest allowed top of the first line.
 */
#include "tests/model/MusicFontEnvironment.h"

#include "document/TZvk4ABCBuffer.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/Zvk4Geometry.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"

#include <gtest/gtest.h>

namespace {

// Text is measured in millimetres on a millimetre page.
class TitleBlockTest : public ::testing::Test
{
protected:
    // Builds the measuring surface from the bottom up: the graphics draws on the image, and the
    // guard takes the graphics. The fonts go back to their defaults so that settings from an
    // earlier test cannot change the measured sizes.
    void SetUp() override
    {
        FImage = QImage(200, 200, QImage::Format_ARGB32);
        FGraphics = std::make_shared<IGPGraphics>(&FImage, 96.0f, 96.0f);
        FGraphics->SetPageUnit(UnitMillimeter);
        FGuard = std::make_unique<TZvk4DestGraphicsGuard>(FGraphics.get());
        FontUsage_SetAllToDefault();
    }
    // Drops the guard while the graphics it was given still exists.
    void TearDown() override { FGuard.reset(); }

private:
    QImage FImage;
    std::shared_ptr<IGPGraphics> FGraphics;
    std::unique_ptr<TZvk4DestGraphicsGuard> FGuard;
};

// Puts the given lines into the .Title section of a document whose other sections are fixed. Each
// line in ATitleLines has to end with \r, as the section text is joined without further checks.
std::unique_ptr<TZvk4ABCBuffer> DocWithTitle(const QString& ATitleLines)
{
    return std::make_unique<TZvk4ABCBuffer>(QStringLiteral("// ZVK-ABC File Ver 1.0\r\r.Title\r") + ATitleLines
                                            + QStringLiteral("\r.Voice\r1 2 3 4 |\r\r.Words\r\r.Attachments\r\r.Page\r"));
}

TEST_F(TitleBlockTest, TitleBlockSitsAboveTheFirstLine)
{
    const auto Doc = DocWithTitle(QStringLiteral("Title = Twinkle\rKeyAndMeters = {1=C,4/4}\r"
                                                 "WordsByAndMusicBy = Folk song\r"));
    // Doc is declared before M and so outlives it; M is built from the raw pointer.
    TZvk4SimpleBuffer M(Doc.get());
    ASSERT_FALSE(M.BuildFailed()) << M.BuildError().toStdString();
    const TrecZvk4DocOptions& o = DocOptions_Current();
    const TGPRectF R = o.GetLayoutRectForTitleBlock();

    ASSERT_TRUE(M.bWithTitleBlock);
    EXPECT_FALSE(M.IsEmpty_Title());
    // The sizes are asserted before the fixed slots 1, 4 and 5 are read, since a shorter array
    // would make those reads invalid.
    ASSERT_EQ(M.TitleItemsBoundsArray.size(), 7);
    ASSERT_EQ(M.TitleBlockPathes.size(), 7);
    EXPECT_FALSE(M.TitleBlockPathes[1].isEmpty());

    // Title on top, centred on the layout width; key and credits below it, left and right.
    const TGPRectF& Title = M.TitleItemsBoundsArray[1];
    const TGPRectF& Key = M.TitleItemsBoundsArray[4];
    const TGPRectF& Credits = M.TitleItemsBoundsArray[5];
    EXPECT_NEAR(Title.Y, R.Y, 0.01f);
    // Compares the centres rather than the left edges, so the check does not depend on how wide
    // the font makes the text.
    EXPECT_NEAR(Title.X + Title.Width / 2.0f, R.X + R.Width / 2.0f, 0.01f);
    EXPECT_LT(Title.Y, Key.Y);
    EXPECT_NEAR(Key.X, R.X, 0.01f);
    EXPECT_NEAR(Credits.GetRight(), R.GetRight(), 0.01f);

    // The block spans the layout width down to its lowest item; the score starts one gap below.
    EXPECT_EQ(M.TitleBlockBounds.X, R.X);
    EXPECT_EQ(M.TitleBlockBounds.Y, R.Y);
    EXPECT_EQ(M.TitleBlockBounds.Width, R.Width);
    // Which item reaches lowest depends on the fonts, so the expected bottom is the largest of the
    // three.
    const float Bottom = std::max({Title.GetBottom(), Key.GetBottom(), Credits.GetBottom()});
    EXPECT_NEAR(M.TitleBlockBounds.GetBottom(), Bottom, 0.01f);
    EXPECT_NEAR(M.FirstLineTop_Min,
                Bottom + DigitHeightToMM(o.Param_VertSpacing.GapCoef_TitleBlock_Score), 0.01f);
}

TEST_F(TitleBlockTest, BlankTitleTextsGiveNoBlock)
{
    // One title consists of spaces and the other has no text after the equals sign; neither may
    // count as content.
    const auto Doc = DocWithTitle(QStringLiteral("Title =    \rSubTitle = \r"));
    TZvk4SimpleBuffer M(Doc.get());
    ASSERT_FALSE(M.BuildFailed());
    EXPECT_FALSE(M.bWithTitleBlock);
    EXPECT_TRUE(M.TitleItemsBoundsArray.isEmpty());
    EXPECT_TRUE(M.TitleBlockPathes.isEmpty());
    // With no block there is no gap either, and the score may start right at the top margin.
    EXPECT_NEAR(M.FirstLineTop_Min, DocOptions_Current().Param_Paper.MarginTop, 0.01f);
}

} // namespace
