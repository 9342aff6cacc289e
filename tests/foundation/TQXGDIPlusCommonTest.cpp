/*
 * Checks colour conversion between RGB, HSL, text and the platform's colour order, then unit
 * ratios, rectangle rounding and gradient filling. The conversions are static functions tested
 * with tables, while the gradient is drawn into an image and read back pixel by pixel. HSL values
 * here run from 0 to 240, not in degrees or percent, and the gradient's expected greys come from
 * that scale.
 */
#include "foundation/TQXGDIPlusCommon.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

namespace
{
// Serves both directions: one table treats r, g, b as input and h, s, l as the expected result,
// the other the reverse.
struct HslCase
{
    int r, g, b;
    int h, s, l;
};

TEST(TQXGDIPlusCommonTest, RGB2HSLTable)
{
    // Grey has no hue and reports 160. For 200, 150, 100 the lightness is 300 * 240 / 510 = 141,
    // the saturation 100 * 240 / 210 = 114, and the hue half of a 40-wide sector, 20.
    const HslCase cases[] = {
        {0, 0, 0, 160, 0, 0},        {255, 255, 255, 160, 0, 240}, {255, 0, 0, 0, 240, 120},
        {0, 255, 0, 80, 240, 120},   {0, 0, 255, 160, 240, 120},   {128, 128, 128, 160, 0, 120},
        {255, 128, 0, 20, 240, 120}, {255, 0, 128, 220, 240, 120}, {200, 150, 100, 20, 114, 141},
    };
    for (const HslCase& c : cases)
    {
        int h = -1, s = -1, l = -1;
        TQXGDIPlusCommon::RGB2HSL(c.r, c.g, c.b, h, s, l);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(l, c.l) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(TQXGDIPlusCommonTest, HSL2RGBTable)
{
    // Without saturation the hue is ignored, and with lightness 0 the result is black whatever the
    // rest. Hue 240 closes the circle and equals 0. Lightness 120 gives 127.5, which is cut to
    // 127.
    const HslCase cases[] = {
        {255, 255, 255, 0, 0, 240},   {255, 255, 255, 100, 0, 240}, {255, 0, 0, 0, 240, 120},
        {0, 255, 0, 80, 240, 120},    {0, 0, 255, 160, 240, 120},   {0, 0, 0, 50, 200, 0},
        {127, 127, 127, 160, 0, 120}, {255, 0, 0, 240, 240, 120},
    };
    for (const HslCase& c : cases)
    {
        int r = -1, g = -1, b = -1;
        TQXGDIPlusCommon::HSL2RGB(c.h, c.s, c.l, r, g, b);
        EXPECT_EQ(r, c.r) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(g, c.g) << c.h << "," << c.s << "," << c.l;
        EXPECT_EQ(b, c.b) << c.h << "," << c.s << "," << c.l;
    }
}

TEST(TQXGDIPlusCommonTest, HslRoundTripStaysClose)
{
    // Integer HSL loses a little; a colour must come back within a few steps.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
            {
                // Steps of 51 give six levels per channel, 216 colours in total. One HSL step is
                // about 1.06 RGB steps, so rounding in three values adds up to a few units.
                int h, s, l, r2, g2, b2;
                TQXGDIPlusCommon::RGB2HSL(r, g, b, h, s, l);
                TQXGDIPlusCommon::HSL2RGB(h, s, l, r2, g2, b2);
                EXPECT_NEAR(r2, r, 4) << r << "," << g << "," << b;
                EXPECT_NEAR(g2, g, 4) << r << "," << g << "," << b;
                EXPECT_NEAR(b2, b, 4) << r << "," << g << "," << b;
            }
}

TEST(TQXGDIPlusCommonTest, ColourToText)
{
    struct Case
    {
        TGPColor color;
        bool alpha, prefix;
        const char* text;
    };
    // Without alpha the top byte is dropped, not blended. Digits are padded with zeros, so a small
    // value such as 0000000A keeps its full width.
    const Case cases[] = {
        {0xFFFF0000u, false, true, "RGB=$FF0000"}, {0xFFFF0000u, true, false, "FFFF0000"},
        {0x8000FF80u, false, false, "00FF80"},     {0x0000000Au, true, true, "ARGB=$0000000A"},
        {0x12ABCDEFu, false, true, "RGB=$ABCDEF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQXGDIPlusCommon::GPColorToHexStr(c.color, c.alpha, c.prefix), QString::fromLatin1(c.text));
    EXPECT_EQ(TQXGDIPlusCommon::GPColorToHSLStr(0xFF808080u), QStringLiteral("HSL=160,000,120"));
    EXPECT_EQ(TQXGDIPlusCommon::GPColorToHSLStr(0xFF00FF00u), QStringLiteral("HSL=080,240,120"));
}

TEST(TQXGDIPlusCommonTest, TextToColour)
{
    struct Case
    {
        const char* text;
        TGPColor color;
    };
    // Six digits or fewer give an opaque colour, and eight carry alpha, but an alpha of 00 is read
    // as opaque. Text that is empty, too long or holds a sign, space or other non-hex character
    // gives opaque black.
    const Case cases[] = {
        {"FF0000", 0xFFFF0000u},   {"80FF0000", 0x80FF0000u}, {"00FF0000", 0xFFFF0000u}, {"ff8000", 0xFFFF8000u},
        {"1", 0xFF000001u},        {"xyz", 0xFF000000u},      {"", 0xFF000000u},         {"123456789", 0xFF000000u},
        {"FF 0000", 0xFF000000u},  {"-1", 0xFF000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TQXGDIPlusCommon::HexStrToGPColor(QString::fromLatin1(c.text)), c.color) << c.text;
    // What the colour editors write reads back to the same opaque colour.
    EXPECT_EQ(TQXGDIPlusCommon::HexStrToGPColor(TQXGDIPlusCommon::GPColorToHexStr(0xFF123456u, false, false)),
              0xFF123456u);
}

TEST(TQXGDIPlusCommonTest, PlatformColourSwapsRedAndBlue)
{
    // The platform colour keeps red in the lowest byte and has no alpha: 0x80 is lost on the way
    // out, and the way back fills in FF.
    EXPECT_EQ(TQXGDIPlusCommon::GPColorToVCLColor(0x80112233u), TColor(0x00332211u));
    EXPECT_EQ(TQXGDIPlusCommon::VCLColorToGPColor(TColor(0x00332211u)), 0xFF112233u);
}

TEST(TQXGDIPlusCommonTest, UnitRatios)
{
    struct Case
    {
        TGPUnit from, to;
        float dpi, factor;
    };
    // Ratios go through the inch, which is 72 points, 25.4 mm or dpi pixels: pixel to point at 96
    // dpi is 72 / 96 = 0.75. Point to millimetre doesn't depend on the dpi.
    const Case cases[] = {
        {UnitPixel, UnitPoint, 96.0f, 0.75f},           {UnitPixel, UnitMillimeter, 96.0f, 25.4f / 96.0f},
        {UnitPoint, UnitPixel, 96.0f, 96.0f / 72.0f},   {UnitPoint, UnitMillimeter, 96.0f, 0.35277778f},
        {UnitMillimeter, UnitPixel, 300.0f, 300.0f / 25.4f}, {UnitMillimeter, UnitPoint, 96.0f, 2.8346457f},
        {UnitInch, UnitPixel, 96.0f, 1.0f},             {UnitMillimeter, UnitMillimeter, 96.0f, 1.0f},
        {UnitDisplay, UnitPixel, 96.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TQXGDIPlusCommon::GetUnitConverRatio(c.from, c.to, c.dpi), c.factor) << c.from << "->" << c.to;
    EXPECT_FLOAT_EQ(TQXGDIPlusCommon::MillimeterToPoint(25.4f), 72.0f);
    EXPECT_FLOAT_EQ(TQXGDIPlusCommon::PointToMillimeter(72.0f), 25.4f);
}

TEST(TQXGDIPlusCommonTest, RectRoundingIsHalfToEven)
{
    // The four numbers are rounded separately, the size not being derived from rounded edges: 2.5
    // goes to 2, 3.5 to 4 and -0.5 to 0.
    EXPECT_EQ(TQXGDIPlusCommon::GpRectFToGpRect(TGPRectF(2.5f, 3.5f, -0.5f, 10.49f)), TGPRect(2, 4, 0, 10));
    EXPECT_EQ(TQXGDIPlusCommon::GpRectToGpRectF(TGPRect(1, -2, 3, 4)), TGPRectF(1.0f, -2.0f, 3.0f, 4.0f));
}

QImage MakeImage(int w, int h)
{
    // 3780 dots per metre is about 96 dpi. The transparent fill makes a pixel that was not painted
    // show up by its alpha.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::transparent);
    return img;
}

TEST(TQXGDIPlusCommonTest, GradientFillShadesFromLighterToDarker)
{
    struct Case
    {
        TGPColor color;
        // 0 runs from top to bottom, 1 from left to right and 2 along the diagonal. An unknown
        // value such as 7 behaves like 0.
        int direction;
        QPoint start, end;  // pixels near the gradient's start and end
        QRgb startRgb, endRgb;
    };
    // White: lighter stays white (lightness capped), darker is grey of lightness 220.
    const Case cases[] = {
        {0xFFFFFFFFu, 0, QPoint(50, 0), QPoint(50, 99), qRgb(255, 255, 255), qRgb(233, 233, 233)},
        {0xFFFFFFFFu, 1, QPoint(0, 50), QPoint(99, 50), qRgb(255, 255, 255), qRgb(233, 233, 233)},
        {0xFFFFFFFFu, 2, QPoint(0, 0), QPoint(99, 99), qRgb(255, 255, 255), qRgb(233, 233, 233)},
        {0xFFFFFFFFu, 7, QPoint(50, 0), QPoint(50, 99), qRgb(255, 255, 255), qRgb(233, 233, 233)},
    };
    for (const Case& c : cases)
    {
        QImage img = MakeImage(100, 100);
        {
            // The inner scope destroys the graphics object before the image is read, so that
            // drawing has ended. The pixel unit makes 100 units cover 100 pixels.
            IGPGraphics g(&img);
            g.SetPageUnit(UnitPixel);
            TQXGDIPlusCommon::FillRectWithGradientFill(&g, TGPRectF(0, 0, 100, 100), c.color, c.direction);
        }
        const QColor s = img.pixelColor(c.start), e = img.pixelColor(c.end);
        // The expected colours are greys, so the red channel stands for the other two. Lightness
        // 220 of 240 gives 220 * 255 / 240 = 233; the margin of 2 allows for pixel centres lying
        // just inside the gradient's ends.
        EXPECT_NEAR(s.red(), qRed(c.startRgb), 2) << c.direction;
        EXPECT_NEAR(e.red(), qRed(c.endRgb), 2) << c.direction;
        EXPECT_EQ(e.alpha(), 255);
        // Across the gradient the colour does not change.
        if (c.direction == 0)
        {
            EXPECT_EQ(img.pixel(0, 70), img.pixel(99, 70));
        }
    }
    // Alpha of the colour is kept; without a context nothing happens.
    QImage img = MakeImage(10, 10);
    {
        IGPGraphics g(&img);
        g.SetPageUnit(UnitPixel);
        TQXGDIPlusCommon::FillRectWithGradientFill(&g, TGPRectF(0, 0, 10, 10), 0x80FF0000u, 0);
    }
    // Alpha 0x80 is 128, with one unit allowed for rounding.
    EXPECT_NEAR(img.pixelColor(5, 5).alpha(), 128, 1);
    TQXGDIPlusCommon::FillRectWithGradientFill(nullptr, TGPRectF(0, 0, 10, 10), 0x80FF0000u, 0);
}
}
