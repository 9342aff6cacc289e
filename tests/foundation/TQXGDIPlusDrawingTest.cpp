/*
 * Checks the drawing and image helpers by the pixels and sizes they produce. A drawing test makes
 * a Canvas, calls helpers on its graphics context, destroys the context to end painting, and then
 * reads pixels back from the image. Settings that a helper must leave alone are read before that
 * step, because they live in the context. Expected positions follow from the canvas scale, 10
 * pixels to a world unit unless a test passes another one. The image helpers need no canvas and
 * get small images or temporary files built in the test.
 */
#include "foundation/TQXGDIPlusDrawing.h"

#include "foundation/TQXGDIPlusImage.h"
#include "foundation/TQXGDIPlusTransform.h"
#include "platform/IGPGraphics.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
constexpr QRgb cWhite = 0xFFFFFFFFu;

// A white 96-DPI image with a graphics context in pixels, one world unit = Scale pixels.
struct Canvas
{
    // With pixels as page unit and a page scale of 1, the 96 DPI do not affect positions and only
    // the scale counts: world (1, 3.05) falls on device (10, 30.5).
    explicit Canvas(int size = 120, float scale = 10.0f) : Image(size, size, QImage::Format_ARGB32_Premultiplied)
    {
        Image.fill(Qt::white);
        G = std::make_unique<IGPGraphics>(&Image, 96.0f, 96.0f);
        G->SetPageUnit(UnitPixel);
        G->SetPageScale(1.0f);
        G->ScaleTransform(scale, scale);
    }
    QRgb At(int x, int y) const { return Image.pixel(x, y); }
    QImage Image;
    // Declared after Image so that it is destroyed first, while the image it was built on still
    // exists.
    std::unique_ptr<IGPGraphics> G;
};

// The colour of a one-pixel line drawn near a device coordinate: the pixel at c or c - 1.
QRgb LineColourAt(const Canvas& c, int x, int y, bool vertical)
{
    // White counts as "no line here". The fallback reads one pixel to the left or above, so the
    // coordinate on that axis must be at least 1.
    const QRgb a = c.At(x, y);
    if (a != cWhite)
        return a;
    return vertical ? c.At(x - 1, y) : c.At(x, y - 1);
}
} // namespace

TEST(TQXGDIPlusDrawingTest, GridLinesLieWhereTheGridPutsThem)
{
    for (bool semi : {false, true})
    {
        SCOPED_TRACE(semi ? "semi-transparent" : "opaque");
        Canvas c;
        TQXGDIPlusDrawing::DrawGrid(c.G.get(), TGPRectF(1, 1, 10, 10), 1.0f, 5, semi);
        c.G.reset();
        // Opaque greys, or alpha 64 over white.
        const QRgb large = semi ? qRgb(223, 223, 223) : qRgb(0x80, 0x80, 0x80);
        const QRgb small = semi ? qRgb(247, 247, 247) : qRgb(0xE0, 0xE0, 0xE0);
        for (int k = 0; k <= 10; ++k)
        {
            SCOPED_TRACE(testing::Message() << "line " << k);
            const int d = 10 + 10 * k;
            const QRgb expected = k == 10 ? cWhite : (k % 5 == 0 ? large : small);
            for (bool vertical : {true, false})
            {
                // Position 55 is midway between the crossing lines at 50 and 60, so only the line
                // under test can colour the sample.
                const QRgb got = vertical ? LineColourAt(c, d, 55, true) : LineColourAt(c, 55, d, false);
                // One channel is enough for a grey, and the tolerance of 2 absorbs rounding in the
                // blend.
                EXPECT_NEAR(qRed(got), qRed(expected), 2);
            }
            // Halfway between lines the grid is empty.
            if (k < 10)
            {
                EXPECT_EQ(c.At(d + 5, 55 + 2), cWhite);
            }
        }
        // Nothing outside the rectangle.
        EXPECT_EQ(c.At(5, 5), cWhite);
        EXPECT_EQ(c.At(115, 55), cWhite);
    }
}

