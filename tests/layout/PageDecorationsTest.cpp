/*
 * Checks what is put on a page around the music, from plain geometry up to drawn pixels. The first
 * tests call functions that turn a position type and sizes in millimetres into a rectangle or an
 * anchor point. The image tests then fill a cache of bitmaps from option slots and the paper, and
 * draw from that cache by page and layer. The watermark tests work on one shared path and on the
 * global music font. Options, font and path are global state, so the fixtures set them before a
 * test and put back or clear what would reach the next one.
 */
#include "layout/ZvkPageDecorations.h"

#include "foundation/TrecZvk4ApplicationOptions.h"
#include "foundation/TrecZvk4DocOptions.h"
#include "foundation/TrecZvk4References.h"
#include "foundation/ZvkFontUsageRoutines.h"
#include "model/TZvk4SimpleBuffer.h"
#include "platform/IGPGraphics.h"
#include "symbols/TZvk4MusicFont.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// 96 / 0.0254 is 3779.5, rounded up because QImage takes whole dots per metre.
constexpr int cDotsPerMeter96 = 3780; // 96 DPI

void ExpectRectNear(const TGPRectF& A, const TGPRectF& B, const char* What)
{
    EXPECT_NEAR(A.X, B.X, 0.01f) << What;
    EXPECT_NEAR(A.Y, B.Y, 0.01f) << What;
    EXPECT_NEAR(A.Width, B.Width, 0.01f) << What;
    EXPECT_NEAR(A.Height, B.Height, 0.01f) << What;
}

TEST(PageDecorationsTest, PageImageBoundsFollowTheirPlaceInTheReferenceRectangle)
{
    const TGPRectF R(20.0f, 30.0f, 100.0f, 200.0f);
    struct Case
    {
        TPageBkGndBmpDrawPosType AType;
        TGPRectF Expected;
    };
    // The image is 10 x 4, so right-bottom starts at 20 + 100 - 10 = 110 and 30 + 200 - 4 = 226,
    // and the centre at 20 + 45 = 65 and 30 + 98 = 128. Stretch and title take the whole reference
    // rectangle and ignore the image size. The custom point is used as it is, not as an offset
    // from R.
    const Case Cases[] = {
        {bbdtLefTop, TGPRectF(20.0f, 30.0f, 10.0f, 4.0f)},
        {bbdtRightBottom, TGPRectF(110.0f, 226.0f, 10.0f, 4.0f)},
        {bbdtLeftMiddle, TGPRectF(20.0f, 128.0f, 10.0f, 4.0f)},
        {bbdtMiddleBottom, TGPRectF(65.0f, 226.0f, 10.0f, 4.0f)},
        {bbdtCenter, TGPRectF(65.0f, 128.0f, 10.0f, 4.0f)},
        {bbdtStretch, R},
        {bbdtTitle, R},
        {bbdtCustom, TGPRectF(7.0f, 8.0f, 10.0f, 4.0f)},
    };
    for (const Case& C : Cases)
        ExpectRectNear(AnyImage_GetBounds(C.AType, R, 10.0f, 4.0f, TGPPointF(7.0f, 8.0f)), C.Expected,
                       std::to_string(int(C.AType)).c_str());
}

TEST(PageDecorationsTest, SignatureMarkPositions)
{
    const TGPRectF P(0.0f, 0.0f, 210.0f, 297.0f);
    const TGPRectF L(20.0f, 20.0f, 170.0f, 257.0f);
    const float LastLineBottom = 100.0f;
    struct Case
    {
        TPageSignMarkerDrawPos Pos;
        TGPPointF Expected;
    };
    // The mark is 10 x 6. The ssdpPage positions refer to the whole page P; the others use L's
    // left and right edges, but start vertically at the last line's bottom instead of L's top. For
    // ssdpMiddleMiddle the free space runs from 100 to 277, so Y is 188.5 - 3 = 185.5.
    const Case Cases[] = {
        {ssdpPageLeftTop, TGPPointF(0.0f, 0.0f)},
        {ssdpPageRightBottom, TGPPointF(200.0f, 291.0f)},
        {ssdpPageMiddleMiddle, TGPPointF(100.0f, 145.5f)},
        // Centred between the last line and the bottom of the layout area.
        {ssdpMiddleMiddle, TGPPointF(100.0f, 185.5f)},
        {ssdpRightTop, TGPPointF(180.0f, 100.0f)},
        {ssdpLefBottom, TGPPointF(20.0f, 271.0f)},
    };
    for (const Case& C : Cases)
    {
        const TGPPointF Got = SignMarker_GetTopLeft(C.Pos, P, L, LastLineBottom, 10.0f, 6.0f);
        EXPECT_NEAR(Got.X, C.Expected.X, 0.01f) << int(C.Pos);
        EXPECT_NEAR(Got.Y, C.Expected.Y, 0.01f) << int(C.Pos);
    }
}

