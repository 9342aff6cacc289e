/*
 * Checks drawing by painting into small white images and reading single pixels back. World
 * coordinates pass through the world transform and then the page unit and scale before they reach
 * pixels, so most tests set the page unit first. Sample pixels lie a little to either side of an
 * expected edge, which leaves room for rounding. One test draws nothing and follows the saved
 * drawing state instead.
 */
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"
#include "platform/IGPGraphicsPath.h"
#include "platform/IGPPen.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{
QImage MakeImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre is 96.01 DPI, which the graphics has to report as 96.
    img.setDotsPerMeterX(3780);  // 96 DPI
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    return img;
}

bool IsWhite(const QImage& img, int x, int y)
{
    return img.pixel(x, y) == qRgb(255, 255, 255);
}

TEST(IGPGraphicsTest, MillimetrePageMapsWorldToPixels)
{
    QImage img = MakeImage(100, 100);
    {
        IGPGraphics g(&img);
        EXPECT_FLOAT_EQ(g.GetDpiX(), 96.0f);
        g.SetPageUnit(UnitMillimeter);
        g.TranslateTransform(2.0f, 0.0f);
        // 10 x 10 mm at (2 + 3, 5) mm: pixels 18.9 .. 56.7 across, 18.9 .. 56.7 down.
        g.FillRectangle(*IGPBrush::CreateSolid(0xFFFF0000u), TGPRectF(3, 5, 10, 10));
    }
    // 5 mm * 96 / 25.4 is 18.9 and 15 mm is 56.7, so 20 and 55 are inside while 17 and 58 are
    // outside. The graphics has left its scope by now, so painting is finished before the image is
    // read.
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(55, 55), qRgb(255, 0, 0));
    EXPECT_TRUE(IsWhite(img, 17, 30));
    EXPECT_TRUE(IsWhite(img, 58, 30));
    EXPECT_TRUE(IsWhite(img, 30, 58));
}

TEST(IGPGraphicsTest, SaveRestoreBringsBackTheWholeState)
{
    QImage img = MakeImage(10, 10);
    IGPGraphics g(&img);
    g.SetPageUnit(UnitMillimeter);
    g.SetPageScale(2.0f);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.TranslateTransform(1.0f, 2.0f);
    const TGPGraphicsState s = g.Save();
    // Every saved setting is changed, so whatever Restore leaves out shows up in the checks below.
    g.SetPageUnit(UnitPixel);
    g.SetPageScale(1.0f);
    g.SetSmoothingMode(SmoothingModeNone);
    g.ResetTransform();
    // Saved after s and therefore nested in it; restoring s discards this state.
    const TGPGraphicsState inner = g.Save();
    g.Restore(s);
    EXPECT_EQ(g.GetPageUnit(), UnitMillimeter);
    EXPECT_FLOAT_EQ(g.GetPageScale(), 2.0f);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_FLOAT_EQ(g.GetTransform()->OffsetY(), 2.0f);
    // States saved after the restored one are gone.
    g.SetPageScale(3.0f);
    // The state is gone, so this call must change nothing: the scale stays 3 instead of going back
    // to the 1 saved in inner.
    g.Restore(inner);
    EXPECT_FLOAT_EQ(g.GetPageScale(), 3.0f);
}

TEST(IGPGraphicsTest, HairPenDrawsOnePixel)
{
    QImage img = MakeImage(40, 40);
    {
        IGPGraphics g(&img);
        g.SetPageUnit(UnitMillimeter);
        // 0.01 mm is about 0.04 pixel, yet the line must not vanish. It runs from about pixel 4 to
        // 34 across, so column 20 cuts its middle, and y = 5.3 mm is close to row 20.
        g.DrawLine(IGPPen(aclBlack, 0.01f), TGPPointF(1, 5.3f), TGPPointF(9, 5.3f));
    }
    // Counts whatever is not white, so a line smeared over two rows would fail as well as a
    // missing one.
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        if (!IsWhite(img, 20, y))
            ++dark;
    EXPECT_EQ(dark, 1);
}

TEST(IGPGraphicsTest, InsetPenStaysInsideTheShape)
{
    QImage centred = MakeImage(100, 100), inset = MakeImage(100, 100);
    for (QImage* img : {&centred, &inset})
    {
        IGPGraphics g(img);
        g.SetPageUnit(UnitPixel);
        IGPPen pen(aclBlack, 10.0f);
        // The two images differ in this setting alone.
        if (img == &inset)
            pen.SetAlignment(PenAlignmentInset);
        IGPGraphicsPath p;
        p.AddRectangle(TGPRectF(20, 20, 60, 60));
        g.DrawPath(pen, p);
    }
    // Centred: 5 px each side of the edge at x = 20; inset: 10 px inside it.
    EXPECT_FALSE(IsWhite(centred, 16, 50));
    // The centred stroke covers 15 to 25, so 26 is already clear; the inset one covers 20 to 30,
    // which leaves 18 and 31 white.
    EXPECT_TRUE(IsWhite(centred, 26, 50));
    EXPECT_TRUE(IsWhite(inset, 18, 50));
    EXPECT_FALSE(IsWhite(inset, 21, 50));
    EXPECT_FALSE(IsWhite(inset, 28, 50));
    EXPECT_TRUE(IsWhite(inset, 31, 50));
}

TEST(IGPGraphicsTest, BrushesPaintTheirKinds)
{
    QImage img = MakeImage(100, 20);
    {
        IGPGraphics g(&img);
        g.SetPageUnit(UnitPixel);
        g.FillRectangle(*IGPBrush::CreateLinearGradient(TGPRectF(0, 0, 50, 20), 0xFFFF0000u, 0xFF0000FFu,
                                                        LinearGradientModeHorizontal),
                        TGPRectF(0, 0, 50, 20));
        g.FillRectangle(*IGPBrush::CreateHatch(HatchStyleCross, aclBlack, 0xFF00FF00u), TGPRectF(50, 0, 50, 20));
    }
    // The middle of pixel 1 lies 3 percent along the 50 pixel gradient, where red is still about
    // 247. Pixel 48 mirrors this for blue.
    EXPECT_GT(qRed(img.pixel(1, 10)), 240);
    EXPECT_GT(qBlue(img.pixel(48, 10)), 240);
    int fore = 0, back = 0;
    for (int x = 50; x < 100; ++x)
        for (int y = 0; y < 20; ++y)
        {
            // Only exact matches with the two hatch colours are counted.
            fore += img.pixel(x, y) == qRgb(0, 0, 0);
            back += img.pixel(x, y) == qRgb(0, 255, 0);
        }
    EXPECT_GT(fore, 50);
    EXPECT_GT(back, 500);
    // The counts must add up to the whole 1000 pixel area, so no pixel may hold a blend of the two
    // colours or stay unpainted.
    EXPECT_EQ(fore + back, 50 * 20);
}
}
