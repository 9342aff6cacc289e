// The hatches Qt has no pattern for: 8 x 8 device-pixel cells, whatever the world transform,
// over the back colour, tiled from the device origin as Qt's own patterns are.

#include "platform/GPHatchTextures.h"
#include "platform/IGPBrush.h"
#include "platform/IGPGraphics.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(GPHatchTexturesTest, TexturedHatchesRepeatEveryEightDevicePixels)
{
    struct TCase
    {
        TGPHatchStyle Style;
        const char* Cell;  // 8 rows of 8, '#' for the fore colour
    };
    const TCase Cases[] = {
        {cHatchStyleZigZag, "#......#"
                            ".#....#."
                            "..#..#.."
                            "...##..."
                            "........"
                            "........"
                            "........"
                            "........"},
        {cHatchStyleSolidDiamond, "...#...."
                                  "..###..."
                                  ".#####.."
                                  "#######."
                                  ".#####.."
                                  "..###..."
                                  "...#...."
                                  "........"},
    };
    for (const TCase& c : Cases)
    {
        SCOPED_TRACE(int(c.Style));
        QImage Image(40, 40, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::white);
        {
            IGPGraphics g(&Image);
            g.SetPageUnit(UnitPixel);
            // A scaled, moved world: the cells must not follow it.
            g.TranslateTransform(1.5f, 2.5f);
            g.ScaleTransform(3.0f, 3.0f);
            g.FillRectangle(*IGPBrush::CreateHatch(c.Style, 0xFF000000u, 0xFF00FF00u), TGPRectF(0, 0, 12, 12));
        }
        for (int y = 8; y < 32; ++y)
            for (int x = 8; x < 32; ++x)
            {
                const bool bFore = c.Cell[(y % 8) * 8 + (x % 8)] == '#';
                ASSERT_EQ(Image.pixel(x, y), bFore ? qRgb(0, 0, 0) : qRgb(0, 255, 0)) << x << "," << y;
            }
    }
    EXPECT_FALSE(GPHatch_IsTextured(HatchStyleCross));
    EXPECT_TRUE(GPHatch_CreateTexture(HatchStyleDiagonalCross, 0xFF000000u).isNull());
}
