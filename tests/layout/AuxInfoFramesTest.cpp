// The frame of a range for EMF export and the preview of an attachment being edited.

#include "tests/support/LaidOutScore.h"

#include "foundation/Zvk4Geometry.h"
#include "platform/IGPMatrix.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace
{
// Compares two results of a laid-out score with values worked out from its model: the frame
// rectangle of a symbol range, and the picture of a preview with one attachment under edit. Symbol
// and lyric boxes are kept relative to the symbol, so they are moved by Pos() before they are held
// against a page rectangle. The preview test also reads shared state, the destination graphics and
// the current AuxInfo, before and after the drawing call.
TGPRectF Moved(const TGPRectF& R, const TGPPointF& P)
{
    return TGPRectF(R.X + P.X, R.Y + P.Y, R.Width, R.Height);
}
} // namespace

// Lyrics of verse 0 stand under notes 0 1 2 3 5; note 11 has none.
TEST(AuxInfoFramesTest, EmfFrameTakesInTheLyricsAndAFifthOfADigit)
{
    const TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/model/lyrics.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    // One X-based length serves as the margin on all four sides, above and below too. At zero the
    // checks could not tell a grown frame from the bare union.
    const float Grow = CoefToWorld_X(0.2f);
    ASSERT_GT(Grow, 0.0f);
    for (const int Note : {0, 11})
    {
        SCOPED_TRACE(Note);
        TZvk4Symbol* S = M->Basic_GetSymbol(Note);
        const TGPRectF Own = Moved(S->CalcInfo.Bounds_Total.Layout, S->Pos());
        const TGPRectF Lyric = S->CalcInfo.AttachmentsInfo.Lyrics.Bounds.Layout;
        // Pins the fixture, so that one pass goes through the lyric branch and the other does not.
        ASSERT_EQ(Lyric.IsEmptyArea(), Note == 11);
        const TGPRectF Frame = M->ForExportEmf_GetFrameRect(TQXRange(Note, 1));
        TGPRectF Want = Own;
        if (!Lyric.IsEmptyArea())
        {
            // The syllable is wider than its digit.
            const TGPRectF L = Moved(Lyric, S->Pos());
            // With the syllable wider on both sides, a frame that left out the lyric would fail on
            // its left and right edges.
            ASSERT_LT(L.X, Own.X);
            ASSERT_GT(L.GetRight(), Own.GetRight());
            RectF_Union(Own, L, Want);
        }
        EXPECT_NEAR(Frame.X, Want.X - Grow, 1e-4f);
        EXPECT_NEAR(Frame.Y, Want.Y - Grow, 1e-4f);
        EXPECT_NEAR(Frame.GetRight(), Want.GetRight() + Grow, 1e-4f);
        EXPECT_NEAR(Frame.GetBottom(), Want.GetBottom() + Grow, 1e-4f);
    }
    // A range is the union of its symbols.
    const TGPRectF Two = M->ForExportEmf_GetFrameRect(TQXRange::Create2(0, 1));
    EXPECT_NEAR(Two.X, M->ForExportEmf_GetFrameRect(TQXRange(0, 1)).X, 1e-4f);
    EXPECT_NEAR(Two.GetRight(), M->ForExportEmf_GetFrameRect(TQXRange(1, 1)).GetRight(), 1e-4f);
    // Covers the invalid range, an empty range and a start one past the last symbol.
    for (const TQXRange& Bad : {TQXRange::Invalid(), TQXRange(0, 0), TQXRange(M->Basic_GetCount(), 1)})
        EXPECT_EQ(M->ForExportEmf_GetFrameRect(Bad), TGPRectF());
}

TEST(AuxInfoFramesTest, PreviewDrawsThePageInItsColoursAndLeavesTheStateAlone)
{
    const TLaidOutScore Score(QStringLiteral(SOVERSE_TEST_DATA_DIR "/layout/attachments.zvkabc"), 96.0f);
    TZvk4SimpleBuffer* M = Score.Model();
    ASSERT_NE(M, nullptr);
    // Without attachments value() falls back to -1, which the next assertion catches.
    const int AttachIndex = M->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo.GetAllAttachIndexArray().value(0, -1);
    ASSERT_GE(AttachIndex, 0);
    TZvk4Symbol* Edited = M->Attach_GetSymbol(AttachIndex);

    // Four different pure colours let each role be found by exact pixel match.
    constexpr TGPColor Hided = 0xFFFFFF00u;
    constexpr TGPColor Back = 0xFF00C000u;
    constexpr TGPColor Edit = 0xFF0000FFu;
    constexpr TGPColor To = 0xFFFF0000u;

    IGPGraphics* const DestBefore = DocOptions_GetDestGraphics();
    ASSERT_NE(DestBefore, nullptr);
    // A transform other than the identity shows up a call that resets it instead of restoring it.
    DestBefore->TranslateTransform(3.0f, 4.0f);
    const QTransform TransformBefore = DestBefore->WorldToDeviceTransform();
    TrecZvk4References_AuxInfo& Aux = References_Current().AuxInfo;
    const TrecZvk4References_AuxInfo AuxBefore = Aux;
    // Given has its marks switched off, unlike a default Aux, so settings leaking into the shared
    // ones can show.
    TrecZvk4References_AuxInfo Given = Aux;
    Given.SetVisibleToNone();

    const float Dpi = 96.0f;
    QImage Image(int(210.0f * Dpi / 25.4f), int(297.0f * Dpi / 25.4f), QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    {
        IGPGraphics g(&Image, Dpi, Dpi);
        M->ForPreview_DrawBackgroundAndSymbol(&g, TGPPointF(), 1.0f, Edited, 0, AttachIndex, Hided, Back, Edit, To,
                                              Given, true);
    }
    EXPECT_EQ(DocOptions_GetDestGraphics(), DestBefore);
    EXPECT_EQ(DestBefore->WorldToDeviceTransform(), TransformBefore);
    EXPECT_EQ(Aux.BarNumber_bDraw, AuxBefore.BarNumber_bDraw);
    EXPECT_EQ(Aux.bShowHidedSymbol, AuxBefore.bShowHidedSymbol);
    EXPECT_EQ(Aux.AWCeofLockedMarker_bDraw, AuxBefore.AWCeofLockedMarker_bDraw);

    // Count the pure inks inside a rectangle of the page.
    auto Count = [&](const TGPRectF& R, QRgb Want)
    {
        // Exact matching skips blended edge pixels, so the checks ask for more than 0 instead of
        // an amount.
        int n = 0;
        const float k = Dpi / 25.4f;
        for (int y = std::max(0, int(R.Y * k)); y < std::min(Image.height(), int(R.GetBottom() * k) + 1); ++y)
            for (int x = std::max(0, int(R.X * k)); x < std::min(Image.width(), int(R.GetRight() * k) + 1); ++x)
                n += (Image.pixel(x, y) & 0xFFFFFFu) == (Want & 0xFFFFFFu);
        return n;
    };
    const TGPRectF Page(0.0f, 0.0f, 210.0f, 297.0f);
    // The attachment's owner takes To, the attachment Edit and another note Back; no pure black
    // may remain.
    EXPECT_GT(Count(M->Basic_GetSymbol(0)->BoundsWithPos(), To), 0);
    EXPECT_GT(Count(Edited->BoundsWithPos(), Edit), 0);
    EXPECT_GT(Count(M->Basic_GetSymbol(1)->BoundsWithPos(), Back), 0);
    EXPECT_EQ(Count(Page, 0xFF000000u), 0);
}