TEST(TQXGDIPlusDrawingTest, GridWithoutAStepDrawsNothing)
{
    Canvas c;
    TQXGDIPlusDrawing::DrawGrid(c.G.get(), TGPRectF(1, 1, 10, 10), 0.0f, 5, false);
    // A large-line interval of 0 must be refused just like a step of 0, and so must a null
    // graphics in the next call.
    TQXGDIPlusDrawing::DrawGrid(c.G.get(), TGPRectF(1, 1, 10, 10), 1.0f, 0, false);
    TQXGDIPlusDrawing::DrawGrid(nullptr, TGPRectF(1, 1, 10, 10), 1.0f, 5, false);
    c.G.reset();
    // Same size and format as the canvas image, so the comparison can fail only on pixel content.
    QImage white(c.Image.size(), c.Image.format());
    white.fill(Qt::white);
    EXPECT_EQ(c.Image, white);
}

TEST(TQXGDIPlusDrawingTest, FillsLeaveThePainterStateAsItWas)
{
    Canvas c(120, 1.0f);
    IGPGraphics* g = c.G.get();
    g->SetPageUnit(UnitMillimeter);
    g->SetPageScale(1.5f);
    g->TranslateTransform(2.0f, 3.0f);
    g->SetSmoothingMode(SmoothingModeAntiAlias);
    const auto before = g->GetTransform();

    const TGPRectF world(4.0f, 5.0f, 10.0f, 6.0f);
    // Must be computed while the millimetre unit, page scale and translation are set. The left
    // edge comes to (4 + 2) * 1.5 * 96 / 25.4, about pixel 34.
    const TRect device = TQXGDIPlusTransform::WorldToDevice_Rect_VCL(g, world);
    TQXGDIPlusDrawing::FillRect_WorldUnit(g, world, 0xFF0000FFu);
    // Given in pixels although the page unit is millimetres. It lies clear of the world rectangle,
    // whose right edge is near pixel 91.
    TQXGDIPlusDrawing::FillRect_DeviceUnit(g, TGPRectF(100, 100, 5, 5), 0xFF00FF00u);

    EXPECT_EQ(g->GetPageUnit(), UnitMillimeter);
    EXPECT_EQ(g->GetPageScale(), 1.5f);
    // Anti-aliasing was on before the fills, so a fill that switches it off has to switch it back
    // on.
    EXPECT_EQ(g->GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_EQ(g->GetTransform()->ToQTransform(), before->ToQTransform());
    c.G.reset();

    // The world rectangle is filled on whole device pixels without smoothing.
    EXPECT_EQ(c.At(device.Left + 1, device.Top + 1), qRgb(0, 0, 255));
    EXPECT_EQ(c.At(device.Right - 2, device.Bottom - 2), qRgb(0, 0, 255));
    EXPECT_EQ(c.At(device.Left - 2, device.Top + 3), cWhite);
    EXPECT_EQ(c.At(device.Right + 1, device.Bottom + 1), cWhite);
    EXPECT_EQ(c.At(102, 102), qRgb(0, 255, 0));
    EXPECT_EQ(c.At(99, 99), cWhite);
}

TEST(TQXGDIPlusDrawingTest, HairLineIsCrispAndKeepsSmoothing)
{
    Canvas c;
    c.G->SetSmoothingMode(SmoothingModeAntiAlias);
    // In pixels the line runs from (10, 30.5) to (110, 40.5). The slight slope matters: with
    // smoothing left on, it would produce blended pixels.
    TQXGDIPlusDrawing::DrawHairLine(c.G.get(), TGPPointF(1.0f, 3.05f), TGPPointF(11.0f, 4.05f), 0xFFFF0000u);
    EXPECT_EQ(c.G->GetSmoothingMode(), SmoothingModeAntiAlias);
    c.G.reset();
    int red = 0, blended = 0;
    for (int y = 0; y < c.Image.height(); ++y)
        for (int x = 0; x < c.Image.width(); ++x)
        {
            const QRgb p = c.At(x, y);
            if (p == qRgb(255, 0, 0))
                ++red;
            else if (p != cWhite)
                ++blended;
        }
    // About 100 columns are crossed with one pixel each; 90 leaves room for the treatment of the
    // end points.
    EXPECT_GE(red, 90);
    EXPECT_EQ(blended, 0);
}

TEST(TQXGDIPlusDrawingTest, DashPensAndDashedLines)
{
    const PGPPen pen = TQXGDIPlusDrawing::CreateDashPen(0.5f, 0xFF123456u, 4.0f, 2.0f);
    EXPECT_EQ(pen->GetWidth(), 0.5f);
    EXPECT_EQ(pen->GetColor(), 0xFF123456u);
    EXPECT_EQ(pen->GetDashStyle(), DashStyleCustom);
    EXPECT_EQ(pen->GetDashPattern(), (std::vector<float>{4.0f, 2.0f}));

    Canvas c(120, 1.0f);
    TQXGDIPlusDrawing::DrawCrossDashedLine(c.G.get(), TGPPointF(40.5f, 60.5f), 0xFF000000u);
    c.G.reset();
    // Row 61 or 60 and column 41 or 40 hold the two arms through (40.5, 60.5). A solid horizontal
    // arm would leave no gaps, and a short one would leave too little ink.
    int inkH = 0, gapsH = 0, inkV = 0;
    for (int x = 0; x < 120; ++x)
        (LineColourAt(c, x, 61, false) == cWhite ? gapsH : inkH)++;
    for (int y = 0; y < 120; ++y)
        inkV += LineColourAt(c, 41, y, true) != cWhite ? 1 : 0;
    // Across the whole image, broken into dashes.
    EXPECT_GT(inkH, 30);
    EXPECT_GT(gapsH, 30);
    EXPECT_GT(inkV, 30);
}

TEST(TQXGDIPlusDrawingTest, RectanglesAndEllipsesStrokeTheirOutline)
{
    Canvas c;
    // A width of 0.2 units is 2 pixels, so the top edge of the first rectangle covers the pixels
    // around y = 10.
    const IGPPen pen(0xFF000000u, 0.2f);
    TQXGDIPlusDrawing::DrawRectangle(c.G.get(), TGPRectF(1, 1, 4, 4), &pen);
    TQXGDIPlusDrawing::DrawEllispe(c.G.get(), TGPRectF(6, 6, 4, 4), &pen);
    TQXGDIPlusDrawing::DrawRectangle_Dashed(c.G.get(), TGPRectF(6, 1, 4, 4), 0xFF0000FFu, 0.2f);
    // A null pen must be accepted and draw nothing; the edge and inside of this same rectangle are
    // checked below.
    TQXGDIPlusDrawing::DrawRectangle(c.G.get(), TGPRectF(1, 1, 4, 4), nullptr);
    c.G.reset();
    EXPECT_NE(c.At(30, 10), cWhite);  // rectangle top edge
    EXPECT_EQ(c.At(30, 30), cWhite);  // its inside
    EXPECT_NE(c.At(80, 60), cWhite);  // ellipse top
    EXPECT_EQ(c.At(80, 80), cWhite);  // its centre
    EXPECT_EQ(c.At(62, 62), cWhite);  // outside the ellipse, inside its box
    int blue = 0;
    // Walks the 41 pixels of the dashed top edge. White also has a blue value of 255, so the limit
    // on red is what separates ink from background.
    for (int x = 60; x <= 100; ++x)
        blue += qBlue(c.At(x, 10)) > 200 && qRed(c.At(x, 10)) < 100 ? 1 : 0;
    EXPECT_GT(blue, 10);
    // A solid edge would count 41, so staying below 40 proves that there are gaps.
    EXPECT_LT(blue, 40);
}

TEST(TQXGDIPlusImageTest, ConvertToBmp32ScalesWithEvenRounding)
{
    QImage source(101, 99, QImage::Format_RGB32);
    source.fill(qRgb(10, 200, 30));
    struct Case
    {
        float sx, sy;
        int w, h;
    };
    // Halves go to the even number: 101 * 0.5 = 50.5 becomes 50, while 99 * 0.5 = 49.5 becomes 50
    // as well. A zero or negative factor must give a null image, marked here by a width of 0.
    const Case cases[] = {{1, 1, 101, 99}, {0.5f, 0.5f, 50, 50}, {2, 1, 202, 99}, {0, 1, 0, 0}, {1, -1, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sx << " x " << c.sy);
        const QImage result = TQXGDIPlusImage::ConvertToBmp32(source, TGPPointF(c.sx, c.sy));
        if (c.w == 0)
        {
            EXPECT_TRUE(result.isNull());
            continue;
        }
        ASSERT_FALSE(result.isNull());
        EXPECT_EQ(result.format(), QImage::Format_ARGB32);
        EXPECT_EQ(result.size(), QSize(c.w, c.h));
        EXPECT_EQ(result.pixel(c.w / 2, c.h / 2), qRgb(10, 200, 30));
    }
    EXPECT_TRUE(TQXGDIPlusImage::ConvertToBmp32(QImage(), TGPPointF(1, 1)).isNull());
}

TEST(TQXGDIPlusImageTest, ImageFileSizeOrZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("a.png"));
    // The pixels stay uninitialised, since only the size is read back.
    QImage(37, 21, QImage::Format_ARGB32).save(png);
    const QString text = dir.filePath(QStringLiteral("b.png"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image");
    f.close();
    EXPECT_EQ(TQXGDIPlusImage::GetImageSize_Pixel(png), QSize(37, 21));
    // The content decides, not the file extension. Failure is reported as (0, 0), which differs
    // from a default QSize of (-1, -1).
    EXPECT_EQ(TQXGDIPlusImage::GetImageSize_Pixel(text), QSize(0, 0));
    EXPECT_EQ(TQXGDIPlusImage::GetImageSize_Pixel(dir.filePath(QStringLiteral("none.png"))), QSize(0, 0));
}

TEST(TQXGDIPlusImageTest, TransparencyScalesAlphaAndKeysOutOpaqueColour)
{
    // Pixels: opaque key colour (red), half-transparent red, opaque blue.
    const QRgb pixels[] = {qRgba(255, 0, 0, 255), qRgba(255, 0, 0, 128), qRgba(0, 0, 255, 255)};
    // TColor keeps red in the lowest byte, the reverse of QRgb, so this value matches the opaque
    // first pixel.
    const TColor red = 0x0000FF;
    struct Case
    {
        float t;
        bool key;
        int alphas[3];
    };
    // Alpha is multiplied by the factor and rounded: 255 * 0.5 gives 128 and 128 * 0.5 gives 64.
    // Keying clears only the opaque red pixel; the half-transparent red one is merely scaled.
    const Case cases[] = {
        {1.0f, false, {255, 128, 255}},
        {0.0f, false, {0, 0, 0}},
        {0.5f, false, {128, 64, 128}},
        {1.0f, true, {0, 128, 255}},
        {0.5f, true, {0, 64, 128}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.t << (c.key ? " keyed" : ""));
        QImage image(3, 1, QImage::Format_ARGB32);
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, 0, pixels[x]);
        ASSERT_TRUE(TQXGDIPlusImage::SetGpBitmapTransparency(&image, c.t, c.key, red));
        for (int x = 0; x < 3; ++x)
        {
            EXPECT_EQ(qAlpha(image.pixel(x, 0)), c.alphas[x]) << x;
            // The colour bits must survive even where alpha drops to 0, which works because ARGB32
            // is not premultiplied.
            EXPECT_EQ(image.pixel(x, 0) & 0xFFFFFFu, pixels[x] & 0xFFFFFFu) << x;
        }
    }
    QImage rgb(2, 2, QImage::Format_RGB32);
    rgb.fill(qRgb(1, 2, 3));
    const QImage before = rgb.copy();
    // An image without an alpha channel is refused and left unchanged, even for a factor of 0.
    EXPECT_FALSE(TQXGDIPlusImage::SetGpBitmapTransparency(&rgb, 0.0f, false, red));
    EXPECT_EQ(rgb, before);
    EXPECT_FALSE(TQXGDIPlusImage::SetGpBitmapTransparency(nullptr, 0.5f, false, red));
}