TEST(PageDecorationsTest, PageNumberTextAndAnchor)
{
    TrecZvk4DocOptionsParam_Paper Paper;
    // The four margins differ so that a mixed-up side shows: left 20, right 10, top 16, bottom 12.
    Paper.Initialize(210.0f, 297.0f, 20.0f, 10.0f, 16.0f, 12.0f);
    struct Case
    {
        QString Template;
        int Location;
        bool bAux;
        QString Text;
        TGPPointF Pt;
        TTextRectPos PtPos;
    };
    // The anchor stands in the middle of the top or bottom margin: 297 - 12 / 2 = 291 or 16 / 2 =
    // 8. Left and right anchors keep to the side margins, 20 and 210 - 10 = 200, while the middle
    // ones use the paper's middle, 105, and not the layout area's, 110.
    const Case Cases[] = {
        {QStringLiteral("{PageNumber}"), 1, false, QStringLiteral("3"), TGPPointF(105.0f, 291.0f), rpMiddleBottom},
        {QStringLiteral("{PageNumber}/{TotalPages} {SongName}"), 0, false, QStringLiteral("3/5 无名"),
         TGPPointF(20.0f, 291.0f), rpLeftBottom},
        {QStringLiteral("{FileName}"), 5, false, QStringLiteral("a.zvkabc"), TGPPointF(200.0f, 8.0f), rpRightTop},
        {QStringLiteral("x"), 4, false, QStringLiteral("x"), TGPPointF(105.0f, 8.0f), rpMiddleTop},
        // The auxiliary form ignores the template and the location.
        {QStringLiteral("{PageNumber}"), 5, true, QStringLiteral("___ 3 / 5 ___"), TGPPointF(105.0f, 291.0f),
         rpMiddleBottom},
    };
    for (const Case& C : Cases)
    {
        // The page index 2 is zero-based and is printed as 3; the 5 is the page count.
        const TrecZvk4PageNumberPlace Got = PageNumber_GetPlace(C.Template, C.Location, C.bAux, 2, 5,
                                                                QStringLiteral("a.zvkabc"), QStringLiteral("无名"), Paper);
        EXPECT_EQ(Got.Text, C.Text);
        EXPECT_NEAR(Got.Pt.X, C.Pt.X, 0.01f) << C.Text.toStdString();
        EXPECT_NEAR(Got.Pt.Y, C.Pt.Y, 0.01f) << C.Text.toStdString();
        EXPECT_EQ(Got.PtPos, C.PtPos) << C.Text.toStdString();
    }
    const TrecZvk4PageNumberPlace Preview = PageNumber_GetPlace_Preview(QStringLiteral("p"), 1, TGPSizeF(100.0f, 200.0f));
    EXPECT_NEAR(Preview.Pt.Y, 190.0f, 0.01f);
}

