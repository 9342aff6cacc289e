/*
 * Draws through the device onto a small bitmap and reads single pixels back. The canvas maps one
 * page millimetre to one pixel, so drawing and reading use the same numbers. Save and Restore
 * bracket changes of transform and clip, and the last test gives the device no graphics at all.
 */
#include "foundation/TZvk4GraphicsDrawDevice.h"

#include "foundation/TQXGDIPlusPath.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr TGPColor cWhite = 0xFFFFFFFFu;
constexpr TGPColor cRed = 0xFFFF0000u;
constexpr TGPColor cBlue = 0xFF0000FFu;

// A white 100 x 100 mm canvas at one pixel per millimetre.
struct TCanvas
{
    // Declared before G, which is given its address, so that the image is destroyed after the
    // graphics.
    QImage Image{100, 100, QImage::Format_ARGB32_Premultiplied};
    std::unique_ptr<IGPGraphics> G;
    TCanvas()
    {
        Image.fill(Qt::white);
        // 25.4 dots per inch is one pixel per millimetre.
        G = std::make_unique<IGPGraphics>(&Image, 25.4f, 25.4f);
        G->SetPageUnit(UnitMillimeter);
    }
    TGPColor At(int X, int Y) const { return Image.pixel(X, Y); }
};

TEST(TZvk4GraphicsDrawDeviceTest, TransformsAndClipsLastUntilRestore)
{
    TCanvas c;
    TZvk4GraphicsDrawDevice d(c.G.get());
    d.Save();
    // The scale acts inside the translation: 0..5 lands on 10..20. In the other order it would
    // land on 20..30 and miss pixel 15.
    d.Translate(10, 10);
    d.Scale(2, 2);
    d.FillPath(TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 5, 5)), cRed);
    d.Restore();
    EXPECT_EQ(c.At(15, 15), cRed);
    EXPECT_EQ(c.At(21, 21), cWhite);
    d.FillPath(TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 5, 5)), cBlue);
    EXPECT_EQ(c.At(2, 2), cBlue);

    d.Save();
    d.Clip(TQXGDIPlusPath::CreateRect(TGPRectF(50, 50, 10, 10)));
    d.FillRectangle(TGPRectF(40, 40, 30, 30), cRed, false);
    d.Restore();
    EXPECT_EQ(c.At(55, 55), cRed);
    EXPECT_EQ(c.At(45, 45), cWhite);
    d.FillRectangle(TGPRectF(40, 40, 30, 30), cBlue, false);
    EXPECT_EQ(c.At(45, 45), cBlue);
    d.Restore(); // unpaired: nothing
}

TEST(TZvk4GraphicsDrawDeviceTest, StrokesShadesAndBars)
{
    TCanvas c;
    TZvk4GraphicsDrawDevice d(c.G.get());
    // A solid 2 mm pen along y = 10 and a dashed one along y = 30 (dash 4, gap 4 pen widths).
    PGPGraphicsPath Solid = IGPGraphicsPath::Create();
    Solid->AddLine(TGPPointF(0, 10), TGPPointF(100, 10));
    d.StrokePath(Solid, cRed, TrecZvk4DrawPen::Solid(2));
    PGPGraphicsPath Dashed = IGPGraphicsPath::Create();
    Dashed->AddLine(TGPPointF(0, 30), TGPPointF(100, 30));
    d.StrokePath(Dashed, cRed, TrecZvk4DrawPen::Dashed(2, 4, 4));
    int SolidInk = 0, DashedInk = 0;
    for (int x = 0; x < 100; ++x)
    {
        // Dashes and gaps are 4 * 2 = 8 mm long, so about half of the 100 pixels should be ink.
        // Blended pixels differ from cRed and are not counted, hence the wide bounds.
        SolidInk += c.At(x, 10) == cRed;
        DashedInk += c.At(x, 30) == cRed;
    }
    EXPECT_GE(SolidInk, 98);
    EXPECT_GT(DashedInk, 30);
    EXPECT_LT(DashedInk, 70);

    // The shade is lighter at the top than at the bottom.
    d.FillRectangle(TGPRectF(0, 50, 100, 40), 0xFF4080C0u, true);
    EXPECT_GT(qGray(c.At(50, 51)), qGray(c.At(50, 88)));

    // Bars snap to whole pixels on a bitmap.
    EXPECT_TRUE(d.FillBarsSnapped({TGPRectF(10.2f, 95.3f, 20.0f, 0.4f)}, {cBlue}));
    // The bar is only 0.4 mm high, yet must fill exactly one row in pure blue. Scanning rows 92 to
    // 98 finds it whichever way it was rounded.
    int Rows = 0;
    for (int y = 92; y < 99; ++y)
        Rows += c.At(20, y) == cBlue;
    EXPECT_EQ(Rows, 1);
}

TEST(TZvk4GraphicsDrawDeviceTest, WithoutGraphicsNothingHappens)
{
    // With null graphics the drawing calls do nothing, even for a dashed pen of width 0, and
    // FillBarsSnapped reports false, while Traits and DeviceColor still answer.
    TZvk4GraphicsDrawDevice d(nullptr);
    d.Save();
    d.Translate(1, 1);
    d.FillPath(TQXGDIPlusPath::CreateRect(TGPRectF(0, 0, 1, 1)), cRed);
    d.StrokeRectangle(TGPRectF(0, 0, 1, 1), cRed, TrecZvk4DrawPen::Dashed(0, 3, 1));
    d.DrawImage(QImage(2, 2, QImage::Format_RGB32), TGPRectF(0, 0, 1, 1));
    EXPECT_FALSE(d.FillBarsSnapped({TGPRectF(0, 0, 1, 1)}, {cRed}));
    d.Restore();
    EXPECT_TRUE(d.Traits().bEditMarks);
    EXPECT_FALSE(d.DeviceColor(0xFF000000u).bCMYK);
}

} // namespace
