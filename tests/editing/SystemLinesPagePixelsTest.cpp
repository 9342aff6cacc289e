// A page of a braced three-part system whose barlines are drawn through all parts, with the
// repeat dots of every part. The page is written to SystemLinesPage.png in
// $SOVERSE_ARTIFACTS_DIR (or the working folder) to be looked at; every stroke has ink in the
// gaps between the parts, where only it draws, and every set of dots has ink.

#include "tests/editing/EditedPage.h"

#include "document/ZvkABCSectionAttachments.h"

#include <gtest/gtest.h>

namespace
{

constexpr float cDpi = 110.0f;

const auto* const gFonts = ::testing::AddGlobalTestEnvironment(new TProgramFontsEnvironment(cDpi));

} // namespace

TEST(SystemLinesPagePixelsTest, SystemBarlinesAndRepeatDotsOnThePage)
{
    QStringList Voice;
    QStringList Attachments{QStringLiteral("Brace@1,1(-2.20,-2.18) = ZhiKuoHao, Right, 33.2, []")};
    const char* const Names[] = {"S", "A", "B"};
    for (int p = 0; p < 3; ++p)
    {
        Voice << QStringLiteral("1 2 3 4 |: 5 6 7 1' :| 2' 1' 7 6 || 5--- |] $");
        Attachments << QStringLiteral("Text@%1,1(-4.50,-0.50) = PartName, %2, {}, [], $FF000000, True, False, "
                                      "DrawOrderNormal")
                           .arg(4 * p + 1)
                           .arg(QString::fromLatin1(Names[p]));
    }
    const TEditDoc D(Voice, Attachments);
    ASSERT_EQ(D->System_GetPartsCount_FromSystemLineIndex(0), 3);
    TZvk4ABCTextReplaceItems Items;
    ASSERT_TRUE(D->System_CanAddSolidLineToBarline_FromSystemLineIndex(0, false, Items));
    const TEditDoc After = RecompiledClean(D, Items);

    QList<TGPRectF> Gaps;
    QList<TGPRectF> Dots;
    QImage Page;
    QString Error;
    ASSERT_TRUE(RenderEditedPage(After, cDpi, Page, Error,
                                 [&](TZvk4SimpleBuffer& M)
                                 {
                                     const float GapTop = M.Line_GetBarlineBottom(0) + 0.3f;
                                     const float GapBottom = M.Line_GetBarlineTop(1) - 0.3f;
                                     for (int a = 0; a < M.Attach_GetCount(); ++a)
                                     {
                                         const TGPRectF R = M.Attach_GetSymbol(a)->BoundsWithPos();
                                         if (M.Attach_IsSolidLineForSystem(a))
                                             Gaps.append(TGPRectF(R.X, GapTop, R.Width, GapBottom - GapTop));
                                         else if (M.Attach_IsRepeatDotsForSystem(a))
                                             Dots.append(R);
                                     }
                                 }))
        << Error.toStdString();
    EXPECT_FALSE(SavePageForReview(Page, QStringLiteral("SystemLinesPage.png")).isEmpty());
    // |: 2, :| 2, || 2, |] 2 strokes; the dots of |: and :| for three parts.
    ASSERT_EQ(Gaps.size(), 8);
    ASSERT_EQ(Dots.size(), 6);
    for (const TGPRectF& R : Gaps)
        EXPECT_GT(DarkPixelsIn(Page, cDpi, R, 0.1f), 5) << R.X << "," << R.Y << " " << R.Width << "x" << R.Height;
    for (const TGPRectF& R : Dots)
        EXPECT_GT(DarkPixelsIn(Page, cDpi, R), 2) << R.X << "," << R.Y << " " << R.Width << "x" << R.Height;
}