// Gives each test default options, a temporary folder for its pictures and a default paper, which
// the tests expect to be 210 x 297 mm with a layout width of 170 mm. The application options are
// reset again afterwards because a test here edits them in place.
class PageImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        DocOptions_Current().SetToDefault();
        References_Current().SetToDefault();
        ApplicationOptions_Current().SetToDefault();
    }
    void TearDown() override { ApplicationOptions_Current().SetToDefault(); }

    // A PNG of one colour at 96 DPI.
    QString WriteImage(const QString& AName, int W, int H, QColor AColor)
    {
        QImage I(W, H, QImage::Format_ARGB32);
        I.fill(AColor);
        // The resolution goes into the PNG and decides the picture's size on paper: 20 pixels
        // become 20 x 25.4 / 96 = 5.29 mm.
        I.setDotsPerMeterX(cDotsPerMeter96);
        I.setDotsPerMeterY(cDotsPerMeter96);
        const QString Path = Dir.filePath(AName);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed save is only
        // recorded and the path is returned all the same.
        EXPECT_TRUE(I.save(Path, "PNG"));
        return Path;
    }
    static TrecZvk4ApplicationOptions_Page_AnyImage Slot(const QString& AFile, TPageBkGndBmpDrawPosType AType)
    {
        // Fields not set here, such as the scale, the pages and the transparency, keep their
        // defaults; tests change them on the returned copy.
        TrecZvk4ApplicationOptions_Page_AnyImage S;
        S.bEnable = true;
        S.ImageFile = AFile;
        S.DrawPos_WithinPage.AType = AType;
        return S;
    }

    QTemporaryDir Dir;
    TrecZvk4DocOptionsParam_Paper Paper;
};

TEST_F(PageImagesTest, ASlotThatFailsLeavesTheLaterSlotsTheirImages)
{
    const QString Red = WriteImage(QStringLiteral("red.png"), 20, 10, Qt::red);
    TrecZvk4ApplicationOptions_Page_AnyImage_Array Options;
    Options.bEnable = true;
    // Good slots stand before and after the failing ones, so a loop that stopped at the first
    // failure would leave slot 3 empty.
    Options.Items[0] = Slot(Red, bbdtLefTop);
    Options.Items[1] = Slot(Red, bbdtLefTop);
    Options.Items[1].Scale = TGPPointF(0.0f, 1.0f);  // cannot be converted
    Options.Items[2] = Slot(Dir.filePath(QStringLiteral("missing.png")), bbdtLefTop);
    Options.Items[3] = Slot(Red, bbdtRightBottom);
    Options.Items[4] = Slot(Red, bbdtLefTop);
    Options.Items[4].bEnable = false;

    TZvk4AnyImageCacheArray Cache;
    Cache[1].Bounds = TGPRectF(1.0f, 1.0f, 1.0f, 1.0f);  // stale, must be cleared
    ForAnyImage_UpdatePageBmpArray(Cache, Options, Paper);
    EXPECT_FALSE(Cache[0].CachedBmp.isNull());
    EXPECT_TRUE(Cache[1].CachedBmp.isNull());
    EXPECT_EQ(Cache[1].Bounds, TGPRectF());
    EXPECT_TRUE(Cache[2].CachedBmp.isNull());
    ASSERT_FALSE(Cache[3].CachedBmp.isNull());
    EXPECT_TRUE(Cache[4].CachedBmp.isNull());
    // 20 x 10 pixels at 96 DPI in the paper's right-bottom corner.
    const float W = 20.0f * 25.4f / 96.0f;
    const float H = 10.0f * 25.4f / 96.0f;
    ExpectRectNear(Cache[3].Bounds, TGPRectF(210.0f - W, 297.0f - H, W, H), "right bottom");
}

TEST_F(PageImagesTest, TiledAndStretchedImagesCoverTheirReferenceRectangle)
{
    // 151 pixels at 96 DPI: just under 40 mm; 210 / 40 rounds to 5 columns, plus one.
    const QString Tile = WriteImage(QStringLiteral("tile.png"), 151, 151, Qt::blue);
    TrecBmpInfoForAnyImage Slot1;
    ASSERT_TRUE(ForAnyImage_UpdateSlot(Slot1, Slot(Tile, bbdtTitle), Paper));
    ExpectRectNear(Slot1.Bounds, Paper.GetPaperRect(), "tiled");
    ASSERT_EQ(Slot1.CachedBmp.width(), 794);  // 210 mm at 96 DPI
    // Five tiles of 151 pixels end at pixel 755, about 199.8 mm. This column, 774, is therefore
    // blue only if the extra sixth one was drawn.
    const int X205mm = int(205.0f * 96.0f / 25.4f);
    EXPECT_EQ(QColor::fromRgba(Slot1.CachedBmp.pixel(X205mm, 10)), QColor(Qt::blue));
    EXPECT_EQ(QColor::fromRgba(Slot1.CachedBmp.pixel(793, 1121)), QColor(Qt::blue));

    TrecZvk4ApplicationOptions_Page_AnyImage Stretched = Slot(Tile, bbdtStretch);
    // Makes the layout area the reference rectangle instead of the whole paper.
    Stretched.DrawPos_WithinPage.bForLayout = true;
    TrecBmpInfoForAnyImage Slot2;
    ASSERT_TRUE(ForAnyImage_UpdateSlot(Slot2, Stretched, Paper));
    ExpectRectNear(Slot2.Bounds, Paper.GetLayoutRect(), "stretched");
    // 170 mm at 96 DPI is 642.5 pixels and a little more, so the bitmap is 643 wide. The last
    // column is checked next, to show that the picture is stretched right up to the edge.
    EXPECT_EQ(Slot2.CachedBmp.width(), int(std::nearbyint(170.0f * 96.0f / 25.4f)));
    EXPECT_EQ(QColor::fromRgba(Slot2.CachedBmp.pixel(Slot2.CachedBmp.width() - 1, 0)), QColor(Qt::blue));
}

// The tiled page image is its first tile drawn again at every multiple of the tile size from
// (0, 0), as drawing one tile after another gives; the picture has colours that differ by
// pixel and a half-transparent part.
TEST_F(PageImagesTest, TiledImageEqualsOneDrawingPerTile)
{
    QImage Picture(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            Picture.setPixel(x, y, qRgba(30 * x, 50 * y, 90, y < 2 ? 255 : 120));
    Picture.setDotsPerMeterX(cDotsPerMeter96);
    Picture.setDotsPerMeterY(cDotsPerMeter96);
    const QString File = Dir.filePath(QStringLiteral("pattern.png"));
    ASSERT_TRUE(Picture.save(File, "PNG"));
    TrecZvk4ApplicationOptions_Page_AnyImage Item = Slot(File, bbdtTitle);
    // The value works as a percentage of opacity: the alpha of 120 comes out as 72, while opaque
    // pixels become partly transparent too.
    Item.Transparency = 60;
    Item.DrawPos_WithinPage.bForLayout = true;

    TrecBmpInfoForAnyImage Tiled;
    ASSERT_TRUE(ForAnyImage_UpdateSlot(Tiled, Item, Paper));
    const QImage& Bmp = Tiled.CachedBmp;
    ASSERT_EQ(Bmp.width(), int(std::nearbyint(170.0f * 96.0f / 25.4f)));
    // The reference tile is cut from the result itself, so the comparison below tests only the
    // repetition; the alpha check on the next line covers the tile's own content. At 96 DPI one
    // picture pixel is one bitmap pixel, hence 7 x 5.
    const QImage Tile = Bmp.copy(0, 0, 7, 5);
    EXPECT_NEAR(qAlpha(Tile.pixel(1, 3)), 72, 1); // 120 x 60 %
    QImage Expected(Bmp.size(), Bmp.format());
    Expected.fill(Qt::transparent);
    {
        QPainter P(&Expected);
        // The extra row and column cover the remainder that the division drops: 643 / 7 gives 91,
        // and 92 columns reach pixel 644. Tiles do not overlap, which matters because
        // half-transparent pixels drawn twice would grow denser.
        for (int Row = 0; Row < Bmp.height() / 5 + 1; ++Row)
            for (int Col = 0; Col < Bmp.width() / 7 + 1; ++Col)
                P.drawImage(QPoint(Col * 7, Row * 5), Tile);
    }
    EXPECT_TRUE(Bmp.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                Expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(PageImagesTest, ImagesAreDrawnOnTheChosenPagesAndLayers)
{
    const QString Red = WriteImage(QStringLiteral("red.png"), 40, 40, Qt::red);
    TrecZvk4ApplicationOptions_Page_AnyImage_Array& Options = ApplicationOptions_Current().Page.AnyImages;
    Options.bEnable = true;
    // DrawAnyImage is given no options, so the slot is set up in the application's current ones,
    // through the reference above.
    Options.Items[0] = Slot(Red, bbdtLefTop);
    Options.Items[0].PagesInfo.AType = dtpOdd;
    Options.Items[0].DrawPos_WithinPage.DrawOrder = jdoBottom;

    TrecZvk4PageImages Images;
    ForAnyImage_UpdatePageBmpArray(Images.ForAnyImage_CachedPageBmpArray, Options, Paper);
    TTestModel Model;
    // The model holds only a pointer, so Images is declared before it and outlives it.
    Model->PageImages = &Images;
    Model->PageRangeArray = {TQXRange(0, 0), TQXRange(0, 0), TQXRange(0, 0), TQXRange(0, 0), TQXRange(0, 0)};

    QImage Page(100, 100, QImage::Format_ARGB32_Premultiplied);
    // At 25.4 DPI one pixel is one millimetre. The 40-pixel picture covers about 10.6 mm from the
    // corner, so pixel (2, 2) lies well inside it.
    IGPGraphics g(&Page, 25.4f, 25.4f);
    g.SetPageUnit(UnitMillimeter);
    struct Case
    {
        int PageIndex;
        bool bForBottom;
        bool bDrawn;
    };
    // Odd pages are counted from one, so indices 0, 2 and 4 draw and index 1 does not. The last
    // case asks for the other layer on a page that does match, and a jdoBottom image must stay
    // away from it.
    const Case Cases[] = {
        {0, true, true}, {1, true, false}, {2, true, true}, {4, true, true}, {0, false, false},
    };
    for (const Case& C : Cases)
    {
        Page.fill(Qt::transparent);
        Model->DrawAnyImage(&g, C.PageIndex, C.bForBottom, false);
        EXPECT_EQ(QColor::fromRgba(Page.pixel(2, 2)) == QColor(Qt::red), C.bDrawn) << C.PageIndex << C.bForBottom;
    }
    // The cache still holds the bitmap; the main switch alone has to stop the drawing.
    Options.bEnable = false;
    Page.fill(Qt::transparent);
    Model->DrawAnyImage(&g, 0, true, false);
    EXPECT_EQ(QColor::fromRgba(Page.pixel(2, 2)), QColor(Qt::transparent));
}

// Puts the fixture's own music font in the global pointer for the length of a test. The old
// pointer must come back in TearDown, since Font dies with the fixture and the global one would be
// left dangling.
class WaterMarkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Previous = gZvk4MusicFont;
        gZvk4MusicFont = &Font;
        FontUsage_SetAllToDefault();
        DocOptions_Current().SetToDefault();
    }
    void TearDown() override
    {
        // The path is shared between tests, so one made here must not reach the next.
        WaterMarkPath().reset();
        gZvk4MusicFont = Previous;
    }

    TZvk4MusicFont Font;
    TZvk4MusicFont* Previous = nullptr;
};

TEST_F(WaterMarkTest, TheProgramHasNoWatermarkText)
{
    QImage Page(200, 300, QImage::Format_ARGB32_Premultiplied);
    Page.fill(Qt::transparent);
    IGPGraphics g(&Page, 25.4f, 25.4f);
    g.SetPageUnit(UnitMillimeter);
    TZvk4DestGraphicsGuard Dest(&g);
    EXPECT_TRUE(WaterMark_GetBuiltInText().isEmpty());
    // A path left in the shared place shows that CreateWM clears it when the built-in text is
    // empty, rather than merely not making a new one.
    WaterMarkPath() = WaterMark_CreatePath(&g, QStringLiteral("stale"), TGPRectF(0, 0, 200, 300), 1.0f);
    TZvk4SimpleBuffer::CreateWM();
    EXPECT_FALSE(WaterMarkPath());
    TZvk4SimpleBuffer::DrawWM(&g, false);
    // One pixel is one millimetre here, so this samples the page every 5 mm; any ink found ends
    // the test at once.
    for (int y = 0; y < Page.height(); y += 5)
        for (int x = 0; x < Page.width(); x += 5)
            ASSERT_EQ(qAlpha(Page.pixel(x, y)), 0);
}

TEST_F(WaterMarkTest, AWatermarkTextLiesAcrossThePageCentre)
{
    // One pixel is enough, because only the outline's bounds are measured and nothing is drawn.
    QImage Probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    IGPGraphics g(&Probe, 96.0f, 96.0f);
    g.SetPageUnit(UnitMillimeter);
    const TGPRectF Paper(0.0f, 0.0f, 210.0f, 297.0f);
    const PGPGraphicsPath Path = WaterMark_CreatePath(&g, QStringLiteral("Draft"), Paper, 1.0f);
    ASSERT_TRUE(Path);
    const TGPRectF B = Path->GetBounds();
    EXPECT_NEAR(B.X + B.Width / 2.0f, 105.0f, 5.0f);
    EXPECT_NEAR(B.Y + B.Height / 2.0f, 148.5f, 5.0f);
    EXPECT_GT(B.Width, 100.0f);
    // Empty text gives no path at all, not an empty one.
    EXPECT_FALSE(WaterMark_CreatePath(&g, QString(), Paper, 1.0f));
}

} // namespace

// A rebuild keeps a slot made from the same file state, item and paper, and makes it again when
// any of them changed: the picture rewritten, the item's scale or the paper of a layout-relative
// item; a picture gone clears it.
TEST_F(PageImagesTest, ARebuildRemakesOnlySlotsWhoseFileItemOrPaperChanged)
{
    const QString File = WriteImage(QStringLiteral("pic.png"), 20, 10, Qt::red);
    TrecZvk4ApplicationOptions_Page_AnyImage_Array Options;
    Options.Items[0] = Slot(File, bbdtLefTop);
    // Ties the slot to the layout area, so that the margin change further down has to move it.
    Options.Items[0].DrawPos_WithinPage.bForLayout = true;
    TZvk4AnyImageCacheArray Cache;
    ForAnyImage_UpdatePageBmpArray(Cache, Options, Paper);
    ASSERT_FALSE(Cache[0].CachedBmp.isNull());
    // QImage gives each new image content its own key, so an equal key after the second update
    // proves that the bitmap was kept and not rebuilt into an identical one.
    const qint64 Made = Cache[0].CachedBmp.cacheKey();
    ForAnyImage_UpdatePageBmpArray(Cache, Options, Paper);
    EXPECT_EQ(Cache[0].CachedBmp.cacheKey(), Made) << "unchanged: kept";

    const float W = 20.0f * 25.4f / 96.0f;
    // Same path, but twice the width and another colour, so that both the bounds and the pixels
    // show whether the file was read again.
    WriteImage(QStringLiteral("pic.png"), 40, 10, Qt::blue);
    ForAnyImage_UpdatePageBmpArray(Cache, Options, Paper);
    EXPECT_NEAR(Cache[0].Bounds.Width, 2.0f * W, 0.01f);
    EXPECT_EQ(QColor(Cache[0].CachedBmp.pixel(1, 1)), QColor(Qt::blue));

    // Half of 40 pixels is 20 again, so the width returns to W although the file is unchanged.
    Options.Items[0].Scale = TGPPointF(0.5f, 1.0f);
    ForAnyImage_UpdatePageBmpArray(Cache, Options, Paper);
    EXPECT_NEAR(Cache[0].Bounds.Width, W, 0.01f);

    TrecZvk4DocOptionsParam_Paper Wider = Paper;
    // Only the paper differs now, and the slot's X must follow the new left margin.
    Wider.MarginLeft += 7.0f;
    ForAnyImage_UpdatePageBmpArray(Cache, Options, Wider);
    EXPECT_NEAR(Cache[0].Bounds.X, Wider.MarginLeft, 0.01f);

    ASSERT_TRUE(QFile::remove(File));
    ForAnyImage_UpdatePageBmpArray(Cache, Options, Wider);
    EXPECT_TRUE(Cache[0].CachedBmp.isNull());
    EXPECT_EQ(Cache[0].Bounds, TGPRectF());
}
